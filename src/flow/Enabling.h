// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one table of which commands the main window offers: the turn's phase,
// with the few conditions that matter besides it, gives the enabled state of
// every command, menu item and toolbar button together.

#include "game/TurnPhase.h"

namespace lodrin {

class frmMain;
struct GameState;

// The enabled state of the commands the turn decides. Each menu item's
// toolbar button follows it: suspend (1), concede (2), double (7), colours
// (9), suggest (12).
struct Enabling {
    bool RollDice = false;  // cmdRollDice
    bool Undo = false;      // cmdAbort
    bool Commit = false;    // cmdCommit
    bool Suspend = false;   // mnuSuspend
    bool Concede = false;   // mnuConcede
    bool Double = false;    // mnuDouble
    bool Colours = false;   // mnuColors
    bool Suggest = false;   // mnuSuggest
    bool Replay = false;    // mnuReplay
    bool TypeMove = false;  // mnuTypeMove
    bool operator==(const Enabling&) const = default;
};

// What the table reads besides the phase.
struct EnablingConditions {
    bool HumanMayDouble = false;   // doubling on and the cube not the computer's
    bool ReplayAvailable = false;  // the computer's last move can be replayed
};

EnablingConditions ConditionsOf(const GameState& g);

// The table itself.
Enabling EnablingFor(TurnPhase phase, const EnablingConditions& c);

// Sets every command of the table on the main window.
void ApplyEnabling(frmMain& m, const Enabling& e);

}  // namespace lodrin
