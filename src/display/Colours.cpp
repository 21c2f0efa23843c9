// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/Colours.h"

#include <cmath>

namespace lodrin {

void SetDefaultColours(GameState& g, BoardLook& look) {
    g.ComputerClockwise = 1;
    g.HumanColour = RGB(255, 255, 255);
    g.ComputerColour = RGB(0, 0, 0);
    g.DoublingEnabled = false;
    look.Colours = DefaultColours;
}

// Both colours are set from one test, so the sides get opposite entries of the table whatever
// HumanLight holds.
void SetPieceColours(GameState& g, const ColourTable& colours) {
    const bool light = g.HumanLight == 1;
    g.HumanColour = colours[light ? LightPieceColour : DarkPieceColour];
    g.ComputerColour = colours[light ? DarkPieceColour : LightPieceColour];
}

Rgb Shade(Rgb colour) {
    auto part = [colour](int shift) {
        // Red is the lowest byte, hence shift 0 first; a part of 127 gives 101.6 and so 102.
        return static_cast<int>(std::lround(((colour >> shift) & 0xFF) * 0.8));
    };
    return RGB(part(0), part(8), part(16));
}

}  // namespace lodrin
