// SPDX-License-Identifier: GPL-3.0-or-later
// The error rate chart of the history window, by its drawing calls on a
// made-up run of games.
#include <gtest/gtest.h>

#include <vector>

#include "display/TrendChart.h"
#include "support/Fakes.h"

namespace lodrin::test {
namespace {

TEST(TrendChart, TheScaleAndTheMovingAverages) {
    const struct {
        std::vector<double> rates;
        double top, step;
    } scales[] = {
        {{}, 10, 10},        {{0, 0}, 10, 10}, {{9.9}, 10, 10}, {{10}, 10, 10},
        {{10.1, 3}, 20, 10}, {{47}, 50, 10},   {{51}, 60, 20},  {{240}, 240, 50},
    };
    for (const auto& c : scales) {
        std::vector<TrendGame> games;
        for (double r : c.rates) games.push_back({r, 0});
        EXPECT_DOUBLE_EQ(TrendTop(games), c.top) << c.top;
        EXPECT_DOUBLE_EQ(TrendGridStep(TrendTop(games)), c.step) << c.top;
    }
    // Each level's average is over its own last ten games: the Expert's
    // games never move the Standard's line.
    std::vector<TrendGame> games;
    for (int i = 0; i < 12; ++i) games.push_back({static_cast<double>(i), 0});
    games.push_back({100, 1});
    games.push_back({50, 1});
    const std::vector<double> averages = MovingAverages(games);
    ASSERT_EQ(averages.size(), games.size());
    EXPECT_DOUBLE_EQ(averages[0], 0);
    EXPECT_DOUBLE_EQ(averages[1], 0.5);
    EXPECT_DOUBLE_EQ(averages[9], 4.5);   // 0 to 9
    EXPECT_DOUBLE_EQ(averages[10], 5.5);  // 1 to 10
    EXPECT_DOUBLE_EQ(averages[11], 6.5);  // 2 to 11
    EXPECT_DOUBLE_EQ(averages[12], 100);  // the Expert's first
    EXPECT_DOUBLE_EQ(averages[13], 75);
}

// Three games against the Standard level and one against the Expert, on an
// area of 2640 by 1440 twips: the plot is 2400 by 1200 inside a margin of
// 120, its top at 40 thousandths.
TEST(TrendChart, DrawsADotForEachGameAndEachLevelsAverage) {
    const std::vector<TrendGame> games = {{10, 0}, {30, 0}, {40, 1}, {20, 0}};
    FakeCanvas canvas;
    DrawTrendChart(canvas, 2640, 1440, games);
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls[0].kind, DrawCall::Background);
    EXPECT_EQ(canvas.calls[0].colour, TrendBackground);
    // The grid at 10, 20 and 30, then the frame.
    const std::vector<DrawCall> fills = canvas.Of(DrawCall::Fill);
    ASSERT_GE(fills.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fills[static_cast<std::size_t>(i)].colour, TrendGrid);
        EXPECT_EQ(fills[static_cast<std::size_t>(i)].y, 120 + 1200 - 300 * (i + 1));
        EXPECT_EQ(fills[static_cast<std::size_t>(i)].w, 2400);
    }
    const std::vector<DrawCall> frame = canvas.Of(DrawCall::Outline);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].x, 120);
    EXPECT_EQ(frame[0].w, 2400);
    EXPECT_EQ(frame[0].h, 1200);
    // A dot per game, at its rate, in its level's colour; the games evenly
    // across, each in the middle of its share.
    const std::vector<DrawCall> dots = canvas.Of(DrawCall::Circle);
    ASSERT_EQ(dots.size(), 4u);
    const int xs[] = {420, 1020, 1620, 2220};
    const int ys[] = {1020, 420, 120, 720};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(dots[i].x, xs[i]) << i;
        EXPECT_EQ(dots[i].y, ys[i]) << i;
        EXPECT_EQ(dots[i].w, TrendDotRadius) << i;
        EXPECT_EQ(dots[i].colour2, TrendColours[games[i].series]) << i;
    }
    // The Standard level's average as steps: from the first game at 10 to
    // the second at 20 (their mean), then to the fourth at 20 (10, 30, 20);
    // the Expert's single game draws no line.
    std::vector<DrawCall> line;
    for (const DrawCall& c : fills)
        if (c.colour == TrendColours[0]) line.push_back(c);
    ASSERT_EQ(line.size(), 4u);
    const int half = TrendLineWidth / 2;
    EXPECT_EQ(line[0].x, 420);
    EXPECT_EQ(line[0].y, 1020 - half);
    EXPECT_EQ(line[0].w, 1020 - 420 + half);
    EXPECT_EQ(line[1].x, 1020 - half);
    EXPECT_EQ(line[1].y, 720 - half);
    EXPECT_EQ(line[1].h, 1020 - 720 + TrendLineWidth);
    EXPECT_EQ(line[2].y, 720 - half);
    EXPECT_EQ(line[2].w, 2220 - 1020 + half);
    EXPECT_EQ(line[3].h, TrendLineWidth);  // level: no step
    for (const DrawCall& c : fills) EXPECT_NE(c.colour, TrendColours[1]);
}

TEST(TrendChart, NoGamesIsAnEmptyFrame) {
    FakeCanvas canvas;
    DrawTrendChart(canvas, 2640, 1440, {});
    EXPECT_TRUE(canvas.Of(DrawCall::Circle).empty());
    EXPECT_EQ(canvas.Of(DrawCall::Outline).size(), 1u);
}

}  // namespace
}  // namespace lodrin::test
