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

// Turns the game's position into drawing on the canvases of the main window, one area at a time. A
// full redraw sets the quadrants' background colour and paints the quadrants, then lets
// RedrawParts add bars, bins and cube and renew the board's description. Single-place redraws go
// through DrawPlace or the piece methods, which take a fresh painter and skip an area whose canvas
// is null. The keyboard's focus is shared state: the drawing reads it for grey pieces and the
// mark, so it has to be stored before anything is painted.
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
    // Points of 0 draw no quadrant here, as all four are already done; the cube is left to the
    // second call so that it is drawn once.
    RedrawParts(Computer, Computer, 0, 0, false);
    RedrawParts(Human, Human, 0, 0, true);
    PlacePointNumbers(ctx_);
}

void BoardDisplay::RedrawParts(int barPlayer, int binPlayer, int pointA, int pointB,
                               bool withCube) {
    // The range test lets callers pass 0, or 25 for the bar, where no quadrant needs drawing.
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
    // Stored before the drawing below, because GreyAt and the mark tests read focus_, not the
    // argument.
    focus_ = focus;
    // The areas whose mark or grey pieces change: the mark's old and new
    // places, and the carry's.
    auto markedAt = [](const BoardFocus& f) { return f.marked ? f.place : NoPlace; };
    const int places[] = {markedAt(was), markedAt(focus), was.carriedFrom, focus.carriedFrom};
    // An unmarked focus counts as NoPlace, so moving the place while unmarked redraws nothing for
    // the mark.
    const bool changed[] = {markedAt(was) != markedAt(focus), markedAt(was) != markedAt(focus),
                            was.carriedFrom != focus.carriedFrom || was.carried != focus.carried,
                            was.carriedFrom != focus.carriedFrom || was.carried != focus.carried};
    // Indexed by quadrant number, so slot 0 stays unused. With the computer clockwise, a mark
    // going from 24 to 23 draws quadrant 4 once.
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
    // The focus knows only the human's bar and bin, so the computer's are not reached from here.
    if (place == BarPlace) {
        DrawBarPieces(Human, 0);
    } else if (place == BinPlace) {
        DrawBin(Human);
    } else if (place >= 1 && place <= 24) {
        DrawQuadrant(QuadrantOfPoint(ctx_.g, place));
    }
}

int BoardDisplay::GreyAt(int place, int selectedCount) const {
    // The larger count wins: 2 carried with 0 selected gives 2, with 3 selected gives 3.
    if (focus_.carriedFrom == place && focus_.carried > selectedCount) return focus_.carried;
    return selectedCount;
}

void BoardDisplay::DrawQuadrant(int quadrant) {
    if (quadrant < 1 || quadrant > 4) {
        ctx_.platform.MessageBox("Bad iQuad (" + std::to_string(quadrant) + ") to DrawQuad",
                                 AppName, MsgIcon::None, MsgButtons::OK);
        return;
    }
    const int first = FirstPointOfQuadrant(ctx_.g.ComputerClockwise, quadrant);
    // The base paints over the whole quadrant, so it has to come before the pieces.
    DrawQuadrantBase(quadrant);
    for (int point = first; point < first + 6; ++point) DrawPointPieces(point, 0);
}

void BoardDisplay::DrawQuadrantBase(int quadrant) {
    if (Canvas* area = QuadrantCanvas(quadrant)) Painter().QuadrantBase(*area, quadrant);
}

// Paints over what is already there without clearing; a piece that has left the point goes only
// when the quadrant's base is drawn again.
void BoardDisplay::DrawPointPieces(int point, int selectedCount) {
    if (point < 1 || point > 24) return;
    Canvas* area = QuadrantCanvas(QuadrantOfPoint(ctx_.g, point));
    if (!area) return;
    Painter().PointPieces(*area, point, GreyAt(point, selectedCount),
                          focus_.marked && focus_.place == point);
}

void BoardDisplay::DrawBarPieces(int player, int selectedCount) {
    if (player != Computer && player != Human) return;
    Canvas* area = player == Computer ? ctx_.main.picUpperBar.canvas : ctx_.main.picLowerBar.canvas;
    if (!area) return;
    // BarPlace means the human's bar, so a carry from it must not grey the computer's pieces.
    const int grey = player == Human ? GreyAt(BarPlace, selectedCount) : selectedCount;
    Painter().BarPieces(*area, player, grey,
                        player == Human && focus_.marked && focus_.place == BarPlace);
}

// Built anew for each use, so a changed direction or piece colour takes effect at the next
// drawing.
BoardPainter BoardDisplay::Painter() const { return {look_, ctx_.g.Board, SidesOf(ctx_.g)}; }

}  // namespace lodrin
