// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers drawn with rectangles, as a calculator's display draws them: the
// cube's value on a picture of the board and the scales of a chart. They
// look the same on every machine, whatever fonts it has, so a picture that
// holds them can be compared pixel by pixel.

#include <string_view>

#include "platform/Canvas.h"

namespace lodrin {

// The width of `text` in twips at a digit height; a digit is half as wide
// as it is high, a stroke an eighth of the height, and a gap of a quarter
// of the height stands between characters.
int DigitsWidth(std::string_view text, int height);

// Draws the digits 0 to 9, '-', '+' and '.' of `text` (other characters
// leave a gap) with their top left corner at x, y.
void DrawDigits(Canvas& area, int x, int y, int height, std::string_view text, Rgb colour);

}  // namespace lodrin
