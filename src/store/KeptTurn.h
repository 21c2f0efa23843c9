// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The turn under way when the desktop session ended, kept beside the
// suspended game it belongs to: the suspended game holds the position at
// the start of the turn and the cube, this file what it cannot hold (whose
// turn it is, the dice rolled, the human's steps already taken, a double
// on offer). It is the program's own format, little-endian:
//
//   offset 0    "LDKT"
//   offset 4    version, 16 bits: 2 (1 is read too)
//   offset 6    length of the file in bytes, 16 bits: 52 (48 for version 1)
//   offset 8    CRC-32 of the suspended game's 62 bytes it belongs to
//   offset 12   whose turn: 1 the computer, 2 the human
//   offset 13   the side whose double is on offer, 0 for none
//   offset 14   the two dice, a byte each: 0 0 before the roll
//   offset 16   1 when the human has tried a step this turn, else 0
//   offset 17   steps taken (0 to 4), then 4 x (from, to) at 18
//   offset 26   entries of the move list (0 to 8), then 8 x (from, to) at 27
//   offset 43   the dice played, bit i-1 for die i
//   offset 44   the match the game belongs to: its length (0 in money
//               play), the human's and the computer's score before the
//               game, 1 for the Crawford game, a byte each
//   offset 48   CRC-32 of the 48 bytes before it
//
// Version 1, written before matches, ends with its CRC-32 at offset 44 and
// names no match: its game is resumed inside whatever match the profile
// keeps. A version 2 turn whose match is not the profile's does not belong
// to the game resumed.
//
// Points are signed bytes in the human's numbering (0 the bar, below 1
// off, as the board plays them). A file that fails any check is not used,
// and the suspended game is resumed as it stands.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/MatchScore.h"
#include "game/Position.h"
#include "store/BinaryFile.h"

namespace lodrin {

inline constexpr int KeptTurnVersion = 2;
inline constexpr std::size_t KeptTurnSize = 52;
inline constexpr std::size_t KeptTurnSizeV1 = 48;

// What the file holds.
struct KeptTurn {
    int turn = Human;        // whose turn: Computer or Human
    int doubleOffered = 0;   // the side whose double awaits its answer, or Nobody
    int die1 = 0, die2 = 0;  // 0 0: not rolled yet
    bool stepTried = false;  // the human has tried a step this turn
    // The human's steps taken, in order, in the human's numbering (0 the
    // bar, below 1 off), as the board plays them.
    struct Step {
        int from = 0;
        int to = 0;
        bool operator==(const Step&) const = default;
    };
    std::array<Step, 4> steps{};
    int stepCount = 0;
    lodrin::MoveList moveList{};  // the move list the steps made (hits included)
    unsigned diceUsed = 0;        // bit i-1: die i of DiceToPlay is played
    // The match of the turn's game; none read from a version 1 file.
    std::optional<MatchScore> match = MatchScore{};

    bool Rolled() const { return die1 != 0; }
    bool operator==(const KeptTurn&) const = default;
};

// CRC-32 (the common polynomial, reflected) of some bytes.
std::uint32_t Crc32(const Bytes& bytes);

Bytes EncodeKeptTurn(const KeptTurn& turn, const Bytes& suspendedGame);
// The turn, when the bytes are a version this program reads, are whole,
// pass their own check, belong to `suspendedGame` (its 62 bytes) and hold
// values a turn can have.
std::optional<KeptTurn> DecodeKeptTurn(const Bytes& bytes, const Bytes& suspendedGame);

// Writes the user's file; the path when it could not be written.
std::optional<std::filesystem::path> WriteKeptTurn(const std::filesystem::path& folder,
                                                   const std::string& user, const KeptTurn& turn,
                                                   const Bytes& suspendedGame);
// The user's kept turn, when there is one that belongs to `suspendedGame`.
std::optional<KeptTurn> ReadKeptTurn(const std::filesystem::path& folder, const std::string& user,
                                     const Bytes& suspendedGame);
// Start-up's reading: the user's kept turn when there is one that belongs
// to the suspended game's first 62 bytes as they stand. The file is removed
// whether it was used or not, so that it never outlives its game.
std::optional<KeptTurn> TakeKeptTurn(const std::filesystem::path& folder, const std::string& user);
// Removes the user's file; true when none is left.
bool RemoveKeptTurn(const std::filesystem::path& folder, const std::string& user);

}  // namespace lodrin
