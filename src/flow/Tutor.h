// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tutor: while it is ticked (Options, kept per player), the human's
// move at Commit and the human's double, take or pass are judged by the
// Expert's network before they count, with the same measure and marks as
// the analysis of a game (ai/Analysis). A choice marked bad or worse is
// shown with the better one and what it gives up, and the human is asked
// whether to go on with it. Without the network the item is greyed and the
// tutor says nothing.

namespace lodrin {

struct Context;

// The command mnuTutor: ticks or unticks it and keeps it for the player.
void ToggleTutor(Context& ctx);
// The player's setting into the menu item, which is offered only while the
// Expert's network is loaded.
void LoadTutor(Context& ctx);

// The tutor is ticked and has a network to judge with.
bool TutorOn(const Context& ctx);

// Commit asks before the move on the board is played: true when it may go
// on (the tutor is off, finds the move good enough, or the human plays it
// anyway). False leaves everything as before Commit.
bool TutorAllowsMove(Context& ctx);
// The human's double, before the computer is asked.
bool TutorAllowsDouble(Context& ctx);
// The human's answer to the computer's double (`take` true for a take),
// before it is given; false when the human wants to answer again.
bool TutorAllowsAnswer(Context& ctx, bool take);

}  // namespace lodrin
