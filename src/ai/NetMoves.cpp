// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/NetMoves.h"

namespace lodrin::engine {

// Both sides write the bar as 0. A computer step from 13 to 8 becomes 12 to 17, and bearing off to
// 0 becomes 25.
MoveEntry GameStep(const NetStep& step, int player) {
    MoveEntry e;
    if (player == Computer) {
        e.From = static_cast<std::int16_t>(step.from == 25 ? 0 : 25 - step.from);
        e.To = static_cast<std::int16_t>(25 - step.to);
    } else {
        e.From = static_cast<std::int16_t>(step.from == 25 ? 0 : step.from);
        e.To = step.to;
    }
    return e;
}

}  // namespace lodrin::engine
