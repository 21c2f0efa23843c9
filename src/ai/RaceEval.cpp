// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/RaceEval.h"

namespace lodrin::engine {

namespace {

constexpr int kMostRolls = RaceSide::kMostRolls;
using Rolls = std::array<double, kMostRolls + 1>;

// Lays the table's entries out by absolute number of rolls: entry i is the chance of `first` + i
// rolls, and the counts outside the table's range stay zero. The last of them must not lie beyond
// kMostRolls.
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
    // Summing from the top down gives each tail in one pass: chances of 0.25 for one roll and 0.75
    // for two give 1 at n = 1 and 0.75 at n = 2.
    for (int n = kMostRolls; n >= 0; --n) {
        sum += r[static_cast<std::size_t>(n)];
        a[static_cast<std::size_t>(n)] = sum;
    }
    return a;
}

}  // namespace

RaceSide RaceSideOf(const BearoffDb& db, const NetBoard& board, int s) {
    const auto& side = board.side[static_cast<std::size_t>(s)];
    // Only points 1 to 6 are read. A piece elsewhere would be left out without notice, which is
    // why RaceChances tests for that before it calls this.
    HomeBoard home{};
    for (std::size_t k = 1; k <= 6; ++k) home[k - 1] = side[k];
    const int index = BearoffIndex(home);
    RaceSide r;
    r.finish = FromTable(db.Finish(index));
    // With a piece already off, all the weight is on zero rolls, so AtLeast gives 0 from n = 1 on
    // and no gammon is counted against this side.
    r.firstOff = side[0] > 0 ? NoRolls() : FromTable(db.FirstOff(index));
    return r;
}

std::optional<Chances> RaceChances(const BearoffDb& db, const NetBoard& board) {
    if (board.side[0][0] == 15 || board.side[1][0] == 15) return std::nullopt;
    for (const auto& side : board.side)
        for (std::size_t k = 7; k <= 25; ++k)
            if (side[k] > 0) return std::nullopt;
    const RaceSide us = RaceSideOf(db, board, 0);
    const RaceSide them = RaceSideOf(db, board, 1);
    // The side on roll rolls first: it wins when it needs no more rolls.
    const Rolls theyNeed = AtLeast(them.finish);
    const Rolls theySave = AtLeast(them.firstOff);
    const Rolls weSave = AtLeast(us.firstOff);
    double win = 0, winGammon = 0, loseGammon = 0;
    for (std::size_t n = 1; n <= static_cast<std::size_t>(kMostRolls); ++n) {
        // When we finish on our roll n the other side has had n - 1 rolls, so it has lost if it
        // needs n or more.
        win += us.finish[n] * theyNeed[n];
        winGammon += us.finish[n] * theySave[n];
        // When they finish on their roll n we have already had n, so the gammon is lost only if
        // our first piece needs n + 1 or more. The test keeps n + 1 inside the array.
        if (n < static_cast<std::size_t>(kMostRolls)) loseGammon += them.finish[n] * weSave[n + 1];
    }
    return Chances{static_cast<float>(win), static_cast<float>(winGammon), 0.0f,
                   static_cast<float>(loseGammon), 0.0f};
}

}  // namespace lodrin::engine
