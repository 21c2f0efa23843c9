// SPDX-License-Identifier: GPL-3.0-or-later
// The colours dialog's preview: its drawing calls at their coordinates.
#include <gtest/gtest.h>

#include <cmath>

#include "display/ColorsPreview.h"
#include "display/Colours.h"
#include "support/Fakes.h"
#include "ui/frmColors.h"

namespace lodrin {
namespace {

using test::DrawCall;
using test::FakeCanvas;

// Draws the colours dialog's preview onto a recording canvas, so that tests can read back the
// kind, place and colours of what was drawn. The members are built in the order they stand: the
// dialog takes its colours from the look, and the preview takes the dialog's picture and the look,
// so both must follow it. The canvas is attached in the constructor's body, before a test draws.
// Tests change the look after the rig is built and expect the next drawing to use it.
struct PreviewRig {
    BoardLook look;
    frmColors dialog{look.Colours};
    FakeCanvas canvas{"Picture1"};
    CanvasColorsPreview preview{dialog.Picture1, look};
    PreviewRig() { dialog.Picture1.canvas = &canvas; }
};

TEST(ColorsPreviewTest, SixWedgesHangFromY332AlternatingDarkAndLight) {
    PreviewRig rig;
    rig.preview.DrawPreviewPoints();
    const auto sectors = rig.canvas.Of(DrawCall::Sector);
    ASSERT_EQ(sectors.size(), 6u);
    for (int i = 1; i <= 6; ++i) {
        const DrawCall& s = sectors[static_cast<std::size_t>(i - 1)];
        // Columns are 392 wide and each wedge stands in the middle of its own: 196, 588, 980 and
        // on to 2156.
        EXPECT_EQ(s.x, 392 * i - 196);
        EXPECT_EQ(s.y, 332);
        EXPECT_EQ(s.w, 1600);
        // A wedge spans 14 degrees centred on 270. The conversion uses 3.1416 because a finer pi
        // would miss by more than the tolerance of 1e-9.
        EXPECT_NEAR(s.start * 180 / 3.1416, 263, 1e-9);
        EXPECT_NEAR(s.end * 180 / 3.1416, 277, 1e-9);
        EXPECT_EQ(s.colour,
                  i % 2 ? rig.look.Colours[DarkPointColour] : rig.look.Colours[LightPointColour]);
    }
}

TEST(ColorsPreviewTest, PiecesStackUpFromTheirColumnInBothStyles) {
    struct Case {
        bool threeD;
        int radius, depth, firstY;
    };
    // In both styles the lowest disc's bottom edge rests at 1856: 1712 + 144 and 1726 + 130.
    for (const Case& c : {Case{true, 144, 24, 1712}, Case{false, 130, 0, 1726}}) {
        PreviewRig rig;
        rig.look.ThreeDPieces = c.threeD;
        rig.look.PieceRadius = static_cast<std::int16_t>(c.radius);
        rig.look.PieceDepth = static_cast<std::int16_t>(c.depth);
        const Rgb colour = RGB(200, 100, 50);
        rig.preview.DrawPreviewPieces(5, 2, colour);  // second column from the left
        const auto circles = rig.canvas.Of(DrawCall::Circle);
        ASSERT_EQ(circles.size(), 4u);
        // A piece takes up its diameter plus its depth. In 3-D that is 312, giving discs at 1712,
        // 1688, 1400 and 1376; flat it is 260, and the two discs of a piece share one centre.
        const int step = 2 * c.radius + c.depth;
        const int ys[4] = {c.firstY, c.firstY - c.depth, c.firstY - step,
                           c.firstY - step - c.depth};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(circles[i].x, 578);
            EXPECT_EQ(circles[i].y, ys[i]);
            EXPECT_EQ(circles[i].w, c.radius);
            EXPECT_EQ(circles[i].colour, i % 2 ? colour : Shade(colour));
            EXPECT_EQ(circles[i].colour2, Black);
        }
    }
}

TEST(ColorsPreviewTest, DiceStripAndTwoFacesShowingThree) {
    PreviewRig rig;
    // A reference, so that the colours set below reach the look the preview draws with.
    auto& c = rig.look.Colours;
    c[DarkDiceColour] = RGB(1, 2, 3);
    c[LightDiceColour] = RGB(4, 5, 6);
    rig.preview.DrawPreviewDice();
    const auto fills = rig.canvas.Of(DrawCall::Fill);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].x, 1);
    EXPECT_EQ(fills[0].y, 1);
    EXPECT_EQ(fills[0].h, 360);
    EXPECT_EQ(fills[0].colour, c[BackgroundColour]);
    // (300, 80) to (572, 351) and (1500, 80) to (1772, 351).
    EXPECT_EQ(fills[1].x, 300);
    EXPECT_EQ(fills[1].x + fills[1].w, 572);
    EXPECT_EQ(fills[1].y + fills[1].h, 351);
    EXPECT_EQ(fills[1].colour, c[DarkDiceColour]);
    EXPECT_EQ(fills[2].x, 1500);
    EXPECT_EQ(fills[2].colour, c[LightDiceColour]);
    const auto pips = rig.canvas.Of(DrawCall::Circle);
    ASSERT_EQ(pips.size(), 6u);
    EXPECT_EQ(pips[0].x, 300 + 68);
    EXPECT_EQ(pips[0].colour, c[LightDiceColour]);
    EXPECT_EQ(pips[5].x, 1500 + 204);
    EXPECT_EQ(pips[5].colour, c[DarkDiceColour]);
}

TEST(ColorsPreviewTest, ASliderMoveRedrawsTheWholePreviewInTheNewColour) {
    PreviewRig rig;
    rig.dialog.SetPreview(&rig.preview);
    rig.dialog.Form_Load();
    rig.dialog.optElement_Click(4);
    // Loading the form and choosing the element may draw too; only what the slider causes must be
    // left to check.
    rig.canvas.calls.clear();
    rig.dialog.scrColors(2).SetValue(0);
    rig.dialog.scrColors_Change(2);
    ASSERT_FALSE(rig.canvas.calls.empty());
    EXPECT_EQ(rig.canvas.calls.front().kind, DrawCall::Background);
    EXPECT_EQ(rig.canvas.calls.front().colour, RGB(200, 178, 0));
    EXPECT_EQ(rig.canvas.Of(DrawCall::Sector).size(), 6u);
    EXPECT_EQ(rig.canvas.Of(DrawCall::Circle).size(), 16u + 6u);  // 8 pieces, 6 pips
}

}  // namespace
}  // namespace lodrin
