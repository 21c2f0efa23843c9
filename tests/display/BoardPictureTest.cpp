// SPDX-License-Identifier: GPL-3.0-or-later
// A whole board drawn onto one free canvas: each part drawn as the main
// window's board display draws it, placed where the window places it, the
// cube's value in drawn digits, and the arrows of moves.

#include <cmath>
#include <tuple>

#include "DisplayFixture.h"
#include "display/BoardPicture.h"
#include "display/Digits.h"
#include "game/GameSetup.h"

namespace lodrin::test {
namespace {

using Kind = DrawCall::Kind;

// A control's place in the window, its parents' offsets added.
std::pair<int, int> InWindow(const Control& c) {
    int x = 0, y = 0;
    for (const Control* p = &c; p; p = p->Parent()) {
        x += p->Left();
        y += p->Top();
    }
    return {x, y};
}

// The calls of `part` shifted by dx, dy, as one canvas holding every part
// records them.
std::vector<DrawCall> Shifted(const std::vector<DrawCall>& part, int dx, int dy) {
    std::vector<DrawCall> out;
    for (DrawCall c : part) {
        if (c.kind == Kind::Background || c.kind == Kind::MouseIcon) continue;
        c.x += dx;
        c.y += dy;
        if (c.kind == Kind::Line) {
            c.w += dx;
            c.h += dy;
        }
        out.push_back(c);
    }
    return out;
}

bool SameCall(const DrawCall& a, const DrawCall& b) {
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h &&
           a.colour == b.colour && a.colour2 == b.colour2 && a.start == b.start && a.end == b.end &&
           a.width == b.width;
}

// Whether `part` stands in `whole` as one unbroken run of calls.
bool HoldsRun(const std::vector<DrawCall>& whole, const std::vector<DrawCall>& part) {
    if (part.empty()) return true;
    for (std::size_t i = 0; i + part.size() <= whole.size(); ++i) {
        bool all = true;
        for (std::size_t j = 0; j < part.size() && all; ++j) all = SameCall(whole[i + j], part[j]);
        if (all) return true;
    }
    return false;
}

class BoardPictureDrawing : public DisplayTest {
protected:
    BoardPictureDrawing() {
        g.ComputerColour = look.Colours[DarkPieceColour];
        g.HumanColour = look.Colours[LightPieceColour];
        g.Board = Position{};
        Put(1, Computer, 2);
        Put(6, Human, 5);
        Put(8, Human, 3);
        Put(13, Human, 5);
        Put(17, Computer, 3);
        Put(19, Computer, 5);
        Put(24, Human, 1);
        g.Board.Bar[Computer] = {1, Computer};
        g.Board.Off[Human] = {1, Human};
        g.Board.Off[Computer] = {3, Computer};
        g.Board.Bar[Human] = {1, Human};
    }
    BoardPictureContent Content() const {
        BoardPictureContent c;
        c.board = g.Board;
        c.sides = SidesOf(g);
        c.cubeValue = 4;
        c.cubeOwner = Human;
        c.die1 = 6;
        c.die2 = 2;
        c.diceSide = Human;
        return c;
    }
};

TEST_F(BoardPictureDrawing, PlacesEachPartWhereTheMainWindowDoes) {
    const auto [boardX, boardY] = InWindow(m.picBoard);
    auto expect = [&, bx = boardX, by = boardY](const PictureArea& a, const Control& c) {
        const auto [x, y] = InWindow(c);
        EXPECT_EQ(a.x, x - bx) << c.Name();
        EXPECT_EQ(a.y, y - by) << c.Name();
        EXPECT_EQ(a.w, c.Width()) << c.Name();
        EXPECT_EQ(a.h, c.Height()) << c.Name();
    };
    for (int q = 1; q <= 4; ++q) expect(PictureQuadrant(q), m.QuadrantArea(q));
    expect(PictureBar(Computer), m.picUpperBar);
    expect(PictureBar(Human), m.picLowerBar);
    expect(PictureBin(Computer), m.picUpperBin);
    expect(PictureBin(Human), m.picLowerBin);
    expect(PictureDiceStrip(1), m.picDice1);
    expect(PictureDiceStrip(2), m.picDice2);
    expect(PictureCube(Computer), m.picTopCube);
    expect(PictureCube(Human), m.picBtmCube);
    const auto [binX, binY] = InWindow(m.frmLowerBin);
    EXPECT_EQ(BoardPictureWidth, binX + m.frmLowerBin.Width() - boardX);
    EXPECT_EQ(BoardPictureHeight, m.picBoard.Height());
}

TEST_F(BoardPictureDrawing, DrawsEveryPartWithTheMainBoardsCalls) {
    for (bool threeD : {true, false}) {
        for (int clockwise : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "3-D " << threeD << ", clockwise " << clockwise);
            SetPieceStyle(look, threeD);
            g.ComputerClockwise = clockwise;
            g.CubeValue = 4;
            g.CubeOwner = Human;
            g.Dice(1) = 6;
            g.Dice(2) = 2;
            ForgetDrawing();
            display.RedrawBoard();
            display.DrawDie(1, 12, 6, Human);
            display.DrawDie(2, 12, 2, Human);
            BoardPictureContent content = Content();
            content.sides = SidesOf(g);
            FakeCanvas picture;
            DrawBoardPicture(picture, look, content);
            const auto [bx, by] = InWindow(m.picBoard);
            auto check = [&, bx = bx, by = by](Control& area) {
                const auto [x, y] = InWindow(area);
                EXPECT_TRUE(HoldsRun(picture.calls, Shifted(C(area).calls, x - bx, y - by)))
                    << area.Name();
            };
            for (int q = 1; q <= 4; ++q) check(m.QuadrantArea(q));
            for (Control* c : {&m.picUpperBar, &m.picLowerBar, &m.picUpperBin, &m.picLowerBin,
                               &m.picDice1, &m.picDice2, &m.picBtmCube})
                check(*c);
        }
    }
}

TEST_F(BoardPictureDrawing, WritesTheCubesValueInsideTheOwnersCubeArea) {
    for (auto [owner, value] :
         std::initializer_list<std::pair<int, int>>{{Human, 2}, {Computer, 64}, {Nobody, 1}}) {
        BoardPictureContent content = Content();
        content.cubeOwner = owner;
        content.cubeValue = value;
        FakeCanvas picture;
        DrawBoardPicture(picture, look, content);
        const PictureArea a = PictureCube(owner);
        int black = 0;
        for (const DrawCall& c : picture.Of(Kind::Fill)) {
            if (c.colour != Black) continue;
            ++black;
            EXPECT_GE(c.x, a.x + 18);
            EXPECT_LE(c.x + c.w, a.x + a.w - 18);
            EXPECT_GE(c.y, a.y + 18);
            EXPECT_LE(c.y + c.h, a.y + a.h - 18);
        }
        // The segments of the digits: 2 has five, 64 has six and four, 1 two.
        const int segments = value == 2 ? 5 : value == 64 ? 10 : 2;
        EXPECT_EQ(black, segments) << value;
    }
    BoardPictureContent hidden = Content();
    hidden.cubeShown = false;
    FakeCanvas picture;
    DrawBoardPicture(picture, look, hidden);
    for (const DrawCall& c : picture.Of(Kind::Fill)) EXPECT_NE(c.colour, CubeWhite);
}

TEST(Digits, DrawEachCharacterWithItsSegments) {
    // text, height, width, fills
    const std::tuple<const char*, int, int, int> cases[] = {
        {"8", 200, 100, 7}, {"1", 200, 100, 2},
        {"10", 80, 100, 8}, {"-0.5", 160, 80 + 40 + 40 + 40 + 80 + 40 + 80, 13},
        {"+", 80, 40, 2},   {"", 80, 0, 0},
    };
    for (auto [text, height, width, fills] : cases) {
        EXPECT_EQ(DigitsWidth(text, height), width) << text;
        FakeCanvas c;
        DrawDigits(c, 10, 20, height, text, Black);
        EXPECT_EQ(static_cast<int>(c.calls.size()), fills) << text;
        for (const DrawCall& call : c.calls) {
            EXPECT_GE(call.x, 10) << text;
            EXPECT_LE(call.x + call.w, 10 + width) << text;
            EXPECT_GE(call.y, 20) << text;
            EXPECT_LE(call.y + call.h, 20 + height) << text;
        }
    }
}

TEST_F(BoardPictureDrawing, ArrowsRunFromEachPieceToWhereItLands) {
    SetPieceStyle(look, true);
    const BoardSides sides = SidesOf(g);
    const Position& b = g.Board;
    auto point = [&](int p, int index) {
        const int q = QuadrantOfPoint(1, p);
        const PictureArea a = PictureQuadrant(q);
        return std::pair{a.x + PieceX(ColumnOfPoint(1, p)),
                         a.y + StackPieceY(look, IsLowerQuadrant(q), index) - look.PieceDepth / 2};
    };
    // 8/5 6/5: the second piece lands above the first on the empty 5 point.
    MoveArrows human{Human, {{8, 5}, {6, 5}}, 0};
    auto ends = ArrowPlaces(look, b, sides, human);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(std::pair(ends[0].x1, ends[0].y1), point(8, 2));
    EXPECT_EQ(std::pair(ends[0].x2, ends[0].y2), point(5, 0));
    EXPECT_EQ(std::pair(ends[1].x1, ends[1].y1), point(6, 4));
    EXPECT_EQ(std::pair(ends[1].x2, ends[1].y2), point(5, 1));
    // Two steps from one point start from the top piece each time.
    ends = ArrowPlaces(look, b, sides, {Human, {{13, 7}, {13, 7}}, 0});
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].y1, point(13, 4).second);
    EXPECT_EQ(ends[1].y1, point(13, 3).second);
    EXPECT_EQ(ends[1].y2, point(7, 1).second);
    // The computer's bar entry hitting the human's blot on 24 (its 1 point).
    ends = ArrowPlaces(look, b, sides, {Computer, {{25, 1, true}}, 0});
    ASSERT_EQ(ends.size(), 1u);
    const PictureArea bar = PictureBar(Computer);
    EXPECT_EQ(ends[0].x1, bar.x + BarPieceX);
    EXPECT_EQ(std::pair(ends[0].x2, ends[0].y2), point(24, 0));
    // Borne off: into the player's bin, beside the pieces already there.
    ends = ArrowPlaces(look, b, sides, {Computer, {{6, 0}}, 0});
    ASSERT_EQ(ends.size(), 1u);
    const PictureArea bin = PictureBin(Computer);
    EXPECT_EQ(ends[0].x2, bin.x + 15 + 76 * 3 + 37);
    EXPECT_EQ(ends[0].y2, bin.y + BinAreaHeight / 2);
    // A step onto a point the other side holds, or from an empty one, ends
    // the arrows there.
    EXPECT_EQ(ArrowPlaces(look, b, sides, {Human, {{8, 1}, {6, 2}}, 0}).size(), 0u);
    EXPECT_EQ(ArrowPlaces(look, b, sides, {Human, {{6, 2}, {9, 4}}, 0}).size(), 1u);
}

TEST_F(BoardPictureDrawing, DrawsEachArrowOverThePiecesWithAHead) {
    BoardPictureContent content = Content();
    constexpr Rgb Blue = RGB(40, 90, 220);
    content.arrows.push_back({Human, {{8, 5}, {6, 5}}, Blue});
    FakeCanvas picture;
    DrawBoardPicture(picture, look, content);
    const auto ends = ArrowPlaces(look, content.board, content.sides, content.arrows[0]);
    // The arrows come last, each a dark edge and the coloured line.
    ASSERT_GE(picture.calls.size(), 8u);
    const std::vector<DrawCall> last(picture.calls.end() - 8, picture.calls.end());
    for (std::size_t i = 0; i < 2; ++i) {
        const DrawCall& edge = last[4 * i];
        const DrawCall& line = last[4 * i + 2];
        const DrawCall& head = last[4 * i + 3];
        EXPECT_EQ(edge.kind, Kind::Line);
        EXPECT_EQ(edge.colour, Black);
        EXPECT_GT(edge.width, line.width);
        EXPECT_EQ(line.colour, Blue);
        EXPECT_EQ(std::pair(line.x, line.y), std::pair(ends[i].x1, ends[i].y1));
        EXPECT_EQ(head.kind, Kind::Sector);
        EXPECT_EQ(std::pair(head.x, head.y), std::pair(ends[i].x2, ends[i].y2));
    }
    // The head opens back towards the start: 8/5 runs to the right on the
    // lower half, so its head opens to the left, and up since the piece
    // left from higher on its stack than it lands.
    const DrawCall& head = last[3];
    const double middle = (head.start + head.end) / 2;
    EXPECT_LT(std::cos(middle), -0.8);
    EXPECT_GT(std::sin(middle), 0.1);
}

}  // namespace
}  // namespace lodrin::test
