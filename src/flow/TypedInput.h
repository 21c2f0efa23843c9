// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moves typed on the keyboard: "Type move" opens an input line, the typed
// text is read in the usual notation and its steps are played on the board
// as the mouse's gestures are, checked by the same rule.

#include <string>
#include <vector>

#include "game/TypedMove.h"
#include "game/TypedPlay.h"

namespace lodrin {

struct Context;

// The prompt of the line where the move is typed, with the dice still to
// play.
std::string TypedMovePrompt(const DiceToPlay& dice);

// The message for a text that cannot be read as a move: what was expected,
// with examples.
std::string TypedMoveErrorMessage(const TypedMove& move);

// The message for a typed move the rules refuse: the step, why, and where
// it depends on the dice, the dice still to play ("6/4 moves 2; the die
// left to play is 1.").
std::string TypedRefusalMessage(const TypedPlan& plan);

// Plays judged steps on the board as the human's: each piece glides (the
// pointer left alone), then its step is played as a gesture's is.
void PlayTypedSteps(Context& ctx, const std::vector<PlannedStep>& steps);

// The command mnuTypeMove, offered while the board takes the human's steps:
// asks for the move and plays it, or shows why not and asks again with the
// text as typed, the cursor where the step that failed begins.
void TypeMoveCommand(Context& ctx);

}  // namespace lodrin
