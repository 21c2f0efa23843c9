// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart of a player's error rate over his analysed games, oldest on the
// left: a dot for each game, coloured by the level it was played against,
// and for each level the moving average of its games as a stepped line.
// The scale runs from 0 at the bottom to TrendTop at the top; a rate above
// it is drawn at the top. Drawn with the canvas's rectangles and circles, as
// the board is, in twips.

#include <cstddef>
#include <vector>

#include "platform/Rgb.h"

namespace lodrin {

class Canvas;

struct TrendGame {
    double errorRate = 0;  // thousandths
    int series = 0;        // 0 or 1: the level's colour
};

// The games each moving average is taken over.
inline constexpr std::size_t TrendWindow = 10;
inline constexpr int TrendSeries = 2;
// The colours of the series: the Standard level's blue, the Expert's orange.
inline constexpr Rgb TrendColours[TrendSeries] = {RGB(0, 90, 200), RGB(210, 90, 0)};
inline constexpr Rgb TrendBackground = RGB(255, 255, 255);
inline constexpr Rgb TrendGrid = RGB(220, 220, 220);
inline constexpr Rgb TrendFrame = RGB(128, 128, 128);
// Inside the area, the plot keeps this margin on every side.
inline constexpr int TrendMargin = 120;
inline constexpr int TrendDotRadius = 45;
inline constexpr int TrendLineWidth = 30;

// The rate at the top of the chart: the largest rate rounded up to a
// multiple of ten, at least ten.
double TrendTop(const std::vector<TrendGame>& games);
// Each game's moving average: the mean of the last TrendWindow games of
// its series up to and with it.
std::vector<double> MovingAverages(const std::vector<TrendGame>& games);
// The grid's step: ten, or a fifth of a top above fifty rounded up to ten.
double TrendGridStep(double top);

void DrawTrendChart(Canvas& canvas, int width, int height, const std::vector<TrendGame>& games);

}  // namespace lodrin
