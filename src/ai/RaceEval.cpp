// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/RaceEval.h"

#include <algorithm>
#include <vector>

namespace lodrin::engine {

namespace {

constexpr int kMostRolls = RaceSide::kMostRolls;
using Rolls = std::array<double, kMostRolls + 1>;

// The average pips of a roll, doubles counted four times.
constexpr double kPipsPerRoll = 49.0 / 6.0;
constexpr int kMostPips = 400;

// The rolls a run of dice needs before its pips reach d, for every d up to
// kMostPips, with their averages.
struct PipRolls {
    std::vector<Rolls> rolls;
    std::vector<double> mean;
    PipRolls() : rolls(kMostPips + 1), mean(kMostPips + 1, 0.0) {
        std::array<double, 25> roll{};
        for (int a = 1; a <= 6; ++a)
            for (int b = 1; b <= 6; ++b)
                roll[static_cast<std::size_t>(a == b ? 4 * a : a + b)] += 1.0 / 36.0;
        // below[n][d]: the chance that n rolls make fewer than d pips.
        std::vector<double> sums(kMostPips, 0.0);
        sums[0] = 1.0;
        std::vector<double> previousBelow(kMostPips + 1, 1.0);
        previousBelow[0] = 0.0;
        rolls[0][0] = 1.0;
        for (int n = 1; n <= kMostRolls; ++n) {
            std::vector<double> next(kMostPips, 0.0);
            for (int s = 0; s < kMostPips; ++s) {
                if (sums[static_cast<std::size_t>(s)] == 0.0) continue;
                for (int x = 3; x <= 24; ++x)
                    if (s + x < kMostPips)
                        next[static_cast<std::size_t>(s + x)] +=
                            sums[static_cast<std::size_t>(s)] * roll[static_cast<std::size_t>(x)];
            }
            sums.swap(next);
            double below = 0.0;
            for (int d = 1; d <= kMostPips; ++d) {
                below += sums[static_cast<std::size_t>(d - 1)];
                const auto i = static_cast<std::size_t>(d);
                rolls[i][static_cast<std::size_t>(n)] = std::max(0.0, previousBelow[i] - below);
                previousBelow[i] = below;
            }
        }
        for (std::size_t d = 0; d < rolls.size(); ++d)
            for (int n = 0; n <= kMostRolls; ++n)
                mean[d] += n * rolls[d][static_cast<std::size_t>(n)];
    }

    // The rolls of a pip count, between two whole counts, whose average is m.
    Rolls WithMean(double m) const {
        const auto upper = std::lower_bound(mean.begin(), mean.end(), m);
        if (upper == mean.end()) return rolls.back();
        if (upper == mean.begin()) return rolls.front();
        const auto d = static_cast<std::size_t>(upper - mean.begin());
        const double t = (m - mean[d - 1]) / (mean[d] - mean[d - 1]);
        Rolls r{};
        for (std::size_t n = 0; n < r.size(); ++n)
            r[n] = (1.0 - t) * rolls[d - 1][n] + t * rolls[d][n];
        return r;
    }
};

const PipRolls& PipTable() {
    static const PipRolls table;
    return table;
}

Rolls FromTable(const RollsDistribution& d) {
    Rolls r{};
    for (std::size_t i = 0; i < d.chance.size(); ++i)
        r[static_cast<std::size_t>(d.first) + i] = d.chance[i];
    return r;
}

Rolls NoRolls() {
    Rolls r{};
    r[0] = 1.0;
    return r;
}

// The chance of needing at least n rolls, for every n.
Rolls AtLeast(const Rolls& r) {
    Rolls a{};
    double sum = 0;
    for (int n = kMostRolls; n >= 0; --n) {
        sum += r[static_cast<std::size_t>(n)];
        a[static_cast<std::size_t>(n)] = sum;
    }
    return a;
}

}  // namespace

RaceSide RaceSideOf(const BearoffDb& db, const NetBoard& board, int s) {
    const auto& side = board.side[static_cast<std::size_t>(s)];
    HomeBoard home{};
    int outside = 0;  // pips to the six point
    for (int k = 1; k <= 25; ++k) {
        const int n = side[static_cast<std::size_t>(k)];
        if (k <= 6)
            home[static_cast<std::size_t>(k - 1)] += n;
        else {
            home[5] += n;
            outside += n * (k - 6);
        }
    }
    const int index = BearoffIndex(home);
    const bool pieceOff = side[0] > 0;
    RaceSide r;
    if (outside == 0) {
        r.finish = FromTable(db.Finish(index));
        r.firstOff = pieceOff ? NoRolls() : FromTable(db.FirstOff(index));
        return r;
    }
    const double extra = outside / kPipsPerRoll;
    r.finish = PipTable().WithMean(db.Finish(index).Mean() + extra);
    r.firstOff = pieceOff ? NoRolls() : PipTable().WithMean(db.FirstOff(index).Mean() + extra);
    return r;
}

std::optional<Chances> RaceChances(const BearoffDb& db, const NetBoard& board) {
    if (board.side[0][0] == 15 || board.side[1][0] == 15 || !NoContact(board)) return std::nullopt;
    for (const auto& side : board.side)
        for (std::size_t k = 19; k <= 25; ++k)
            if (side[k] > 0) return std::nullopt;
    const RaceSide us = RaceSideOf(db, board, 0);
    const RaceSide them = RaceSideOf(db, board, 1);
    // The side on roll rolls first: it wins when it needs no more rolls.
    const Rolls theyNeed = AtLeast(them.finish);
    const Rolls theySave = AtLeast(them.firstOff);
    const Rolls weSave = AtLeast(us.firstOff);
    double win = 0, winGammon = 0, loseGammon = 0;
    for (std::size_t n = 1; n <= static_cast<std::size_t>(kMostRolls); ++n) {
        win += us.finish[n] * theyNeed[n];
        winGammon += us.finish[n] * theySave[n];
        if (n < static_cast<std::size_t>(kMostRolls)) loseGammon += them.finish[n] * weSave[n + 1];
    }
    return Chances{static_cast<float>(win), static_cast<float>(winGammon), 0.0f,
                   static_cast<float>(loseGammon), 0.0f};
}

Chances ExpertChances(const NeuralNet& net, const NetBoard& board) {
    if (net.bearoff)
        if (const auto race = RaceChances(*net.bearoff, board)) return *race;
    return net.Evaluate(board);
}

}  // namespace lodrin::engine
