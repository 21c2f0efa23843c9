// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Expert level's evaluator: a small fully connected network that reads a
// position before the roll and gives the chances of the side on roll. Plain
// C++ with no library; the weights come from a file the project trains
// itself (ai/Training) and ships beside the program.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/ContactFeatures.h"
#include "game/Position.h"
#include "game/StandardMoves.h"

namespace lodrin::engine {

class BearoffDb;
struct RaceNet;

// A position as the evaluator sees it: the side on roll's view of the
// standard moves (game/StandardMoves), side[0] the side on roll.
using NetBoard = ::lodrin::SideBoard;

// The board of a game position with `onRoll` (Computer or Human) to play.
NetBoard NetBoardOf(const Position& position, int onRoll);
// The same board with the other side on roll.
NetBoard Swapped(const NetBoard& board);
NetBoard StartingNetBoard();
// The pips side `s` still needs.
int NetPips(const NetBoard& board, int s);
// No piece of either side can still meet one of the other's.
bool NoContact(const NetBoard& board);

// The chances from the side on roll: winning; winning a gammon or better;
// winning a backgammon; losing a gammon or worse; losing a backgammon.
enum NetOutput { OutWin, OutWinGammon, OutWinBackgammon, OutLoseGammon, OutLoseBackgammon };
constexpr int kOutputs = 5;
using Chances = std::array<float, kOutputs>;

// The chances seen from the other side.
Chances Flipped(const Chances& c);
// The cubeless equity in points per unit cube: wins and losses, gammons and
// backgammons counted once more each.
double Equity(const Chances& c);
// The chances of a finished game: side[0] has just borne off its last piece.
Chances FinalChances(const NetBoard& finished);

// The inputs: per side, four truncated-unary units for each point (one or
// more, two or more, three or more, and half of the pieces beyond three),
// the bar (half its count) and the borne-off pieces (a fifteenth each), its
// pip count / 100; and one unit for a race with no contact.
constexpr int kInputsPerSide = 24 * 4 + 3;
constexpr int kInputs = 2 * kInputsPerSide + 1;
void EncodeInputs(const NetBoard& board, float* inputs);
// The contact network reads the same inputs and then the contact features
// of both sides (ai/ContactFeatures).
constexpr int kContactInputs = kInputs + kFeatures;
constexpr int kMostInputs = kContactInputs;

// The logistic function, by a table with linear interpolation between its
// entries: the same result on every machine, without the library's exp.
float Sigmoid(float x);

struct NeuralNet {
    int inputs = kInputs;  // kInputs, or kContactInputs with the features
    int hidden = 0;
    std::vector<float> w1;  // [input][hidden]
    std::vector<float> b1;  // [hidden]
    std::vector<float> w2;  // [output][hidden]
    std::vector<float> b2;  // [output]
    std::uint64_t gamesTrained = 0;
    // The bear-off table the Expert plays its races by (ai/RaceEval), when
    // it could be read; the network alone plays them without it.
    std::shared_ptr<const BearoffDb> bearoff;
    // The race network the Expert plays its races by (ai/ExpertEval).
    std::shared_ptr<const RaceNet> race;

    // A network of that size with every weight zero.
    static NeuralNet Zero(int hiddenUnits, int inputUnits = kInputs);

    // The forward pass on encoded inputs (`inputs` of them); `hiddenOut`, when given, receives
    // the hidden layer's activations.
    Chances Forward(const float* in, float* hiddenOut = nullptr) const;
    Chances Evaluate(const NetBoard& board) const;
    // The inputs this network reads for the board (`inputs` of them).
    void Encode(const NetBoard& board, float* x) const;
};

// The network with the contact features' inputs added after the raw ones,
// their weights zero: it evaluates every position as `net` does, and
// training goes on from there.
NeuralNet WithContactInputs(const NeuralNet& net);

// The weights file: "LDRNNET" and a NUL, a little-endian uint32 version (1),
// uint32 inputs (kInputs, or kContactInputs), hidden and outputs, uint64 games trained, the floats
// of w1, b1, w2 and b2 (IEEE little-endian), and a uint64 FNV-1a hash of all that precedes it.
constexpr std::uint32_t kNetFileVersion = 1;
// The widest hidden layer a weights file may give.
constexpr int kMostHidden = 1024;
// The size of the weights file of a network with that many hidden units and
// inputs; the reader takes no longer file than the widest network's with
// the most inputs.
std::uint64_t NetFileSize(int hiddenUnits, int inputUnits = kInputs);
// The largest weight (in magnitude) the reader accepts. Training keeps its
// weights within about ten (the shipped network's largest is 9.5); a value
// a hundred times that is a damaged or hand-made file, and would drive every
// unit it feeds to its limit.
constexpr float kLargestWeight = 1000.0f;
std::string NetFileBytes(const NeuralNet& net);
// nullopt with `error` set (a sentence for the user) when the bytes are not
// a sound weights file of this version and input encoding.
std::optional<NeuralNet> NetFromBytes(const std::string& bytes, std::string& error);
bool SaveNet(const NeuralNet& net, const std::string& path, std::string& error);
std::optional<NeuralNet> LoadNet(const std::string& path, std::string& error);

// The name of the shipped weights file in the program folder.
inline constexpr const char* kExpertNetFile = "expert.net";

}  // namespace lodrin::engine
