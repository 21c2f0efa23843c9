// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the keyboard stands on the board: a point, the human's bar or the
// human's borne-off pieces, numbered as typed moves number them (25 the
// bar, 0 off), and what it has picked up. The keys move it over the board
// as the places stand in the window.

#include "ui/MainEvents.h"

namespace lodrin {

inline constexpr int BarPlace = 25;  // the human's bar
inline constexpr int BinPlace = 0;   // the human's borne-off pieces
inline constexpr int NoPlace = -1;

struct BoardFocus {
    // The place the keys are on: a point 1 to 24, BarPlace or BinPlace.
    int place = 24;
    // The board has the keyboard and shows where it is.
    bool marked = false;
    // The place pieces were picked up from with the keys (NoPlace for
    // none) and how many of them.
    int carriedFrom = NoPlace;
    int carried = 0;
    bool operator==(const BoardFocus&) const = default;
};

// The place an arrow key leads to from `place`, as the board stands in the
// window for the direction: Left and Right along the row (the lower row
// holds the human's bar between its halves and the bins at the end beside
// the human's home board; the upper row its twelve points), Up and Down to
// the point across the board. At an edge, and for any other key, the place
// stays.
int PlaceAfterKey(int computerClockwise, int place, BoardKey key);

}  // namespace lodrin
