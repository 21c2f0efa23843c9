// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one-sided bear-off table: for every position of up to 15 pieces on a
// side's six home points, the chances of bearing off all of them in exactly
// n rolls, the side playing each roll so as to need the fewest rolls on
// average; and for the positions of all 15 pieces, the chances of bearing off
// the first piece in exactly n rolls, played so as to take one off soonest.
// The table is made at build time (assets/gen_bearoff) and read from the
// program folder.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lodrin::engine {

// Pieces on points 1 to 6 (index 0 is point 1).
using HomeBoard = std::array<int, 6>;

constexpr int kBearoffPoints = 6;
constexpr int kBearoffPieces = 15;
// C(21, 6): the ways of placing up to 15 pieces on six points.
constexpr int kBearoffPositions = 54264;
// No position needs more rolls than this (the generator checks it).
constexpr int kBearoffMostRolls = 48;

// The position's place in the table (0 for no pieces); the pieces number at
// most 15.
int BearoffIndex(const HomeBoard& home);
HomeBoard BearoffPosition(int index);

// The chances of needing exactly `first + i` rolls, i = 0 .. size - 1.
struct RollsDistribution {
    int first = 0;
    std::vector<float> chance;
    double Mean() const;
    // The chance of needing at least n rolls.
    double AtLeast(int n) const;
    bool operator==(const RollsDistribution&) const = default;
};

class BearoffDb {
public:
    // The whole table worked out (a few seconds).
    static BearoffDb Generate();

    // All pieces borne off.
    const RollsDistribution& Finish(int index) const {
        return finish_[static_cast<std::size_t>(index)];
    }
    // The first piece borne off: no rolls unless all 15 are on the board.
    const RollsDistribution& FirstOff(int index) const {
        return firstOff_[static_cast<std::size_t>(index)];
    }

    bool operator==(const BearoffDb&) const = default;

private:
    friend std::string BearoffFileBytes(const BearoffDb& db);
    friend std::optional<BearoffDb> BearoffFromBytes(const std::string& bytes, std::string& error);
    std::vector<RollsDistribution> finish_;
    std::vector<RollsDistribution> firstOff_;
};

// The file: "LDRNBOFF", a little-endian uint32 version (1), uint32 points
// (6), pieces (15) and positions (54,264); for every position in index order
// its distribution of rolls to bear off all its pieces, then for every
// position that of the first piece, each as a uint8 first roll count, a uint8
// number of entries and that many IEEE little-endian floats; and a uint64
// FNV-1a hash of all that precedes it.
constexpr std::uint32_t kBearoffFileVersion = 1;
std::string BearoffFileBytes(const BearoffDb& db);
// nullopt with `error` set (a sentence for the user) when the bytes are not
// a sound table: short, long, foreign, damaged, or chances that are not
// chances.
std::optional<BearoffDb> BearoffFromBytes(const std::string& bytes, std::string& error);
std::optional<BearoffDb> LoadBearoffDb(const std::string& path, std::string& error);

// The name of the table in the program folder.
inline constexpr const char* kBearoffFile = "bearoff.db";

}  // namespace lodrin::engine
