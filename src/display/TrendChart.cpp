// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/TrendChart.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/Canvas.h"

namespace lodrin {

// Draws one player's games as dots and one stepped average line per series, in coordinates worked
// out from the width and height given. DrawTrendChart takes its scale from TrendTop, the spacing
// of the grid from TrendGridStep and the heights of the lines from MovingAverages, whose result
// has one value for each game at the same index. A series number out of range is clamped alike in
// the averaging and in both drawing passes, so a game's average, line and dot stay in one series.
double TrendTop(const std::vector<TrendGame>& games) {
    double most = 0;
    for (const TrendGame& g : games) most = std::max(most, g.errorRate);
    return std::max(10.0, std::ceil(most / 10.0) * 10.0);
}

// A top of 120 gives 24, rounded up to 30: lines at 30, 60 and 90.
double TrendGridStep(double top) {
    if (top <= 50) return 10;
    return std::ceil(top / 5.0 / 10.0) * 10.0;
}

std::vector<double> MovingAverages(const std::vector<TrendGame>& games) {
    std::vector<double> averages;
    std::deque<double> last[TrendSeries];
    double sums[TrendSeries] = {};
    for (const TrendGame& g : games) {
        const auto s = static_cast<std::size_t>(std::clamp(g.series, 0, TrendSeries - 1));
        last[s].push_back(g.errorRate);
        sums[s] += g.errorRate;
        // The new rate goes in before the oldest leaves, so the eleventh game of a series drops
        // its first, and the division below never meets an empty window.
        if (last[s].size() > TrendWindow) {
            sums[s] -= last[s].front();
            last[s].pop_front();
        }
        averages.push_back(sums[s] / static_cast<double>(last[s].size()));
    }
    return averages;
}

void DrawTrendChart(Canvas& canvas, int width, int height, const std::vector<TrendGame>& games) {
    canvas.SetBackground(TrendBackground);
    const int x0 = TrendMargin, y0 = TrendMargin;
    const int w = std::max(1, width - 2 * TrendMargin);
    const int h = std::max(1, height - 2 * TrendMargin);
    const double top = TrendTop(games);
    const double step = TrendGridStep(top);
    const auto yOf = [&](double rate) {
        const double r = std::clamp(rate, 0.0, top);
        return y0 + h - static_cast<int>(std::lround(r / top * h));
    };
    // The small tolerance keeps rounding from adding a line at the top itself.
    for (double v = step; v < top - 1e-9; v += step) canvas.FillRect(x0, yOf(v), w, 15, TrendGrid);
    canvas.OutlineRect(x0, y0, w, h, TrendFrame, TrendBackground);
    if (games.empty()) return;

    const auto n = static_cast<double>(games.size());
    const auto xOf = [&](std::size_t i) {
        // Each game stands in the middle of its slot: four games over a width of 800 stand 100,
        // 300, 500 and 700 from the left edge.
        return x0 + static_cast<int>(std::lround((static_cast<double>(i) + 0.5) * w / n));
    };
    const std::vector<double> averages = MovingAverages(games);
    // Each series' average as steps: along at its value to the next game of
    // the series, then up or down to that game's.
    bool started[TrendSeries] = {};
    int lastX[TrendSeries] = {}, lastY[TrendSeries] = {};
    for (std::size_t i = 0; i < games.size(); ++i) {
        const auto s = static_cast<std::size_t>(std::clamp(games[i].series, 0, TrendSeries - 1));
        const int x = xOf(i), y = yOf(averages[i]);
        const int half = TrendLineWidth / 2;
        if (started[s]) {
            // Half a line's width further than x, to fill the corner with the upright drawn next.
            canvas.FillRect(lastX[s], lastY[s] - half, x - lastX[s] + half, TrendLineWidth,
                            TrendColours[s]);
            canvas.FillRect(x - half, std::min(y, lastY[s]) - half, TrendLineWidth,
                            std::abs(y - lastY[s]) + TrendLineWidth, TrendColours[s]);
        }
        started[s] = true;
        lastX[s] = x;
        lastY[s] = y;
    }
    // A second pass, so that no line of either series covers a dot.
    for (std::size_t i = 0; i < games.size(); ++i) {
        const auto s = static_cast<std::size_t>(std::clamp(games[i].series, 0, TrendSeries - 1));
        canvas.Circle(xOf(i), yOf(games[i].errorRate), TrendDotRadius, TrendBackground,
                      TrendColours[s]);
    }
}

}  // namespace lodrin
