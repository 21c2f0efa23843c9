// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "&History" of the Scores menu: the history window over the current user's
// game record, the export of the games chosen as a match file and the copy
// of a game as text, with their messages.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ai/Analysis.h"
#include "display/TrendChart.h"

namespace lodrin {

struct Context;
struct HistoryList;
struct KeptTotals;
class frmHistory;

// What the history shows of the kept analyses: the human's totals of each
// analysed game by its key, the chart's games oldest first, and the chart in
// words.
struct HistoryAnalyses {
    std::map<std::uint64_t, engine::SideSummary> human;
    std::vector<TrendGame> trend;
    std::string text;
};
HistoryAnalyses HistoryAnalysesOf(const std::vector<KeptTotals>& kept);

// Opens the window. A record that cannot be read whole is reported once,
// naming the file, and listed as far as it could be read.
void ShowHistory(Context& ctx);

// Fills the window with the listed games, which must outlast it: a row is
// made from its game when the window asks for it, and a game's moves are
// read back when it is chosen.
// A game with a kept analysis shows the human's error rate and luck.
void LoadHistoryForm(frmHistory& form, const HistoryList& list, const std::string& user,
                     const HistoryAnalyses* analyses = nullptr);

}  // namespace lodrin
