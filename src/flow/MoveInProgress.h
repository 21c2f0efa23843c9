// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The human's move while it is being made: the gesture under way, the
// pieces picked up and the steps taken. The human input (flow/HumanInput)
// owns it; the turn cycle only empties it as a turn or a game begins.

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
    // The open gesture is the keys' (flow/BoardKeys): pieces picked up from
    // FromPoint (0 the bar) that stay picked up until a key puts them
    // down or back, or the board stops taking gestures.
    bool KeyCarry = false;
    // The pieces picked up per point (0 = the bar) for a double.
    std::array<std::int16_t, 26> SelectedCount{};
    // The steps played this turn, in order, each with what its undo gives
    // back (at most four dice, so four steps).
    std::array<StepTaken, 4> Taken{};
    int TakenCount = 0;
};

}  // namespace lodrin
