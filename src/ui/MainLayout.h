// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's layout for the chosen direction of play.

namespace lodrin {

class frmMain;

// Moves the buttons, frames, bins, cube, bars, status line and the four
// lines sideways for ComputerClockwise 1 (design layout) or 0 (mirrored);
// tops and sizes stay.
void ApplyDirectionLayout(frmMain& main, int computerClockwise);

}  // namespace lodrin
