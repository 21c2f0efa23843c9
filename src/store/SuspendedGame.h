// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The suspended game: the position, the cube and the doubling choice of a
// game the human put aside before rolling, kept until the user's next start
// as 31 little-endian signed 16-bit values.
//
//   offset 0        doubling allowed: 1 or 0
//   offset 2        cube: value + 100 x owner
//   offset 4        2, the human's player code (read and ignored)
//   offset 6, 8     pieces borne off by the computer, by the human
//   offset 10, 12   pieces on the bar of the computer, of the human
//   offset 14..60   points 1 to 24: count, plus 100 for the computer's

#include <filesystem>
#include <optional>
#include <string>

#include "game/Position.h"
#include "store/BinaryFile.h"

namespace lodrin {

struct GameState;

inline constexpr std::size_t SuspendedGameSize = 62;

// The file's bytes for the game in progress.
Bytes EncodeSuspendedGame(const GameState& g);

// What a suspended-game file holds, once it has passed the checks.
struct SuspendedGame {
    std::optional<bool> doublingEnabled;  // empty when the field is neither 0 nor 1
    std::int16_t cubeValue = 1;
    std::int32_t cubeOwner = 0;
    Position board{};
};

// Decodes a file onto `setUp` (the new-game position, whose owners of the
// slots beyond the board stay). Refuses, with nullopt, a file that does not
// hold a playable game: shorter than 62 bytes, a count below 0 or above 15,
// a side whose pieces on the points, the bar and off do not make 15, a side
// with all 15 off, a cube that is not 1, 2, 4, ... 64 or is owned at 1, or
// both sides on the bar against closed home boards.
std::optional<SuspendedGame> DecodeSuspendedGame(const Bytes& bytes, const Position& setUp);

// Writes the game of g.UserName into the suspended-game file of `folder`;
// the file's path when it could not be written, nothing when it was.
std::optional<std::filesystem::path> WriteSuspendedGame(const std::filesystem::path& folder,
                                                        const GameState& g);

// Removes the user's suspended-game file; true when none is left.
bool RemoveSuspendedGame(const std::filesystem::path& folder, const std::string& user);

// The user has a suspended-game file.
bool SuspendedGameExists(const std::filesystem::path& folder, const std::string& user);

// The user's suspended game read onto `setUp`; the file is deleted once it
// has been read, and kept when it holds no playable game.
struct TakenSuspendedGame {
    std::optional<SuspendedGame> game;
    bool removed = false;  // the file was read and deleted
};
TakenSuspendedGame TakeSuspendedGame(const std::filesystem::path& folder, const std::string& user,
                                     const Position& setUp);

// Saving, checking for and resuming the game, with their messages, are
// flow/UserData's.

}  // namespace lodrin
