// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart of a reviewed game: the human's winning chances and equity at
// each decision, left to right in the order of the game, each marked
// decision a dot coloured by its mark, the chosen decision a line across.
// Drawn onto one canvas in twips, with scales in drawn digits, so the
// chart looks the same on every machine.

#include <vector>

#include "platform/Canvas.h"

namespace lodrin {

struct ChartEntry {
    double chance = 0.5;  // the human's winning chances, 0 to 1
    double equity = 0;    // the human's equity per unit of the cube
    int mark = 0;         // 0 none, 1 doubtful, 2 bad, 3 very bad
    bool human = true;    // whose decision it was
    int moveNumber = 0;   // the turn of the game, from 1
};

struct ChartContent {
    std::vector<ChartEntry> entries;
    int selected = -1;
};

// The chart's size in twips.
inline constexpr int ChartWidth = 6732;
inline constexpr int ChartHeight = 1440;
// The plotting area inside it: the scales' digits stand to its left (the
// chances, 0 to 100), to its right (the equity, -2 to +2) and below it (the
// move numbers).
inline constexpr int ChartPlotLeft = 480;
inline constexpr int ChartPlotRight = ChartWidth - 480;
inline constexpr int ChartPlotTop = 120;
inline constexpr int ChartPlotBottom = ChartHeight - 300;
// The equity shown from -ChartEquityRange to +ChartEquityRange; beyond, it
// stands at the edge.
inline constexpr double ChartEquityRange = 2.0;

// The colours of the lines and of the dots by mark.
inline constexpr Rgb ChartChanceColour = RGB(30, 90, 200);
inline constexpr Rgb ChartEquityColour = RGB(0, 140, 60);
inline constexpr Rgb ChartMarkColours[4] = {RGB(255, 255, 255), RGB(240, 200, 0), RGB(255, 120, 0),
                                            RGB(210, 0, 0)};

// Where entry i of `count` stands across, and a chance or an equity up.
int ChartX(int count, int i);
int ChartChanceY(double chance);
int ChartEquityY(double equity);

// The entry nearest a point clicked on the chart, by its place across;
// -1 when there is none.
int ChartEntryAt(const ChartContent& chart, double xTwips);

void DrawReviewChart(Canvas& canvas, const ChartContent& chart);

}  // namespace lodrin
