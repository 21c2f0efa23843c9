// SPDX-License-Identifier: GPL-3.0-or-later
// Dice faces, the cube, the bins, the piece cursor and the 3-D switch.

#include <tuple>

#include "DisplayFixture.h"
#include "display/PieceStyle.h"
#include "game/GameSetup.h"

namespace lodrin::test {
namespace {

using Kind = DrawCall::Kind;

// Drives the board display through the fixture and compares the calls recorded on each control's
// canvas with exact places, sizes and colours. Coordinates are local to the control drawn on, not
// to the window. The recordings grow with every drawing, so a test that counts calls over several
// cases forgets the earlier ones first. Game state and look are set directly, and the next drawing
// has to pick them up.
TEST_F(DisplayTest, DieFacesAtPositionsOneTwoAndTwelve) {
    // position, face left edge
    const std::pair<int, int> cases[] = {{1, 1}, {2, 300}, {3, 450}, {12, 1800}};
    // From position 2 on, the left edge is 150 times the position; position 1 starts at 1 instead.
    // At 12 the face ends at 2072, still inside the strip.
    for (auto [position, left] : cases) {
        ForgetDrawing();
        display.DrawDie(2, position, 5, Human);
        const auto calls = C(m.picDice2).calls;
        // The strip's background comes first, then the face, then the five pips, so index 4 is the
        // third pip.
        ASSERT_EQ(calls.size(), 7u) << position;
        EXPECT_EQ(std::tie(calls[0].x, calls[0].y, calls[0].w, calls[0].h),
                  std::make_tuple(1, 1, 2355, 497));
        EXPECT_EQ(calls[0].colour, look.Colours[BackgroundColour]);
        EXPECT_EQ(calls[1].x, left) << position;
        EXPECT_EQ(calls[1].x + calls[1].w, left + 272);
        EXPECT_EQ(std::tie(calls[1].y, calls[1].h), std::make_tuple(80, 271));
        // The five's middle pip.
        EXPECT_EQ(std::tie(calls[4].x, calls[4].y, calls[4].w),
                  std::make_tuple(left + 136, 216, 20));
        // Die 2 is drawn on its own strip and must leave the other one alone.
        EXPECT_TRUE(C(m.picDice1).calls.empty());
    }
}

TEST_F(DisplayTest, PipsOfEveryValue) {
    // Offsets from the face's left edge, in drawing order: down the left column, then down the
    // right. The comparison depends on that order.
    const std::vector<std::pair<int, int>> six = {{68, 148},  {68, 216},  {68, 284},
                                                  {204, 148}, {204, 216}, {204, 284}};
    auto pips = [&](int value) {
        FakeCanvas area;
        DrawDiePips(area, 300, value, RGB(9, 9, 9));
        std::vector<std::pair<int, int>> out;
        for (const DrawCall& c : area.calls) {
            EXPECT_EQ(c.colour, RGB(9, 9, 9));
            EXPECT_EQ(c.colour2, RGB(9, 9, 9));
            // Only x is taken relative to the face, which is drawn at 300 here; y stays as
            // recorded.
            out.emplace_back(c.x - 300, c.y);
        }
        return out;
    };
    EXPECT_EQ(pips(1), (std::vector<std::pair<int, int>>{{136, 216}}));
    EXPECT_EQ(pips(4).size(), 4u);
    EXPECT_EQ(pips(6), six);
    // Values outside 1 to 6 draw no pips at all.
    EXPECT_TRUE(pips(0).empty());
    EXPECT_TRUE(pips(7).empty());
}

TEST_F(DisplayTest, DiceTakeTheColoursOfThePlayerToRoll) {
    const Rgb dark = look.Colours[DarkPieceColour];
    const Rgb light = look.Colours[LightPieceColour];
    g.HumanColour = dark;
    g.ComputerColour = light;
    // turn, face, pips
    const std::tuple<int, Rgb, Rgb> cases[] = {
        {Human, dark, light}, {Computer, light, dark}, {0, Black, Black}};
    // The face has the roller's own colour and the pips the opponent's. With nobody to roll both
    // are black, so the pip is drawn but can't be told from the face.
    for (auto [turn, face, pip] : cases) {
        ForgetDrawing();
        display.DrawDie(1, 12, 1, turn);
        const auto calls = C(m.picDice1).calls;
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[1].colour, face) << turn;
        EXPECT_EQ(calls[2].colour, pip) << turn;
    }
}

TEST_F(DisplayTest, ClearDiceFillsBothStrips) {
    display.ClearDice();
    for (Control* strip : {&m.picDice1, &m.picDice2}) {
        ASSERT_EQ(C(*strip).calls.size(), 1u);
        EXPECT_EQ(C(*strip).calls[0].colour, look.Colours[BackgroundColour]);
        EXPECT_EQ(C(*strip).calls[0].w, 2355);
    }
}

TEST_F(DisplayTest, TheCubeShowsOnlyWithAnOwner) {
    g.CubeValue = 1;
    g.CubeOwner = 0;
    // A leftover text, so that the check below proves that drawing an unowned cube clears the
    // label.
    m.lblTopCube.SetText("8");
    display.DrawCube();
    for (Control* area : {&m.picTopCube, &m.picBtmCube}) {
        ASSERT_EQ(C(*area).calls.size(), 1u);
        EXPECT_EQ(C(*area).calls[0].colour, ButtonFace);
    }
    EXPECT_EQ(m.lblTopCube.Text(), "");
    EXPECT_EQ(m.lblBtmCube.Text(), "");

    // owner, area with the cube, its label, the empty area, its label
    const std::tuple<int, Control*, Control*, Control*, Control*> cases[] = {
        {Computer, &m.picTopCube, &m.lblTopCube, &m.picBtmCube, &m.lblBtmCube},
        {Human, &m.picBtmCube, &m.lblBtmCube, &m.picTopCube, &m.lblTopCube},
    };
    // The cube passes from the computer to the human without a reset between the cases. In the
    // second one the top label still holds the 4 of the first, so drawing must also clear the side
    // that lost the cube.
    for (auto [owner, cube, label, empty, emptyLabel] : cases) {
        g.CubeOwner = owner;
        g.CubeValue = 4;
        ForgetDrawing();
        display.DrawCube();
        EXPECT_EQ(label->Text(), "4");
        EXPECT_EQ(emptyLabel->Text(), "");
        ASSERT_EQ(C(*empty).calls.size(), 1u);
        EXPECT_EQ(C(*empty).calls[0].colour, ButtonFace);
        // Only the outline, (18, 18) to (474, 474), in near-white.
        const auto lines = C(*cube).calls;
        ASSERT_FALSE(lines.empty());
        // The box starts inside out, so the first line replaces all four limits and the rest widen
        // it to the outline's outer edges.
        int x0 = 10000, y0 = 10000, x1 = 0, y1 = 0;
        for (const DrawCall& c : lines) {
            // This holds for every call on the area, so the owner's side gets no background fill
            // before the outline.
            EXPECT_EQ(c.colour, RGB(250, 250, 250));
            EXPECT_LE(std::min(c.w, c.h), 15);  // lines, not a filled square
            x0 = std::min(x0, c.x);
            y0 = std::min(y0, c.y);
            x1 = std::max(x1, c.x + c.w);
            y1 = std::max(y1, c.y + c.h);
        }
        EXPECT_EQ(std::make_tuple(x0, y0, x1, y1), std::make_tuple(18, 18, 474, 474));
    }
}

TEST_F(DisplayTest, BinsShowOneBarPerPieceBorneOff) {
    g.Board.Off[Human].Count = 15;
    g.Board.Off[Computer].Count = 2;
    g.HumanColour = RGB(255, 255, 255);
    g.ComputerColour = RGB(0, 0, 0);
    display.DrawBin(Human);
    display.DrawBin(Computer);
    const auto human = C(m.picLowerBin).calls;
    // One background fill and fifteen bars.
    ASSERT_EQ(human.size(), 16u);
    EXPECT_EQ(human[0].kind, Kind::Fill);
    EXPECT_EQ(human[0].colour, ButtonFace);
    for (int i = 0; i < 15; ++i) {
        const DrawCall& bar = human[static_cast<std::size_t>(i + 1)];
        EXPECT_EQ(bar.kind, Kind::Outline);
        // Bars are 75 wide and start 76 apart, which leaves a gap of 1. The last starts at 15 + 76
        // * 14 = 1079 and ends at 1154.
        EXPECT_EQ(std::tie(bar.x, bar.y, bar.w, bar.h), std::make_tuple(15 + 76 * i, 1, 75, 259));
        EXPECT_EQ(bar.colour, Black);                // outline
        EXPECT_EQ(bar.colour2, RGB(255, 255, 255));  // fill
    }
    EXPECT_EQ(human.back().x + human.back().w, 1154);
    const auto computer = C(m.picUpperBin).Of(Kind::Outline);
    ASSERT_EQ(computer.size(), 2u);
    // A black piece gets a grey outline, since a black one would vanish into its fill; the white
    // bars above have a black one.
    EXPECT_EQ(computer[1].colour, Grey);
    EXPECT_EQ(computer[1].colour2, Black);
}

TEST_F(DisplayTest, PieceCursorOnTheFiveCarryingAreas) {
    Control* areas[] = {&m.picLowerRightBoard, &m.picLowerLeftBoard, &m.picUpperLeftBoard,
                        &m.picUpperRightBoard, &m.picLowerBar};
    for (bool threeD : {true, false}) {
        SetPieceStyle(look, threeD);
        // Without this the second style would find the calls of the first and the count of one
        // would fail.
        ForgetDrawing();
        display.SetPieceCursor();
        const std::string file = (rig.folder / (threeD ? "3dcursor.ico" : "2dcursor.ico")).string();
        for (Control* a : areas) {
            ASSERT_EQ(C(*a).calls.size(), 1u) << a->Name();
            EXPECT_EQ(C(*a).calls[0].kind, Kind::MouseIcon);
            EXPECT_EQ(C(*a).calls[0].path, file);
        }
        display.RestorePointer();
        // The icon call from before is still recorded, so the last call is the one that counts.
        for (Control* a : areas) EXPECT_EQ(C(*a).calls.back().path, "");
    }
    // Neither setting nor restoring the pointer touches the computer's bar.
    EXPECT_TRUE(C(m.picUpperBar).calls.empty());
}

TEST_F(DisplayTest, ThreeDSwitchTwiceRestoresTheStartAndRedrawsEachTime) {
    SetPieceStyle(look, true);
    // The style is set on the look alone, so the menu's check mark has to be brought in line by
    // hand before the first switch.
    m.mnuThreeD.SetChecked(true);
    // This is the rig's logging display, not the one that draws on the canvases, so the redraws
    // can be counted by name.
    ToggleThreeDPieces(rig.env, look, rig.display);
    EXPECT_FALSE(look.ThreeDPieces);
    EXPECT_EQ(look.PieceRadius, 130);
    EXPECT_EQ(look.PieceDepth, 0);
    EXPECT_FALSE(m.mnuThreeD.Checked());
    ToggleThreeDPieces(rig.env, look, rig.display);
    EXPECT_TRUE(look.ThreeDPieces);
    EXPECT_EQ(look.PieceRadius, 144);
    EXPECT_EQ(look.PieceDepth, 24);
    EXPECT_TRUE(m.mnuThreeD.Checked());
    // One full redraw for each switch, and no other display call.
    EXPECT_EQ(rig.display.log, (std::vector<std::string>{"RedrawBoard", "RedrawBoard"}));
    EXPECT_TRUE(rig.settings.values.empty());  // stored only when the program ends
}

}  // namespace
}  // namespace lodrin::test
