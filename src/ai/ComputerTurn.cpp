/*
 * Runs the computer's turn against the window, the display and the platform's message boxes, and
 * makes its cube decisions. ComputerTurn leads: it decides on doubling and conceding before the
 * roll, then fills the dice and calls one of the two searches, which store their choice in the
 * game state's MoveList and play it from there. The decisions rest on EstimatePosition, which
 * works on the board alone. A game that ends on the way goes to EndGame, and the turn is then not
 * handed back.
 */
#include "ai/ComputerTurn.h"

#include <algorithm>
#include <ostream>

#include "ai/Choice.h"
#include "ai/EvalLog.h"
#include "ai/Evaluation.h"
#include "display/Display.h"
#include "flow/MainWindow.h"
#include "flow/TurnCycle.h"
#include "game/Context.h"
#include "game/GameSetup.h"
#include "game/TurnLegality.h"
#include "platform/Platform.h"

namespace lodrin {

namespace {

constexpr const char* Title = "Lodrin";

// Ignores null, so the result of ButtonByKey can be passed straight in.
void Enable(Control* c, bool on) {
    if (c) c->SetEnabled(on);
}

// Weight of a point in the position estimate by the pieces on it.
double PointWeight(int count) {
    switch (count) {
        case 1:
            return -2;
        case 2:
            return 3;
        case 3:
            return 5;
        case 4:
            return 4;
        case 5:
            return 3;
        default:
            return 2;
    }
}

// After the search: play the move found, or say there is none.
void CarryOut(Context& ctx) {
    GameState& g = ctx.g;
    // Flushed before the animation, so the log is complete while the move is still being shown.
    if (std::ostream* log = EvaluationLog(g)) log->flush();
    if (g.MoveList.Count > 0) {
        ctx.main.txtStatus.SetText(" Moving...");
        Pause(ctx, g.SpeedOther * 100);
        PlayMove(ctx);
        g.ReplayAvailable = true;
        // Set only when a move is played, so a turn without one leaves the earlier list in place.
        g.LastMoveList = g.MoveList;
    } else {
        // With all 15 pieces off an empty list means the game is won, so no message is shown.
        if (g.Board.Off[Computer].Count != 15)
            ctx.platform.MessageBox("I have no legal move.", Title, MsgIcon::Information,
                                    MsgButtons::OK);
        g.ReplayAvailable = false;
    }
}

void StoreChoice(Context& ctx) {
    GameState& g = ctx.g;
    ClearMoveList(g);
    g.MoveList = ChooseComputerMove(g, EvaluationLog(g)).moves;
}

}  // namespace

Estimate EstimatePosition(const GameState& g) { return EstimatePosition(g.Board); }

// Starts from the pip ratio and then corrects it for pieces on the bar and for either the points
// held or, in a race, the bear-off. Clamping comes last because the corrections can leave 0..1.
Estimate EstimatePosition(const Position& board) {
    const int c = PipCount(board, Computer);
    const int h = PipCount(board, Human);
    Estimate e;
    double a = static_cast<double>(h) / c - 0.5;
    e.Progress = c < h ? 1 - c / 167.0 : 1 - h / 167.0;
    // Scales the lead by the progress, so the same ratio counts for little early on. With c = 100
    // and h = 120 the ratio gives 0.7, Progress is about 0.40 and the result about 0.58.
    a = (a - 0.5) * e.Progress + 0.5;
    if (board.Bar[Computer].Count > 0) {
        int n = 0;
        // Points 1 to 6 are where the computer enters from the bar. Each one the human holds with
        // two or more pieces costs a sixth of Progress: three of them at 0.4 take off 0.2.
        for (int i = 1; i <= 6; ++i)
            if (board.Pt(i).Owner == Human && board.Pt(i).Count >= 2) ++n;
        a -= (n / 6.0) * e.Progress;
    }
    if (board.Bar[Human].Count > 0) {
        int n = 0;
        // The mirror case: the human enters on points 24 down to 19.
        for (int i = 19; i <= 24; ++i)
            if (board.Pt(i).Owner == Computer && board.Pt(i).Count >= 2) ++n;
        a += (n / 6.0) * e.Progress;
    }
    const bool race = IsRace(board);
    if (!race) {
        double cs = 0;
        double hs = 0;
        for (int i = 1; i <= 24; ++i) {
            const PointSlot& s = board.Pt(i);
            // Empty points must be skipped, as PointWeight would give them its default of 2.
            if (s.Count <= 0) continue;
            if (s.Owner == Computer) cs += PointWeight(s.Count);
            if (s.Owner == Human) hs += PointWeight(s.Count);
        }
        // A difference of 25 in weight moves the estimate by 0.2, so cs = 20 against hs = 15 adds
        // 0.04.
        a = (cs / 25) * 0.2 + a - (hs / 25) * 0.2;
    } else if (board.Off[Computer].Count > 0 || board.Off[Human].Count > 0) {
        a = std::clamp(a, 0.0, 1.0);
        // The rest of the bear-off at two pieces a turn, the human first.
        int s1 = board.Off[Computer].Count;
        int s2 = board.Off[Human].Count;
        bool humanTurn = true;
        // With 10 off for the computer and 9 for the human the counts run 11, 12, 13, 14, 15, and
        // the human is done first.
        while (true) {
            if (humanTurn)
                s2 += 2;
            else
                s1 += 2;
            humanTurn = !humanTurn;
            if (s1 >= 15 || s2 >= 15) break;
        }
        // Averages the estimate with Progress if the computer finishes first, otherwise with 1 -
        // Progress. For a = 0.5 and Progress = 0.9 that gives 0.7 or 0.3.
        a = s1 >= 15 ? (a + e.Progress) / 2 : (a + 1 - e.Progress) / 2;
    }
    e.WinEstimate = std::clamp(a, 0.0, 1.0);
    return e;
}

bool WantDouble(Context& ctx) {
    const Estimate e = EstimatePosition(ctx.g);
    // The cast cuts off the fraction: a random value of 0.9 gives 8.2 and so 8, the one draw from
    // 1 to 8 that WantDoubleFor accepts.
    const int r = static_cast<int>(ctx.platform.Random() * 8 + 1);
    return WantDoubleFor(r, e);
}

bool WantDoubleFor(int r, const Estimate& e) {
    return r % 8 == 0 && e.WinEstimate > 0.55 && e.WinEstimate < 0.66 && e.Progress > 0.2 &&
           e.Progress < 0.5;
}

bool DropsDouble(const Estimate& e) { return e.Progress >= 0.25 && e.WinEstimate <= 0.25; }

bool ShouldConcede(const Position& board, const Estimate& e) {
    const int myOff = board.Off[Computer].Count;
    if (!(myOff > 0 && e.Progress > 0.67 && e.WinEstimate < 0.5 && board.Off[Human].Count > myOff))
        return false;
    // What the human still needs, point by point: 1, 2, 2, 3, 4, 4, 5, ...
    int sum = 16 * board.Bar[Human].Count;
    for (int i = 1; i <= 24; ++i) {
        const PointSlot& s = board.Pt(i);
        // Points 5, 6 and 7 cost 4, 4 and 5 per piece. Point 24 costs 16, the same as a piece on
        // the bar.
        if (s.Owner == Human && s.Count > 0) sum += s.Count * (2 * (i / 3) + (i % 3));
    }
    // Half the sum, rounded up: 7 gives 4.
    const int h = sum % 2 + sum / 2;
    const int left = 15 - myOff;
    // The computer's remaining turns at four pieces each, rounded up: 12 left give 3, 13 give 4.
    const int r = left / 4 + (left % 4 > 0 ? 1 : 0);
    return h % 3 > 0 && h < r;
}

void AnswerDouble(Context& ctx) {
    GameState& g = ctx.g;
    // Nothing happens while doubling is off or the cube is already the computer's.
    if (!g.DoublingEnabled || g.CubeOwner == Computer) return;
    if (DropsDouble(EstimatePosition(g))) {
        // EndGame runs with the winner set and the cube still at its old value.
        g.Winner = Human;
        ctx.platform.MessageBox("Double declined.", Title, MsgIcon::Information, MsgButtons::OK);
        EndGame(ctx);
        return;
    }
    g.CubeValue = static_cast<std::int16_t>(g.CubeValue * 2);
    g.CubeOwner = Computer;
    // The cube now belongs to the computer, so the human's double commands go off.
    ctx.main.mnuDouble.SetEnabled(false);
    Enable(ctx.main.ButtonByKey("double"), false);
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
    ctx.display.AnimateMove();
    ctx.display.ParkCursor();
}

// Runs straight through while message boxes and pauses hold it up. A declined double, a concession
// and a finished game each call EndGame and return before the commands are unlocked at the bottom.
void ComputerTurn(Context& ctx) {
    GameState& g = ctx.g;
    frmMain& m = ctx.main;

    // 1. Lock the human's commands.
    m.cmdRollDice.SetEnabled(false);
    m.cmdAbort.SetEnabled(false);
    m.cmdCommit.SetEnabled(false);
    m.mnuSuspend.SetEnabled(false);
    Enable(m.ButtonByKey("suspend"), false);
    m.mnuDouble.SetEnabled(false);
    Enable(m.ButtonByKey("double"), false);
    m.mnuConcede.SetEnabled(false);
    Enable(m.ButtonByKey("concede"), false);
    m.mnuColors.SetEnabled(false);
    Enable(m.ButtonByKey("colors"), false);
    m.mnuSuggest.SetEnabled(false);
    Enable(m.ButtonByKey("suggest"), false);

    // 2, 3. The computer's turn, from a position the replay can start from.
    g.Turn = Computer;
    m.picLowerRightBoard.SetFocus();
    // Copied before anything moves, so it holds the position at the start of the turn.
    g.SavedBoard = g.Board;

    // 4. Blink the status four times.
    m.txtStatus.SetText(" My turn!");
    for (int i = 0; i < 4; ++i) {
        m.txtStatus.SetText(std::string(12, ' '));
        Pause(ctx, g.SpeedOther * 30);
        m.txtStatus.SetText(" My turn!");
        Pause(ctx, g.SpeedOther * 30);
    }

    // 5. Offer a double.
    if (WantDouble(ctx) && g.DoublingEnabled && g.CubeOwner != Human && g.CubeValue < 32) {
        const MsgAnswer answer = ctx.platform.MessageBox("I would like to double. Accept?", Title,
                                                         MsgIcon::Question, MsgButtons::YesNo);
        if (answer == MsgAnswer::Yes) {
            // A cube at 16 goes to 32, where the computer makes no further offer.
            g.CubeValue = static_cast<std::int16_t>(g.CubeValue * 2);
            // Owning the cube gives the human the right to double, hence the commands enabled
            // next, and stops the computer's own offers.
            g.CubeOwner = Human;
            m.mnuDouble.SetEnabled(true);
            Enable(m.ButtonByKey("double"), true);
            ctx.display.RedrawParts(0, 0, 0, 0, true);
            ctx.platform.MessageBox("Thank you.", Title, MsgIcon::None, MsgButtons::OK);
        } else {
            ctx.platform.MessageBox("You declined to double.", Title, MsgIcon::None,
                                    MsgButtons::OK);
            // The cube was not doubled, so the game ends at its old value.
            g.Winner = Computer;
            EndGame(ctx);
            return;
        }
    }

    // 6. Concede a hopeless race.
    if (ShouldConcede(g.Board, EstimatePosition(g))) {
        ctx.platform.MessageBox("I concede.", Title, MsgIcon::None, MsgButtons::OK);
        g.Winner = Human;
        g.Conceded = true;
        EndGame(ctx);
        return;
    }

    // 7. Roll and move, unless closed out on the bar.
    if (g.Winner == 0) {
        if (ClosedBoard(g.Board, Human) && g.Board.Bar[Computer].Count != 0) {
            // Nothing is rolled on this path, so the dice and the move list keep what they held.
            ctx.platform.MessageBox("I cannot move.", Title, MsgIcon::Information, MsgButtons::OK);
            g.ReplayAvailable = false;
        } else {
            if (g.OpeningRoll) {
                // Puts the smaller die first: an opening 6 and 2 is played as 2 and 6.
                if (g.Dice(1) > g.Dice(2)) std::swap(g.Dice(1), g.Dice(2));
                g.OpeningRoll = false;
            } else {
                RollDice(ctx);
            }
            // PlaysFourSteps reads Dice, but the search task takes its available dice from
            // DiceToPlay, so this must come before either search.
            FillDiceToPlay(g);
            ClearMoveList(g);
            if (PlaysFourSteps(g))
                SearchDoubles(ctx);
            else
                SearchMove(ctx);
        }
    }

    // 8. The game may be over.
    if (GameOver(g)) {
        EndGame(ctx);
        return;
    }

    // 9, 10. Hand the turn back.
    UpdatePipCounts(ctx);
    g.Turn = Human;
    // Only rolling, suspending and colours come back here. The other commands locked above stay
    // off in this function, apart from the double commands when the human has just taken the cube.
    m.cmdRollDice.SetEnabled(true);
    m.mnuSuspend.SetEnabled(true);
    Enable(m.ButtonByKey("suspend"), true);
    m.mnuColors.SetEnabled(true);
    Enable(m.ButtonByKey("colors"), true);
    m.cmdRollDice.SetFocus();
    BeginHumanTurn(ctx);
}

}  // namespace lodrin
