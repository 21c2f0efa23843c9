// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/BoardDisplay.h"

#include "display/BoardDescription.h"
#include "display/BoardGeometry.h"
#include "display/Colours.h"
#include "display/PointNumbers.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "ui/Env.h"
#include "ui/MainWindow.h"

namespace lodrin {

Canvas* BoardDisplay::QuadrantCanvas(int quadrant) const {
    if (quadrant < 1 || quadrant > 4) return nullptr;
    return ctx_.main.QuadrantArea(quadrant).canvas;
}

void BoardDisplay::RedrawBoard() {
    const Rgb background = look_.Colours[BackgroundColour];
    // Lower right, lower left, upper right, upper left.
    for (int q : {1, 2, 4, 3})
        if (Canvas* c = QuadrantCanvas(q)) c->SetBackground(background);
    for (int q = 1; q <= 4; ++q) DrawQuadrant(q);
    RedrawParts(Computer, Computer, 0, 0, false);
    RedrawParts(Human, Human, 0, 0, true);
    PlacePointNumbers(ctx_);
}

void BoardDisplay::RedrawParts(int barPlayer, int binPlayer, int pointA, int pointB,
                               bool withCube) {
    if (pointB >= 1 && pointB <= 24) DrawQuadrant(QuadrantOfPoint(ctx_.g, pointB));
    if (pointA >= 1 && pointA <= 24) DrawQuadrant(QuadrantOfPoint(ctx_.g, pointA));
    if (barPlayer != 0) DrawBarPieces(barPlayer, 0);
    if (binPlayer != 0) DrawBin(binPlayer);
    if (withCube) DrawCube();
    DescribeBoard(ctx_);
    DescribeBoardFocus(ctx_, focus_);
}

void BoardDisplay::ShowBoardFocus(const BoardFocus& focus) {
    const BoardFocus was = focus_;
    focus_ = focus;
    // The areas whose mark or grey pieces change: the mark's old and new
    // places, and the carry's.
    auto markedAt = [](const BoardFocus& f) { return f.marked ? f.place : NoPlace; };
    const int places[] = {markedAt(was), markedAt(focus), was.carriedFrom, focus.carriedFrom};
    const bool changed[] = {markedAt(was) != markedAt(focus), markedAt(was) != markedAt(focus),
                            was.carriedFrom != focus.carriedFrom || was.carried != focus.carried,
                            was.carriedFrom != focus.carriedFrom || was.carried != focus.carried};
    int drawnQuadrants[5] = {};
    for (int i = 0; i < 4; ++i) {
        const int place = places[i];
        if (!changed[i] || place == NoPlace) continue;
        if (place >= 1 && place <= 24) {
            // A quadrant once, whichever of its points changed.
            int& drawn = drawnQuadrants[QuadrantOfPoint(ctx_.g, place)];
            if (drawn) continue;
            drawn = 1;
        }
        DrawPlace(place);
    }
    DescribeBoardFocus(ctx_, focus_);
}

void BoardDisplay::DrawPlace(int place) {
    if (place == BarPlace) {
        DrawBarPieces(Human, 0);
    } else if (place == BinPlace) {
        DrawBin(Human);
    } else if (place >= 1 && place <= 24) {
        DrawQuadrant(QuadrantOfPoint(ctx_.g, place));
    }
}

int BoardDisplay::GreyAt(int place, int selectedCount) const {
    if (focus_.carriedFrom == place && focus_.carried > selectedCount) return focus_.carried;
    return selectedCount;
}

void DrawFocusMark(Canvas& area, int x, int y, int w, int h) {
    constexpr int Dark = 30;
    constexpr int Light = 30;
    auto frame = [&area](int fx, int fy, int fw, int fh, int t, Rgb colour) {
        area.FillRect(fx, fy, fw, t, colour);
        area.FillRect(fx, fy + fh - t, fw, t, colour);
        area.FillRect(fx, fy, t, fh, colour);
        area.FillRect(fx + fw - t, fy, t, fh, colour);
    };
    frame(x, y, w, h, Dark, Black);
    frame(x + Dark, y + Dark, w - 2 * Dark, h - 2 * Dark, Light, RGB(255, 255, 255));
}

void BoardDisplay::DrawQuadrant(int quadrant) {
    if (quadrant < 1 || quadrant > 4) {
        ctx_.platform.MessageBox("Bad iQuad (" + std::to_string(quadrant) + ") to DrawQuad",
                                 AppName, MsgIcon::None, MsgButtons::OK);
        return;
    }
    const int first = FirstPointOfQuadrant(ctx_.g.ComputerClockwise, quadrant);
    DrawQuadrantBase(quadrant);
    for (int point = first; point < first + 6; ++point) DrawPointPieces(point, 0);
}

void BoardDisplay::DrawQuadrantBase(int quadrant) {
    Canvas* area = QuadrantCanvas(quadrant);
    if (!area) return;
    const bool lower = IsLowerQuadrant(quadrant);
    // The wedges are sectors of a circle centred on their apex whose arc lies
    // just beyond the far edge: lower quadrants open downwards from the top
    // edge, upper quadrants upwards from the bottom.
    const int apexY = lower ? 0 : 1596;
    const double start = DegreesToRadians(lower ? 263 : 83);
    const double end = DegreesToRadians(lower ? 277 : 97);
    // The same for every redraw in these colours: one group, kept whole.
    area->DrawGroup(0, 0, [&](Canvas& c) {
        for (int i = 1; i <= 6; ++i) {
            const int left = ColumnWidth * (i - 1) + 1;
            c.FillRect(left, 1, ColumnWidth * i - left, QuadrantHeight - 1,
                       look_.Colours[BackgroundColour]);
            // Lower quadrants start with a dark point, upper ones with a
            // light one, so opposite points differ.
            const bool odd = i % 2 == 1;
            const Rgb wedge =
                (odd == lower) ? look_.Colours[DarkPointColour] : look_.Colours[LightPointColour];
            c.Sector(ColumnWidth * (i - 1) + 196, apexY, 1602, start, end, wedge);
        }
    });
}

namespace {

// The colour a player's pieces are drawn in; pieces on a point owned by
// nobody are red.
Rgb PieceColour(const GameState& g, int owner) {
    if (owner == Computer) return g.ComputerColour;
    if (owner == Human) return g.HumanColour;
    return Red;
}

}  // namespace

void DrawPiece(Canvas& area, const BoardLook& look, int x, int y, Rgb face, Rgb outline) {
    // One group per piece, so a canvas can keep each look of a piece.
    area.DrawGroup(x, y, [&](Canvas& c) {
        c.Circle(0, 0, look.PieceRadius, Shade(face), outline);
        c.Circle(0, -look.PieceDepth, look.PieceRadius, face, outline);
    });
}

void BoardDisplay::DrawPointPieces(int point, int selectedCount) {
    if (point < 1 || point > 24) return;
    const GameState& g = ctx_.g;
    const int quadrant = QuadrantOfPoint(g, point);
    Canvas* area = QuadrantCanvas(quadrant);
    if (!area) return;
    const int x = PieceX(ColumnOfPoint(g.ComputerClockwise, point));
    const PointSlot& slot = g.Board.Pt(point);
    const Rgb colour = PieceColour(g, slot.Owner);
    const Rgb outline = OutlineFor(colour);
    const int grey = GreyAt(point, selectedCount);
    for (int i = 0; i < slot.Count; ++i) {
        const Rgb face = i >= slot.Count - grey ? Grey : colour;
        DrawPiece(*area, look_, x, StackPieceY(look_, IsLowerQuadrant(quadrant), i), face, outline);
    }
    if (focus_.marked && focus_.place == point) {
        const int column = ColumnOfPoint(g.ComputerClockwise, point);
        DrawFocusMark(*area, ColumnWidth * (column - 1) + 1, 1, ColumnWidth - 1,
                      QuadrantHeight - 1);
    }
}

void BoardDisplay::DrawBarPieces(int player, int selectedCount) {
    if (player != Computer && player != Human) return;
    const GameState& g = ctx_.g;
    Canvas* area = player == Computer ? ctx_.main.picUpperBar.canvas : ctx_.main.picLowerBar.canvas;
    if (!area) return;
    const Rgb colour = player == Computer ? g.ComputerColour : g.HumanColour;
    const int y0 = BarFirstY(look_, player);
    const int d = player == Computer ? 1 : -1;
    area->FillRect(1, 1, BarWidth - 1, BarHeight - 1, ButtonFace);
    const Rgb outline = OutlineFor(colour);
    const int count = g.Board.Bar[static_cast<std::size_t>(player)].Count;
    const int grey = player == Human ? GreyAt(BarPlace, selectedCount) : selectedCount;
    for (int i = 0; i < count; ++i) {
        const Rgb face = i >= count - grey ? Grey : colour;
        DrawPiece(*area, look_, BarPieceX, y0 + d * i * StackStep(look_), face, outline);
    }
    if (player == Human && focus_.marked && focus_.place == BarPlace)
        DrawFocusMark(*area, 1, 1, BarWidth - 1, BarHeight - 1);
}

}  // namespace lodrin
