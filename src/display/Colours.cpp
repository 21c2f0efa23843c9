/*
 * Supplies the start-up colours and settings, and derives the darker tone of a piece's lower disc.
 */
#include "display/Colours.h"

#include <cmath>

namespace lodrin {

void SetDefaultColours(GameState& g) {
    g.ComputerClockwise = 1;
    g.HumanColour = RGB(255, 255, 255);
    g.ComputerColour = RGB(0, 0, 0);
    g.DoublingEnabled = false;
    g.Colours[BackgroundColour] = RGB(200, 178, 161);
    g.Colours[DarkPieceColour] = RGB(210, 114, 40);
    g.Colours[DarkPointColour] = RGB(139, 45, 12);
    g.Colours[LightPieceColour] = RGB(249, 246, 239);
    g.Colours[LightPointColour] = RGB(0, 129, 126);
    // The dice copy the piece colours, so those entries must already be set.
    g.Colours[LightDiceColour] = g.Colours[LightPieceColour];
    g.Colours[DarkDiceColour] = g.Colours[DarkPieceColour];
}

Rgb Shade(Rgb colour) {
    auto part = [colour](int shift) {
        // For example, 127 becomes 101.6 and rounds to 102.
        return static_cast<int>(std::lround(((colour >> shift) & 0xFF) * 0.8));
    };
    return RGB(part(0), part(8), part(16));
}

}  // namespace lodrin
