// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window under the offscreen platform with a mid-game board drawn on
// it: 3-D pieces on many points, pieces on the bar and in both bins, two
// dice and an owned cube. Shared by the picture tests and the drawing
// benchmark.

#include <QImage>
#include <memory>

#include "display/BoardDisplay.h"
#include "qt/MainView.h"
#include "qt/QtPlatform.h"
#include "support/TestRig.h"
#include "ui/MainEvents.h"

namespace lodrin::qt {

class CanvasWidget;

struct BoardScene {
    // The window at a board size in percent, with the position set up but
    // nothing drawn yet.
    explicit BoardScene(int percent);
    ~BoardScene();
    BoardScene(const BoardScene&) = delete;
    BoardScene& operator=(const BoardScene&) = delete;

    // The whole board: quadrants, bars, bins, cube and both dice.
    void DrawAll();
    // Moves one piece of the human's between points 6 and 8 and redraws
    // what changed, as a step of a turn does.
    void MoveOnePiece();
    // One frame of a glide drawn over the window: the floating piece moves
    // one frame further along its way across the board (18 frames each
    // way, as at the middle speed), and back again.
    void GlideFrame();
    // The window's client area as it is shown.
    QImage Picture() const;
    CanvasWidget* Quadrant(int quadrant) const;

    test::TestRig rig;
    frmMainEvents events;
    QtPlatform platform{rig.settings};
    std::unique_ptr<MainView> view;
    BoardDisplay display{rig.ctx, rig.look};
    bool forward_ = true;
    int glideFrame_ = 0;
};

}  // namespace lodrin::qt
