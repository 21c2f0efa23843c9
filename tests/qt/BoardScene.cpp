// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/BoardScene.h"

#include <QWidget>

#include "display/BoardLook.h"
#include "display/Colours.h"
#include "qt/CanvasWidget.h"

namespace lodrin::qt {

// Sets up a fixed mid-game position in a real main window and offers the drawing steps that tests
// and timings repeat on it. The constructor chooses the size before it builds the view, hands the
// view to the platform, then fills the colours and the board in the rig's state. Drawing reads
// that same state: board changes go through the display, while the gliding piece goes through the
// platform and leaves the position alone. DrawAll comes before a picture is taken.
BoardScene::BoardScene(int percent) {
    rig.main.mnuBoardSize.SetValue(percent);
    view = std::make_unique<MainView>(rig.main, events, platform,
                                      QStringLiteral(LODRIN_PROGRAM_FOLDER));
    platform.SetMainWindow(view.get());
    GameState& g = rig.g;
    BoardLook& look = rig.look;
    SetDefaultColours(g, look);
    g.ComputerColour = look.Colours[DarkPieceColour];
    g.HumanColour = look.Colours[LightPieceColour];
    g.ComputerClockwise = 1;
    SetPieceStyle(look, true);
    Position& b = g.Board;
    b = Position{};
    // The human moves from 24 down to 1, the computer the other way.
    const struct {
        int point, count, owner;
    } stacks[] = {{1, 1, Computer},  {4, 3, Human},     {5, 2, Human},     {6, 7, Human},
                  {8, 2, Human},     {9, 1, Computer},  {12, 3, Computer}, {13, 4, Human},
                  {17, 5, Computer}, {19, 4, Computer}, {20, 2, Computer}, {24, 1, Human}};
    for (const auto& s : stacks) b.Pt(s.point) = {static_cast<std::int16_t>(s.count), s.owner};
    b.Bar[Computer] = {1, Computer};
    b.Off[Human] = {2, Human};
    b.Off[Computer] = {3, Computer};
    g.CubeValue = 2;
    g.CubeOwner = Human;
    g.Turn = Human;
}

// The view is destroyed before the platform, being declared after it, so the platform must let go
// of its pointer first.
BoardScene::~BoardScene() { platform.SetMainWindow(nullptr); }

void BoardScene::DrawAll() {
    display.RedrawBoard();
    display.DrawDie(1, 4, 5, Human);
    display.DrawDie(2, 7, 3, Human);
}

void BoardScene::MoveOnePiece() {
    Position& b = rig.g.Board;
    const int from = forward_ ? 8 : 6;
    const int to = forward_ ? 6 : 8;
    // The counts swing between 2 and 1 on point 8 and 7 and 8 on point 6, so neither point empties
    // and the owners can stay as they are.
    b.Pt(from).Count = static_cast<std::int16_t>(b.Pt(from).Count - 1);
    b.Pt(to).Count = static_cast<std::int16_t>(b.Pt(to).Count + 1);
    forward_ = !forward_;
    display.RedrawParts(0, 0, from, to, false);
}

void BoardScene::GlideFrame() {
    // From the middle of the upper left quarter down to the lower right's.
    constexpr int kFrames = 18;
    constexpr double fromX = 2600, fromY = 1800, toX = 7600, toY = 4300;
    const int i = glideFrame_ % (2 * kFrames);
    // Rises from 0 to 1 and falls back over 36 frames: frames 9 and 27 both give 0.5, which puts
    // the piece at 5100, 3050.
    const double t = (i < kFrames ? i : 2 * kFrames - i) / static_cast<double>(kFrames);
    ++glideFrame_;
    const BoardLook& look = rig.look;
    FloatingPiece piece;
    piece.x = static_cast<int>(fromX + (toX - fromX) * t);
    piece.y = static_cast<int>(fromY + (toY - fromY) * t);
    piece.radius = look.PieceRadius;
    piece.depth = look.PieceDepth;
    piece.face = rig.g.HumanColour;
    piece.shade = Shade(rig.g.HumanColour);
    piece.outline = OutlineFor(rig.g.HumanColour);
    platform.ShowFloatingPiece(piece);
}

QImage BoardScene::Picture() const { return view->Client()->grab().toImage(); }

CanvasWidget* BoardScene::Quadrant(int quadrant) const {
    frmMain& m = const_cast<frmMain&>(rig.main);
    // Any number other than 1 to 3 gives the upper right; the result is null when the area's
    // canvas is no CanvasWidget.
    Control* c = quadrant == 1   ? &m.picLowerRightBoard
                 : quadrant == 2 ? &m.picLowerLeftBoard
                 : quadrant == 3 ? &m.picUpperLeftBoard
                                 : &m.picUpperRightBoard;
    return dynamic_cast<CanvasWidget*>(c->canvas);
}

}  // namespace lodrin::qt
