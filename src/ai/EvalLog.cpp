// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/EvalLog.h"

#include <ostream>

namespace lodrin {

// Writes candidate steps and scores as text to the caller's stream, passing every number through
// NumberText so that they all share one padding.
std::string NumberText(int n) {
    std::string text = n < 0 ? "-" : " ";
    text += std::to_string(n < 0 ? -static_cast<long>(n) : static_cast<long>(n));
    text += ' ';
    return text;
}

void LogFirstStep(std::ostream& log, int from, int to) {
    // For 24 and 18 this gives " 24  to  18 ": the padding doubles the blanks around "to".
    log << NumberText(from) << " to " << NumberText(to) << "\r\n";
}

void LogFurtherStep(std::ostream& log, int from, int to) {
    log << ", " << NumberText(from) << " to " << NumberText(to) << "\r\n";
}

void LogScore(std::ostream& log, int score) {
    log << " evaluated at " << NumberText(score) << "\r\n";
}

}  // namespace lodrin
