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

// Whether a command line asks for a match (it names --match) or is the
// cube's question.
bool IsMatchCommand(const std::vector<std::string>& args);

// Runs such a command line, as RunEngine runs the others:
//   selfplay --match N --games M [--level L [--against L]] [--against-money]
//       [--ply P] [--seed S] [--threads T] [--mat-folder DIR]
//     M matches to N points between the levels, with the cube; the side of
//     --against plays as in money play with --against-money; --mat-folder
//     DIR writes each match there as a .mat file instead;
//   best --match N [--score C-H] [--crawford] --side S [--level L] [ID DICE]
//     the move at the score (the computer's score C, the human's H); a
//     GNUbg ID with dice in place of ID DICE carries its own side on roll,
//     cube and match;
//   cube [--level L] [--chances] [GNUBGID]
//     before the roll of the side on roll of the ID, whether it doubles and
//     whether the other side takes, at the ID's cube and match (money play
//     without one); with --chances (the Expert) the doubler's five chances
//     before its roll at 0-ply, the same one roll ahead (those the cube
//     rule reads) and the cube's life follow;
//   gnubgid --match N [--score C-H] [--crawford] [ID DICE CUBE OWNER SIDE]
//     the GNUbg ID of those parts in that match.
int RunMatchCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err);

}  // namespace lodrin
