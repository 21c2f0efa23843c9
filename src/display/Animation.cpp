// SPDX-License-Identifier: GPL-3.0-or-later
// The glide of the computer's pieces (and of replays and suggestions) across
// the board: the pointer fetches the piece and carries it along an eased path
// with a piece-shaped pointer; only then does the flow apply the step, redraw
// it and play its sound. Positions are worked out in twips on the main window from its
// controls and the drawing geometry, so the pointer meets the piece where
// the user sees it, and turned into screen pixels from the window's origin.
// Where the desktop does not let the program move the pointer, a piece drawn
// over the window makes the same journey.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "display/BoardDisplay.h"
#include "display/BoardGeometry.h"
#include "display/Colours.h"
#include "game/GameState.h"
#include "ui/Env.h"
#include "ui/MainWindow.h"

namespace lodrin {

ScreenPoint BoardDisplay::ToScreen(double xTwips, double yTwips) const {
    const ScreenPoint origin = ctx_.platform.WindowOrigin();
    const double tpp = ctx_.platform.TwipsPerPixel();
    return {origin.x + static_cast<int>(std::lround(xTwips / tpp)),
            origin.y + static_cast<int>(std::lround(yTwips / tpp))};
}

// The middle of piece `stackIndex` (0 nearest the edge, first layer) of a
// point, as it stands on the window.
ScreenPoint BoardDisplay::PointPlace(int point, int stackIndex) const {
    const GameState& g = ctx_.g;
    frmMain& m = ctx_.main;
    const int quadrant = QuadrantOfPoint(g, point);
    const bool lower = IsLowerQuadrant(quadrant);
    const Control& area = m.QuadrantArea(quadrant);
    const Control& frame = *area.Parent();
    const int x = frame.Left() + area.Left() + PieceX(ColumnOfPoint(g.ComputerClockwise, point));
    const int y0 = StackFirstY(look_, lower);
    const int d = lower ? -1 : 1;
    const double y =
        frame.Top() + area.Top() + y0 + d * stackIndex * StackStep(look_) - look_.PieceDepth / 2.0;
    return ToScreen(x, y);
}

// Where the piece to be moved stands: the top of the source stack while the
// stack is short enough to be in one layer, else the stack's first place.
ScreenPoint BoardDisplay::SourcePlace(int from) const {
    const GameState& g = ctx_.g;
    if (from == 0) {
        const int player = mover_ == Human ? Human : Computer;
        const Control& bar = player == Computer ? ctx_.main.picUpperBar : ctx_.main.picLowerBar;
        const int n = g.Board.Bar[static_cast<std::size_t>(player)].Count;
        const int k = (n >= 1 && n <= 4) ? n - 1 : 0;
        const int d = player == Computer ? 1 : -1;
        const double y = bar.Top() + BarFirstY(look_, player) + d * k * StackStep(look_) -
                         look_.PieceDepth / 2.0;
        return ToScreen(bar.Left() + BarPieceX, y);
    }
    const int n = g.Board.Pt(from).Count;
    return PointPlace(from, (n >= 1 && n <= 5) ? n - 1 : 0);
}

// Where the piece will stand: the free place on the target stack, or the
// mover's bin.
ScreenPoint BoardDisplay::TargetPlace(int to) const {
    const GameState& g = ctx_.g;
    frmMain& m = ctx_.main;
    if (to < 1 || to > 24) {
        const bool human = mover_ == Human;
        const Control& bin = human ? m.picLowerBin : m.picUpperBin;
        const Control& frame = *bin.Parent();
        const int x = frame.Left() + (g.ComputerClockwise == 1 ? 100 : 364);
        return ToScreen(x, frame.Top() + bin.Top() + bin.Height() / 2.0);
    }
    // A single opposing piece is hit before the piece lands, so the piece
    // lands in the first place.
    const PointSlot& slot = g.Board.Pt(to);
    const int opponent = mover_ == Human ? Computer : Human;
    const int n = (slot.Count == 1 && slot.Owner == opponent) ? 0 : slot.Count;
    return PointPlace(to, n <= 4 ? n : 0);
}

int BoardDisplay::GlideFrames(ScreenPoint from, ScreenPoint to) const {
    int frames = 3 * ctx_.g.SpeedPieces + 3;
    const double tpp = ctx_.platform.TwipsPerPixel();
    const double twips = std::hypot(to.x - from.x, to.y - from.y) * tpp;
    if (frames > 10 && twips < NearTwips) frames = 10;
    return frames;
}

ScreenPoint BoardDisplay::CursorNow() {
    if (ctx_.platform.CursorMovable()) cursor_ = ctx_.platform.GetCursorPos();
    return cursor_;
}

void BoardDisplay::MoveCursor(ScreenPoint p) {
    cursor_ = p;
    ctx_.platform.SetCursorPos(p);
    if (carrying_) ShowCarriedPiece();
}

void BoardDisplay::ShowCarriedPiece() { ShowPieceAt(cursor_); }

void BoardDisplay::ShowPieceAt(ScreenPoint at) {
    const GameState& g = ctx_.g;
    const ScreenPoint origin = ctx_.platform.WindowOrigin();
    const double tpp = ctx_.platform.TwipsPerPixel();
    const Rgb colour = mover_ == Human ? g.HumanColour : g.ComputerColour;
    FloatingPiece piece;
    piece.x = static_cast<int>(std::lround((at.x - origin.x) * tpp));
    piece.y = static_cast<int>(std::lround((at.y - origin.y) * tpp + look_.PieceDepth / 2.0));
    piece.radius = look_.PieceRadius;
    piece.depth = look_.PieceDepth;
    piece.face = colour;
    piece.shade = Shade(colour);
    piece.outline = OutlineFor(colour);
    ctx_.platform.ShowFloatingPiece(piece);
}

void BoardDisplay::Glide(ScreenPoint target) {
    const ScreenPoint from = CursorNow();
    const int frames = GlideFrames(from, target);
    const int pause = ctx_.g.SpeedPieces * 6;
    // The frames keep to a schedule from the glide's start: the pause after
    // frame i ends i pauses after the start, whatever drawing the frames
    // took, so a long glide lasts what its pauses add up to and does not
    // drift. A frame that ran late is followed at once by the next.
    Platform& platform = ctx_.platform;
    const std::int64_t start = platform.Milliseconds();
    for (int i = 1; i <= frames; ++i) {
        const double p = look_.EasingTable[static_cast<std::size_t>((i * 100) / frames)];
        const double x = from.x + (target.x - from.x) / 100.0 * p;
        const double y = from.y + p * (target.y - from.y) / 100.0;
        MoveCursor({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
        const std::int64_t due = start + static_cast<std::int64_t>(i) * pause;
        platform.Pause(
            static_cast<int>(std::clamp<std::int64_t>(due - platform.Milliseconds(), 0, pause)));
    }
}

void BoardDisplay::BeginGlides(int mover) {
    mover_ = mover;
    cursor_ = ctx_.platform.GetCursorPos();
}

void BoardDisplay::CarryPiece(int from, int to, bool continuation) {
    Platform& platform = ctx_.platform;
    const int longPause = ctx_.g.SpeedPieces * 125;
    if (!continuation) {
        platform.Pause(longPause);
        Glide(SourcePlace(from));
    } else {
        CursorNow();
    }

    // Lift: the piece turns grey and the pointer takes its shape; where the
    // pointer stays put, a drawn piece travels instead of it.
    const bool movable = platform.CursorMovable();
    if (movable) platform.SetWindowMouseIcon(CursorFile());
    if (from == 0)
        DrawBarPieces(mover_ == Human ? Human : Computer, 1);
    else
        DrawPointPieces(from, 1);
    if (!movable) {
        carrying_ = true;
        ShowCarriedPiece();
    }
    if (!continuation) platform.Pause(longPause);

    Glide(TargetPlace(to));
}

void BoardDisplay::SetPieceDown() {
    if (carrying_) {
        carrying_ = false;
        ctx_.platform.HideFloatingPiece();
    } else {
        ctx_.platform.SetWindowMouseIcon("");
    }
}

void BoardDisplay::GlidePiece(int from, int to, int side) {
    const GameState& g = ctx_.g;
    if (from < 0 || from > 24 || !Position::InRange(to)) return;
    mover_ = side;
    const int mover = side == Human ? Human : Computer;
    const ScreenPoint start = SourcePlace(from);
    const ScreenPoint end = TargetPlace(to);
    // Lifted: the piece turns grey on its stack and a drawn piece makes the
    // journey, on the same eased path as the pointer's.
    if (from == 0)
        DrawBarPieces(mover, 1);
    else
        DrawPointPieces(from, 1);
    const int frames = GlideFrames(start, end);
    const int pause = g.SpeedPieces * 6;
    // On the same schedule from the glide's start as the pointer's glide.
    Platform& platform = ctx_.platform;
    const std::int64_t begun = platform.Milliseconds();
    for (int i = 1; i <= frames; ++i) {
        const double p = look_.EasingTable[static_cast<std::size_t>((i * 100) / frames)];
        ShowPieceAt({static_cast<int>(std::lround(start.x + (end.x - start.x) / 100.0 * p)),
                     static_cast<int>(std::lround(start.y + p * (end.y - start.y) / 100.0))});
        const std::int64_t due = begun + static_cast<std::int64_t>(i) * pause;
        platform.Pause(
            static_cast<int>(std::clamp<std::int64_t>(due - platform.Milliseconds(), 0, pause)));
    }
    platform.HideFloatingPiece();
}

void BoardDisplay::ParkCursor() {
    const Control& button = ctx_.main.cmdRollDice;
    const long x = std::lround(button.Left() + button.Width() / 2.0);
    const long y = std::lround(button.Top() + button.Height() / 2.0);
    const ScreenPoint p = ToScreen(static_cast<double>(x), static_cast<double>(y));
    cursor_ = p;
    ctx_.platform.SetCursorPos(p);
}

}  // namespace lodrin
