// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing of one position, part by part, onto whatever canvas stands for
// that part: a quadrant's wedges and pieces, a bar, a bin, a die in its
// strip, the cube's frame. The main window's board display hands it the
// canvases of its drawing areas; a picture of the whole board (BoardPicture)
// hands it one canvas shifted to each part's place. The painter owns nothing
// and keeps no state between calls: what it draws comes from the position,
// the sides' colours and direction, and the look.

#include "display/BoardLook.h"
#include "game/GameState.h"
#include "game/Position.h"
#include "platform/Canvas.h"

namespace lodrin {

// Which way the board runs and the colour of each side's pieces.
struct BoardSides {
    int ComputerClockwise = 1;
    Rgb ComputerColour = 0;
    Rgb HumanColour = 0;
};
BoardSides SidesOf(const GameState& g);

// A dice strip is as wide as a quadrant and 498 twips high.
inline constexpr int DiceAreaHeight = 498;
// The cube areas are 492 twips square.
inline constexpr int CubeAreaSize = 492;
// A bin is 1212 x 272 twips.
inline constexpr int BinAreaWidth = 1212;
inline constexpr int BinAreaHeight = 272;

class BoardPainter {
public:
    BoardPainter(const BoardLook& look, const Position& board, const BoardSides& sides)
        : look_(look), board_(board), sides_(sides) {}

    // A quadrant's background and wedges, without pieces.
    void QuadrantBase(Canvas& area, int quadrant) const;
    // The stack on a point 1 to 24 in its quadrant's area, its last `grey`
    // pieces grey, with the keyboard's mark round the column when `marked`.
    void PointPieces(Canvas& area, int point, int grey, bool marked) const;
    // A bar area with that player's pieces, the last `grey` grey.
    void BarPieces(Canvas& area, int player, int grey, bool marked) const;
    // A bin with the pieces the player has borne off.
    void Bin(Canvas& area, int player, bool marked) const;
    // One die's strip with its face at a position 1 to 12, in the colours of
    // the side that rolled it, faded towards the board when `dimmed`.
    void Die(Canvas& area, int position, int value, int side, bool dimmed) const;
    // A dice strip with no die.
    void EmptyDiceStrip(Canvas& area) const;
    // A cube area, empty or with the cube's frame.
    void EmptyCube(Canvas& area) const;
    void CubeFrame(Canvas& area) const;

    // The colour a player's pieces are drawn in; pieces on a point owned by
    // nobody are red.
    Rgb PieceColour(int owner) const;

    const BoardLook& Look() const { return look_; }
    const Position& Board() const { return board_; }
    const BoardSides& Sides() const { return sides_; }

private:
    const BoardLook& look_;
    const Position& board_;
    BoardSides sides_;
};

// One piece whose lower disc is centred at x, y: the shaded lower disc and,
// PieceDepth higher, the upper disc, both outlined; also the preview's.
void DrawPiece(Canvas& area, const BoardLook& look, int x, int y, Rgb face, Rgb outline);

// The keyboard's mark round a place of an area: a dark frame with a light
// one inside it, seen on any colour of the board.
void DrawFocusMark(Canvas& area, int x, int y, int w, int h);

// The pips of one die face whose left edge is at faceLeft, in the pip
// colour; also the colours dialog's preview.
void DrawDiePips(Canvas& area, int faceLeft, int value, Rgb pipColour);

}  // namespace lodrin
