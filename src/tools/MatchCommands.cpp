// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/MatchCommands.h"

namespace lodrin {

std::string MatchScoreWords(const MatchScore& match) {
    if (!match.IsMatch()) return {};
    return " match " + std::to_string(match.length) + " " + std::to_string(match.computer) + "-" +
           std::to_string(match.human) + (match.crawford ? " crawford" : "");
}

}  // namespace lodrin
