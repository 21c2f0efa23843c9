// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainLayout.h"

#include "ui/MainWindow.h"

namespace lodrin {

namespace {

// Left edges (and the frame lines' ends) for the two directions; the design
// layout is counter-clockwise, the clockwise one mirrors it with the
// buttons, bins and cube on the left.
struct Lefts {
    int buttons, leftBoard, rightBoard, bins, cube, bars, status;
    int line1, line2From, line2To, line3, line4From, line4To;
};

constexpr Lefts kCounterClockwise{5760, 120,  3000, 5624, 6000, 2594, 120,
                                  6840, 5640, 6840, 5640, 5640, 6840};
constexpr Lefts kClockwise{256, 1532, 4412, 120, 496, 4006, 1532, 1336, 136, 1336, 136, 136, 1336};

void MoveLeft(Control& c, int left) { c.Move(left, c.Top()); }

}  // namespace

void ApplyDirectionLayout(frmMain& main, int computerClockwise) {
    const Lefts& l = computerClockwise == 1 ? kCounterClockwise : kClockwise;
    MoveLeft(main.cmdRollDice, l.buttons);
    MoveLeft(main.cmdCommit, l.buttons);
    MoveLeft(main.cmdAbort, l.buttons);
    MoveLeft(main.frmLeftBoard, l.leftBoard);
    MoveLeft(main.frmRightBoard, l.rightBoard);
    MoveLeft(main.picBoard, l.leftBoard);
    MoveLeft(main.frmUpperBin, l.bins);
    MoveLeft(main.frmLowerBin, l.bins);
    MoveLeft(main.picTopCube, l.cube);
    MoveLeft(main.picBtmCube, l.cube);
    MoveLeft(main.picUpperBar, l.bars);
    MoveLeft(main.picLowerBar, l.bars);
    MoveLeft(main.txtStatus, l.status);
    main.Line1.SetX(l.line1, l.line1);
    main.Line2.SetX(l.line2From, l.line2To);
    main.Line3.SetX(l.line3, l.line3);
    main.Line4.SetX(l.line4From, l.line4To);
}

}  // namespace lodrin
