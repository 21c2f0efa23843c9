// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/HumanInput.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "display/BoardFocus.h"
#include "display/BoardGeometry.h"
#include "display/Display.h"
#include "flow/BoardKeys.h"
#include "flow/Context.h"
#include "flow/Phase.h"
#include "flow/Steps.h"
#include "game/GameSetup.h"
#include "game/HumanStep.h"
#include "game/Round.h"
#include "game/Rules.h"
#include "game/TurnLegality.h"
#include "platform/Platform.h"
#include "ui/MainEvents.h"
#include "ui/MainWindow.h"

namespace lodrin {

namespace {

// The mouse reads the columns where the pieces stand (display/BoardGeometry).
// Between the two halves of the board lie the bar and the frames, 260 twips
// and two columns' worth beyond the areas' edges. The human's bar is read in
// the coordinates of quadrant 1 shifted by 390 twips.
constexpr int AcrossTheBar = 260;
constexpr int BarShift = 390;

std::int16_t& Selected(Context& ctx, int point) {
    return ctx.input.SelectedCount[static_cast<std::size_t>(point)];
}

// After any step attempt that reached an apply operation: Undo is offered
// and the suggestion is no longer.
void AfterApplyAttempt(Context& ctx) { SetPhase(ctx, TurnPhase::Stepping); }

// A release plays only the gesture whose press the board took: a press
// made while the dice rolled or a suggestion showed leaves FromPoint at the
// source of an earlier gesture.
bool TakeRelease(Context& ctx) {
    return std::exchange(ctx.input.GestureOpen, false) && BoardTakesGestures(ctx);
}

void SelectionStatus(Context& ctx, int point) {
    ctx.main.txtStatus.SetText(
        std::string(" ").append(std::to_string(Selected(ctx, point))).append(" pieces selected"));
}

// Keeps what a step took, for Undo.
void KeepTaken(Context& ctx, const StepTaken& taken) {
    MoveInProgress& in = ctx.input;
    if (in.TakenCount < static_cast<int>(in.Taken.size()))
        in.Taken[static_cast<std::size_t>(in.TakenCount++)] = taken;
}

// The pieces selected on FromPoint (one when none are) each play the step,
// one after another, as the rule's verdict says: as one step when a single
// die allows it, else as a combined step over several dice, else refused
// with the verdict's message. `beforeRedraw` runs before each repetition's
// redraw.
template <typename BeforeRedraw>
void PlaySelectedPieces(Context& ctx, const HumanStep& step, BeforeRedraw&& beforeRedraw) {
    GameState& g = ctx.g;
    DiceToPlay marking = g.DiceToPlay;  // dice marked here stay marked for the later pieces
    if (Selected(ctx, step.from) == 0) Selected(ctx, step.from) = 1;
    const int n = Selected(ctx, step.from);
    bool applied = false;  // the last step that reached the board was played
    for (int i = 0; i < n; ++i) {
        const StepVerdict verdict = CheckHumanStep(g, marking, step);
        if (verdict == StepVerdict::Allowed || verdict == StepVerdict::AsBinGesture) {
            const int recordTo = verdict == StepVerdict::AsBinGesture ? -1 : step.to;
            applied = ApplySingleStep(ctx, recordTo, step.distance) == StepVerdict::Allowed;
        } else if (verdict == StepVerdict::AsCombinedStep) {
            applied = ApplyCombinedStep(ctx, step.distance) == StepVerdict::Allowed;
        } else {
            ShowRefusal(ctx, verdict);
        }
        beforeRedraw();
        ctx.display.RedrawBoard();
        ctx.main.txtStatus.SetText(" Move piece(s)");
        if (applied) CheckAfterStep(ctx);
    }
}

}  // namespace

void ClearSelection(Context& ctx) { ctx.input.SelectedCount.fill(0); }

void ForgetSteps(Context& ctx) { ctx.input.TakenCount = 0; }

Position BoardBeforeSteps(const Context& ctx) {
    Position before = ctx.g.Board;
    for (int i = ctx.input.TakenCount - 1; i >= 0; --i)
        UndoStep(before, ctx.input.Taken[static_cast<std::size_t>(i)]);
    return before;
}

int MouseTwips(double v) {
    constexpr double lo = std::numeric_limits<std::int16_t>::min();
    constexpr double hi = std::numeric_limits<std::int16_t>::max();
    if (!(v > lo)) return static_cast<int>(lo);  // also NaN
    if (v > hi) return static_cast<int>(hi);
    return RoundHalfEven(v);
}

int PointFromX(const GameState& g, int quadrant, int x) {
    const double k = static_cast<double>(x - FirstPieceX) / PieceSpacing;
    int r = 0;
    switch (quadrant) {
        case 1:
            r = RoundHalfEven(6 - k);
            break;
        case 2:
            r = RoundHalfEven(12 - k);
            break;
        case 3:
            r = RoundHalfEven(k + 13);
            break;
        case 4:
            r = RoundHalfEven(k + 19);
            break;
        default:
            return 0;
    }
    if (g.ComputerClockwise == 0) {
        // The other layout mirrors each half of the board.
        const int split = quadrant == 1 ? 15 : quadrant == 4 ? 11 : 13;
        r = r < split ? 13 - r : 37 - r;
    }
    return r;
}

int PointFromXY(const GameState& g, int quadrant, int x, int y) {
    const bool left = x < 0;
    const bool right = x > QuadrantWidth;
    if (left) x -= AcrossTheBar;
    if (right) x += AcrossTheBar;
    int r = PointFromX(g, quadrant, x);
    const int c = g.ComputerClockwise == 1 ? 2 : -2;
    const bool upper = quadrant == 3 || quadrant == 4;
    if (left) r += upper ? c : -c;
    // Beyond quadrant 1 lie the bins when the computer plays clockwise.
    if (right && quadrant != 1) r += upper ? -c : c;
    // Over the dice strip: the mirror point in the other half of the board.
    if (y < 0 || y > QuadrantHeight) r = 25 - r;
    return r;
}

// The board takes gestures while the human has dice to play: not while
// they are still rolling, while a suggestion is shown (the board is put
// back afterwards) or while a typed step's piece travels, all of which let
// window events run in their pauses.
bool BoardTakesGestures(const Context& ctx) { return ctx.g.Turn == Human && DiceRolled(ctx); }

void PickUpPieces(Context& ctx, int quadrant, int x) {
    GameState& g = ctx.g;
    ctx.input.FromPoint = static_cast<std::int16_t>(PointFromX(g, quadrant, x));
    if (g.Board.Pt(ctx.input.FromPoint).Count > 0) ctx.display.SetPieceCursor();
    const int n = Selected(ctx, ctx.input.FromPoint) != 0 ? Selected(ctx, ctx.input.FromPoint) : 1;
    ctx.display.DrawPointPieces(ctx.input.FromPoint, n);
}

void PickUpBarPieces(Context& ctx) {
    GameState& g = ctx.g;
    if (g.Board.Bar[Human].Count > 0) ctx.display.SetPieceCursor();
    ctx.input.FromPoint = 0;
    const int n = Selected(ctx, 0) != 0 ? Selected(ctx, 0) : 1;
    ctx.display.DrawBarPieces(Human, n);
}

void ReleaseOnQuadrant(Context& ctx, int quadrant, int button, double xTwips, double yTwips) {
    GameState& g = ctx.g;
    ctx.display.RestorePointer();
    const int x = MouseTwips(xTwips);
    const int y = MouseTwips(yTwips);
    int to = PointFromXY(g, quadrant, x, y);
    const int from = ctx.input.FromPoint;

    // From the human's home board in quadrant 2, a release beyond its left
    // edge means the bins: they stand there when the computer plays
    // counter-clockwise.
    if (quadrant == 2 && from < 7) {
        if (to >= 13 && to <= 16 && y > 0) to = 0;
        if (to >= 22 && to <= 25 && y > 0 && g.ComputerClockwise == 0) to = 0;
    }

    // Below point 1: bearing off, with the die the dice choose.
    const bool toBins = (quadrant == 1 || quadrant == 2) && to < 1;
    if (toBins) to = BinTarget(g.DiceToPlay, from);
    ctx.input.ToPoint = static_cast<std::int16_t>(to);

    const int distance = from == 0 ? 25 - to : std::abs(to - from);

    if (g.Dice(1) == g.Dice(2) && distance == 0 && g.Board.Pt(from).Owner == Human) {
        AdjustSelection(ctx, button, from, g.Board.Pt(from).Count);
        SelectionStatus(ctx, from);
        return;
    }

    PlaySelectedPieces(ctx, HumanStep{from, to, distance, false, toBins}, [] {});
    ClearSelection(ctx);
}

void ReleaseOnBar(Context& ctx, int button, double xTwips, double yTwips) {
    GameState& g = ctx.g;
    ctx.display.RestorePointer();
    const int x = MouseTwips(xTwips);
    const int y = MouseTwips(yTwips);
    const int to = PointFromXY(g, 1, x - BarShift, y);
    ctx.input.ToPoint = static_cast<std::int16_t>(to);
    const int distance = 25 - to;

    if (g.Dice(1) == g.Dice(2) && x > 0 && x < BarWidth && y > 0) {
        AdjustSelection(ctx, button, 0, g.Board.Bar[Human].Count);
        ctx.display.DrawBarPieces(Human, Selected(ctx, 0));
        SelectionStatus(ctx, 0);
        return;
    }

    PlaySelectedPieces(ctx, HumanStep{0, to, distance, true, false},
                       [&] { ctx.display.DrawBarPieces(Human, 0); });
    ClearSelection(ctx);
}

void AdjustSelection(Context& ctx, int button, int point, int count) {
    std::int16_t& selected = Selected(ctx, point);
    if (button == LeftButton) {
        if (selected < count && selected < 4) ++selected;
    } else if (selected > 0) {
        --selected;
    }
    const std::int16_t kept = selected;
    ClearSelection(ctx);
    selected = kept;
    ctx.display.RedrawBoard();
    if (point != 0) ctx.display.DrawPointPieces(point, selected);
}

StepVerdict ApplySingleStep(Context& ctx, int recordTo, int distance) {
    GameState& g = ctx.g;
    StepTaken taken;
    const StepVerdict out = ApplyStep(ctx, ctx.input.FromPoint, ctx.input.ToPoint, g.Board, &taken);
    if (out == StepVerdict::Allowed) {
        KeepTaken(ctx, taken);
        AppendStep(g, ctx.input.FromPoint, recordTo);
        MarkDiceUsed(g.DiceToPlay, distance);
    }
    AfterApplyAttempt(ctx);
    return out;
}

StepVerdict ApplyCombinedStep(Context& ctx, int distance) {
    GameState& g = ctx.g;
    const int from = ctx.input.FromPoint;
    const CombinedPlan plan = PlanCombinedStep(g, from, distance);
    StepVerdict out = StepVerdict::SamePoint;  // nothing played yet
    int cur = from;
    int next = (from == 0 ? 25 : from) - plan.dice[0];
    for (int i = 0; i < plan.count; ++i) {
        StepTaken taken;
        out = ApplyStep(ctx, cur, next, g.Board, &taken);
        if (out != StepVerdict::Allowed) continue;  // the next repetition tries the same step again
        KeepTaken(ctx, taken);
        if (next == 0) next = -1;
        AppendStep(g, cur, next);
        MarkDiceUsed(g.DiceToPlay, plan.dice[static_cast<std::size_t>(i)]);
        cur = next;
        next -= plan.After(i);
    }
    AfterApplyAttempt(ctx);
    return out;
}

StepVerdict PlayAllowedStep(Context& ctx, int from, int to, int recordTo, int die) {
    GameState& g = ctx.g;
    ctx.input.FromPoint = static_cast<std::int16_t>(from);
    ctx.input.ToPoint = static_cast<std::int16_t>(to);
    StepTaken taken;
    const StepVerdict out = ApplyStep(ctx, from, to, g.Board, &taken);
    if (out == StepVerdict::Allowed) {
        KeepTaken(ctx, taken);
        AppendStep(g, from, recordTo);
        MarkDiceUsed(g.DiceToPlay, die);
    }
    AfterApplyAttempt(ctx);
    ctx.main.txtStatus.SetText(" Move piece(s)");
    if (out == StepVerdict::Allowed) CheckAfterStep(ctx);
    return out;
}

void UndoMove(Context& ctx) {
    GameState& g = ctx.g;
    MoveInProgress& in = ctx.input;
    // Each step gives back what it took, the last first.
    for (int k = in.TakenCount - 1; k >= 0; --k)
        UndoStep(g.Board, in.Taken[static_cast<std::size_t>(k)]);
    in.TakenCount = 0;
    // The places the steps touched are drawn again, the last step first.
    for (int k = g.MoveList.Count; k >= 1; --k) {
        const int f = g.MoveList.Entry(k).From;
        const int t = g.MoveList.Entry(k).To;
        const int bar = f == 0 ? Human : t == 0 ? Computer : 0;  // an entry, or a hit
        const int bin = f != 0 && t < 0 ? Human : 0;             // borne off
        ctx.display.RedrawParts(bar, bin, t, f, false);
    }
    if (g.MoveList.Count > 0) {
        ClearMoveList(g);
        FillDiceToPlay(g);
    }
    SetPhase(ctx, TurnPhase::Moving);
    ctx.main.txtStatus.SetText(" Move piece(s)");
}

namespace {

// The keys' carry ends: the gesture is closed and the display no longer
// draws the pieces grey.
void EndKeyCarry(Context& ctx) {
    if (!ctx.input.KeyCarry) return;
    ctx.input.KeyCarry = false;
    ctx.input.GestureOpen = false;
    ShowBoardFocus(ctx);
}

int PiecesAt(const GameState& g, int place) {
    if (place == BarPlace) return g.Board.Bar[Human].Count;
    return place >= 1 && place <= 24 ? g.Board.Pt(place).Count : 0;
}

}  // namespace

int CarriedFrom(const Context& ctx) {
    if (!ctx.input.KeyCarry) return NoPlace;
    return ctx.input.FromPoint == 0 ? BarPlace : ctx.input.FromPoint;
}

int CarriedCount(const Context& ctx) {
    if (!ctx.input.KeyCarry) return 0;
    const std::int16_t n = ctx.input.SelectedCount[static_cast<std::size_t>(ctx.input.FromPoint)];
    return n > 0 ? n : 1;
}

void PickUpWithKeys(Context& ctx, int place) {
    if (!BoardTakesGestures(ctx)) return;
    EndKeyCarry(ctx);
    const bool bar = place == BarPlace;
    const StepVerdict source = place == BinPlace ? StepVerdict::NoPieceThere
                                                 : CheckHumanSource(ctx.g, bar ? 0 : place, bar);
    if (source != StepVerdict::Allowed) {
        ShowRefusal(ctx, source);
        return;
    }
    MoveInProgress& in = ctx.input;
    in.FromPoint = static_cast<std::int16_t>(bar ? 0 : place);
    in.GestureOpen = true;
    in.KeyCarry = true;
    // Only the pieces chosen now are carried.
    const std::int16_t kept = Selected(ctx, in.FromPoint);
    ClearSelection(ctx);
    Selected(ctx, in.FromPoint) = kept;
    ShowBoardFocus(ctx);
}

void PutDownWithKeys(Context& ctx, int place) {
    GameState& g = ctx.g;
    if (!ctx.input.KeyCarry) return;
    if (!BoardTakesGestures(ctx)) {
        EndKeyCarry(ctx);
        return;
    }
    const int from = ctx.input.FromPoint;
    const bool fromBar = from == 0;
    if (place == (fromBar ? BarPlace : from)) {
        PutBackCarried(ctx);
        return;
    }
    // The carry ends before the steps are played, so the board is drawn
    // and told without it.
    ctx.input.KeyCarry = false;
    ctx.input.GestureOpen = false;
    ShowBoardFocus(ctx);

    // The bins take pieces from the points with the die the dice choose;
    // the human's own bar takes none (a step back is no step).
    const bool toBins = place == BinPlace && !fromBar;
    int to = place == BarPlace ? 25 : place;
    if (toBins) to = BinTarget(g.DiceToPlay, from);
    ctx.input.ToPoint = static_cast<std::int16_t>(to);
    const int distance = fromBar ? 25 - to : std::abs(to - from);
    if (fromBar) {
        PlaySelectedPieces(ctx, HumanStep{0, to, distance, true, false},
                           [&] { ctx.display.DrawBarPieces(Human, 0); });
    } else {
        PlaySelectedPieces(ctx, HumanStep{from, to, distance, false, toBins}, [] {});
    }
    ClearSelection(ctx);
}

void ChangeCarried(Context& ctx, int place, bool more) {
    GameState& g = ctx.g;
    if (!BoardTakesGestures(ctx)) return;
    if (!ctx.input.KeyCarry) {
        if (more) PickUpWithKeys(ctx, place);
        return;
    }
    // Only a double lets several pieces go together.
    if (g.Dice(1) != g.Dice(2)) return;
    const int from = ctx.input.FromPoint;
    std::int16_t& selected = Selected(ctx, from);
    if (selected == 0) selected = 1;  // the one picked up counts
    if (!more && selected == 1) return;
    const int count = PiecesAt(g, from == 0 ? BarPlace : from);
    const std::int16_t before = selected;
    AdjustSelection(ctx, more ? LeftButton : RightButton, from, count);
    if (from == 0) ctx.display.DrawBarPieces(Human, Selected(ctx, 0));
    if (selected != before) SelectionStatus(ctx, from);
    ShowBoardFocus(ctx);
}

void DropKeyCarry(Context& ctx) {
    if (!ctx.input.KeyCarry) return;
    EndKeyCarry(ctx);
    ClearSelection(ctx);
    ctx.display.RedrawBoard();
}

void PutBackCarried(Context& ctx) {
    if (!ctx.input.KeyCarry || !BoardTakesGestures(ctx)) return;
    DropKeyCarry(ctx);
    // As a gesture that played nothing.
    ctx.main.txtStatus.SetText(" Move piece(s)");
}

void QuadrantMouseDown(Context& ctx, int quadrant, double x) {
    // A press of the mouse takes over from what the keys picked up.
    DropKeyCarry(ctx);
    ctx.input.GestureOpen = BoardTakesGestures(ctx);
    if (ctx.input.GestureOpen) PickUpPieces(ctx, quadrant, MouseTwips(x));
}

void QuadrantMouseUp(Context& ctx, int quadrant, int button, double x, double y) {
    if (TakeRelease(ctx)) ReleaseOnQuadrant(ctx, quadrant, button, x, y);
}

void LowerBarMouseDown(Context& ctx) {
    DropKeyCarry(ctx);
    ctx.input.GestureOpen = BoardTakesGestures(ctx);
    if (ctx.input.GestureOpen) PickUpBarPieces(ctx);
}

void LowerBarMouseUp(Context& ctx, int button, double x, double y) {
    if (TakeRelease(ctx)) ReleaseOnBar(ctx, button, x, y);
}

void UpperBarMouseUp(Context& ctx) { ShowRefusal(ctx, StepVerdict::NotYourBar); }

}  // namespace lodrin
