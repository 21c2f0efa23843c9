// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Enabling.h"

#include "game/GameState.h"
#include "game/TurnLegality.h"
#include "ui/MainWindow.h"

namespace lodrin {

EnablingConditions ConditionsOf(const GameState& g) {
    return {HumanMayDouble(g), g.ReplayAvailable};
}

Enabling EnablingFor(TurnPhase phase, const EnablingConditions& c) {
    Enabling e;  // everything off
    switch (phase) {
        case TurnPhase::ToRoll:
            e.RollDice = e.Suspend = e.Concede = e.Colours = true;
            e.Double = c.HumanMayDouble;
            e.Replay = c.ReplayAvailable;
            break;
        case TurnPhase::Moving:
            e.Concede = e.Suggest = e.TypeMove = true;
            break;
        case TurnPhase::Stepping:
            e.Undo = e.Concede = e.TypeMove = true;
            break;
        case TurnPhase::LargerDieRefused:
            e.Undo = e.Concede = true;
            break;
        case TurnPhase::MoveComplete:
            e.Undo = e.Commit = e.Concede = true;
            break;
        // The roll is done: the human may concede while the box says there
        // is nothing to play.
        case TurnPhase::NoLegalMove:
            e.Concede = true;
            break;
        // Nothing is offered while the dice roll, while the computer plays,
        // during an excursion or between games: each of them pauses, and a
        // command taken in a pause would act on a turn that is not there (a
        // concession during a replay would score the replayed board, one
        // while the result shows would score the game twice).
        case TurnPhase::GameOver:
        case TurnPhase::OpeningRoll:
        case TurnPhase::Rolling:
        case TurnPhase::ComputersTurn:
        case TurnPhase::Replay:
        case TurnPhase::SuggestionShown:
        case TurnPhase::Gliding:
            break;
    }
    return e;
}

void ApplyEnabling(frmMain& m, const Enabling& e) {
    m.cmdRollDice.SetEnabled(e.RollDice);
    m.cmdAbort.SetEnabled(e.Undo);
    m.cmdCommit.SetEnabled(e.Commit);
    m.EnableSuspend(e.Suspend);
    m.EnableDouble(e.Double);
    m.EnableConcede(e.Concede);
    m.EnableColours(e.Colours);
    m.EnableSuggest(e.Suggest);
    m.mnuReplay.SetEnabled(e.Replay);
    m.mnuTypeMove.SetEnabled(e.TypeMove);
}

}  // namespace lodrin
