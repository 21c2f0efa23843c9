// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Phase.h"

#include <cassert>

#include "display/Display.h"
#include "flow/CommandTable.h"
#include "flow/HumanInput.h"
#include "flow/MovesWindow.h"
#include "flow/Record.h"
#include "flow/SessionEnd.h"
#include "game/GameState.h"
#include "ui/MainWindow.h"

namespace lodrin {

void SetPhase(Context& ctx, TurnPhase phase) {
    RecordPhaseChange(ctx, ctx.turn.Now, phase);
    // What the record took is the Moves window's next line.
    UpdateMoves(ctx);
    ctx.turn.Now = phase;
    // Pieces the keys picked up go back once the board takes no more
    // gestures: the move is complete, a typed step glides, a suggestion
    // shows, the turn is over.
    if (!BoardTakesGestures(ctx)) DropKeyCarry(ctx);
    // Every step, Undo and roll of the human's ends in a phase set here.
    ShowDiceLeft(ctx);
    RefreshEnabling(ctx);
}

void ShowDiceLeft(Context& ctx) {
    if (ctx.g.Turn != Human) return;
    switch (ctx.turn.Now) {
        case TurnPhase::Moving:
        case TurnPhase::Stepping:
        case TurnPhase::MoveComplete:
        case TurnPhase::LargerDieRefused:
            ctx.display.ShowDiceLeft(ctx.main.mnuDimUsedDice.Checked());
            break;
        default:
            break;
    }
}

void ResetPhase(Context& ctx) {
    ctx.turn.Depth = 0;
    // A fresh program is between games already and keeps its window as
    // built; only a phase left over changes what is offered.
    if (ctx.turn.Now != TurnPhase::GameOver) SetPhase(ctx, TurnPhase::GameOver);
}

void RefreshEnabling(Context& ctx) {
    // Every change of the phase, and of what the commands offer within it,
    // passes here: a game kept for a session that went on has moved on.
    if (ctx.marks.keptForSession) DropSessionKeep(ctx);
    ApplyOffers(ctx);
}

void BeginExcursion(Context& ctx, TurnPhase excursion) {
    TurnState& t = ctx.turn;
    assert(t.Depth < static_cast<int>(t.ReturnTo.size()));
    // The game as it stands, for a session that ends while the excursion
    // plays onto the board.
    if (t.Depth == 0) ctx.marks.beforeExcursion = ctx.g;
    t.ReturnTo[static_cast<std::size_t>(t.Depth++)] = t.Now;
    SetPhase(ctx, excursion);
}

void EndExcursion(Context& ctx) {
    TurnState& t = ctx.turn;
    assert(t.Depth > 0);
    SetPhase(ctx, t.ReturnTo[static_cast<std::size_t>(--t.Depth)]);
    if (t.Depth == 0) ctx.marks.beforeExcursion.reset();
}

}  // namespace lodrin
