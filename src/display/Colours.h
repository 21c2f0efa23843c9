// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board's built-in colours and the fixed shades every drawing uses.

#include "display/BoardLook.h"
#include "game/GameState.h"
#include "platform/Canvas.h"

namespace lodrin {

// Selected or lifted pieces, and the outline of black pieces.
constexpr Rgb Grey = RGB(127, 127, 127);
constexpr Rgb Black = RGB(0, 0, 0);
// Pieces on a point that belongs to neither player (an inconsistent Board).
constexpr Rgb Red = RGB(255, 0, 0);
// The cube's outline.
constexpr Rgb CubeWhite = RGB(250, 250, 250);

// The built-in colour table, piece colours, direction and doubling choice,
// set once at start-up before anything is drawn.
void SetDefaultColours(GameState& g, BoardLook& look);

// Each side's piece colour from the colour table: the lighter pieces for the
// human when HumanLight is 1, else the darker.
void SetPieceColours(GameState& g, const ColourTable& colours);

// The lower disc of a 3-D piece: each of red, green and blue times 0.8,
// rounded to the nearest integer.
Rgb Shade(Rgb colour);

// Pieces of a black player are outlined in grey, all others in black.
constexpr Rgb OutlineFor(Rgb pieceColour) { return pieceColour == Black ? Grey : Black; }

}  // namespace lodrin
