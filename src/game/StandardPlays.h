// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plays standard backgammon allows for a roll, for checking a recorded
// move against them: as many dice as can be played must be played, and when
// only one of two different dice can be, the larger one if it can. A double
// is played four times.

#include <vector>

#include "game/MoveNotation.h"
#include "game/Position.h"

namespace lodrin {

// Every legal play of the roll for `player` on `position` (one for each
// position it can end in, from game/StandardMoves), each as its steps in
// the mover's numbering (one die each, in the order played, hits marked);
// one empty play when nothing can be played.
std::vector<std::vector<PlayedStep>> StandardPlays(const Position& position, int player, int die1,
                                                   int die2);

// The steps, played on `position`, end where one of the standard plays of
// the roll ends.
bool IsStandardPlay(const Position& position, int player, int die1, int die2,
                    const std::vector<PlayedStep>& steps);

// Nothing of the player's can move at all with this roll: pieces on the bar
// that cannot enter, or no legal step.
bool CannotPlay(const Position& position, int player, int die1, int die2);

}  // namespace lodrin
