// SPDX-License-Identifier: GPL-3.0-or-later
// The board's geometry as drawn: points in both directions, wedges, stacks
// in both piece styles, bars and the full and partial redraws.

#include <algorithm>
#include <tuple>

#include "DisplayFixture.h"
#include "game/GameSetup.h"

namespace lodrin::test {
namespace {

// One recorded call by an index the test computes.
template <class Calls>
const auto& At(const Calls& calls, int i) {
    // at() throws on an index past the end, so a call that was not recorded fails the test instead
    // of reading stray memory. The result refers into the list, which must therefore be kept in a
    // variable.
    return calls.at(static_cast<std::size_t>(i));
}

using Kind = DrawCall::Kind;

// With direction 1 the quadrants follow the points in sixes; with 0, quadrants 1 and 2 change
// places, and so do 3 and 4. Numbers outside 1 to 24 give quadrant 1 in both directions.
TEST(QuadrantOfPoint, FollowsTheBoardDirection) {
    // point, quadrant with ComputerClockwise 1, with 0
    const std::tuple<int, int, int> cases[] = {
        {1, 1, 2},  {6, 1, 2},  {7, 2, 1}, {12, 2, 1}, {13, 3, 4}, {18, 3, 4},
        {19, 4, 3}, {24, 4, 3}, {0, 1, 1}, {25, 1, 1}, {-3, 1, 1}, {30, 1, 1},
    };
    for (auto [point, counter, clockwise] : cases) {
        EXPECT_EQ(QuadrantOfPoint(1, point), counter) << point;
        EXPECT_EQ(QuadrantOfPoint(0, point), clockwise) << point;
    }
}

TEST(DegreesToRadians, TakesPiAs31416) {
    EXPECT_DOUBLE_EQ(DegreesToRadians(180), 3.1416);
    EXPECT_DOUBLE_EQ(DegreesToRadians(263), 263 * 3.1416 / 180);
}

// The parts are rounded to the nearest whole number, not cut off: 246 gives 196.8 and so 197, and
// 127 gives 101.6 and so 102.
TEST(Shade, TakesFourFifthsOfEachPartRounded) {
    EXPECT_EQ(Shade(RGB(210, 114, 40)), RGB(168, 91, 32));
    EXPECT_EQ(Shade(RGB(249, 246, 239)), RGB(199, 197, 191));
    EXPECT_EQ(Shade(RGB(255, 255, 255)), RGB(204, 204, 204));
    EXPECT_EQ(Shade(RGB(127, 127, 127)), RGB(102, 102, 102));
}

TEST(SetDefaultColours, SetsTheTableAndTheOptions) {
    GameState g;
    BoardLook look;
    // The options and the table start away from their defaults, so the checks below cannot pass on
    // values that were there before.
    g.ComputerClockwise = 0;
    g.DoublingEnabled = true;
    look.Colours.fill(0);
    SetDefaultColours(g, look);
    EXPECT_EQ(g.ComputerClockwise, 1);
    EXPECT_FALSE(g.DoublingEnabled);
    EXPECT_EQ(g.HumanColour, RGB(255, 255, 255));
    EXPECT_EQ(g.ComputerColour, RGB(0, 0, 0));
    EXPECT_EQ(look.Colours[DarkPieceColour], RGB(210, 114, 40));
    EXPECT_EQ(look.Colours[LightPieceColour], RGB(249, 246, 239));
    EXPECT_EQ(look.Colours[DarkPointColour], RGB(139, 45, 12));
    EXPECT_EQ(look.Colours[LightPointColour], RGB(0, 129, 126));
    EXPECT_EQ(look.Colours[DarkDiceColour], RGB(210, 114, 40));
    EXPECT_EQ(look.Colours[LightDiceColour], RGB(249, 246, 239));
    EXPECT_EQ(look.Colours[BackgroundColour], RGB(200, 178, 161));
}

// Lower-disc centres of a 15-piece stack in a lower quadrant.
constexpr int kThreeDLower[15] = {1422, 1110, 798, 486, 174, 1347, 1035, 723,
                                  411,  1272, 960, 648, 336, 1197, 885};
// The flat stack has layers of 6, 5 and 4 pieces. Pieces in a layer are 260 apart, and each new
// layer starts 60 below the last start: 1436, 1376, 1316. The 3-D stack above uses layers of 5, 4,
// 4 and 2, with steps of 312 and 75.
constexpr int kFlatLower[15] = {1436, 1176, 916, 656,  396,  136, 1376, 1116,
                                856,  596,  336, 1316, 1056, 796, 536};

TEST_F(DisplayTest, FifteenPiecesStackInLayersInBothStyles) {
    for (bool threeD : {true, false}) {
        SetPieceStyle(look, threeD);
        const int* lowerY = threeD ? kThreeDLower : kFlatLower;
        // Upper stacks mirror the lower ones, so two matching centres add up to this number. The
        // first 3-D piece is at 1422 below and at 1596 - 1422 = 174 above.
        const int mirror = threeD ? 1596 : 1572;
        Put(1, Human, 15);   // column 6 of quadrant 1
        Put(24, Human, 15);  // column 6 of quadrant 4
        // The record is emptied for each style; otherwise the second pass would count 60 circles
        // instead of 30.
        ForgetDrawing();
        display.DrawPointPieces(1, 0);
        display.DrawPointPieces(24, 0);
        const auto lower = C(m.picLowerRightBoard).Of(Kind::Circle);
        const auto upper = C(m.picUpperRightBoard).Of(Kind::Circle);
        ASSERT_EQ(lower.size(), 30u);
        ASSERT_EQ(upper.size(), 30u);
        // A piece is two circles, the lower disc and then the upper one, so piece i is found at 2
        // * i and 2 * i + 1. In 3-D the upper disc sits 24 higher, while in the flat style both
        // share a centre.
        for (int i = 0; i < 15; ++i) {
            SCOPED_TRACE(testing::Message() << (threeD ? "3-D" : "flat") << " piece " << i);
            const DrawCall& below = At(lower, 2 * i);
            const DrawCall& above = At(lower, 2 * i + 1);
            EXPECT_EQ(below.x, 2138);
            EXPECT_EQ(below.y, lowerY[i]);
            EXPECT_EQ(below.w, threeD ? 144 : 130);
            EXPECT_EQ(above.y, lowerY[i] - (threeD ? 24 : 0));
            EXPECT_EQ(At(upper, 2 * i).x, 2138);
            EXPECT_EQ(At(upper, 2 * i).y, mirror - lowerY[i]);
        }
    }
}

TEST_F(DisplayTest, PointOneAndPointTwentyFourInBothDirections) {
    Put(1, Human, 1);
    Put(24, Computer, 1);
    // direction, area of point 1, its x; area of point 24, its x
    struct Case {
        int clockwise;
        Control* one;
        int oneX;
        Control* last;
        int lastX;
    } cases[] = {
        {1, &m.picLowerRightBoard, 2138, &m.picUpperRightBoard, 2138},
        {0, &m.picLowerLeftBoard, 188, &m.picUpperLeftBoard, 188},
    };
    // Turning the direction round moves both points from the right edge, x 2138, to the left edge,
    // x 188, and each stays in its lower or upper half.
    for (const Case& c : cases) {
        g.ComputerClockwise = c.clockwise;
        ForgetDrawing();
        display.DrawPointPieces(1, 0);
        display.DrawPointPieces(24, 0);
        std::vector<std::string> want{c.one->Name(), c.last->Name()};
        std::vector<std::string> areas = DrawnAreas();
        // Both lists are sorted because the test is about which areas were painted, not in what
        // order. An extra area would still make them differ.
        std::sort(want.begin(), want.end());
        std::sort(areas.begin(), areas.end());
        EXPECT_EQ(areas, want) << c.clockwise;
        EXPECT_EQ(C(*c.one).Of(Kind::Circle).at(0).x, c.oneX);
        EXPECT_EQ(C(*c.last).Of(Kind::Circle).at(0).x, c.lastX);
    }
}

TEST_F(DisplayTest, OddPointsAreLightCounterClockwiseAndDarkClockwise) {
    const Rgb light = look.Colours[LightPointColour];
    const Rgb dark = look.Colours[DarkPointColour];
    // The empty first entry lets a quadrant number from 1 to 4 serve as the index.
    Control* areas[5] = {nullptr, &m.picLowerRightBoard, &m.picLowerLeftBoard, &m.picUpperLeftBoard,
                         &m.picUpperRightBoard};
    for (int clockwise : {1, 0}) {
        g.ComputerClockwise = clockwise;
        ForgetDrawing();
        for (int q = 1; q <= 4; ++q) display.DrawQuadrantBase(q);
        for (int point = 1; point <= 24; ++point) {
            const int q = QuadrantOfPoint(clockwise, point);
            const int column = ColumnOfPoint(clockwise, point);
            const auto wedges = C(*areas[q]).Of(Kind::Sector);
            ASSERT_EQ(wedges.size(), 6u);
            // This relies on the wedges being drawn in column order, so that column 1 is the first
            // one recorded.
            const DrawCall& w = wedges[static_cast<std::size_t>(column - 1)];
            const bool odd = point % 2 == 1;
            // Parity and direction are compared with each other: point 1 is light in direction 1
            // and dark in direction 0, and point 2 the other way round.
            EXPECT_EQ(w.colour, (odd == (clockwise == 1)) ? light : dark)
                << "point " << point << " direction " << clockwise;
            // Columns are 392 wide and the wedge stands in the middle, so column 6 has it at 1960
            // + 196 = 2156.
            EXPECT_EQ(w.x, 392 * (column - 1) + 196);
        }
    }
}

TEST_F(DisplayTest, WedgesAreSectorsFromTheApexEdge) {
    display.DrawQuadrantBase(1);
    display.DrawQuadrantBase(4);
    const auto lower = C(m.picLowerRightBoard).calls;
    ASSERT_EQ(lower.size(), 12u);
    // Each column is a background fill followed by its wedge. In the other order the fill would
    // wipe out the wedge.
    for (int i = 0; i < 6; ++i) {
        const DrawCall& fill = At(lower, 2 * i);
        EXPECT_EQ(fill.kind, Kind::Fill);
        EXPECT_EQ(std::tie(fill.x, fill.y), std::make_tuple(392 * i + 1, 1));
        // The fill starts one unit inside its column and ends on the column's edge, so
        // neighbouring fills do not overlap: the first covers 1 to 392 and the second starts at
        // 393.
        EXPECT_EQ(fill.x + fill.w, 392 * (i + 1));
        EXPECT_EQ(fill.y + fill.h, 1600);
        EXPECT_EQ(fill.colour, look.Colours[BackgroundColour]);
        const DrawCall& wedge = At(lower, 2 * i + 1);
        EXPECT_EQ(wedge.kind, Kind::Sector);
        EXPECT_EQ(wedge.y, 0);
        EXPECT_EQ(wedge.w, 1602);
        // The wedge spans 14 degrees centred on 270. The upper ones are centred on 90, half a turn
        // away, and start from the opposite edge at 1596.
        EXPECT_DOUBLE_EQ(wedge.start, DegreesToRadians(263));
        EXPECT_DOUBLE_EQ(wedge.end, DegreesToRadians(277));
    }
    const auto upper = C(m.picUpperRightBoard).Of(Kind::Sector);
    ASSERT_EQ(upper.size(), 6u);
    EXPECT_EQ(upper[0].y, 1596);
    EXPECT_DOUBLE_EQ(upper[0].start, DegreesToRadians(83));
    EXPECT_DOUBLE_EQ(upper[0].end, DegreesToRadians(97));
}

TEST_F(DisplayTest, PieceColoursShadesOutlinesAndSelection) {
    g.HumanColour = look.Colours[DarkPieceColour];
    // Black is chosen because a black outline would not show on it, which brings the grey outline
    // into play.
    g.ComputerColour = RGB(0, 0, 0);
    Put(1, Human, 3);
    Put(19, Computer, 2);
    Put(13, Nobody, 2);
    // The second argument counts selected pieces from the end of the stack: with 3 pieces and 2
    // selected, the first keeps its colour and the other two turn grey.
    display.DrawPointPieces(1, 2);
    display.DrawPointPieces(19, 5);  // more than the stack: all grey
    display.DrawPointPieces(13, 0);
    const Rgb dark = look.Colours[DarkPieceColour];
    // face of each piece, lower then upper disc, and the outline
    const auto human = C(m.picLowerRightBoard).Of(Kind::Circle);
    ASSERT_EQ(human.size(), 6u);
    const Rgb humanFaces[3] = {dark, Grey, Grey};
    for (int i = 0; i < 3; ++i) {
        // The lower disc takes the shade of whatever face the piece shows, so a selected piece has
        // a darker grey beneath it.
        EXPECT_EQ(At(human, 2 * i).colour, Shade(humanFaces[i])) << i;
        EXPECT_EQ(At(human, 2 * i + 1).colour, humanFaces[i]) << i;
        EXPECT_EQ(At(human, 2 * i).colour2, Black);
        EXPECT_EQ(At(human, 2 * i + 1).colour2, Black);
    }
    const auto computer = C(m.picUpperRightBoard).Of(Kind::Circle);
    ASSERT_EQ(computer.size(), 4u);
    for (const DrawCall& c : computer) {
        EXPECT_EQ(c.colour2, Grey);  // black pieces are outlined grey, grey ones too
        EXPECT_TRUE(c.colour == Grey || c.colour == Shade(Grey));
    }
    const auto nobody = C(m.picUpperLeftBoard).Of(Kind::Circle);
    // Pieces on a point that belongs to nobody are painted red, whatever the colours of the two
    // sides.
    ASSERT_EQ(nobody.size(), 4u);
    EXPECT_EQ(nobody[1].colour, Red);
    EXPECT_EQ(nobody[0].colour, Shade(Red));
}

TEST_F(DisplayTest, BarPiecesStackFromTheirEdge) {
    g.Board.Bar[Computer].Count = 3;
    g.Board.Bar[Human].Count = 2;
    for (bool threeD : {true, false}) {
        SetPieceStyle(look, threeD);
        ForgetDrawing();
        display.DrawBarPieces(Computer, 0);
        display.DrawBarPieces(Human, 1);
        const int step = threeD ? 312 : 260;
        const auto upper = C(m.picUpperBar).calls;
        // One fill clears the bar and three pieces add two circles each, which makes 7 calls.
        ASSERT_EQ(upper.size(), 7u);
        EXPECT_EQ(upper[0].kind, Kind::Fill);
        EXPECT_EQ(upper[0].colour, ButtonFace);
        EXPECT_EQ(std::tie(upper[0].x, upper[0].y, upper[0].w, upper[0].h),
                  std::make_tuple(1, 1, 371, 1574));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(At(upper, 1 + 2 * i).x, 186);
            // The computer's pieces go down from the top: 170, 482 and 794 in 3-D, or 136, 396 and
            // 656 when flat.
            EXPECT_EQ(At(upper, 1 + 2 * i).y, (threeD ? 170 : 136) + i * step);
        }
        const auto lower = C(m.picLowerBar).Of(Kind::Circle);
        ASSERT_EQ(lower.size(), 4u);
        EXPECT_EQ(lower[0].y, threeD ? 1418 : 1432);
        // The human's pieces go up from the bottom, so the step is taken away: 1418 is followed by
        // 1106 in 3-D, and 1432 by 1172 when flat.
        EXPECT_EQ(lower[2].y, (threeD ? 1418 : 1432) - step);
        EXPECT_EQ(lower[1].colour, g.HumanColour);
        // One piece is selected, and it is the last of the two, the one farthest from the edge.
        EXPECT_EQ(lower[3].colour, Grey);
    }
}

TEST_F(DisplayTest, QuadrantHoldsItsSixPointsInBothDirections) {
    // With a piece on every point, a column that was left out would show as a missing x below.
    for (int p = 1; p <= 24; ++p) Put(p, p % 2 ? Human : Computer, 1);
    for (int clockwise : {1, 0}) {
        g.ComputerClockwise = clockwise;
        for (int q = 1; q <= 4; ++q) {
            ForgetDrawing();
            display.DrawQuadrant(q);
            EXPECT_EQ(DrawnAreas().size(), 1u);
            const int first = FirstPointOfQuadrant(clockwise, q);
            for (int p = first; p < first + 6; ++p) EXPECT_EQ(QuadrantOfPoint(clockwise, p), q);
            std::vector<int> xs;
            for (const auto& c : rig.canvases)
                for (const DrawCall& call : c->Of(Kind::Circle))
                    if (xs.empty() || xs.back() != call.x) xs.push_back(call.x);
            // Ascending point order: columns run right to left or left to
            // right depending on the quadrant and direction, but always all six.
            std::sort(xs.begin(), xs.end());
            EXPECT_EQ(xs, (std::vector<int>{188, 578, 968, 1358, 1748, 2138}));
        }
    }
}

TEST_F(DisplayTest, BadQuadrantIsReportedAndDrawsNothing) {
    display.DrawQuadrant(5);
    display.DrawQuadrant(0);
    // Each bad call gives its own message with the number it was given, one above the range and
    // one below it.
    EXPECT_EQ(rig.platform.MessageTexts(),
              (std::vector<std::string>{"Bad iQuad (5) to DrawQuad", "Bad iQuad (0) to DrawQuad"}));
    EXPECT_EQ(rig.platform.messages[0].buttons, MsgButtons::OK);
    EXPECT_EQ(rig.platform.messages[0].title, "Lodrin");
    EXPECT_TRUE(DrawnAreas().empty());
}

TEST_F(DisplayTest, RedrawPartsDrawsOnlyWhatItIsGiven) {
    // Zeros ask for no bar, no bin and no point. In the next call 25 and -2 lie beyond the board's
    // points, as the end of a bearing-off step does, and must be passed over too.
    display.RedrawParts(0, 0, 0, 0, false);
    EXPECT_TRUE(DrawnAreas().empty());
    display.RedrawParts(0, 0, 25, -2, false);
    EXPECT_TRUE(DrawnAreas().empty());

    // Point 13 (quadrant 3) and point 5 (quadrant 1), the human's bar and the
    // computer's bin.
    display.RedrawParts(Human, Computer, 13, 5, false);
    std::vector<std::string> areas = DrawnAreas();
    std::sort(areas.begin(), areas.end());
    EXPECT_EQ(areas, (std::vector<std::string>{"picLowerBar", "picLowerRightBoard", "picUpperBin",
                                               "picUpperLeftBoard"}));
    ForgetDrawing();
    // The cube flag works alone, and it paints both cube areas, since a change of owner empties
    // one and fills the other.
    display.RedrawParts(0, 0, 0, 0, true);
    areas = DrawnAreas();
    std::sort(areas.begin(), areas.end());
    EXPECT_EQ(areas, (std::vector<std::string>{"picBtmCube", "picTopCube"}));
}

TEST_F(DisplayTest, RedrawBoardClearsTheQuadrantsAndDrawsEverything) {
    // An unusual colour shows that the clearing takes its colour from the look's table and not
    // from a fixed default.
    look.Colours[BackgroundColour] = RGB(1, 2, 3);
    display.RedrawBoard();
    for (Control* q : {&m.picLowerRightBoard, &m.picLowerLeftBoard, &m.picUpperLeftBoard,
                       &m.picUpperRightBoard}) {
        ASSERT_FALSE(C(*q).calls.empty());
        // The clearing has to be the first call, since it would wipe out whatever was drawn in the
        // quadrant before it.
        EXPECT_EQ(C(*q).calls[0].kind, Kind::Background) << q->Name();
        EXPECT_EQ(C(*q).calls[0].colour, RGB(1, 2, 3));
        EXPECT_EQ(C(*q).Of(Kind::Sector).size(), 6u);
    }
    std::vector<std::string> areas = DrawnAreas();
    std::sort(areas.begin(), areas.end());
    // Everything but the dice strips.
    EXPECT_EQ(areas, (std::vector<std::string>{"picBtmCube", "picLowerBar", "picLowerBin",
                                               "picLowerLeftBoard", "picLowerRightBoard",
                                               "picTopCube", "picUpperBar", "picUpperBin",
                                               "picUpperLeftBoard", "picUpperRightBoard"}));
}

TEST_F(DisplayTest, AreasWithoutACanvasAreSkipped) {
    // Every control loses its canvas, so each drawing method called below has to do without one.
    // The test mainly asks that they all return normally.
    for (Control* c : m.Controls()) c->canvas = nullptr;
    Put(1, Human, 2);
    g.CubeOwner = Human;
    display.RedrawBoard();
    display.DrawDie(1, 4, 3, Human);
    display.ClearDice();
    display.SetPieceCursor();
    // The label's text does not depend on a canvas, so the cube's value must still reach it.
    EXPECT_EQ(m.lblBtmCube.Text(), "1");
}

}  // namespace
}  // namespace lodrin::test
