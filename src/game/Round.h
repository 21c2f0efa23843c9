// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one conversion from a real number to an integer the game uses: the
// nearest integer, a half going to the even neighbour.

#include <cmath>

namespace lodrin {

inline int RoundHalfEven(double v) {
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff < 0.5) return static_cast<int>(f);
    if (diff > 0.5) return static_cast<int>(f) + 1;
    const long long fi = static_cast<long long>(f);
    return static_cast<int>(fi % 2 == 0 ? fi : fi + 1);
}

}  // namespace lodrin
