// SPDX-License-Identifier: GPL-3.0-or-later
// The kept analyses' file and the analysis bytes it holds: whatever the
// file holds, the games read from it write back to bytes that read as the
// same games, and an analysis part that is accepted writes back to the same
// bytes. The input is read as a whole file, and its bytes after the first
// as a part of each kind, so that the parts' checks are reached without the
// file's check sums.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "ai/AnalysisBytes.h"
#include "store/KeptAnalysis.h"

namespace {

using namespace lodrin;

void CheckParts(std::string_view bytes) {
    engine::GameAnalysis a;
    if (engine::ReadAnalysisTotals(bytes, a))
        fuzz::Check(engine::AnalysisTotalsBytes(a) == bytes, "totals that write back differently");
    engine::GameAnalysis d;
    if (engine::ReadAnalysisDecisions(bytes, d)) {
        fuzz::Check(engine::AnalysisDecisionsBytes(d) == bytes,
                    "decisions that write back differently");
        for (const engine::Decision& x : d.decisions) {
            fuzz::Check(x.player == Computer || x.player == Human, "nobody's decision accepted");
            fuzz::Check(x.lost >= 0, "a negative loss accepted");
            fuzz::Check(x.played.size() <= 8 && x.best.size() <= 8, "too many steps accepted");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const KeptAnalyses k = KeptAnalysesFromBytes(bytes);
    const KeptAnalyses again = KeptAnalysesFromBytes(KeptAnalysesBytes(k.games));
    fuzz::Check(!again.damaged, "games that write back to a damaged file");
    if (k.games.size() <= KeptDecisionsCap)
        fuzz::Check(again.games == k.games, "games that write back differently");
    for (const KeptGame& g : k.games) {
        fuzz::Check(g.plies >= 0 && g.plies <= 2, "a depth out of range accepted");
        CheckParts(g.totals);
        CheckParts(g.decisions);
    }
    if (size > 0) CheckParts(bytes.substr(1));
    return 0;
}
