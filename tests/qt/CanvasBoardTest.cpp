// SPDX-License-Identifier: GPL-3.0-or-later
// The board as it is really painted: the display's drawing on CanvasWidgets
// under the offscreen platform, checked at known pixels.

#include <gtest/gtest.h>

#include <QColor>
#include <memory>

#include "display/BoardDisplay.h"
#include "display/BoardGeometry.h"
#include "display/Colours.h"
#include "game/GameSetup.h"
#include "qt/CanvasWidget.h"
#include "support/TestRig.h"

namespace lodrin::qt {
namespace {

QColor Q(Rgb c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

class CanvasBoardTest : public ::testing::Test {
protected:
    test::TestRig rig;
    BoardDisplay display{rig.ctx, rig.look};
    GameState& g = rig.g;
    BoardLook& look = rig.look;
    frmMain& m = rig.main;
    std::vector<std::unique_ptr<CanvasWidget>> widgets;

    CanvasBoardTest() {
        SetDefaultColours(g, look);
        // Real canvases for the four quadrants and the bars.
        for (Control* c : {&m.picLowerRightBoard, &m.picLowerLeftBoard, &m.picUpperLeftBoard,
                           &m.picUpperRightBoard, &m.picLowerBar}) {
            widgets.push_back(std::make_unique<CanvasWidget>());
            widgets.back()->SetTwipsGeometry(0, 0, c->Width(), c->Height());
            c->canvas = widgets.back().get();
        }
    }
    QColor At(Control& area, double x, double y) {
        return static_cast<CanvasWidget*>(area.canvas)->ColourAt(x, y);
    }
    void Scale(double tpp) {
        for (auto& w : widgets) w->SetTwipsPerPixel(tpp);
    }
};

TEST_F(CanvasBoardTest, PointOneStandsWhereTheDirectionPutsIt) {
    g.HumanColour = RGB(255, 255, 255);
    g.Board.Pt(1) = {1, Human};
    const QColor white(255, 255, 255);
    // The face of the piece (upper disc) stands 24 twips above the lower disc.
    const double faceY = 1422 - 24;
    g.ComputerClockwise = 1;
    display.RedrawBoard();
    EXPECT_EQ(At(m.picLowerRightBoard, 2138, faceY), white);  // far right, lower right
    EXPECT_NE(At(m.picLowerLeftBoard, 188, faceY), white);
    g.ComputerClockwise = 0;
    display.RedrawBoard();
    EXPECT_EQ(At(m.picLowerLeftBoard, 188, faceY), white);  // far left, lower left
    EXPECT_NE(At(m.picLowerRightBoard, 2138, faceY), white);
}

TEST_F(CanvasBoardTest, LightAndDarkPointsAndTheBoardBetween) {
    const QColor light = Q(look.Colours[LightPointColour]);
    const QColor dark = Q(look.Colours[DarkPointColour]);
    const QColor background = Q(look.Colours[BackgroundColour]);
    for (double tpp : {15.0, 7.5}) {
        Scale(tpp);
        g.ComputerClockwise = 1;
        display.RedrawBoard();
        // Point 1 (column 6 of the lower right) is light, point 2 dark, near
        // their wide end; between the wedges the board shows.
        EXPECT_EQ(At(m.picLowerRightBoard, 392 * 5 + 196, 1450), light) << tpp;
        EXPECT_EQ(At(m.picLowerRightBoard, 392 * 4 + 196, 1450), dark) << tpp;
        EXPECT_EQ(At(m.picLowerRightBoard, 392 * 5, 1450), background) << tpp;
        // Near the apex the wedge is narrow: beside it lies the board.
        EXPECT_EQ(At(m.picLowerRightBoard, 392 * 5 + 196, 100), light) << tpp;
        EXPECT_EQ(At(m.picLowerRightBoard, 392 * 5 + 80, 100), background) << tpp;
        // Upper quadrants open upwards: point 24 (column 6, upper right) is dark.
        EXPECT_EQ(At(m.picUpperRightBoard, 392 * 5 + 196, 150), dark) << tpp;
        EXPECT_EQ(At(m.picUpperRightBoard, 392 * 5 + 80, 1500), background) << tpp;
        g.ComputerClockwise = 0;
        display.RedrawBoard();
        // Point 1 is now column 1 of the lower left, and dark.
        EXPECT_EQ(At(m.picLowerLeftBoard, 196, 1450), dark) << tpp;
    }
}

TEST_F(CanvasBoardTest, AThreeDPieceShowsItsShadeBelowItsFace) {
    g.HumanColour = look.Colours[DarkPieceColour];
    g.Board.Pt(1) = {1, Human};
    const QColor face = Q(g.HumanColour);
    const QColor shade = Q(Shade(g.HumanColour));
    // Fine pixels, so the 24-twip rim between the two outlines is seen whole.
    Scale(3.0);
    SetPieceStyle(look, true);
    display.RedrawBoard();
    EXPECT_EQ(At(m.picLowerRightBoard, 2138, 1422 - 24), face);
    EXPECT_EQ(At(m.picLowerRightBoard, 2138, 1422 + 132), shade);
    EXPECT_EQ(At(m.picLowerRightBoard, 2138, 1422 + 144), QColor(0, 0, 0));  // outline
    // Flat pieces have no rim: the face reaches the outline.
    SetPieceStyle(look, false);
    display.RedrawBoard();
    EXPECT_EQ(At(m.picLowerRightBoard, 2138, 1436 + 118), face);
    EXPECT_EQ(At(m.picLowerRightBoard, 2138, 1436 + 130), QColor(0, 0, 0));
}

TEST_F(CanvasBoardTest, LiftedPiecesAreGreyAndTheBarsTakeTheButtonFace) {
    g.Board.Bar[Human].Count = 1;
    g.HumanColour = RGB(255, 255, 255);
    display.DrawBarPieces(Human, 1);
    auto* bar = static_cast<CanvasWidget*>(m.picLowerBar.canvas);
    EXPECT_EQ(bar->ColourAt(186, 1418 - 24), QColor(127, 127, 127));
    EXPECT_EQ(bar->ColourAt(186, 200), bar->palette().color(QPalette::Button));
}

TEST_F(CanvasBoardTest, RepeatedRedrawsKeepTheDrawingListShort) {
    // A long game redraws quadrants again and again without clearing them;
    // a rescale afterwards must still show the last drawing, quickly.
    g.Board.Pt(3) = {2, Human};
    for (int i = 0; i < 2000; ++i) display.RedrawParts(0, 0, 3, 3, false);
    // One quadrant's worth: six columns with their wedges and the pieces.
    EXPECT_LE(static_cast<CanvasWidget*>(m.picLowerRightBoard.canvas)->CommandCount(), 16u);
    Scale(5.0);
    EXPECT_EQ(At(m.picLowerRightBoard, 392 * 3 + 196 - 18, 1422 - 24), Q(g.HumanColour));
}

}  // namespace
}  // namespace lodrin::qt
