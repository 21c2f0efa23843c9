// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game asks of the board display. The real implementation draws
// onto the main window's canvases; tests may put a recorder in its place.

namespace lodrin {

struct BoardFocus;

class Display {
public:
    virtual ~Display() = default;

    // The whole playing surface: quadrants, points, pieces, bars, bins, cube.
    virtual void RedrawBoard() {}
    // The quadrant of pointB, then of pointA (points 1 to 24 only), the bar of
    // barPlayer and the bin of binPlayer when not 0, and the cube.
    virtual void RedrawParts(int /*barPlayer*/, int /*binPlayer*/, int /*pointA*/, int /*pointB*/,
                             bool /*withCube*/) {}
    // The stack on one point with its last selectedCount pieces grey.
    virtual void DrawPointPieces(int /*point*/, int /*selectedCount*/) {}
    // One bar area with that player's pieces, the last selectedCount grey.
    virtual void DrawBarPieces(int /*player*/, int /*selectedCount*/) {}
    // One die face at a position 1 to 12 of the animation, in the colours of
    // the side that rolled it.
    virtual void DrawDie(int /*die*/, int /*position*/, int /*value*/, int /*side*/) {}
    // The roll has settled on Dice: each die is told to assistive
    // technology once, with the side that rolled it, and not at every
    // frame of its tumble.
    virtual void DescribeDice(int /*leftSide*/, int /*rightSide*/) {}
    virtual void ClearDice() {}
    // The human's dice of the turn under way, as the dice still to play
    // (GameState::DiceToPlay) leave them: described with those dice, and
    // with `dimUsed` a played die drawn faded.
    virtual void ShowDiceLeft(bool /*dimUsed*/) {}
    virtual void SetPieceCursor() {}
    virtual void RestorePointer() {}
    // The glide of one piece of a move the flow plays (the computer's move,
    // a replay or a suggestion): BeginGlides once before the list, with the
    // side whose pieces move, then for
    // each step CarryPiece fetches the piece from `from` (at once when the
    // step continues the one before) and carries it over `to`; the flow then
    // plays the step and SetPieceDown ends the carry. A display that does not
    // animate just notes the start.
    virtual void BeginGlides(int /*mover*/) {}
    virtual void CarryPiece(int /*from*/, int /*to*/, bool /*continuation*/) {}
    virtual void SetPieceDown() {}
    // Glides one piece of the mover's from a point (0 the bar) to a
    // point or off the board, drawn over the window; the mouse pointer
    // stays where it is and the board is not changed: the caller plays the
    // step when the piece has arrived (a move typed on the keyboard).
    virtual void GlidePiece(int /*from*/, int /*to*/, int /*mover*/) {}
    // Where the keyboard stands on the board and what it carries: the
    // place is marked while `marked`, the pieces carried drawn grey, and the
    // board's accessible name says what stands at the place.
    virtual void ShowBoardFocus(const BoardFocus& /*focus*/) {}
    // The cube in the owner's area, or both areas empty while it is centred.
    virtual void DrawCube() {}
    virtual void ParkCursor() {}
};

}  // namespace lodrin
