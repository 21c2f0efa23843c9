// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preferences asked before every game, applied to the game or stored as
// the user's defaults.

#include <optional>

#include "game/GameState.h"
#include "ui/frmPreferences.h"

namespace lodrin {

struct Context;

// The preferences dialog loaded but not yet shown: the user's defaults read
// into it before the next showing; empty when it is unloaded.
struct PreferencesState {
    std::optional<PreferenceChoices> loaded;
    // The user has been told that the Expert level is not available.
    bool expertMissingTold = false;
    // The length of the match just finished, which the next showing offers
    // for a new match; cleared once shown.
    int proposedMatchLength = 0;
};

// Sets what the dialog's OK and Make Default do in this game.
void BindPreferences(Context& ctx, frmPreferences& dialog);

// Applies the dialog's choices: piece colours from the colour table, the
// direction with the main window laid out for it, the doubling cube and the
// doubles rule with its note in txtDD, and the level with the caption that
// names it. Nothing is redrawn.
void ApplyPreferences(Context& ctx, const frmPreferences& dialog);

// Shows frmPreferences modally, starting from the defaults LoadDefaults read
// into it or else from its design choices, with the doubling check box and
// the level greyed out while a suspended game exists (the level then shows
// the suspended game's) and Expert greyed out while its weights cannot be
// used; OK applies the choices. During a match the match choice, the cube,
// the doubles rule and the level are greyed and show the match's; a
// suspended game greys the match choice too. The dialog is unloaded
// afterwards.
void ShowPreferences(Context& ctx);

}  // namespace lodrin
