// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The development menu's switches.

#include <iosfwd>
#include <memory>

namespace lodrin {

struct Context;

// The development switches' own state: the evaluation log while it is open.
struct DevelopmentState {
    std::unique_ptr<std::ostream> log;
};

// The open evaluation log, or null while logging is off.
std::ostream* EvaluationLog(Context& ctx);

// A mouse-up on the computer's bin: asks for the development password (in an
// input box that hides the typing) and,
// when it matches exactly, reveals and enables the development menu with
// its two items. Every mouse-up asks again; a wrong answer or Cancel shows
// nothing. While no password is set the bin asks nothing at all. The stored
// password is read anew each time, so one set from the command line while
// the game runs counts at once.
void AskDevelopmentPassword(Context& ctx);

// The test menu item: switches test mode, in which every roll ends with the
// dice typed by hand, and captions the item "No &Test" or "&Test".
void ToggleTestMode(Context& ctx);

// The log menu item: switches the evaluation log on (emptying the file, the
// user's name with ".LOG") or off, and captions the item "No &Log" or
// "&Log". A file that cannot be created leaves logging off and says so in an
// error box.
void ToggleEvaluationLog(Context& ctx);

// Test mode's dice: asks "Enter dice(1) amount" and "Enter dice(2) amount"
// and puts the answers into Dice as typed, in that order (6 and 6 is a
// double). An answer that is not a whole number from 1 to 6 is asked again.
// Cancel in either box switches test mode off (the menu item captioned
// "&Test" again) and says so in one message; the roll keeps the dice it
// rolled.
void TypeTestDice(Context& ctx);

// Closes the log when it is open and captions the menu item "&Log" again;
// called at the end of a game and when a game is suspended.
void CloseEvaluationLog(Context& ctx);

}  // namespace lodrin
