// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The points' numbers beside the board ("Point numbers" in the Options
// menu): each point's number as the human counts, above the upper quadrants
// and below the lower ones, over the point's column in either direction.

namespace lodrin {

struct Env;
class frmMain;

// Where the number of a point stands in the window, in twips.
struct NumberPlace {
    int left, top, width, height;
};
NumberPlace PointNumberPlace(const frmMain& main, int computerClockwise, int point);

// Places the 24 numbers for the board's direction and shows them while
// mnuPointNumbers is ticked.
void PlacePointNumbers(Env& env);
// Whether they are shown is the user's setting (flow/Startup).

}  // namespace lodrin
