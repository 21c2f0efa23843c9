#pragma once
// The development evaluation log: every candidate the computer's searches
// score, written as its steps and its score. The file is the user's name
// with ".LOG" in the program folder, emptied each time logging starts; lines
// end with CR LF, and numbers are written in the print form "blank or minus
// sign, digits, one trailing blank".

#include <iosfwd>
#include <string>

namespace lodrin {

struct Context;
struct GameState;

// " 5 " for 5, "-3 " for -3.
std::string NumberText(int n);

// From " to " To, the first step of a candidate.
void LogFirstStep(std::ostream& log, int from, int to);
// ", " From " to " To, each further step.
void LogFurtherStep(std::ostream& log, int from, int to);
// " evaluated at " score.
void LogScore(std::ostream& log, int score);

// The open log, or null while logging is off.
std::ostream* EvaluationLog(GameState& g);

// The log menu item: switches the log on (emptying the file) or off, and
// captions the item "No &Log" or "&Log". A file that cannot be created
// leaves logging off and says so in an error box.
void ToggleEvaluationLog(Context& ctx);

// Closes the log when it is open and captions the menu item "&Log" again;
// called at the end of a game and when a game is suspended.
void CloseEvaluationLog(Context& ctx);

}  // namespace lodrin
