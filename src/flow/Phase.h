// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The turn's phase as the flow changes it: every change goes through
// SetPhase, which also sets the commands the phase offers (from the command
// table, flow/CommandTable). Replay and the
// suggestion are excursions: they begin inside the phase they leave and
// return to it.

#include "flow/Context.h"
#include "game/TurnPhase.h"

namespace lodrin {

// Enters a phase and sets the commands from the enabling table.
void SetPhase(Context& ctx, TurnPhase phase);
// Back to no game, every excursion dropped (the program's start).
void ResetPhase(Context& ctx);
// Sets the commands again after a condition of the table changed (the cube,
// the replay offered) within the same phase.
void RefreshEnabling(Context& ctx);

// Draws the human's dice as they stand in its turn (dimmed once played
// when mnuDimUsedDice is ticked) and describes them with the dice still to
// play; nothing outside the human's dice in play.
void ShowDiceLeft(Context& ctx);

// Leaves the current phase for an excursion, keeping it to return to.
void BeginExcursion(Context& ctx, TurnPhase excursion);
// Returns to the phase the innermost excursion left.
void EndExcursion(Context& ctx);

inline TurnPhase Phase(const Context& ctx) { return ctx.turn.Now; }
inline bool OpeningRoll(const Context& ctx) { return OpeningRoll(ctx.turn); }
inline bool DiceRolled(const Context& ctx) { return DiceRolled(ctx.turn); }
inline bool Replaying(const Context& ctx) { return Replaying(ctx.turn); }
inline bool SuggestShowing(const Context& ctx) { return SuggestShowing(ctx.turn); }

}  // namespace lodrin
