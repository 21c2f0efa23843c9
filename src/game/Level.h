// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer's playing level: the game's own player (Standard, the
// default) or the neural network's (Expert).

namespace lodrin {

enum class Level { Standard, Expert };

// "Standard" or "Expert", as the caption, the settings and the game record
// name the level.
constexpr const char* LevelName(Level level) {
    return level == Level::Expert ? "Expert" : "Standard";
}

}  // namespace lodrin
