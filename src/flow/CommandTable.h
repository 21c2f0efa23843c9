// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's commands: one table says for each command when it is
// offered (the turn's phase, with the few conditions that matter besides it),
// what the toolbar says when it is refused, and what it does. SetPhase sets
// every carrier of the commands the phase decides (menu item or button
// together with its toolbar button) from it, and every command, from a menu
// item, a button, a key or the toolbar, runs through RunCommand, which runs
// it only while it is offered.

#include "game/TurnPhase.h"
#include "ui/MainWindow.h"

namespace lodrin {

struct Context;
struct GameState;

// What the table reads besides the phase.
struct EnablingConditions {
    bool HumanMayDouble = false;   // doubling on and the cube not the computer's
    bool ReplayAvailable = false;  // the computer's last move can be replayed
};

EnablingConditions ConditionsOf(const GameState& g);

// The command is offered in this phase under these conditions. A command
// the phase does not decide is offered in every phase.
bool OfferedIn(CommandId id, TurnPhase phase, const EnablingConditions& c);
// The phase decides whether the command is offered (and SetPhase sets its
// carriers); the others are offered at any moment or by their own window.
bool DecidedByPhase(CommandId id);

// Sets the carriers of every command the phase decides.
void ApplyOffers(Context& ctx);

// Runs a command when it is offered now. Refused from the toolbar, a
// command with a refusal says why in a warning box; refused from anywhere
// else, it does nothing.
void RunCommand(Context& ctx, CommandId id, CommandSource from, int choice = 0);

}  // namespace lodrin
