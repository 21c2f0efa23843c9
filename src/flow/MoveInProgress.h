// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The human's move with the mouse while it is being made: the gesture under
// way and the pieces picked up. The human input owns it; nothing else reads
// it.

#include <array>
#include <cstdint>

#include "game/HumanStep.h"

namespace lodrin {

struct MoveInProgress {
    // The point the open gesture picked pieces up from (0 for the bar) and
    // the point its release aims at.
    std::int16_t FromPoint = 0;
    std::int16_t ToPoint = 0;
    // A press on the board was taken and its release is still to come; a
    // release without one would play the source of an earlier gesture.
    bool GestureOpen = false;
    // The pieces picked up per point (0 = the bar) for a double.
    std::array<std::int16_t, 26> SelectedCount{};
    // The steps played this turn, in order, each with what its undo gives
    // back (at most four dice, so four steps).
    std::array<StepTaken, 4> Taken{};
    int TakenCount = 0;
    // A typed move's piece is on its way: the board takes no gesture until
    // it has landed and its step is played.
    bool Gliding = false;
};

}  // namespace lodrin
