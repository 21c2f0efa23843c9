// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The menu switch between 3-D and flat pieces.

namespace lodrin {

struct Env;
struct BoardLook;
class Display;

// The Click of mnuThreeD ("&3-D pieces"): swaps the piece style with its
// radius and depth, ticks the menu item to match and redraws the board. The
// setting is stored only when the program ends through the game end or a
// suspension.
void ToggleThreeDPieces(Env& env, BoardLook& look, Display& display);

}  // namespace lodrin
