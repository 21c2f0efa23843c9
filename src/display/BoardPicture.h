// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture of a whole board on one canvas: a position with its bars, bins,
// cube and dice, laid out as the main window lays out its drawing areas,
// and the steps of moves drawn over it as arrows. Each part is drawn by the
// same BoardPainter as the main board, so both show a position alike; the
// canvas's own scale sets the picture's size on the screen.

#include <vector>

#include "display/BoardLook.h"
#include "display/BoardPainter.h"
#include "game/MoveNotation.h"
#include "game/Position.h"
#include "platform/Canvas.h"

namespace lodrin {

// The picture's size in twips: from the left edge of the board's left half
// to the right edge of the bins, and the board's height.
inline constexpr int BoardPictureWidth = 6732;
inline constexpr int BoardPictureHeight = 3852;

// Where a part's area stands in the picture, in twips from its top left.
struct PictureArea {
    int x, y, w, h;
};
// Quadrant 1 (lower right) to 4 (upper right).
PictureArea PictureQuadrant(int quadrant);
PictureArea PictureBar(int player);
PictureArea PictureBin(int player);
// Die 1 is on the left half, die 2 on the right.
PictureArea PictureDiceStrip(int die);
// The owner's cube area (the computer's at the top); a centred cube
// between the two.
PictureArea PictureCube(int owner);

// How far each move's arrows stand aside from those of the move before,
// across their direction, in twips.
inline constexpr int ArrowAside = 70;

// The steps of one move of a player's, drawn as arrows in a colour.
struct MoveArrows {
    int player = Nobody;
    std::vector<PlayedStep> steps;  // in the mover's numbering
    Rgb colour = 0;
};

struct BoardPictureContent {
    Position board;
    BoardSides sides;
    // The cube, drawn with its value where its owner keeps it (centred
    // for nobody) unless `cubeShown` is false.
    bool cubeShown = true;
    int cubeValue = 1;
    int cubeOwner = Nobody;
    // The dice at rest, in the colours of the side that rolled them; a
    // value 0 leaves its strip empty.
    int die1 = 0;
    int die2 = 0;
    int diceSide = Nobody;
    // Each move's steps played one after the other from `board`.
    std::vector<MoveArrows> arrows;
};

// The ends of each step's arrow, where the piece leaves and where it
// lands, in twips of the picture; the steps played on a copy of `board` so
// that later steps start where the earlier left the pieces.
struct ArrowEnds {
    int x1, y1, x2, y2;
};
std::vector<ArrowEnds> ArrowPlaces(const BoardLook& look, const Position& board,
                                   const BoardSides& sides, const MoveArrows& move);

// The whole picture, drawn over whatever the canvas held.
void DrawBoardPicture(Canvas& canvas, const BoardLook& look, const BoardPictureContent& content);

}  // namespace lodrin
