// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's commands at a match score: whole matches between the levels
// (`selfplay --match N`), the move at a score (`best --match N --score C-H`)
// and a GNUbg ID with its match (`gnubgid --match N --score C-H`), each with
// `--crawford` for the Crawford game.

#include <iosfwd>
#include <string>
#include <vector>

#include "game/MatchScore.h"

namespace lodrin {

// " match 5 2-3" (the computer's score first), with " crawford" in the
// Crawford game; empty in money play.
std::string MatchScoreWords(const MatchScore& match);

}  // namespace lodrin
