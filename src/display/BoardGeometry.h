// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where things stand on the board, in twips inside the drawing areas: which
// quadrant and column show a point under either board direction, where the
// wedges and the pieces of a column are drawn, and the two piece styles.

#include "display/BoardLook.h"
#include "game/GameState.h"
#include "ui/AreaSizes.h"

namespace lodrin {

// A quadrant area (ui/AreaSizes.h) holds six columns of 392 twips.
constexpr int ColumnWidth = 392;
// Pieces stand at 188 + 390 * (column - 1); the mouse mapping uses the same
// numbers, so the pieces sit up to 18 twips left of the wedge apexes.
constexpr int FirstPieceX = 188;
constexpr int PieceSpacing = 390;
// A die face, on the dice strips and in the colours dialog's preview: a
// 272-twip square from y = 80, drawn one twip short at the bottom.
constexpr int DieFaceTop = 80;
constexpr int DieFaceSize = 272;
// The pieces of a bar area are centred at x = 186.
constexpr int BarPieceX = 186;

// Quadrants: 1 lower right, 2 lower left, 3 upper left, 4 upper right.
constexpr bool IsLowerQuadrant(int quadrant) { return quadrant == 1 || quadrant == 2; }

// The quadrant that shows a point; anything outside 1 to 24 gives 1.
int QuadrantOfPoint(int computerClockwise, int point);
inline int QuadrantOfPoint(const GameState& g, int point) {
    return QuadrantOfPoint(g.ComputerClockwise, point);
}

// The column (1 to 6 from the left of its quadrant) of a point 1 to 24; 0
// for anything else.
int ColumnOfPoint(int computerClockwise, int point);

// The lowest point shown in a quadrant 1 to 4; the quadrant holds it and the
// five above it.
int FirstPointOfQuadrant(int computerClockwise, int quadrant);

constexpr int PieceX(int column) { return FirstPieceX + PieceSpacing * (column - 1); }

// The centre of the lower disc of piece i (0 first) of a stack on a point:
// stacks grow up from the bottom edge of a lower quadrant and down from the
// top edge of an upper one, five pieces to a first layer with 3-D pieces
// (then 4, 4 and 3, each layer 75 twips further in) and six flat (then 5
// and 5, 60 twips further in).
int StackPieceY(const BoardLook& look, bool lowerQuadrant, int i);
// The centre of the lower disc of a stack's first piece.
int StackFirstY(const BoardLook& look, bool lowerQuadrant);

// Vertical distance between neighbouring pieces of a stack.
constexpr int StackStep(const BoardLook& look) { return 2 * look.PieceRadius + look.PieceDepth; }

// The centre of the lower disc of a bar's first piece: the computer's stack
// grows down from the top of the upper bar, the human's up from the bottom
// of the lower bar.
constexpr int BarFirstY(const BoardLook& look, int player) {
    if (player == Computer) return look.ThreeDPieces ? 170 : 136;
    return look.ThreeDPieces ? 1418 : 1432;
}

// Degrees to radians with pi taken as 3.1416.
double DegreesToRadians(double degrees);

}  // namespace lodrin
