// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/Hint.h"

#include <algorithm>
#include <utility>

#include "ai/Expert.h"
#include "ai/RaceEval.h"
#include "ai/Search2Ply.h"

namespace lodrin::engine {

// Averages the mover's chances over the opponent's rolls; HintMoves ranks the moves by equity and
// then calls this for those it lists. `moves` is only a working buffer, refilled for each roll.
Chances OnePlyChances(const NeuralNet& net, const NetBoard& after, bool fourSteps,
                      std::vector<NetMove>& moves) {
    if (HasWon(after)) return FinalChances(after);
    const NetBoard opponent = Swapped(after);
    std::array<double, kOutputs> sum{};
    for (int a = 1; a <= 6; ++a)
        for (int b = a; b <= 6; ++b) {
            // The 6 doubles weigh 1/36 and the 15 other rolls 2/36, together 6/36 + 30/36 = 1.
            const double weight = (a == b ? 1.0 : 2.0) / 36.0;
            LegalMoves(opponent, a, b, fourSteps, moves);
            // The reply best for the opponent; the mover's chances on roll
            // after it.
            Chances best{};
            double bestEquity = -10;
            for (const NetMove& m : moves) {
                // The reply's board is seen from the opponent's side, so either branch turns the
                // result back to the mover's view.
                const Chances mine = HasWon(m.after) ? Flipped(FinalChances(m.after))
                                                     : ExpertChances(net, Swapped(m.after));
                // The opponent wants the mover's equity lowest, hence the minus sign; of equal
                // replies the first is kept.
                if (-Equity(mine) > bestEquity) {
                    bestEquity = -Equity(mine);
                    best = mine;
                }
            }
            for (std::size_t k = 0; k < kOutputs; ++k) sum[k] += weight * best[k];
        }
    Chances c{};
    for (std::size_t k = 0; k < kOutputs; ++k) c[k] = static_cast<float>(sum[k]);
    return c;
}

std::vector<HintMove> HintMoves(const NeuralNet& net, const NetBoard& board, int die1, int die2,
                                bool fourSteps, bool repliesFourSteps, std::size_t most,
                                const MatchValues* match) {
    std::vector<NetMove> moves;
    std::vector<NetMove> scratch;
    LegalMoves(board, die1, die2, fourSteps, moves);
    const auto valueAt = [&](const NetBoard& after, int plies) {
        if (match) return MatchValueAt(net, *match, after, plies, repliesFourSteps);
        if (plies <= 0) return EquityAfter(net, after);
        return plies == 1 ? OnePlyEquity(net, after, repliesFourSteps, scratch)
                          : TwoPlyEquity(net, after, repliesFourSteps);
    };
    std::vector<HintMove> all;
    for (const NetMove& m : moves) all.push_back(HintMove{m, valueAt(m.after, 0), 0, {}});
    std::stable_sort(all.begin(), all.end(),
                     [](const HintMove& x, const HintMove& y) { return x.equity > y.equity; });
    // Deeper as the hint's filters take the candidates.
    const auto deepen = [&](const MoveFilter& filter, int plies) {
        // Taken before the loop overwrites equities, so the window is measured from the best
        // shallower value.
        const double top = all.front().equity;
        for (std::size_t i = 0; i < all.size() && i < filter.most; ++i) {
            // The list is sorted, so the first move to fail ends the pass. With a top of 0.30 and
            // a window of 0.24, moves down to 0.06 go deeper.
            if (all[i].plies != plies - 1 || all[i].equity < top - filter.window) break;
            all[i].equity = valueAt(all[i].move.after, plies);
            all[i].plies = plies;
        }
        // Depth sorts before equity, so a deepened move stays ahead of shallower ones even if its
        // equity fell.
        std::stable_sort(all.begin(), all.end(), [](const HintMove& x, const HintMove& y) {
            return x.plies != y.plies ? x.plies > y.plies : x.equity > y.equity;
        });
    };
    if (all.size() > 1) {
        deepen(kHintOnePly, 1);
        deepen(kHintTwoPly, 2);
    }
    // Cut before the chances are computed, so only listed moves cost a further look-ahead.
    if (all.size() > most) all.resize(most);
    for (HintMove& h : all) h.chances = OnePlyChances(net, h.move.after, repliesFourSteps, scratch);
    return all;
}

}  // namespace lodrin::engine
