// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `lodrin-engine analyse FILE [--json]`: every decision of the games of a
// record (NAME.REC) or of a .mat match the game wrote, judged by the
// Expert's network (ai/Analysis), and each game's totals per side; as text,
// or with --json as one JSON object per line.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "ai/Analysis.h"
#include "ai/NeuralNet.h"
#include "store/GameRecord.h"
#include "store/MatExport.h"
#include "store/RecordTrack.h"

namespace lodrin::engine {

// A game of the record as the analysis reads it (store/RecordTrack.h).
using ::lodrin::TrackOfRecord;
// The games of a .mat match, the left column the computer's.
std::vector<GameTrack> TracksOfMat(const MatMatch& match);

// The Expert's network for the engine's tools: the weights named (else the
// program's own) with the bear-off table of the program folder; nullopt
// with a line on `err` when the weights cannot be read.
std::optional<NeuralNet> LoadToolsExpert(const std::string& weights, bool bearoff,
                                         std::ostream& err);

// One game's analysis as the command prints it: a line per decision and
// one per side's totals; `game` numbers the lines.
void WriteAnalysisText(std::ostream& out, int game, const GameAnalysis& a);
void WriteAnalysisJson(std::ostream& out, int game, const GameAnalysis& a);

// `lodrin-engine hint`: for each line "ID DICE" of `in` (a Position ID with
// the side on roll to move, dice such as 31) the hint's moves on one line
// each, the first the Expert's choice: "1 24/23 13/9 -0.140 2 0.465 0.129
// 0.003 ID" (number, steps in the mover's numbering, equity, plies, win,
// gammon and backgammon chances, the Position ID after the move, the mover
// still the side on roll as `best` writes it), then an empty line. 0, or 2 for bad options.
int RunHint(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err);

// 0, or 2 when the file cannot be read or the options are wrong.
int RunAnalyse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lodrin::engine
