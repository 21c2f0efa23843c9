// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A played move written the way backgammon players write it: each step from
// the mover's own side (its bar is 25 and the pieces it has borne off are 0,
// its home board 1 to 6), a hit marked with `*`.
//
//   standard  8/5 6/5   bar/22*   6/off   13/7(2)
//   match     25/22* 13/8 13/8   (every step written out, numbers only)
//
// Steps are listed from the highest point down, the order in which they can
// always be played again one after the other.

#include <optional>
#include <string>
#include <vector>

#include "game/Position.h"

namespace lodrin {

// One step of a move in the mover's numbering: 25 the bar, 0 off.
struct PlayedStep {
    int from = 0;
    int to = 0;
    bool hit = false;
    bool operator==(const PlayedStep&) const = default;
};

// A board point (the game's numbering, 0 the bar, beyond 1..24 off) seen
// from the player's side.
int MoverPoint(int player, int boardPoint, bool source);
// The game's point for a point of the mover's numbering: 0 for its bar as a
// source, and for 0 (off) as a target a point beyond the board.
int BoardPoint(int player, int moverPoint, bool source);

// The steps of a move as the board ended with them: `steps` in the game's
// numbering (a human's hit entries {point, 0}, noted before the step that
// hits, are left out; {point, 0} from a point of the human's own is a piece
// borne off), played from
// `before`. The hits are found by playing them in the written order.
std::vector<PlayedStep> StepsOfMove(const Position& before, int player, const MoveList& steps);

// Sorts the steps from the highest point down and marks the hits that
// playing them in that order makes on `before`.
void NormaliseSteps(const Position& before, int player, std::vector<PlayedStep>& steps);

// Plays the steps on `position`; false, with the position partly played,
// when a step has no piece of the player to move or lands on a point the
// other side holds with two or more.
bool PlaySteps(Position& position, int player, const std::vector<PlayedStep>& steps);

// "8/5 6/5", "bar/22*", "6/off", "13/7(2)"; empty steps give "".
std::string FormatMove(const std::vector<PlayedStep>& steps);
// "25/22* 13/8 13/8".
std::string FormatMatMove(const std::vector<PlayedStep>& steps);

// Reads either form back (also "bar" as 25 and "off" as 0 in the match
// form); nullopt for text that is not a list of steps. The hits written are
// kept as they are.
std::optional<std::vector<PlayedStep>> ParseMove(const std::string& text);

}  // namespace lodrin
