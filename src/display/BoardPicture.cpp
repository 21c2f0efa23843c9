// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/BoardPicture.h"

#include <cmath>
#include <string>

#include "display/BoardGeometry.h"
#include "display/Colours.h"
#include "display/Digits.h"
#include "game/Rules.h"

namespace lodrin {

namespace {

// The main window's areas less the board's top left corner (120, 660 in
// the window): the two halves' frames with their quadrants and dice
// strips, the bars between them, the bins and cube areas to the right.
constexpr PictureArea kLeftHalf{0, 0, 2440, 3852};
constexpr PictureArea kRightHalf{2880, 0, 2440, 3852};
// Measured from the board's corner, not from the frame of the half.
constexpr int kLeftAreasX = 38;
constexpr int kRightAreasX = 2928;
constexpr int kUpperAreasY = 120;
constexpr int kDiceY = 1721;
constexpr int kLowerAreasY = 2218;
constexpr int kBarX = 2474;
constexpr int kUpperBarY = 120;
constexpr int kLowerBarY = 2280;
constexpr PictureArea kUpperBinFrame{5504, 0, 1228, 512};
constexpr PictureArea kLowerBinFrame{5504, 3340, 1228, 512};
// Counted from the top of the bin's frame, so the lower bin starts at 3340 + 162 = 3502.
constexpr int kBinInFrameY = 162;
constexpr int kCubeX = 5880;
constexpr int kTopCubeY = 698;
constexpr int kBottomCubeY = 2662;

constexpr Rgb kFrameLine = RGB(128, 128, 128);

// The arrows: a dark edge round a coloured line, and a head as a narrow
// sector whose apex is the step's end.
constexpr int kArrowWidth = 40;
constexpr int kArrowEdge = 20;
constexpr int kHeadLength = 190;
constexpr double kHeadHalfAngle = 0.38;

// The centre of the piece at index i of a place's stack, as the painter
// stands it there: its lower and upper discs' middle.
struct Spot {
    int x, y;
};

// An index past 14 is held at the fifteenth piece. Half the piece depth is taken off because the
// upper disc stands that much above the lower one.
Spot PointSpot(const BoardLook& look, const BoardSides& sides, int point, int index) {
    const int q = QuadrantOfPoint(sides.ComputerClockwise, point);
    const PictureArea a = PictureQuadrant(q);
    const int column = ColumnOfPoint(sides.ComputerClockwise, point);
    return {a.x + PieceX(column),
            a.y + StackPieceY(look, IsLowerQuadrant(q), std::min(index, 14)) - look.PieceDepth / 2};
}

// Holds the index at the fifth piece, so with more on the bar the arrow still starts from the
// fifth.
Spot BarSpot(const BoardLook& look, int player, int index) {
    const PictureArea a = PictureBar(player);
    const int d = player == Computer ? 1 : -1;
    return {a.x + BarPieceX, a.y + BarFirstY(look, player) +
                                 d * std::min(index, 4) * StackStep(look) - look.PieceDepth / 2};
}

// Uses the painter's spacing of 76 and adds 37, half of a piece's width of 75, to reach its
// middle: index 0 gives 52 from the bin's left edge.
Spot BinSpot(int player, int index) {
    const PictureArea a = PictureBin(player);
    return {a.x + 15 + 76 * std::min(index, 14) + 37, a.y + BinAreaHeight / 2};
}

void DrawArrow(Canvas& canvas, const ArrowEnds& e, Rgb colour) {
    const double dx = e.x2 - e.x1;
    const double dy = e.y2 - e.y1;
    const double length = std::hypot(dx, dy);
    // Also keeps the divisions by length below away from zero.
    if (length < 1) return;
    // The line stops inside the head so that its round end stays hidden.
    const double back = std::min(length, kHeadLength * 0.6);
    const int lx = static_cast<int>(std::lround(e.x2 - dx / length * back));
    const int ly = static_cast<int>(std::lround(e.y2 - dy / length * back));
    // The canvas's angles run counter-clockwise with y upwards; the head
    // opens back towards the start.
    const double towardsStart = std::atan2(dy, -dx);
    // Both black shapes come before the coloured ones; otherwise the head's edge would cut across
    // the coloured line. The black line is 80 wide under one of 40, leaving 20 on either side.
    canvas.Line(e.x1, e.y1, lx, ly, kArrowWidth + 2 * kArrowEdge, Black);
    canvas.Sector(e.x2, e.y2, kHeadLength + kArrowEdge, towardsStart - kHeadHalfAngle - 0.08,
                  towardsStart + kHeadHalfAngle + 0.08, Black);
    canvas.Line(e.x1, e.y1, lx, ly, kArrowWidth, colour);
    canvas.Sector(e.x2, e.y2, kHeadLength, towardsStart - kHeadHalfAngle,
                  towardsStart + kHeadHalfAngle, colour);
}

}  // namespace

PictureArea PictureQuadrant(int quadrant) {
    const bool right = quadrant == 1 || quadrant == 4;
    const bool lower = IsLowerQuadrant(quadrant);
    return {right ? kRightAreasX : kLeftAreasX, lower ? kLowerAreasY : kUpperAreasY, QuadrantWidth,
            QuadrantHeight};
}

PictureArea PictureBar(int player) {
    return {kBarX, player == Computer ? kUpperBarY : kLowerBarY, BarWidth, BarHeight};
}

PictureArea PictureBin(int player) {
    const PictureArea& frame = player == Computer ? kUpperBinFrame : kLowerBinFrame;
    return {frame.x, frame.y + kBinInFrameY, BinAreaWidth, BinAreaHeight};
}

PictureArea PictureDiceStrip(int die) {
    return {die == 2 ? kRightAreasX : kLeftAreasX, kDiceY, QuadrantWidth, DiceAreaHeight};
}

PictureArea PictureCube(int owner) {
    // A cube owned by neither side stands midway, at (698 + 2662) / 2 = 1680.
    const int y = owner == Computer ? kTopCubeY
                  : owner == Human  ? kBottomCubeY
                                    : (kTopCubeY + kBottomCubeY) / 2;
    return {kCubeX, y, CubeAreaSize, CubeAreaSize};
}

// Plays the steps one after another on a copy of the position and notes where each piece leaves
// and lands. The first step that does not fit the position ends the list, keeping the arrows found
// before it; a player who is neither side gives an empty list.
std::vector<ArrowEnds> ArrowPlaces(const BoardLook& look, const Position& board,
                                   const BoardSides& sides, const MoveArrows& move) {
    std::vector<ArrowEnds> out;
    const int player = move.player;
    if (player != Computer && player != Human) return out;
    const int opponent = player == Computer ? Human : Computer;
    // The copy follows the move, so a piece moved twice has its second arrow start from the stack
    // it has just joined.
    Position p = board;
    for (const PlayedStep& s : move.steps) {
        const int from = BoardPoint(player, s.from, true);
        const int to = BoardPoint(player, s.to, false);
        Spot a{};
        // After the conversion, 0 as a start means the player's bar, while any target outside 1 to
        // 24 means bearing off.
        if (from == 0) {
            const int count = p.Bar[player].Count;
            if (count < 1) break;
            a = BarSpot(look, player, count - 1);
        } else {
            if (from < 1 || from > 24 || p.Pt(from).Owner != player || p.Pt(from).Count < 1) break;
            // The piece that leaves is the last of the stack: with 3 pieces the arrow starts at
            // index 2.
            a = PointSpot(look, sides, from, p.Pt(from).Count - 1);
        }
        Spot b{};
        if (to < 1 || to > 24) {
            // The count before this step is the index of the next free place in the bin.
            b = BinSpot(player, p.Off[player].Count);
        } else {
            const PointSlot& slot = p.Pt(to);
            // Two or more opposing pieces hold the point, so the step cannot be played.
            if (slot.Owner == opponent && slot.Count >= 2) break;
            // On the player's own stack of 3 the arrow ends at index 3, the place the piece will
            // take. On an empty point or a single opposing piece it ends at the first place.
            b = PointSpot(look, sides, to, slot.Owner == player ? slot.Count : 0);
        }
        out.push_back({a.x, a.y, b.x, b.y});
        // Comes last, because both ends are measured on the position before the step.
        ApplyStepOn(p, player, from, to);
    }
    return out;
}

// Paints from back to front: frames, quadrants with their pieces, bars and bins, dice, cube, and
// finally the arrows, which must lie over the pieces.
void DrawBoardPicture(Canvas& canvas, const BoardLook& look, const BoardPictureContent& content) {
    const BoardPainter painter(look, content.board, content.sides);
    const Rgb background = look.Colours[BackgroundColour];
    canvas.FillRect(0, 0, BoardPictureWidth, BoardPictureHeight, ButtonFace);
    for (const PictureArea& f : {kLeftHalf, kRightHalf, kUpperBinFrame, kLowerBinFrame})
        canvas.OutlineRect(f.x, f.y, f.w, f.h, kFrameLine, ButtonFace);

    for (int q = 1; q <= 4; ++q) {
        const PictureArea a = PictureQuadrant(q);
        // The painter's own fills start one twip in and leave a twip between columns; without this
        // fill the button colour would show through there.
        canvas.FillRect(a.x, a.y, a.w, a.h, background);
        ShiftedCanvas area(canvas, a.x, a.y);
        painter.QuadrantBase(area, q);
        const int first = FirstPointOfQuadrant(content.sides.ComputerClockwise, q);
        for (int point = first; point < first + 6; ++point)
            painter.PointPieces(area, point, 0, false);
    }
    for (int player : {Computer, Human}) {
        const PictureArea bar = PictureBar(player);
        ShiftedCanvas barArea(canvas, bar.x, bar.y);
        painter.BarPieces(barArea, player, 0, false);
        const PictureArea bin = PictureBin(player);
        ShiftedCanvas binArea(canvas, bin.x, bin.y);
        painter.Bin(binArea, player, false);
    }
    for (int die = 1; die <= 2; ++die) {
        const PictureArea s = PictureDiceStrip(die);
        canvas.FillRect(s.x, s.y, s.w, s.h, background);
        ShiftedCanvas strip(canvas, s.x, s.y);
        const int value = die == 1 ? content.die1 : content.die2;
        // Any other value, such as 0 for no roll, leaves the strip empty. Position 12 puts the
        // face's left edge at 150 * 12 = 1800.
        if (value >= 1 && value <= 6)
            painter.Die(strip, 12, value, content.diceSide, false);
        else
            painter.EmptyDiceStrip(strip);
    }
    if (content.cubeShown) {
        const PictureArea c = PictureCube(content.cubeOwner);
        ShiftedCanvas cube(canvas, c.x, c.y);
        painter.EmptyCube(cube);
        painter.CubeFrame(cube);
        const std::string value = std::to_string(content.cubeValue);
        constexpr int DigitHeight = 200;
        const int w = DigitsWidth(value, DigitHeight);
        // Centred by the measured width, so values of one or two digits both sit in the middle;
        // the top is at (492 - 200) / 2 = 146.
        DrawDigits(cube, (CubeAreaSize - w) / 2, (CubeAreaSize - DigitHeight) / 2, DigitHeight,
                   value, Black);
    }
    // A later move's arrows stand a little aside, so that a step both
    // moves share shows both colours.
    int aside = 0;
    for (const MoveArrows& move : content.arrows) {
        // Each move starts from the same position in the picture, not from where the move before
        // it ended. The ends are taken by value, as they may be shifted below.
        for (ArrowEnds e : ArrowPlaces(look, content.board, content.sides, move)) {
            const double dx = e.x2 - e.x1, dy = e.y2 - e.y1;
            const double length = std::hypot(dx, dy);
            if (aside != 0 && length >= 1) {
                // Shifts at right angles to the arrow, keeping its length and direction: one
                // pointing right moves straight down by `aside`.
                const int ox = static_cast<int>(std::lround(-dy / length * aside));
                const int oy = static_cast<int>(std::lround(dx / length * aside));
                e = {e.x1 + ox, e.y1 + oy, e.x2 + ox, e.y2 + oy};
            }
            DrawArrow(canvas, e, move.colour);
        }
        // Grows per move and not per step, so the arrows of one move share one distance and the
        // first move's stay on the pieces' centres.
        aside += ArrowAside;
    }
}

}  // namespace lodrin
