// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/ReviewChart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "display/Digits.h"

namespace lodrin {

namespace {

constexpr Rgb kPaper = RGB(255, 255, 255);
constexpr Rgb kFrame = RGB(120, 120, 120);
constexpr Rgb kGrid = RGB(215, 215, 215);
constexpr Rgb kMiddle = RGB(150, 150, 150);
constexpr Rgb kInk = RGB(0, 0, 0);
constexpr Rgb kChosen = RGB(90, 90, 90);
// The scales and the move numbers share this height, in twips; a digit is then 70 wide.
constexpr int kDigitHeight = 140;
constexpr int kChanceWidth = 30;
constexpr int kEquityWidth = 20;
constexpr int kDotRadius = 55;

int Round(double v) { return static_cast<int>(std::lround(v)); }

// A scale's digits, right-aligned to x (or left-aligned from it), centred
// on y.
void Label(Canvas& c, const std::string& text, int x, int y, bool rightAligned) {
    const int w = DigitsWidth(text, kDigitHeight);
    DrawDigits(c, rightAligned ? x - w : x, y - kDigitHeight / 2, kDigitHeight, text, kInk);
}

}  // namespace

// A single entry stands in the middle, which also avoids dividing by zero. Otherwise the first and
// last entries lie on the plot's edges; with five entries, entry 1 is a quarter of the way across.
int ChartX(int count, int i) {
    const int width = ChartPlotRight - ChartPlotLeft;
    if (count <= 1) return ChartPlotLeft + width / 2;
    return ChartPlotLeft + Round(static_cast<double>(width) * i / (count - 1));
}

// Twips count downwards, so a higher chance gives a smaller y. Values outside 0 to 1 are held at
// the plot's edge.
int ChartChanceY(double chance) {
    const double c = std::clamp(chance, 0.0, 1.0);
    return ChartPlotBottom - Round((ChartPlotBottom - ChartPlotTop) * c);
}

// An equity of 0 falls on the middle line, the same height as a chance of 0.5, and the range's
// ends fall on the plot's top and bottom. Larger equities are drawn at the edge.
int ChartEquityY(double equity) {
    const double e = std::clamp(equity, -ChartEquityRange, ChartEquityRange);
    const double half = (ChartPlotBottom - ChartPlotTop) / 2.0;
    return Round((ChartPlotBottom + ChartPlotTop) / 2.0 - half * e / ChartEquityRange);
}

// Returns -1 for an empty chart. Otherwise there is no limit on the distance, so a place beside
// the plot picks the first or last entry.
int ChartEntryAt(const ChartContent& chart, double xTwips) {
    const int count = static_cast<int>(chart.entries.size());
    if (count == 0) return -1;
    int best = 0;
    double nearest = std::abs(xTwips - ChartX(count, 0));
    for (int i = 1; i < count; ++i) {
        const double d = std::abs(xTwips - ChartX(count, i));
        // The strict comparison gives a place exactly between two entries to the earlier one.
        if (d < nearest) {
            nearest = d;
            best = i;
        }
    }
    return best;
}

void DrawReviewChart(Canvas& c, const ChartContent& chart) {
    c.FillRect(0, 0, ChartWidth, ChartHeight, kPaper);
    const int w = ChartPlotRight - ChartPlotLeft;
    const int h = ChartPlotBottom - ChartPlotTop;
    c.OutlineRect(ChartPlotLeft, ChartPlotTop, w + 1, h + 1, kFrame, kPaper);
    // Quarters of the chances; the middle line is also an equity of 0.
    for (int q = 1; q <= 3; ++q) {
        const int y = ChartPlotTop + h * q / 4;
        // The line is 15 twips thick, centred on y, and stops 15 short of the frame's outer edge
        // on either side so that the frame stays whole.
        c.FillRect(ChartPlotLeft + 15, y - 7, w - 29, 15, q == 2 ? kMiddle : kGrid);
    }
    Label(c, "100", ChartPlotLeft - 60, ChartChanceY(1), true);
    Label(c, "50", ChartPlotLeft - 60, ChartChanceY(0.5), true);
    Label(c, "0", ChartPlotLeft - 60, ChartChanceY(0), true);
    // The captions are fixed text while their heights come from ChartEquityRange, so a change of
    // the range needs new captions here.
    Label(c, "+2", ChartPlotRight + 60, ChartEquityY(ChartEquityRange), false);
    Label(c, "0", ChartPlotRight + 60, ChartEquityY(0), false);
    Label(c, "-2", ChartPlotRight + 60, ChartEquityY(-ChartEquityRange), false);

    const int count = static_cast<int>(chart.entries.size());
    // The move numbers below: the first, the last and every tenth between,
    // where they leave room for each other.
    int lastRight = -1000;
    for (int i = 0; i < count; ++i) {
        const int move = chart.entries[static_cast<std::size_t>(i)].moveNumber;
        const bool first = i == 0;
        const bool last = i == count - 1;
        // Neighbouring entries can share a move number, and only the first of them counts: for
        // moves 9, 10, 10, 11 the number 10 is considered once.
        const bool tenth =
            move % 10 == 0 &&
            (i == 0 || chart.entries[static_cast<std::size_t>(i - 1)].moveNumber != move);
        if (!first && !last && !tenth) continue;
        const std::string text = std::to_string(move);
        const int tw = DigitsWidth(text, kDigitHeight);
        // Centred under the entry, but pushed inwards where the number would run over the chart's
        // edge.
        const int x = std::clamp(ChartX(count, i) - tw / 2, 0, ChartWidth - tw);
        // A number needs 60 twips of space after the last one drawn: if that ended at 1000, the
        // next must start at 1060 or later. Even the last entry's number is dropped when it lacks
        // this room; a skipped number leaves lastRight as it was.
        if (x < lastRight + 60 && !first) continue;
        DrawDigits(c, x, ChartPlotBottom + 80, kDigitHeight, text, kInk);
        lastRight = x + tw;
    }
    // An empty chart still shows its frame, grid and scales.
    if (count == 0) return;

    // An index outside the entries means no selection. The bar is drawn before the curves so that
    // they stay visible across it.
    if (chart.selected >= 0 && chart.selected < count) {
        const int x = ChartX(count, chart.selected);
        c.FillRect(x - 15, ChartPlotTop + 15, 30, h - 29, kChosen);
    }
    // The equity first, then the chances over it, then the dots on the
    // chances.
    for (int i = 1; i < count; ++i) {
        const ChartEntry& a = chart.entries[static_cast<std::size_t>(i - 1)];
        const ChartEntry& b = chart.entries[static_cast<std::size_t>(i)];
        c.Line(ChartX(count, i - 1), ChartEquityY(a.equity), ChartX(count, i),
               ChartEquityY(b.equity), kEquityWidth, ChartEquityColour);
    }
    for (int i = 1; i < count; ++i) {
        const ChartEntry& a = chart.entries[static_cast<std::size_t>(i - 1)];
        const ChartEntry& b = chart.entries[static_cast<std::size_t>(i)];
        c.Line(ChartX(count, i - 1), ChartChanceY(a.chance), ChartX(count, i),
               ChartChanceY(b.chance), kChanceWidth, ChartChanceColour);
    }
    for (int i = 0; i < count; ++i) {
        const ChartEntry& e = chart.entries[static_cast<std::size_t>(i)];
        // The mark is an index into ChartMarkColours, so values outside 1 to 3 must be skipped
        // before it is used.
        if (e.mark < 1 || e.mark > 3) continue;
        // The human's dots are outlined in black, the computer's in grey and
        // smaller.
        const int radius = e.human ? kDotRadius : kDotRadius * 3 / 4;
        c.Circle(ChartX(count, i), ChartChanceY(e.chance), radius, ChartMarkColours[e.mark],
                 e.human ? kInk : kFrame);
    }
}

}  // namespace lodrin
