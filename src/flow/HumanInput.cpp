#include "flow/HumanInput.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "display/BoardGeometry.h"
#include "display/Display.h"
#include "flow/Context.h"
#include "flow/Steps.h"
#include "game/GameSetup.h"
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

std::int16_t& Selected(GameState& g, int point) {
    return g.SelectedCount[static_cast<std::size_t>(point)];
}

void ClearSelection(GameState& g) { g.SelectedCount.fill(0); }

void Warn(Context& ctx, const char* text) {
    ctx.platform.MessageBox(text, "Lodrin", MsgIcon::Warning, MsgButtons::OK);
}

// After any step attempt that reached an apply operation: Undo is offered
// and the suggestion is no longer.
void AfterApplyAttempt(Context& ctx) {
    ctx.main.cmdAbort.SetEnabled(true);
    ctx.main.EnableSuggest(false);
}

// A release plays only the gesture whose press the board took: a press
// made while the dice rolled or a suggestion showed leaves FromPoint at the
// source of an earlier gesture.
bool TakeRelease(GameState& g) {
    return std::exchange(g.GestureOpen, false) && BoardTakesGestures(g);
}

void SelectionStatus(Context& ctx, int point) {
    ctx.main.txtStatus.SetText(
        std::string(" ").append(std::to_string(Selected(ctx.g, point))).append(" pieces selected"));
}

// The pieces selected on FromPoint (one when none are) each play
// FromPoint -> ToPoint, one after another: as one step when a single die
// allows it, else as a combined step over several dice. A target off the
// board's index range is refused like any distance the dice do not give.
// `refuse` shows the refusal when neither works; `beforeRedraw` runs before
// each repetition's redraw.
template <typename Refuse, typename BeforeRedraw>
void PlaySelectedPieces(Context& ctx, int recordTo, int distance, Refuse&& refuse,
                        BeforeRedraw&& beforeRedraw) {
    GameState& g = ctx.g;
    DiceToPlay d = g.DiceToPlay;  // dice marked here stay marked for the later pieces
    if (Selected(g, g.FromPoint) == 0) Selected(g, g.FromPoint) = 1;
    const int n = Selected(g, g.FromPoint);
    int out = 0;
    const bool onBoard = Position::InRange(g.ToPoint);
    for (int i = 0; i < n; ++i) {
        if (onBoard && IsLegalStep(g, g.Board, Human, g.FromPoint, g.ToPoint, g.DiceToPlay))
            out = ApplySingleStep(ctx, recordTo, distance);
        else if (onBoard && MarkDiceUsed(d, distance) == 1 &&
                 CombinedStepPossible(g, g.FromPoint, g.ToPoint))
            out = ApplyCombinedStep(ctx, distance);
        else
            refuse();
        beforeRedraw();
        ctx.display.RedrawBoard();
        ctx.main.txtStatus.SetText(" Move piece(s)");
        if (out == 1) CheckAfterStep(ctx);
    }
}

}  // namespace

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
// they are still rolling, nor while a suggestion is shown (the board is put
// back afterwards), both of which let window events run in their pauses.
bool BoardTakesGestures(const GameState& g) {
    return g.Turn == Human && g.DiceRolled && !g.DiceRolling && !g.SuggestShowing;
}

void PickUpPieces(Context& ctx, int quadrant, int x) {
    GameState& g = ctx.g;
    g.FromPoint = static_cast<std::int16_t>(PointFromX(g, quadrant, x));
    if (g.Board.Pt(g.FromPoint).Count > 0) ctx.display.SetPieceCursor();
    const int n = Selected(g, g.FromPoint) != 0 ? Selected(g, g.FromPoint) : 1;
    ctx.display.DrawPointPieces(g.FromPoint, n);
}

void PickUpBarPieces(Context& ctx) {
    GameState& g = ctx.g;
    if (g.Board.Bar[Human].Count > 0) ctx.display.SetPieceCursor();
    g.FromPoint = 0;
    const int n = Selected(g, 0) != 0 ? Selected(g, 0) : 1;
    ctx.display.DrawBarPieces(Human, n);
}

void ReleaseOnQuadrant(Context& ctx, int quadrant, int button, double xTwips, double yTwips) {
    GameState& g = ctx.g;
    ctx.display.RestorePointer();
    const int x = MouseTwips(xTwips);
    const int y = MouseTwips(yTwips);
    int to = PointFromXY(g, quadrant, x, y);
    int recordTo = to;
    const int from = g.FromPoint;

    // From the human's home board in quadrant 2, a release beyond its left
    // edge means the bins: they stand there when the computer plays
    // counter-clockwise.
    if (quadrant == 2 && from < 7) {
        if (to >= 13 && to <= 16 && y > 0) to = 0;
        if (to >= 22 && to <= 25 && y > 0 && g.ComputerClockwise == 0) to = 0;
    }

    // Below point 1: bearing off, with the exact die when one is unplayed,
    // else with the smallest unplayed die larger than the point.
    if ((quadrant == 1 || quadrant == 2) && to < 1) {
        const DiceToPlay& dice = g.DiceToPlay;
        bool exact = false;
        for (int i = 1; i <= dice.Count; ++i) {
            if (!dice.Slot(i).Used && dice.Slot(i).Pips == from) {
                exact = true;
                to = 0;
            }
        }
        if (!exact) {
            int smallest = 99;
            for (int i = 1; i <= dice.Count; ++i) {
                const int pips = dice.Slot(i).Pips;
                if (!dice.Slot(i).Used && pips >= from && pips < smallest) {
                    smallest = pips;
                    to = from - pips;
                }
            }
            if (smallest == 99) to = 0;
        }
        recordTo = -1;
    }
    g.ToPoint = static_cast<std::int16_t>(to);

    const int distance = from == 0 ? 25 - to : std::abs(to - from);

    if (g.Dice(1) == g.Dice(2) && distance == 0 && g.Board.Pt(from).Owner == Human) {
        AdjustSelection(ctx, button, from, g.Board.Pt(from).Count);
        SelectionStatus(ctx, from);
        return;
    }

    PlaySelectedPieces(
        ctx, recordTo, distance,
        [&] {
            const PointSlot& source = g.Board.Pt(from);
            if (source.Count == 0)
                Warn(ctx, "No piece there to move!");
            else if (source.Owner != g.Turn)
                Warn(ctx, "Not your piece to move!");
            else if (distance != 0)
                Warn(ctx, "Piece cannot be moved that distance!");
        },
        [] {});
    ClearSelection(g);
}

void ReleaseOnBar(Context& ctx, int button, double xTwips, double yTwips) {
    GameState& g = ctx.g;
    ctx.display.RestorePointer();
    const int x = MouseTwips(xTwips);
    const int y = MouseTwips(yTwips);
    const int to = PointFromXY(g, 1, x - BarShift, y);
    g.ToPoint = static_cast<std::int16_t>(to);
    const int distance = 25 - to;

    if (g.Dice(1) == g.Dice(2) && x > 0 && x < BarWidth && y > 0) {
        AdjustSelection(ctx, button, 0, g.Board.Bar[Human].Count);
        ctx.display.DrawBarPieces(Human, Selected(g, 0));
        SelectionStatus(ctx, 0);
        return;
    }

    PlaySelectedPieces(
        ctx, to, distance,
        [&] {
            Warn(ctx, g.Board.Bar[Human].Count == 0 ? "No piece there to move!"
                                                    : "Piece cannot be moved that distance!");
        },
        [&] { ctx.display.DrawBarPieces(Human, 0); });
    ClearSelection(g);
}

void AdjustSelection(Context& ctx, int button, int point, int count) {
    GameState& g = ctx.g;
    std::int16_t& selected = Selected(g, point);
    if (button == LeftButton) {
        if (selected < count && selected < 4) ++selected;
    } else if (selected > 0) {
        --selected;
    }
    const std::int16_t kept = selected;
    ClearSelection(g);
    selected = kept;
    ctx.display.RedrawBoard();
    if (point != 0) ctx.display.DrawPointPieces(point, selected);
}

int ApplySingleStep(Context& ctx, int recordTo, int distance) {
    GameState& g = ctx.g;
    const int out = ApplyStep(ctx, g.FromPoint, g.ToPoint, g.Board);
    if (out == 1) {
        AppendStep(g, g.FromPoint, recordTo);
        MarkDiceUsed(g.DiceToPlay, distance);
    }
    AfterApplyAttempt(ctx);
    return out;
}

int ApplyCombinedStep(Context& ctx, int distance) {
    GameState& g = ctx.g;
    const int from = g.FromPoint;
    const int base = from == 0 ? 25 : from;
    // The dice in the order they are played (index 0 unused; nothing is
    // subtracted after the last).
    int s[6] = {0, g.Dice(2), g.Dice(1), 0, 0, 0};
    if (IsLegalStep(g, g.Board, Human, from, base - g.Dice(1), g.DiceToPlay)) {
        s[1] = g.Dice(1);
        s[2] = g.Dice(2);
    }
    int n = 2;
    if (g.Dice(1) == g.Dice(2)) {
        n = RoundHalfEven(static_cast<double>(distance) / g.Dice(1));
        s[3] = s[4] = s[2];
    }
    int out = 0;
    int cur = from;
    int next = base - s[1];
    for (int i = 1; i <= n && i <= 4; ++i) {
        out = ApplyStep(ctx, cur, next, g.Board);
        if (out != 1) continue;  // the next repetition tries the same step again
        if (next == 0) next = -1;
        AppendStep(g, cur, next);
        MarkDiceUsed(g.DiceToPlay, s[i]);
        cur = next;
        next -= s[i + 1];
    }
    AfterApplyAttempt(ctx);
    return out;
}

void UndoMove(Context& ctx) {
    GameState& g = ctx.g;
    Position& b = g.Board;
    g.DiceRolled = true;
    for (int k = g.MoveList.Count; k >= 1; --k) {
        const int f = g.MoveList.Entry(k).From;
        const int t = g.MoveList.Entry(k).To;
        int bar = 0;
        int bin = 0;
        if (f == 0) {  // an entry from the bar
            ++b.Bar[Human].Count;
            --b.Pt(t).Count;
            bar = Human;
        } else if (t == 0) {  // the computer's piece hit there
            ++b.Pt(f).Count;
            b.Pt(f).Owner = Computer;
            --b.Bar[Computer].Count;
            bar = Computer;
        } else if (t < 0) {  // borne off
            ++b.Pt(f).Count;
            b.Pt(f).Owner = Human;
            --b.Off[Human].Count;
            bin = Human;
        } else {
            ++b.Pt(f).Count;
            b.Pt(f).Owner = Human;
            --b.Pt(t).Count;
        }
        ctx.display.RedrawParts(bar, bin, t, f, false);
    }
    if (g.MoveList.Count > 0) {
        ClearMoveList(g);
        FillDiceToPlay(g);
    }
    ctx.main.cmdAbort.SetEnabled(false);
    ctx.main.cmdCommit.SetEnabled(false);
    ctx.main.txtStatus.SetText(" Move piece(s)");
    ctx.main.EnableSuggest(true);
}

void QuadrantMouseDown(Context& ctx, int quadrant, double x) {
    ctx.g.GestureOpen = BoardTakesGestures(ctx.g);
    if (ctx.g.GestureOpen) PickUpPieces(ctx, quadrant, MouseTwips(x));
}

void QuadrantMouseUp(Context& ctx, int quadrant, int button, double x, double y) {
    if (TakeRelease(ctx.g)) ReleaseOnQuadrant(ctx, quadrant, button, x, y);
}

void LowerBarMouseDown(Context& ctx) {
    ctx.g.GestureOpen = BoardTakesGestures(ctx.g);
    if (ctx.g.GestureOpen) PickUpBarPieces(ctx);
}

void LowerBarMouseUp(Context& ctx, int button, double x, double y) {
    if (TakeRelease(ctx.g)) ReleaseOnBar(ctx, button, x, y);
}

void UpperBarMouseUp(Context& ctx) { Warn(ctx, "Not your bar!"); }

void UndoClick(Context& ctx) {
    // A keyboard mnemonic can reach the button while it is disabled.
    if (ctx.main.cmdAbort.Enabled()) UndoMove(ctx);
}

}  // namespace lodrin
