// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The choices of the preferences dialog: the colour of the human's pieces,
// the direction of play, the doubling cube, the doubles rule and the
// computer's level, and money play or a match. The defaults file keeps the
// first four; the level is kept in the settings store; a match is chosen
// afresh.

#include "game/Level.h"

namespace lodrin {

// As the dialog's option buttons and check boxes hold them.
struct PreferenceChoices {
    bool LighterPieces = false;        // optWhite selected, else optBlack
    bool CounterClockwise = false;     // optCounter selected, else optClock
    bool Doubling = true;              // chkDoubling checked
    bool DefeatDoubles = false;        // chkDefeatDoubles checked
    Level Opponent = Level::Standard;  // optExpert selected, else optStandard
    int MatchLength = 0;               // cmbMatch: 0 money play, else the match's points
    bool operator==(const PreferenceChoices&) const = default;
};

}  // namespace lodrin
