// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Suggest.h"

#include "ai/Choice.h"
#include "display/Display.h"
#include "flow/Context.h"
#include "flow/MoveText.h"
#include "flow/Phase.h"
#include "flow/Steps.h"
#include "flow/TurnCycle.h"
#include "game/GameSetup.h"
#include "platform/Platform.h"
#include "ui/MainWindow.h"

namespace lodrin {

void SuggestSearch(Context& ctx) { ctx.g.SuggestList = ChooseHumanMove(ctx.g).moves; }

void SuggestDoubles(Context& ctx) {
    ctx.main.txtStatus.SetText(" Thinking...");
    ctx.g.SuggestList = ChooseHumanMove(ctx.g).moves;
}

void SuggestMove(Context& ctx) {
    GameState& g = ctx.g;
    frmMain& m = ctx.main;
    BeginExcursion(ctx, TurnPhase::SuggestionShown);
    g.SuggestList.Count = 0;

    if (PlaysFourSteps(g))
        SuggestDoubles(ctx);
    else
        SuggestSearch(ctx);

    const Position saved = g.Board;
    m.txtStatus.SetText(" Showing suggested move...");
    // The pieces about to move show the suggestion; a screen reader is told
    // it in words as they start.
    ctx.platform.Announce(SuggestionSentence(saved, g.SuggestList));
    // A hit shown on the way records its entry in MoveList; the list is
    // cleared below.
    AnimateMove(ctx, g.SuggestList, Human);
    Pause(ctx, g.SpeedOther * 200);

    m.txtStatus.SetText(" Restoring board...");
    g.Board = saved;
    Pause(ctx, g.SpeedOther * 200);

    ctx.display.RedrawBoard();
    Pause(ctx, g.SpeedOther * 50);

    m.txtStatus.SetText(" Move piece(s)");
    ClearMoveList(g);
    EndExcursion(ctx);
}

}  // namespace lodrin
