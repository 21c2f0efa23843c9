// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's colour table: the seven colours the colours dialog edits and
// the colours file holds.

#include <array>

#include "platform/Rgb.h"

namespace lodrin {

// The seven board colours, in the colour table's own order (index 0 unused).
enum ColourEntry {
    DarkPieceColour = 1,
    LightPieceColour = 2,
    DarkPointColour = 3,
    LightPointColour = 4,
    DarkDiceColour = 5,
    LightDiceColour = 6,
    BackgroundColour = 7,
};

using ColourTable = std::array<Rgb, 8>;

// The built-in colour table; each die takes the colour of its pieces.
inline constexpr ColourTable DefaultColours{0,
                                            RGB(210, 114, 40),
                                            RGB(249, 246, 239),
                                            RGB(139, 45, 12),
                                            RGB(0, 129, 126),
                                            RGB(210, 114, 40),
                                            RGB(249, 246, 239),
                                            RGB(200, 178, 161)};

}  // namespace lodrin
