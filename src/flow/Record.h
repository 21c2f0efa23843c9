// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game record written from the turn cycle: SetPhase (flow/Phase.h), the
// one place the turn's phase changes, tells it each change, and what the
// change means (a game begun or resumed, the opening roll, a side's turn
// over, the game over) is written to the user's record file at once. What
// the recorder has to say is shown here; it never stops the game.

#include "flow/Context.h"
#include "game/TurnPhase.h"

namespace lodrin {

// Called by SetPhase before the phase changes from `from` to `to`.
void RecordPhaseChange(Context& ctx, TurnPhase from, TurnPhase to);

// The suspended game has been written and the program is about to end (no
// phase changes): the record notes the suspension, after a double taken
// since the last turn, so the next session carries on from it.
void RecordSuspension(Context& ctx);

// The program ends before the game begun has begun (its opening roll has no
// winner yet): the record keeps nothing of it.
void ForgetUnbegunGame(Context& ctx);

}  // namespace lodrin
