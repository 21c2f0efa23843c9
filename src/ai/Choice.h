// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The searches of both sides on the game state, without anything shown: the
// computer's SearchMove/SearchDoubles choice and the human's suggestion
// (SuggestSearch/SuggestDoubles), each in its own side's numbering.

#include <iosfwd>

#include "ai/MoveSearch.h"
#include "game/GameState.h"

namespace lodrin {

// PlaysFourSteps, whether a double is played as four steps, is
// game/GameSetup's.

// What the search of each side works on: Board, Dice and DiceToPlay of the
// state; the human's in mirrored numbering.
engine::SearchTask ComputerSearch(const GameState& g);
engine::SearchTask HumanSearch(const GameState& g);

// The computer's choice for Dice on Board; with a log every candidate is
// written to it.
engine::SearchResult ChooseComputerMove(const GameState& g, std::ostream* log = nullptr);
// The human's suggested move, steps in the human's numbering (From 0 the
// bar, To = 25 - die when entering, else From - die).
engine::SearchResult ChooseHumanMove(const GameState& g);

// Steps of the mirrored search in the human's numbering.
MoveList HumanNumbering(const MoveList& mirrored);

}  // namespace lodrin
