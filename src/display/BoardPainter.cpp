// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/BoardPainter.h"

#include "display/BoardGeometry.h"
#include "display/Colours.h"

namespace lodrin {

namespace {

constexpr int PipRadius = 20;

struct Pip {
    int x;  // from the face's left edge
    int y;  // in the strip
};

// Pip centres by die value; values outside 1 to 6 have none.
struct PipSet {
    int count;
    Pip pips[6];
};
constexpr PipSet kPips[7] = {
    {0, {}},
    {1, {{136, 216}}},
    {2, {{68, 148}, {204, 284}}},
    {3, {{68, 148}, {136, 216}, {204, 284}}},
    {4, {{68, 148}, {204, 148}, {68, 284}, {204, 284}}},
    {5, {{68, 148}, {204, 148}, {136, 216}, {68, 284}, {204, 284}}},
    {6, {{68, 148}, {68, 216}, {68, 284}, {204, 148}, {204, 216}, {204, 284}}},
};

// The cube is outlined 18 twips inside its area.
constexpr int CubeInset = 18;
constexpr int LineWidth = 15;

// Only the outline of a rectangle, one line wide, leaving its inside as it is.
void OutlineOnly(Canvas& area, int x, int y, int w, int h, Rgb colour) {
    area.FillRect(x, y, w, LineWidth, colour);
    area.FillRect(x, y + h - LineWidth, w, LineWidth, colour);
    area.FillRect(x, y, LineWidth, h, colour);
    area.FillRect(x + w - LineWidth, y, LineWidth, h, colour);
}

// Halfway from a colour to another, channel by channel.
Rgb Halfway(Rgb from, Rgb to) {
    auto channel = [](Rgb c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    return RGB((channel(from, 0) + channel(to, 0)) / 2, (channel(from, 8) + channel(to, 8)) / 2,
               (channel(from, 16) + channel(to, 16)) / 2);
}

}  // namespace

BoardSides SidesOf(const GameState& g) {
    return {g.ComputerClockwise, g.ComputerColour, g.HumanColour};
}

Rgb BoardPainter::PieceColour(int owner) const {
    if (owner == Computer) return sides_.ComputerColour;
    if (owner == Human) return sides_.HumanColour;
    return Red;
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

void DrawPiece(Canvas& area, const BoardLook& look, int x, int y, Rgb face, Rgb outline) {
    // One group per piece, so a canvas can keep each look of a piece.
    area.DrawGroup(x, y, [&](Canvas& c) {
        c.Circle(0, 0, look.PieceRadius, Shade(face), outline);
        c.Circle(0, -look.PieceDepth, look.PieceRadius, face, outline);
    });
}

void DrawDiePips(Canvas& area, int faceLeft, int value, Rgb pipColour) {
    if (value < 1 || value > 6) return;
    const PipSet& set = kPips[value];
    // One group per face, so a canvas can keep each face's pips.
    area.DrawGroup(faceLeft, 0, [&](Canvas& c) {
        for (int i = 0; i < set.count; ++i)
            c.Circle(set.pips[i].x, set.pips[i].y, PipRadius, pipColour, pipColour);
    });
}

void BoardPainter::QuadrantBase(Canvas& area, int quadrant) const {
    const bool lower = IsLowerQuadrant(quadrant);
    // The wedges are sectors of a circle centred on their apex whose arc lies
    // just beyond the far edge: lower quadrants open downwards from the top
    // edge, upper quadrants upwards from the bottom.
    const int apexY = lower ? 0 : 1596;
    const double start = DegreesToRadians(lower ? 263 : 83);
    const double end = DegreesToRadians(lower ? 277 : 97);
    // The same for every redraw in these colours: one group, kept whole.
    area.DrawGroup(0, 0, [&](Canvas& c) {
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

void BoardPainter::PointPieces(Canvas& area, int point, int grey, bool marked) const {
    if (point < 1 || point > 24) return;
    const int quadrant = QuadrantOfPoint(sides_.ComputerClockwise, point);
    const int column = ColumnOfPoint(sides_.ComputerClockwise, point);
    const int x = PieceX(column);
    const PointSlot& slot = board_.Pt(point);
    const Rgb colour = PieceColour(slot.Owner);
    const Rgb outline = OutlineFor(colour);
    for (int i = 0; i < slot.Count; ++i) {
        const Rgb face = i >= slot.Count - grey ? Grey : colour;
        DrawPiece(area, look_, x, StackPieceY(look_, IsLowerQuadrant(quadrant), i), face, outline);
    }
    if (marked)
        DrawFocusMark(area, ColumnWidth * (column - 1) + 1, 1, ColumnWidth - 1, QuadrantHeight - 1);
}

void BoardPainter::BarPieces(Canvas& area, int player, int grey, bool marked) const {
    if (player != Computer && player != Human) return;
    const Rgb colour = player == Computer ? sides_.ComputerColour : sides_.HumanColour;
    const int y0 = BarFirstY(look_, player);
    const int d = player == Computer ? 1 : -1;
    area.FillRect(1, 1, BarWidth - 1, BarHeight - 1, ButtonFace);
    const Rgb outline = OutlineFor(colour);
    const int count = board_.Bar[player].Count;
    for (int i = 0; i < count; ++i) {
        const Rgb face = i >= count - grey ? Grey : colour;
        DrawPiece(area, look_, BarPieceX, y0 + d * i * StackStep(look_), face, outline);
    }
    if (marked) DrawFocusMark(area, 1, 1, BarWidth - 1, BarHeight - 1);
}

void BoardPainter::Bin(Canvas& area, int player, bool marked) const {
    if (player != Computer && player != Human) return;
    const Rgb colour = player == Computer ? sides_.ComputerColour : sides_.HumanColour;
    area.FillRect(1, 1, BinAreaWidth - 1, BinAreaHeight - 1, ButtonFace);
    const int count = board_.Off[player].Count;
    for (int i = 0; i < count; ++i)
        area.OutlineRect(15 + 76 * i, 1, 75, 259, OutlineFor(colour), colour);
    if (marked) DrawFocusMark(area, 1, 1, BinAreaWidth - 1, BinAreaHeight - 1);
}

void BoardPainter::Die(Canvas& area, int position, int value, int side, bool dimmed) const {
    const int faceLeft = position == 1 ? 1 : 150 * position;
    // The dice take the colours of the player to roll: dark dice with light
    // pips for the darker side, light dice with dark pips for the lighter.
    Rgb face = Black;
    Rgb pips = Black;
    if (side == Computer || side == Human) {
        const Rgb mover = side == Computer ? sides_.ComputerColour : sides_.HumanColour;
        const bool dark = mover == look_.Colours[DarkPieceColour];
        face = dark ? look_.Colours[DarkDiceColour] : look_.Colours[LightDiceColour];
        pips = dark ? look_.Colours[LightDiceColour] : look_.Colours[DarkDiceColour];
    }
    const Rgb background = look_.Colours[BackgroundColour];
    if (dimmed) {
        face = Halfway(face, background);
        pips = Halfway(pips, background);
    }
    EmptyDiceStrip(area);
    area.FillRect(faceLeft, DieFaceTop, DieFaceSize, DieFaceSize - 1, face);
    DrawDiePips(area, faceLeft, value, pips);
}

void BoardPainter::EmptyDiceStrip(Canvas& area) const {
    area.FillRect(1, 1, QuadrantWidth - 1, DiceAreaHeight - 1, look_.Colours[BackgroundColour]);
}

void BoardPainter::EmptyCube(Canvas& area) const {
    area.FillRect(1, 1, CubeAreaSize - 1, CubeAreaSize - 1, ButtonFace);
}

void BoardPainter::CubeFrame(Canvas& area) const {
    OutlineOnly(area, CubeInset, CubeInset, CubeAreaSize - 2 * CubeInset,
                CubeAreaSize - 2 * CubeInset, CubeWhite);
}

}  // namespace lodrin
