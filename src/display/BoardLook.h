// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the board looks: the colour table, the piece style and the easing of
// the glides. The application object owns the one BoardLook; the board
// display, the colours dialog and the start-up reach it by reference.

#include <array>
#include <cstdint>

#include "game/ColourTable.h"

namespace lodrin {

// The size of a piece in twips: its radius and, for 3-D pieces, the height
// of its edge (the upper disc stands that much above the lower one).
inline constexpr std::int16_t ThreeDPieceRadius = 144;
inline constexpr std::int16_t ThreeDPieceDepth = 24;
inline constexpr std::int16_t FlatPieceRadius = 130;
inline constexpr std::int16_t FlatPieceDepth = 0;

// How far a glide has come, in hundredths, after each hundredth of its
// frames: slow at both ends.
inline constexpr std::array<std::int16_t, 101> Easing = {
    0,  0,  1,  1,  1,  1,  2,  2,  2,  2,  3,  3,  3,  3,   4,   4,   4,  5,  5,  6,  6,
    7,  8,  9,  10, 12, 13, 15, 16, 18, 20, 21, 23, 24, 26,  28,  29,  31, 32, 34, 36, 37,
    39, 40, 42, 44, 45, 47, 48, 50, 52, 53, 55, 56, 58, 60,  61,  63,  64, 66, 68, 69, 71,
    72, 74, 76, 77, 79, 80, 82, 84, 85, 87, 88, 90, 91, 92,  93,  94,  94, 95, 95, 96, 96,
    96, 97, 97, 97, 97, 98, 98, 98, 98, 99, 99, 99, 99, 100, 100, 100, 100};

struct BoardLook {
    // The colour table and the piece size.
    ColourTable Colours = DefaultColours;
    bool ThreeDPieces = true;
    std::int16_t PieceRadius = ThreeDPieceRadius;
    std::int16_t PieceDepth = ThreeDPieceDepth;
    // Filled from Easing at start-up; all zero before.
    std::array<std::int16_t, 101> EasingTable{};
};

// Sets ThreeDPieces with the piece radius and depth that go with it.
void SetPieceStyle(BoardLook& look, bool threeD);

}  // namespace lodrin
