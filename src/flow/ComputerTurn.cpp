// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/ComputerTurn.h"

#include <algorithm>
#include <ostream>

#include "ai/ComputerPlayer.h"
#include "ai/EvalLog.h"
#include "ai/Evaluation.h"
#include "display/Display.h"
#include "flow/AnalysisKeeper.h"
#include "flow/Context.h"
#include "flow/Development.h"
#include "flow/GameEnd.h"
#include "flow/MoveText.h"
#include "flow/Opponent.h"
#include "flow/Phase.h"
#include "flow/SmallWindows.h"
#include "flow/Steps.h"
#include "flow/TurnCycle.h"
#include "flow/Tutor.h"
#include "game/GameSetup.h"
#include "game/TurnLegality.h"
#include "platform/Platform.h"
#include "ui/MainWindow.h"

namespace lodrin {

namespace {

constexpr const char* Title = AppName;

// After the search: play the move found, or say there is none.
void CarryOut(Context& ctx) {
    GameState& g = ctx.g;
    if (std::ostream* log = EvaluationLog(ctx)) log->flush();
    if (g.MoveList.Count > 0) {
        ctx.main.txtStatus.SetText(" Moving...");
        Pause(ctx, g.SpeedOther * 100);
        PlayMove(ctx);
        g.ReplayAvailable = true;
        g.LastMoveList = g.MoveList;
    } else {
        // The search of a double said " Thinking..."; with nothing found the
        // turn's own text comes back, as after the search of two dice.
        ctx.main.txtStatus.SetText(" My turn!");
        if (g.Board.Off[Computer].Count != 15)
            ctx.platform.MessageBox("I have no legal move.", Title, MsgIcon::Information,
                                    MsgButtons::OK);
        g.ReplayAvailable = false;
    }
}

void StoreChoice(Context& ctx) {
    GameState& g = ctx.g;
    ClearMoveList(g);
    const ThinkingPause thinking(ctx);
    g.MoveList = ComputerOpponent(ctx)->ChooseMove(g, EvaluationLog(ctx));
    ctx.marks.computerMove = TurnMarks::ComputerMove::Chosen;
}

}  // namespace

bool WantDouble(Context& ctx) {
    const int r = static_cast<int>(ctx.platform.Random() * 8 + 1);
    const ThinkingPause thinking(ctx);
    return ComputerOpponent(ctx)->WantsToDouble(ctx.g, r);
}

void AnswerDouble(Context& ctx) {
    GameState& g = ctx.g;
    if (!HumanMayDouble(g)) return;
    // Until the cube has turned, the double waits for its answer.
    ctx.marks.doubleOffered = Human;
    bool takes = false;
    {
        const ThinkingPause thinking(ctx);
        takes = ComputerOpponent(ctx)->TakesDouble(g);
    }
    if (!takes) {
        g.Winner = Human;
        ctx.platform.MessageBox("Double declined.", Title, MsgIcon::Information, MsgButtons::OK);
        EndGame(ctx);
        return;
    }
    g.CubeValue = static_cast<std::int16_t>(g.CubeValue * 2);
    g.CubeOwner = Computer;
    ctx.marks.doubleOffered = Nobody;
    RefreshEnabling(ctx);
    ctx.display.RedrawParts(0, 0, 0, 0, true);
    ctx.platform.MessageBox("Double accepted.", Title, MsgIcon::Information, MsgButtons::OK);
}

void SearchMove(Context& ctx) {
    StoreChoice(ctx);
    CarryOut(ctx);
}

void SearchDoubles(Context& ctx) {
    ClearMoveList(ctx.g);
    ctx.main.txtStatus.SetText(" Thinking...");
    StoreChoice(ctx);
    CarryOut(ctx);
}

void PlayMove(Context& ctx) {
    AnimateMove(ctx, ctx.g.MoveList, Computer);
    ctx.display.ParkCursor();
}

void ComputerTurn(Context& ctx, ComputerTurnFrom from) {
    GameState& g = ctx.g;
    frmMain& m = ctx.main;
    ctx.marks.computerMove = TurnMarks::ComputerMove::NotYet;
    ctx.marks.doubleOffered = Nobody;

    // 1. Lock the human's commands. The computer's opening turn stays in
    // the opening roll until it takes the opening dice.
    SetPhase(ctx, OpeningRoll(ctx) ? TurnPhase::OpeningRoll : TurnPhase::ComputersTurn);

    // 2, 3. The computer's turn, from a position the replay can start from.
    g.Turn = Computer;
    m.picLowerRightBoard.SetFocus();
    g.SavedBoard = g.Board;

    // 4. Blink the status four times.
    if (from == ComputerTurnFrom::Start) BlinkStatus(ctx, " My turn!", 12);
    if (from == ComputerTurnFrom::Rolled) {
        ctx.main.txtStatus.SetText(" My turn!");
        PlayComputerDice(ctx);
        EndComputerTurn(ctx);
        return;
    }

    // 5. Offer a double (a double kept waiting is offered again).
    const bool offers = from == ComputerTurnFrom::DoubleOffered || WantDouble(ctx);
    if (offers && ComputerMayDouble(g)) {
        ctx.marks.doubleOffered = Computer;
        // The tutor may question the answer before it is given; the offer
        // is then made again.
        MsgAnswer answer = MsgAnswer::No;
        do {
            answer = ctx.platform.MessageBox("I would like to double. Accept?", Title,
                                             MsgIcon::Question, MsgButtons::YesNo);
        } while (!TutorAllowsAnswer(ctx, answer == MsgAnswer::Yes));
        if (answer == MsgAnswer::Yes) {
            g.CubeValue = static_cast<std::int16_t>(g.CubeValue * 2);
            g.CubeOwner = Human;
            ctx.marks.doubleOffered = Nobody;
            // The human may double back at the start of its own turn, not
            // while the computer's turn is still under way.
            ctx.display.RedrawParts(0, 0, 0, 0, true);
            ctx.platform.MessageBox("Thank you.", Title, MsgIcon::None, MsgButtons::OK);
        } else {
            ctx.platform.MessageBox("You declined to double.", Title, MsgIcon::None,
                                    MsgButtons::OK);
            g.Winner = Computer;
            EndGame(ctx);
            return;
        }
    }

    // 6. Concede a hopeless race.
    bool concedes = false;
    {
        const ThinkingPause thinking(ctx);
        concedes = ComputerOpponent(ctx)->Concedes(g);
    }
    if (concedes) {
        ctx.platform.MessageBox("I concede.", Title, MsgIcon::None, MsgButtons::OK);
        g.Winner = Human;
        g.Conceded = true;
        EndGame(ctx);
        return;
    }

    // 7. Roll and move, unless closed out on the bar.
    if (g.Winner == 0) {
        if (ClosedBoard(g.Board, Human) && g.Board.Bar[Computer].Count != 0) {
            ctx.marks.computerMove = TurnMarks::ComputerMove::ShutOut;
            ctx.platform.MessageBox("I cannot move.", Title, MsgIcon::Information, MsgButtons::OK);
            g.ReplayAvailable = false;
        } else {
            if (OpeningRoll(ctx)) {
                if (g.Dice(1) > g.Dice(2)) std::swap(g.Dice(1), g.Dice(2));
                SetPhase(ctx, TurnPhase::ComputersTurn);
            } else {
                RollDice(ctx, Computer);
            }
            PlayComputerDice(ctx);
        }
    }
    EndComputerTurn(ctx);
}

void PlayComputerDice(Context& ctx) {
    GameState& g = ctx.g;
    FillDiceToPlay(g);
    ClearMoveList(g);
    if (PlaysFourSteps(g))
        SearchDoubles(ctx);
    else
        SearchMove(ctx);
}

void EndComputerTurn(Context& ctx) {
    GameState& g = ctx.g;
    frmMain& m = ctx.main;
    // The board shows the move only as pieces that moved and the dice as
    // pictures: a screen reader is told both in words, once the turn is over.
    // The turn that ended before the roll (a double dropped, a concession)
    // has said everything in its boxes.
    std::string told;
    if (ctx.marks.computerMove != TurnMarks::ComputerMove::NotYet)
        told = ComputerTurnSentence(g, ctx.marks.computerMove == TurnMarks::ComputerMove::ShutOut);
    // 8. The game may be over.
    if (GameOver(g)) {
        if (!told.empty()) ctx.platform.Announce(told);
        EndGame(ctx);
        return;
    }

    // 9, 10. Hand the turn back. The move is told after the focus has come
    // to Roll Dice, so that the screen reader's reading of the button does
    // not cut it short.
    UpdatePipCounts(ctx);
    g.Turn = Human;
    SetPhase(ctx, TurnPhase::ToRoll);
    m.cmdRollDice.SetFocus();
    if (!told.empty()) ctx.platform.Announce(told);
    BeginHumanTurn(ctx);
}

}  // namespace lodrin
