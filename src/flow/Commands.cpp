// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Commands.h"

#include <string>

#include "display/Display.h"
#include "flow/CommandTable.h"
#include "flow/ComputerTurn.h"
#include "flow/Context.h"
#include "flow/GameEnd.h"
#include "flow/MoveText.h"
#include "flow/Opponent.h"
#include "flow/Phase.h"
#include "flow/Steps.h"
#include "flow/TurnCycle.h"
#include "flow/Tutor.h"
#include "game/GameState.h"
#include "game/TurnLegality.h"
#include "platform/Platform.h"
#include "ui/MainWindow.h"
#include "ui/frmResign.h"

namespace lodrin {

void ConcedeCommand(Context& ctx) {
    if (ctx.platform.MessageBox("Are you sure you want to concede?", "Concede Game",
                                MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes)
        HumanConcedes(ctx);
}

void ResignCommand(Context& ctx) {
    GameState& g = ctx.g;
    if (ctx.resignationOffered) {
        ctx.platform.MessageBox("You may offer to resign only once a turn.", AppTitle("Resign"),
                                MsgIcon::Information, MsgButtons::OK);
        return;
    }
    frmResign dialog(g.CubeValue);
    ctx.platform.ShowModal(dialog);
    if (!dialog.Offered()) return;
    ctx.resignationOffered = true;
    const ResultKind stake = *dialog.Offered();

    // The computer weighs the position the human's turn began from, the
    // human to roll: the steps played so far are taken back on a copy.
    GameState asked = g;
    for (int i = ctx.input.TakenCount - 1; i >= 0; --i)
        UndoStep(asked.Board, ctx.input.Taken[static_cast<std::size_t>(i)]);
    if (!ComputerOpponent(ctx)->AcceptsResignation(asked, stake)) {
        ctx.platform.MessageBox("I decline your offer; the game goes on.", AppTitle("Resign"),
                                MsgIcon::Information, MsgButtons::OK);
        return;
    }
    ctx.platform.MessageBox("I accept your offer.", AppTitle("Resign"), MsgIcon::Information,
                            MsgButtons::OK);
    g.Winner = Computer;
    g.Resigned = static_cast<std::int16_t>(StakePoints(stake));
    EndGame(ctx);
}

void DoubleCommand(Context& ctx) {
    if (HumanMayDouble(ctx.g) && !TutorAllowsDouble(ctx)) return;
    AnswerDouble(ctx);
}

void CubeLabelCommand(Context& ctx) {
    if (ctx.g.CubeValue > 1) RunCommand(ctx, CommandId::mnuDouble, CommandSource::CubeLabel);
}

void ReplayCommand(Context& ctx) {
    GameState& g = ctx.g;
    frmMain& m = ctx.main;
    // The replay's phase lasts for the whole replay, so that whatever reads
    // the game meanwhile (the copied position) knows the board on the screen
    // is the replay's. The board shows the old position until the replay
    // ends: a concession, a suspension or a double taken now would act on
    // it, and a new game started by a concession would have the old move
    // played onto it, so the phase offers no command.
    BeginExcursion(ctx, TurnPhase::Replay);

    BlinkStatus(ctx, " Replaying program's last move...", 33);

    g.Board = g.SavedBoard;
    Pause(ctx, g.SpeedOther * 200);
    ctx.display.RedrawBoard();

    // The computer's roll and move again, in its colours; the turn stays
    // the human's. A screen reader is told them in words as the dice roll.
    ctx.platform.Announce(ReplaySentence(g));
    RollDice(ctx, Computer);
    AnimateMove(ctx, g.LastMoveList, Computer);

    EndExcursion(ctx);

    m.txtStatus.SetText(" Your turn!");
    ctx.display.ClearDice();
    ctx.display.ParkCursor();
}

}  // namespace lodrin
