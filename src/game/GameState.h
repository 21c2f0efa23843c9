// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared state of the running game. Exactly one instance exists while the
// program runs; it is owned by the application object and every module
// reaches it by reference, so a test can build a fresh one.

#include <array>
#include <cstdint>
#include <string>

#include "game/Level.h"
#include "game/MatchScore.h"
#include "game/Position.h"
#include "platform/Rgb.h"

namespace lodrin {

struct GameState {
    // Position and turn.
    Position Board{};
    Position SavedBoard{};  // Board as it stood when the computer's turn began
    std::int32_t Turn = 2;
    lodrin::Dice Dice{};
    lodrin::DiceToPlay DiceToPlay{};
    lodrin::MoveList MoveList{};

    // Cube and result.
    std::int16_t CubeValue = 1;
    std::int32_t CubeOwner = 0;
    std::int32_t Winner = 0;
    bool Conceded = false;
    // The stake the human resigned and the computer accepted: 1 a single
    // game, 2 a gammon, 3 a backgammon (times the cube); 0 none.
    std::int16_t Resigned = 0;
    // The match this game belongs to, with the score before it; length 0
    // in money play.
    MatchScore Match{};

    // Preferences.
    bool DoublingEnabled = false;
    bool DoublesDefeated = false;
    std::int32_t ComputerClockwise = 1;
    std::int32_t HumanLight = 0;
    // Who plays the computer's side in this game.
    lodrin::Level Level = lodrin::Level::Standard;
    Rgb HumanColour = RGB(255, 255, 255);
    Rgb ComputerColour = RGB(0, 0, 0);
    // The Speed dialog's settings, 1 to 10. Each is a delay, not a speed:
    // the higher, the slower. SpeedDice scales the pauses of the rolling
    // dice, SpeedPieces a glide's frames and their pauses, SpeedOther the
    // status line's blinks, the pause before the computer moves and the
    // time the suggestion and the replay show.
    std::int16_t SpeedDice = 5;
    std::int16_t SpeedPieces = 5;
    std::int16_t SpeedOther = 5;
    std::string UserName;

    // The game's flags. Where the turn is, is the flow's (flow/Phase.h).
    bool TestMode = false;
    bool SuspendedGameExists = false;
    bool LargerDiePlayable = false;

    // The computer's last move, kept for the replay command.
    lodrin::MoveList LastMoveList{};
    bool ReplayAvailable = false;
    std::array<std::int16_t, 3> LastComputerDice{0, 0, 0};  // index 0 unused

    // The human's last suggested move, in the human's numbering.
    lodrin::MoveList SuggestList{};

    // Start-up and move input.
    bool SplashAtStartup = false;
};

}  // namespace lodrin
