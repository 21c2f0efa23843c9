// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of a reviewed game as drawing calls: where each decision stands,
// the two lines through them, the dots of the marked decisions in their
// colours, the chosen decision's line, and a click's nearest decision.

#include <gtest/gtest.h>

#include <tuple>

#include "display/ReviewChart.h"
#include "support/Fakes.h"

namespace lodrin::test {
namespace {

using Kind = DrawCall::Kind;

// Five decisions, so indexes 0 to 4 across the chart. The move numbers skip 4, so a chart that
// placed decisions by move instead of by index would fail the checks below. The first and last
// have mark 0 and get no dot, which leaves three dots for entries 1, 2 and 3.
ChartContent MadeUp() {
    ChartContent c;
    // chance, equity, mark, human, move
    c.entries = {{0.5, 0.0, 0, true, 1},
                 {0.4, -0.3, 2, false, 2},
                 {0.25, -0.9, 3, true, 3},
                 {0.6, 0.4, 1, true, 5},
                 {0.9, 3.5, 0, false, 6}};
    c.selected = 2;
    return c;
}

// Both scales share one plot: equity 0 falls at the same height as chance 0.5, and the full range
// either way reaches the top or bottom edge.
TEST(ReviewChart, PlacesChancesAndEquitiesOnTheirScales) {
    EXPECT_EQ(ChartChanceY(0), ChartPlotBottom);
    EXPECT_EQ(ChartChanceY(1), ChartPlotTop);
    EXPECT_EQ(ChartChanceY(0.5), (ChartPlotTop + ChartPlotBottom) / 2);
    EXPECT_EQ(ChartEquityY(0), ChartChanceY(0.5));
    EXPECT_EQ(ChartEquityY(ChartEquityRange), ChartPlotTop);
    EXPECT_EQ(ChartEquityY(-ChartEquityRange), ChartPlotBottom);
    // Beyond the scales: at the edge.
    EXPECT_EQ(ChartEquityY(7.5), ChartPlotTop);
    EXPECT_EQ(ChartChanceY(-0.2), ChartPlotBottom);
    // ChartX takes the number of decisions and an index. Five decisions have four gaps between
    // them, so index 4 lands on the right edge and index 2 in the middle.
    EXPECT_EQ(ChartX(5, 0), ChartPlotLeft);
    EXPECT_EQ(ChartX(5, 4), ChartPlotRight);
    EXPECT_EQ(ChartX(5, 2), (ChartPlotLeft + ChartPlotRight) / 2);
    // A single decision has no gap to divide the width by, so it stands in the middle.
    EXPECT_EQ(ChartX(1, 0), (ChartPlotLeft + ChartPlotRight) / 2);
}

TEST(ReviewChart, DrawsBothLinesThroughEveryDecisionAndTheMarkedOnesAsDots) {
    const ChartContent chart = MadeUp();
    FakeCanvas c;
    DrawReviewChart(c, chart);
    const auto lines = c.Of(Kind::Line);
    // Five decisions give four segments for each line, eight in all. The loop relies on the order:
    // calls 0 to 3 are the equity, 4 to 7 the chances.
    ASSERT_EQ(lines.size(), 8u);
    for (std::size_t i = 0; i < 4; ++i) {
        const ChartEntry& a = chart.entries[i];
        const ChartEntry& b = chart.entries[i + 1];
        const int xa = ChartX(5, static_cast<int>(i)), xb = ChartX(5, static_cast<int>(i) + 1);
        // The equity first, under the chances.
        const DrawCall& e = lines[i];
        // For a line call, w and h hold the end point, not a size.
        EXPECT_EQ(std::tie(e.x, e.y, e.w, e.h),
                  std::make_tuple(xa, ChartEquityY(a.equity), xb, ChartEquityY(b.equity)));
        EXPECT_EQ(e.colour, ChartEquityColour);
        const DrawCall& p = lines[i + 4];
        EXPECT_EQ(std::tie(p.x, p.y, p.w, p.h),
                  std::make_tuple(xa, ChartChanceY(a.chance), xb, ChartChanceY(b.chance)));
        EXPECT_EQ(p.colour, ChartChanceColour);
        EXPECT_GT(p.width, e.width);
    }
    const auto dots = c.Of(Kind::Circle);
    ASSERT_EQ(dots.size(), 3u);
    // entry, fill, outline
    const std::tuple<int, Rgb, Rgb> expected[] = {
        {1, ChartMarkColours[2], RGB(120, 120, 120)},
        {2, ChartMarkColours[3], RGB(0, 0, 0)},
        {3, ChartMarkColours[1], RGB(0, 0, 0)},
    };
    // dots[1] is entry 2, a human decision, and serves as the size to compare with: entry 1, the
    // computer's, must be smaller, entry 3 must not.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto [entry, fill, outline] = expected[i];
        const ChartEntry& e = chart.entries[static_cast<std::size_t>(entry)];
        EXPECT_EQ(dots[i].x, ChartX(5, entry));
        EXPECT_EQ(dots[i].y, ChartChanceY(e.chance));
        EXPECT_EQ(dots[i].colour, fill);
        EXPECT_EQ(dots[i].colour2, outline);
        // The computer's dots are the smaller.
        EXPECT_EQ(dots[i].w < dots[1].w, !e.human);
    }
    // The dots come after the lines, so that they stand on top.
    std::size_t lastLine = 0, firstDot = c.calls.size();
    for (std::size_t i = 0; i < c.calls.size(); ++i) {
        if (c.calls[i].kind == Kind::Line) lastLine = i;
        if (c.calls[i].kind == Kind::Circle) firstDot = std::min(firstDot, i);
    }
    EXPECT_LT(lastLine, firstDot);
}

TEST(ReviewChart, MarksTheChosenDecisionAcrossThePlot) {
    // -1 stands for no chosen decision, 0 is the one on the plot's left edge.
    for (int selected : {-1, 0, 3}) {
        ChartContent chart = MadeUp();
        chart.selected = selected;
        FakeCanvas c;
        DrawReviewChart(c, chart);
        int across = 0;
        // The scales are fills too, so the chosen decision's line is told apart by its width of 30
        // and by being taller than half the plot. Its centre is therefore x + 15.
        for (const DrawCall& f : c.Of(Kind::Fill))
            if (f.w == 30 && f.h > (ChartPlotBottom - ChartPlotTop) / 2) {
                ++across;
                EXPECT_EQ(f.x + 15, ChartX(5, selected));
            }
        EXPECT_EQ(across, selected < 0 ? 0 : 1) << selected;
    }
}

TEST(ReviewChart, AClickTakesTheNearestDecision) {
    const ChartContent chart = MadeUp();
    // The choice changes halfway between neighbours: 0.49 of a step still gives entry 0, 0.51
    // gives entry 1.
    const double step = (ChartPlotRight - ChartPlotLeft) / 4.0;
    // x, entry
    const std::pair<double, int> cases[] = {
        {0, 0},
        {ChartPlotLeft + step * 0.49, 0},
        {ChartPlotLeft + step * 0.51, 1},
        {ChartPlotLeft + step * 3, 3},
        {ChartWidth, 4},
    };
    for (auto [x, entry] : cases) EXPECT_EQ(ChartEntryAt(chart, x), entry) << x;
    EXPECT_EQ(ChartEntryAt(ChartContent{}, 100), -1);
}

TEST(ReviewChart, AGameWithoutDecisionsHasOnlyItsScales) {
    FakeCanvas c;
    DrawReviewChart(c, ChartContent{});
    // The scales use no line calls, which is why the exact count of eight above holds.
    EXPECT_TRUE(c.Of(Kind::Line).empty());
    EXPECT_TRUE(c.Of(Kind::Circle).empty());
    EXPECT_FALSE(c.Of(Kind::Fill).empty());
}

}  // namespace
}  // namespace lodrin::test
