// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board display of the main window, drawing the game's position with a
// BoardPainter onto the canvases attached to frmMain's drawing areas: quadrants, points and pieces,
// the bars, the dice strips, the bins, the cube, the piece cursor and the animation of moves. An
// area without a canvas (no window yet) is skipped.

#include <string>

#include "display/BoardFocus.h"
#include "display/BoardLook.h"
#include "display/BoardPainter.h"
#include "display/Display.h"
#include "game/Position.h"
#include "platform/Canvas.h"
#include "platform/Platform.h"

namespace lodrin {

struct Env;
struct GameState;

class BoardDisplay : public Display {
public:
    BoardDisplay(Env& ctx, const BoardLook& look) : ctx_(ctx), look_(look) {}

    // Board (BoardDisplay.cpp).
    void RedrawBoard() override;
    void RedrawParts(int barPlayer, int binPlayer, int pointA, int pointB, bool withCube) override;
    // One quadrant 1 to 4: background, wedges and the pieces of its points.
    void DrawQuadrant(int quadrant);
    // Background and wedges only.
    void DrawQuadrantBase(int quadrant);
    void DrawPointPieces(int point, int selectedCount) override;
    void DrawBarPieces(int player, int selectedCount) override;
    void ShowBoardFocus(const BoardFocus& focus) override;
    const BoardFocus& Focus() const { return focus_; }

    // Dice, cube, bins and cursors (DiceCubeBins.cpp).
    void DrawDie(int die, int position, int value, int side) override;
    void DescribeDice(int leftSide, int rightSide) override;
    void ClearDice() override;
    void ShowDiceLeft(bool dimUsed) override;
    void DrawCube() override;
    void DrawBin(int player);
    void SetPieceCursor() override;
    void RestorePointer() override;

    // The glides of the animation (Animation.cpp); the flow plays the steps.
    void BeginGlides(int mover) override;
    void CarryPiece(int from, int to, bool continuation) override;
    void SetPieceDown() override;
    void ParkCursor() override;
    void GlidePiece(int from, int to, int mover) override;

    // The animation's choice of frames for one glide: 3 x SpeedPieces + 3,
    // but at most 10 when the target lies within NearTwips of the cursor,
    // measured on the board in twips.
    static constexpr double NearTwips = 645;
    int GlideFrames(ScreenPoint from, ScreenPoint to) const;

private:
    // The painter of the game's position in this look.
    BoardPainter Painter() const;
    Canvas* QuadrantCanvas(int quadrant) const;
    // The pieces drawn grey at a place: those selected, or the keys' carry.
    int GreyAt(int place, int selectedCount) const;
    // Draws again the area that shows a place.
    void DrawPlace(int place);
    // A die's face at a place of its strip, faded towards the board's
    // background when `dimmed`.
    void PaintDie(int die, int position, int value, int side, bool dimmed);
    // The cursor file for the current piece style.
    std::string CursorFile() const;

    // Animation helpers.
    ScreenPoint ToScreen(double xTwips, double yTwips) const;
    ScreenPoint SourcePlace(int from) const;
    ScreenPoint TargetPlace(int to) const;
    ScreenPoint PointPlace(int point, int stackIndex) const;
    ScreenPoint CursorNow();
    void MoveCursor(ScreenPoint p);
    void Glide(ScreenPoint target);
    void ShowCarriedPiece();
    void ShowPieceAt(ScreenPoint p);

    Env& ctx_;
    const BoardLook& look_;
    // Whether each die (1, 2) is drawn faded now.
    bool dimmed_[3] = {false, false, false};
    // Where the pointer is as far as the animation knows: the real pointer
    // when it can be moved, else the glide's own position.
    ScreenPoint cursor_{};
    bool carrying_ = false;  // a floating piece follows the glide
    int mover_ = 0;          // the side whose piece glides
    BoardFocus focus_{};     // the keyboard's place, drawn while marked
};

}  // namespace lodrin
