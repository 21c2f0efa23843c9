// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/RecordTrack.h"

#include "game/GameSetup.h"

namespace lodrin {

// Builds the analysis's view of a saved game, taking the starting state first and then translating
// the events in their recorded order. The position, cube value and cube owner all depend on
// resumedAt: without it the track opens from StartingPosition with an unowned cube at 1.
GameTrack TrackOfRecord(const GameRecord& game) {
    GameTrack t;
    t.start = game.resumedAt ? *game.resumedAt : StartingPosition();
    t.resumed = game.resumedAt.has_value();
    t.cubeValue = game.resumedAt ? game.resumedCubeValue : 1;
    t.cubeOwner = game.resumedAt ? game.resumedCubeOwner : Nobody;
    t.doubling = game.doubling;
    t.doublesDefeated = game.doublesDefeated;
    t.match = game.match.IsMatch();
    // Copied whether or not IsMatch holds, so a reader has to look at t.match first.
    t.score = game.match;
    for (const RecordEvent& e : game.events) {
        TrackEvent x;
        x.player = e.player;
        x.die1 = e.die1;
        x.die2 = e.die2;
        switch (e.kind) {
            case RecordEventKind::Move:
                x.kind = TrackKind::Move;
                x.steps = e.steps;
                break;
            case RecordEventKind::CannotMove:
                x.kind = TrackKind::CannotMove;
                break;
            case RecordEventKind::ClosedOut:
                x.kind = TrackKind::ClosedOut;
                break;
            case RecordEventKind::Double:
                x.kind = TrackKind::Double;
                break;
            case RecordEventKind::Take:
                x.kind = TrackKind::Take;
                break;
            case RecordEventKind::Drop:
                x.kind = TrackKind::Drop;
                break;
            case RecordEventKind::Concede:
                x.kind = TrackKind::Concede;
                break;
            case RecordEventKind::Opening:
            case RecordEventKind::Suspend:
            case RecordEventKind::Resume:
                // Continues the event loop, not just the switch, so push_back is skipped. Opening,
                // Move, Take in the record become Move, Take in the track, and positions in the
                // two lists need not agree.
                continue;
        }
        t.events.push_back(std::move(x));
    }
    return t;
}

}  // namespace lodrin
