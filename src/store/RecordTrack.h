// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recorded game as the analysis reads it: its start (the resumed
// position and cube, when it was resumed) and its events.

#include "game/GameTrack.h"
#include "store/GameRecord.h"

namespace lodrin {

GameTrack TrackOfRecord(const GameRecord& game);

}  // namespace lodrin
