// SPDX-License-Identifier: GPL-3.0-or-later
// A whole board drawn onto one canvas of its own, as a window other than
// the main one shows a position: the pixels at three scales against kept
// pictures, with the arrows of two moves over it, and the arrows' pixels
// where they lie.

#include <gtest/gtest.h>

#include <QColor>
#include <cmath>

#include "display/BoardLook.h"
#include "display/BoardPicture.h"
#include "display/Colours.h"
#include "game/GameState.h"
#include "qt/CanvasWidget.h"
#include "qt/KeptPicture.h"

namespace lodrin::qt {
namespace {

constexpr Rgb kPlayed = RGB(60, 140, 255);
constexpr Rgb kBest = RGB(40, 200, 60);

struct FreeBoard {
    GameState g;
    BoardLook look;
    BoardPictureContent content;
    CanvasWidget canvas;

    explicit FreeBoard(int percent) {
        SetDefaultColours(g, look);
        g.ComputerColour = look.Colours[DarkPieceColour];
        g.HumanColour = look.Colours[LightPieceColour];
        SetPieceStyle(look, true);
        Position& b = content.board;
        const struct {
            int point, count, owner;
        } stacks[] = {{1, 1, Computer},  {4, 3, Human},     {5, 2, Human},     {6, 7, Human},
                      {8, 2, Human},     {9, 1, Computer},  {12, 3, Computer}, {13, 4, Human},
                      {17, 5, Computer}, {19, 4, Computer}, {20, 2, Computer}, {24, 1, Human}};
        for (const auto& s : stacks) b.Pt(s.point) = {static_cast<std::int16_t>(s.count), s.owner};
        b.Bar[Computer] = {1, Computer};
        b.Off[Human] = {2, Human};
        b.Off[Computer] = {3, Computer};
        content.sides = SidesOf(g);
        content.cubeValue = 2;
        content.cubeOwner = Human;
        content.die1 = 5;
        content.die2 = 3;
        content.diceSide = Human;
        content.arrows.push_back({Human, {{13, 8}, {13, 10}}, kPlayed});
        content.arrows.push_back({Human, {{8, 3}, {6, 3}}, kBest});
        canvas.SetTwipsGeometry(0, 0, BoardPictureWidth, BoardPictureHeight);
        canvas.SetTwipsPerPixel(1500.0 / percent);
        canvas.SetBackground(ButtonFace);
        DrawBoardPicture(canvas, look, content);
    }
};

class FreeBoardPicture : public ::testing::TestWithParam<int> {};

TEST_P(FreeBoardPicture, MatchesTheKeptPicture) {
    const int percent = GetParam();
    FreeBoard board(percent);
    const QImage image = board.canvas.Image();
    EXPECT_EQ(image.width(), std::lround(BoardPictureWidth * percent / 1500.0));
    ExpectLikeKeptPicture(image, QStringLiteral("free-board-%1.png").arg(percent));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FreeBoardPicture, ::testing::Values(100, 150, 200));

TEST(FreeBoardPicture, ShowsEachArrowInItsColourHalfwayAlongIt) {
    FreeBoard board(200);
    const auto colour = [](Rgb c) {
        return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                      static_cast<int>((c >> 16) & 0xFF));
    };
    double aside = 0;
    for (const MoveArrows& move : board.content.arrows) {
        const auto ends = ArrowPlaces(board.look, board.content.board, board.content.sides, move);
        ASSERT_FALSE(ends.empty());
        // The last step's arrow, each move's a little aside from the one
        // before, across its direction.
        const ArrowEnds& e = ends.back();
        const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, length = std::hypot(dx, dy);
        EXPECT_EQ(board.canvas.ColourAt((e.x1 + e.x2) / 2.0 - dy / length * aside,
                                        (e.y1 + e.y2) / 2.0 + dx / length * aside),
                  colour(move.colour));
        aside += ArrowAside;
    }
}

}  // namespace
}  // namespace lodrin::qt
