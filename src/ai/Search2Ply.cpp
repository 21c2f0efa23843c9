// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/Search2Ply.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace lodrin::engine {

namespace {

// One thread's lists, kept between its searches.
struct Scratch {
    // ReplyValue keeps its candidates in `moves` and `ranked` while it lends `replies` to
    // OnePlyEquity, so the two levels never overwrite each other's list.
    std::vector<NetMove> moves;
    std::vector<NetMove> replies;
    std::vector<std::pair<double, std::size_t>> ranked;
};

Scratch& ThreadScratch() {
    // One instance for each thread lets the workers search at the same time without locks, and the
    // lists keep their capacity from one search to the next.
    thread_local Scratch scratch;
    return scratch;
}

// The side on roll's 1-ply search with the dice; its doubles and the other
// side's are played four times when `doublesFour`, else twice.
double ReplyValue(const NeuralNet& net, const NetBoard& board, int die1, int die2, bool doublesFour,
                  Scratch& s) {
    LegalMoves(board, die1, die2, doublesFour, s.moves);
    s.ranked.clear();
    for (std::size_t i = 0; i < s.moves.size(); ++i)
        s.ranked.emplace_back(EquityAfter(net, s.moves[i].after), i);
    // The stable sort keeps equal equities in the order the moves were generated, so the same
    // replies pass the filter on every run.
    std::stable_sort(s.ranked.begin(), s.ranked.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    // Below any real equity, which lies between -3 and 3.
    double best = -10;
    for (std::size_t r = 0; r < s.ranked.size() && r < kReplyFilter.most; ++r) {
        // The list is sorted, so the first candidate outside the window ends the loop. With a best
        // of 0.30 and a window of 0.08, one at 0.21 stops it.
        if (s.ranked[r].first < s.ranked.front().first - kReplyFilter.window) break;
        const NetMove& m = s.moves[s.ranked[r].second];
        best = std::max(best, OnePlyEquity(net, m.after, doublesFour, s.replies));
    }
    return best;
}

// The weight of the opponent's roll number `roll` (0 to 20: 1-1, 1-2, ...,
// 6-6) and its dice.
struct Roll {
    int a, b;
    double weight;
};

// Built once, on first use. Six doubles of weight 1 and fifteen other rolls of weight 2 add up to
// 36, the divisor used for the averages below.
const std::vector<Roll>& Rolls() {
    static const std::vector<Roll> rolls = [] {
        std::vector<Roll> r;
        for (int a = 1; a <= 6; ++a)
            for (int b = a; b <= 6; ++b) r.push_back({a, b, a == b ? 1.0 : 2.0});
        return r;
    }();
    return rolls;
}

}  // namespace

double OnePlySearchValue(const NeuralNet& net, const NetBoard& board, int die1, int die2,
                         bool doublesFour) {
    return ReplyValue(net, board, die1, die2, doublesFour, ThreadScratch());
}

double TwoPlyEquity(const NeuralNet& net, const NetBoard& after, bool repliesFourSteps) {
    // A finished game has no reply to search, so its value comes straight from the result.
    if (HasWon(after)) return Equity(FinalChances(after));
    const NetBoard opponent = Swapped(after);
    double sum = 0;
    for (const Roll& r : Rolls())
        sum += r.weight * ReplyValue(net, opponent, r.a, r.b, repliesFourSteps, ThreadScratch());
    // ReplyValue speaks for the opponent, so the sign is turned to give the mover's view.
    return -sum / 36.0;
}

ExpertChoice ChooseTwoPly(const NeuralNet& net, const std::vector<NetMove>& moves,
                          const std::vector<std::pair<double, std::size_t>>& ranked,
                          bool repliesFourSteps, int threads) {
    ExpertChoice choice;
    // Counts every legal move, including those the filters drop.
    choice.candidates = static_cast<int>(moves.size());
    // 1-ply over the 0-ply filter, then the best again, the first of equals
    // kept first.
    std::vector<std::pair<double, std::size_t>> onePly;
    {
        Scratch& s = ThreadScratch();
        for (std::size_t r = 0; r < ranked.size() && r < kDeepZeroPlyFilter.most; ++r) {
            if (ranked[r].first < ranked.front().first - kDeepZeroPlyFilter.window) break;
            const NetMove& m = moves[ranked[r].second];
            // The index into `moves` travels with the new equity, since sorting breaks the link to
            // the position in `ranked`.
            onePly.emplace_back(OnePlyEquity(net, m.after, repliesFourSteps, s.replies),
                                ranked[r].second);
        }
    }
    std::stable_sort(onePly.begin(), onePly.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    std::vector<std::size_t> kept;
    for (std::size_t r = 0; r < onePly.size() && r < kOnePlyFilter.most; ++r) {
        if (onePly[r].first < onePly.front().first - kOnePlyFilter.window) break;
        kept.push_back(onePly[r].second);
    }
    // With nothing left to compare, the 2-ply work is skipped, and the equity reported is then the
    // 1-ply one.
    if (kept.size() == 1) {
        choice.move = moves[kept.front()];
        choice.equity = onePly.front().first;
        return choice;
    }

    // Each candidate's value for each of the opponent's rolls, worked out
    // by whichever thread takes it, added afterwards in one order.
    const std::vector<Roll>& rolls = Rolls();
    // Item i stands for candidate i / 21 and roll i % 21: item 50 is candidate 2 with roll 8,
    // which is 2-4.
    const std::size_t items = kept.size() * rolls.size();
    std::vector<double> value(items, 0.0);
    std::vector<char> won(kept.size(), 0);
    for (std::size_t c = 0; c < kept.size(); ++c) won[c] = HasWon(moves[kept[c]].after) ? 1 : 0;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        Scratch& s = ThreadScratch();
        // The atomic increment hands out each index once, so every slot of `value` has a single
        // writer and needs no lock.
        for (std::size_t i = next++; i < items; i = next++) {
            const std::size_t c = i / rolls.size();
            if (won[c]) continue;
            const Roll& r = rolls[i % rolls.size()];
            value[i] =
                ReplyValue(net, Swapped(moves[kept[c]].after), r.a, r.b, repliesFourSteps, s);
        }
    };
    // The calling thread works too, so `threads` counts it: a value of 4 starts three helpers, and
    // 1 or less starts none.
    const auto helpers = static_cast<std::size_t>(std::clamp(threads, 1, 64) - 1);
    std::vector<std::thread> pool;
    for (std::size_t t = 0; t < std::min(helpers, items - 1); ++t) pool.emplace_back(work);
    work();
    // The helpers use this function's locals by reference, so all must have ended before the
    // values are read or the function returns.
    for (std::thread& t : pool) t.join();

    double bestEquity = -10;
    for (std::size_t c = 0; c < kept.size(); ++c) {
        const NetMove& m = moves[kept[c]];
        double e;
        if (won[c]) {
            e = Equity(FinalChances(m.after));
        } else {
            double sum = 0;
            // Floating-point sums depend on their order, so they are added by roll number here and
            // not as the threads finish.
            for (std::size_t r = 0; r < rolls.size(); ++r)
                sum += rolls[r].weight * value[c * rolls.size() + r];
            e = -sum / 36.0;
        }
        // The strict comparison leaves a tie with the earlier candidate, the one ranked higher at
        // 1-ply.
        if (e > bestEquity) {
            bestEquity = e;
            choice.move = m;
        }
    }
    choice.equity = bestEquity;
    return choice;
}

}  // namespace lodrin::engine
