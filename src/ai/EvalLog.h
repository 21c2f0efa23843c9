// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The development evaluation log: every candidate the computer's searches
// score, written as its steps and its score. The file is the user's name
// with ".LOG" in the players' folder, emptied each time logging starts; lines
// end with CR LF, and numbers are written in the print form "blank or minus
// sign, digits, one trailing blank".

#include <iosfwd>
#include <string>

namespace lodrin {

// " 5 " for 5, "-3 " for -3.
std::string NumberText(int n);

// From " to " To, the first step of a candidate.
void LogFirstStep(std::ostream& log, int from, int to);
// ", " From " to " To, each further step.
void LogFurtherStep(std::ostream& log, int from, int to);
// " evaluated at " score.
void LogScore(std::ostream& log, int score);

// The log file itself is opened by store/BinaryFile's CreateLogFile.

}  // namespace lodrin
