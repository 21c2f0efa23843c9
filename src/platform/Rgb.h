// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours as 24-bit RGB values with red in the low byte.

#include <cstdint>

namespace lodrin {

using Rgb = std::uint32_t;

constexpr Rgb RGB(int r, int g, int b) {
    return static_cast<Rgb>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

}  // namespace lodrin
