#pragma once
// The development menu's switches.

namespace lodrin {

struct Context;

// The log menu item: switches the evaluation log on (emptying the file, the
// user's name with ".LOG") or off, and captions the item "No &Log" or
// "&Log". A file that cannot be created leaves logging off and says so in an
// error box.
void ToggleEvaluationLog(Context& ctx);

// Closes the log when it is open and captions the menu item "&Log" again;
// called at the end of a game and when a game is suspended.
void CloseEvaluationLog(Context& ctx);

}  // namespace lodrin
