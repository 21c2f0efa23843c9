// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Position IDs as other backgammon programs write them: 14 characters of
// standard Base64 over a 10-byte key. The key is a bit string, least
// significant bit of byte 0 first: for each player, the one not on roll
// first, for each of its 24 points counted from its own ace point and then
// its bar, a 1-bit per piece followed by a 0-bit. The computer's own point k
// is our point 25 - k; the human's is our point k.

#include <optional>
#include <string>

#include "game/Position.h"

namespace lodrin::engine {

std::string PositionId(const Position& position, int onRoll);

// The position of an ID with `onRoll` to move, or nullopt with the reason in
// `error`. Empty points carry Owner 0; the slots beyond the board carry their
// owners as after a new game; pieces not on the board or the bar are off.
std::optional<Position> PositionFromId(const std::string& id, int onRoll, std::string& error);

}  // namespace lodrin::engine
