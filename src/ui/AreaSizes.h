// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sizes of the main window's drawing areas in twips, shared by the
// window's layout and the board drawing, and the board sizes on offer.

#include <array>

namespace lodrin {

// A quadrant area: six columns of points.
inline constexpr int QuadrantWidth = 2356;
inline constexpr int QuadrantHeight = 1600;
// A bar area.
inline constexpr int BarWidth = 372;
inline constexpr int BarHeight = 1575;

// The board sizes offered, in percent of the design size.
inline constexpr std::array<int, 7> BoardSizes = {100, 125, 150, 175, 200, 250, 300};
inline constexpr int MinBoardSize = BoardSizes.front();
inline constexpr int MaxBoardSize = BoardSizes.back();

}  // namespace lodrin
