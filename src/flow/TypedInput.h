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

// The prompt of the line where the move is typed.
std::string TypedMovePrompt();

// The message for a text that cannot be read as a move: what was expected,
// with examples.
std::string TypedMoveErrorMessage(const TypedMove& move);

// Plays judged steps on the board as the human's: each piece glides (the
// pointer left alone), then its step is played as a gesture's is.
void PlayTypedSteps(Context& ctx, const std::vector<PlannedStep>& steps);

// The command mnuTypeMove, offered while the board takes the human's steps:
// asks for the move and plays it, or shows why not.
void TypeMoveCommand(Context& ctx);

}  // namespace lodrin
