// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A played game as the analysis reads it: where it started and what
// happened, in the order played. The record (store/RecordTrack.h) and a
// .mat match (tools/AnalyseCommand.h) make one.

#include <vector>

#include "game/MatchScore.h"
#include "game/MoveNotation.h"
#include "game/Position.h"

namespace lodrin {

// What happened, with the store's names left behind.
enum class TrackKind { Move, CannotMove, ClosedOut, Double, Take, Drop, Concede };
struct TrackEvent {
    TrackKind kind = TrackKind::Move;
    int player = Nobody;
    int die1 = 0;
    int die2 = 0;
    std::vector<PlayedStep> steps;  // a move's, in the mover's numbering
};
struct GameTrack {
    Position start;  // the starting position unless resumed
    bool resumed = false;
    int cubeValue = 1;
    int cubeOwner = Nobody;
    bool doubling = true;
    bool doublesDefeated = false;
    bool match = false;  // a match game
    // Its match: the length and the score before it, the Crawford game;
    // length 0 when it is not known (the game is then judged in money).
    MatchScore score{};
    std::vector<TrackEvent> events;
};

}  // namespace lodrin
