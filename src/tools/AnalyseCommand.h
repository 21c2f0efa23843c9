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

namespace lodrin::engine {

// A game of the record as the analysis reads it.
GameTrack TrackOfRecord(const GameRecord& game);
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

// 0, or 2 when the file cannot be read or the options are wrong.
int RunAnalyse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lodrin::engine
