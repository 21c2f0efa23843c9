// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Expert's race network: the chances of the side on roll once no piece
// of either side can meet one of the other's. It reads the race as a race:
// every point of both sides, the pieces borne off one by one, the pips, the
// pieces still to come home and the pips they need to get there, and how
// many quadrants they still cross. Its weights are trained by the engine
// itself (lodrin-engine train-race) from its own look-ahead over races with
// the bear-off table at their end, and ship beside the contact network's.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ai/NeuralNet.h"

namespace lodrin::engine {

// Per side: four truncated-unary units for each point 1 to 24 (one or more,
// two or more, three or more, half of those beyond three); fourteen units
// for the pieces borne off (one or more, ..., fourteen or more); the pips
// / 100; the pieces outside home / 15; the pips those need to reach home
// / 50; the quadrants they still cross / 30.
constexpr int kRaceInputsPerSide = 24 * 4 + 14 + 4;
constexpr int kRaceInputs = 2 * kRaceInputsPerSide;
void EncodeRaceInputs(const NetBoard& board, float* inputs);

struct RaceNet {
    int hidden = 0;
    std::vector<float> w1;  // [input][hidden]
    std::vector<float> b1;  // [hidden]
    std::vector<float> w2;  // [output][hidden]
    std::vector<float> b2;  // [output]
    // The training rounds the weights went through.
    std::uint64_t rounds = 0;

    static RaceNet Zero(int hiddenUnits);
    // The forward pass on encoded inputs, with the chances kept in order
    // (no gammon likelier than a win); `hiddenOut` receives the hidden
    // layer when given, `raw` the outputs before that clamp.
    Chances Forward(const float* inputs, float* hiddenOut = nullptr, Chances* raw = nullptr) const;
    Chances Evaluate(const NetBoard& board) const;
};

// A network of that size with seeded small random weights, where training
// starts.
RaceNet RandomRaceNet(int hiddenUnits, std::uint64_t seed);

// The race network's file: "LDRNRACE", a little-endian uint32 version (1),
// uint32 inputs, hidden and outputs, uint64 rounds, the floats of w1, b1, w2
// and b2 (IEEE little-endian), and a uint64 FNV-1a hash of all that
// precedes it. The reader applies the weights file's checks: a short, long,
// foreign, damaged or foreign-shaped file, a value that is not finite and a
// weight beyond kLargestWeight are refused with a sentence.
constexpr std::uint32_t kRaceNetFileVersion = 1;
constexpr int kMostRaceHidden = 512;
std::uint64_t RaceNetFileSize(int hiddenUnits);
std::string RaceNetFileBytes(const RaceNet& net);
std::optional<RaceNet> RaceNetFromBytes(const std::string& bytes, std::string& error);
bool SaveRaceNet(const RaceNet& net, const std::string& path, std::string& error);
std::optional<RaceNet> LoadRaceNet(const std::string& path, std::string& error);

// The name of the shipped race network in the program folder.
inline constexpr const char* kRaceNetFile = "race.net";

}  // namespace lodrin::engine
