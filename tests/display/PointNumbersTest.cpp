// SPDX-License-Identifier: GPL-3.0-or-later
// The points' numbers beside the board: over each point's column in both
// directions, above the upper quarters and below the lower ones, shown only
// while the option is ticked (the choice is kept for the user by the flow,
// tests/flow/StartupTest).

#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "display/PointNumbers.h"
#include "ui/MainLayout.h"

namespace lodrin::test {
namespace {

class PointNumbersTest : public DisplayTest {};

// The window's x of a point's pieces, from the areas' own places.
int PiecesX(const frmMain& m, int computerClockwise, int point) {
    const int quadrant = QuadrantOfPoint(computerClockwise, point);
    const Control& frame = quadrant == 2 || quadrant == 3 ? m.frmLeftBoard : m.frmRightBoard;
    const Control& area = quadrant == 1   ? m.picLowerRightBoard
                          : quadrant == 2 ? m.picLowerLeftBoard
                          : quadrant == 3 ? m.picUpperLeftBoard
                                          : m.picUpperRightBoard;
    return frame.Left() + area.Left() + PieceX(ColumnOfPoint(computerClockwise, point));
}

TEST_F(PointNumbersTest, EachNumberStandsOverItsPointInBothDirections) {
    for (int direction : {1, 0}) {
        SCOPED_TRACE(direction);
        g.ComputerClockwise = direction;
        ApplyDirectionLayout(m, direction);
        m.mnuPointNumbers.SetChecked(true);
        PlacePointNumbers(rig.env);
        for (int p = 1; p <= 24; ++p) {
            const Control& label = m.lblPointNumber(p);
            EXPECT_EQ(label.Text(), std::to_string(p));
            EXPECT_TRUE(label.Visible());
            EXPECT_EQ(label.Left() + label.Width() / 2, PiecesX(m, direction, p)) << p;
            // Points 1 to 12 below the board, 13 to 24 above it, clear of
            // the frames, the toolbar and the status line.
            if (p <= 12) {
                EXPECT_GE(label.Top(), m.frmLeftBoard.Top() + m.frmLeftBoard.Height()) << p;
                EXPECT_LE(label.Top() + label.Height(), m.txtStatus.Top()) << p;
            } else {
                EXPECT_GE(label.Top(), m.Toolbar1.Height()) << p;
                EXPECT_LE(label.Top() + label.Height(), m.frmLeftBoard.Top()) << p;
            }
        }
    }
    // The design layout: 1 at the far right of the lower right quarter,
    // 24 at the far right of the upper right one; mirrored, at the far left.
    g.ComputerClockwise = 1;
    ApplyDirectionLayout(m, 1);
    PlacePointNumbers(rig.env);
    EXPECT_GT(m.lblPointNumber(1).Left(), m.lblPointNumber(6).Left());
    EXPECT_GT(m.lblPointNumber(24).Left(), m.lblPointNumber(19).Left());
    g.ComputerClockwise = 0;
    ApplyDirectionLayout(m, 0);
    PlacePointNumbers(rig.env);
    EXPECT_LT(m.lblPointNumber(1).Left(), m.lblPointNumber(6).Left());
    EXPECT_LT(m.lblPointNumber(24).Left(), m.lblPointNumber(13).Left());
}

TEST_F(PointNumbersTest, ShownOnlyWhileTickedAndKeptByARedraw) {
    PlacePointNumbers(rig.env);
    for (int p = 1; p <= 24; ++p) EXPECT_FALSE(m.lblPointNumber(p).Visible()) << p;
    m.mnuPointNumbers.SetChecked(true);
    PlacePointNumbers(rig.env);
    display.RedrawBoard();
    for (int p = 1; p <= 24; ++p) EXPECT_TRUE(m.lblPointNumber(p).Visible()) << p;
    m.mnuPointNumbers.SetChecked(false);
    PlacePointNumbers(rig.env);
    EXPECT_FALSE(m.lblPointNumber(7).Visible());
}

}  // namespace
}  // namespace lodrin::test
