// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Phase.h"

#include <cassert>

#include "flow/CommandTable.h"
#include "flow/Record.h"

namespace lodrin {

void SetPhase(Context& ctx, TurnPhase phase) {
    RecordPhaseChange(ctx, ctx.turn.Now, phase);
    ctx.turn.Now = phase;
    RefreshEnabling(ctx);
}

void ResetPhase(Context& ctx) {
    ctx.turn.Depth = 0;
    // A fresh program is between games already and keeps its window as
    // built; only a phase left over changes what is offered.
    if (ctx.turn.Now != TurnPhase::GameOver) SetPhase(ctx, TurnPhase::GameOver);
}

void RefreshEnabling(Context& ctx) { ApplyOffers(ctx); }

void BeginExcursion(Context& ctx, TurnPhase excursion) {
    TurnState& t = ctx.turn;
    assert(t.Depth < static_cast<int>(t.ReturnTo.size()));
    t.ReturnTo[static_cast<std::size_t>(t.Depth++)] = t.Now;
    SetPhase(ctx, excursion);
}

void EndExcursion(Context& ctx) {
    TurnState& t = ctx.turn;
    assert(t.Depth > 0);
    SetPhase(ctx, t.ReturnTo[static_cast<std::size_t>(--t.Depth)]);
}

}  // namespace lodrin
