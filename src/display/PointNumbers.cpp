// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/PointNumbers.h"

#include "display/BoardGeometry.h"
#include "game/GameState.h"
#include "ui/Env.h"
#include "ui/MainWindow.h"

namespace lodrin {

namespace {

// The strips beside the board: between the toolbar and the board's frames,
// and between the frames and the status line.
constexpr int UpperNumbersTop = 436;
constexpr int LowerNumbersTop = 4516;
constexpr int NumberHeight = 216;
constexpr int NumberWidth = 372;

}  // namespace

// The area's left edge counts from its frame and the frame's from the window, so both are added to
// the column's place within the quadrant. Half the label's width, 186 twips, is then taken off to
// centre the number over the column.
NumberPlace PointNumberPlace(const frmMain& main, int computerClockwise, int point) {
    const int quadrant = QuadrantOfPoint(computerClockwise, point);
    const Control& area = main.QuadrantArea(quadrant);
    const Control& frame = quadrant == 2 || quadrant == 3 ? main.frmLeftBoard : main.frmRightBoard;
    const int centre = frame.Left() + area.Left() + PieceX(ColumnOfPoint(computerClockwise, point));
    return {centre - NumberWidth / 2, IsLowerQuadrant(quadrant) ? LowerNumbersTop : UpperNumbersTop,
            NumberWidth, NumberHeight};
}

// Hidden labels are moved too, so their places follow the direction either way. A change of the
// direction or of the menu tick shows only after another call.
void PlacePointNumbers(Env& env) {
    const bool on = env.main.mnuPointNumbers.Checked();
    for (int p = 1; p <= 24; ++p) {
        Control& label = env.main.lblPointNumber(p);
        const NumberPlace at = PointNumberPlace(env.main, env.g.ComputerClockwise, p);
        label.Move(at.left, at.top, at.width, at.height);
        label.SetVisible(on);
    }
}

}  // namespace lodrin
