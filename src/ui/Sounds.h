// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's sound effects. Nothing waits for a sound and a missing file is
// silent.

#include <string_view>

#include "game/Position.h"

namespace lodrin {

struct Env;

// Plays a sound file of the program folder without waiting for it, unless
// the sounds are turned off (mnuSound).
void PlaySoundFile(Env& ctx, std::string_view name);

// The sound of a piece that has landed on `target`: the ordinary click, or
// the stack sound once the slot holds more than 6 pieces (more than 1 in a bin).
void PlayLandingSound(Env& ctx, int target, const PointSlot& slot);

}  // namespace lodrin
