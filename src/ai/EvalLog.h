#pragma once
// The development evaluation log: every candidate the computer's searches
// score, written as its steps and its score. The file is the user's name
// with ".LOG" in the players' folder, emptied each time logging starts; lines
// end with CR LF, and numbers are written in the print form "blank or minus
// sign, digits, one trailing blank".

#include <filesystem>
#include <iosfwd>
#include <string>

namespace lodrin {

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

// Starts logging into `path`, emptying the file; false when it cannot be
// created (logging stays off).
bool OpenEvaluationLog(GameState& g, const std::filesystem::path& path);

// Stops logging; false when the log was not open.
bool CloseEvaluationLogFile(GameState& g);

}  // namespace lodrin
