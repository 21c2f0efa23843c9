// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/Digits.h"

#include <algorithm>
#include <cstdint>

namespace lodrin {

namespace {

// The seven segments: a top, b upper right, c lower right, d bottom, e lower
// left, f upper left, g middle.
enum : std::uint8_t { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };
constexpr std::uint8_t kSegments[10] = {
    A | B | C | D | E | F,      // 0
    B | C,                      // 1
    A | B | D | E | G,          // 2
    A | B | C | D | G,          // 3
    B | C | F | G,              // 4
    A | C | D | F | G,          // 5
    A | C | D | E | F | G,      // 6
    A | B | C,                  // 7
    A | B | C | D | E | F | G,  // 8
    A | B | C | D | F | G,      // 9
};

// Characters that are not drawn still take a digit's width, so the layout keeps their place.
int CharWidth(char ch, int height) {
    if (ch == '.') return height / 4;
    return height / 2;
}

}  // namespace

// Gaps stand only between characters, so empty text has width 0. At height 140, "100" takes three
// digits of 70 and two gaps of 35, together 280.
int DigitsWidth(std::string_view text, int height) {
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0) width += height / 4;
        width += CharWidth(text[i], height);
    }
    return width;
}

void DrawDigits(Canvas& area, int x, int y, int height, std::string_view text, Rgb colour) {
    const int w = height / 2;
    // Below a height of 8 the division gives 0; the minimum of 1 keeps the strokes visible.
    const int t = std::max(1, height / 8);
    const int mid = y + (height - t) / 2;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') {
            const std::uint8_t s = kSegments[ch - '0'];
            // The upper and lower side strokes overlap across the middle stroke, so a digit has no
            // break there. At height 140 the stroke is 17 thick, the upper sides cover 0 to 78,
            // the middle 61 to 78 and the lower sides 61 to 140.
            const int half = (height + t) / 2;
            if (s & A) area.FillRect(x, y, w, t, colour);
            if (s & G) area.FillRect(x, mid, w, t, colour);
            if (s & D) area.FillRect(x, y + height - t, w, t, colour);
            if (s & F) area.FillRect(x, y, t, half, colour);
            if (s & B) area.FillRect(x + w - t, y, t, half, colour);
            if (s & E) area.FillRect(x, mid, t, height - (mid - y), colour);
            if (s & C) area.FillRect(x + w - t, mid, t, height - (mid - y), colour);
        } else if (ch == '-' || ch == '+') {
            area.FillRect(x, mid, w, t, colour);
            if (ch == '+') area.FillRect(x + (w - t) / 2, y + height / 4, t, height / 2, colour);
        } else if (ch == '.') {
            area.FillRect(x + (height / 4 - t) / 2, y + height - t, t, t, colour);
        }
        // This advance must match DigitsWidth, or text aligned by its width would be misplaced.
        x += CharWidth(ch, height) + height / 4;
    }
}

}  // namespace lodrin
