// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/MatchEquity.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "ai/NeuralNet.h"
#include "ai/RaceEval.h"

namespace lodrin::engine {

namespace {

// The parts of `wins` that are gammons only and backgammons.
GammonRates RatesOf(double wins, double gammonsOrBetter, double backgammons) {
    // Practically no wins means no rates, and the division below would blow up.
    if (wins <= 1e-9) return {};
    // Backgammons are counted within `gammonsOrBetter`, so they are taken out first: wins 0.5,
    // gammons or better 0.15 and backgammons 0.01 give 0.28 and 0.02. The clamps keep a rate from
    // going negative when the estimates contradict each other.
    return {std::max(0.0, gammonsOrBetter - backgammons) / wins, std::max(0.0, backgammons) / wins};
}

double Interpolate(double p, double p0, double v0, double p1, double v1) {
    // A span of no width has no slope, so the value steps from v0 to v1 at p0 instead of dividing
    // by zero.
    if (p1 - p0 <= 1e-12) return p <= p0 ? v0 : v1;
    return v0 + (p - p0) * (v1 - v0) / (p1 - p0);
}

}  // namespace

GammonRates ExpertGammonRates(const NeuralNet& net) {
    const Chances c = ExpertChances(net, StartingNetBoard());
    const GammonRates onRoll = RatesOf(c[OutWin], c[OutWinGammon], c[OutWinBackgammon]);
    const GammonRates other = RatesOf(1.0 - c[OutWin], c[OutLoseGammon], c[OutLoseBackgammon]);
    // The mean of both sides' rates, so that one pair serves whichever side is on roll.
    return {(onRoll.gammon + other.gammon) / 2, (onRoll.backgammon + other.backgammon) / 2};
}

// Finds or builds the table for this network's gammon rates. Networks with exactly equal rates
// share one table, and since no table is ever removed, the reference stays good for later calls.
const MatchEquityTable& ExpertMatchEquity(const NeuralNet& net) {
    // A few networks at most in one run (the game's, a test's, a trainer's).
    static std::mutex guard;
    // Held by pointer, so a growing vector moves the pointers and not the tables that callers
    // refer to.
    static std::vector<std::unique_ptr<MatchEquityTable>> tables;
    const GammonRates rates = ExpertGammonRates(net);
    const std::lock_guard<std::mutex> lock(guard);
    for (const auto& t : tables)
        if (t->Rates().gammon == rates.gammon && t->Rates().backgammon == rates.backgammon)
            return *t;
    // Built with the lock still held, so two threads asking for the same rates cannot add it
    // twice.
    tables.push_back(std::make_unique<MatchEquityTable>(rates));
    return *tables.back();
}

MatchEquityTable::MatchEquityTable(const GammonRates& rates, double efficiency, double spread)
    : rates_(rates), efficiency_(efficiency) {
    const double single = 1.0 - rates.gammon - rates.backgammon;
    const auto post = [&](int away) { return away <= 0 ? 1.0 : post_[static_cast<size_t>(away)]; };
    // Post-Crawford: the trailer doubles on its first turn, when its chance
    // p is even give or take the spread, and each game is then for two
    // points. The leader drops when that leaves the trailer less: at two
    // short against one whenever p is above even (the free drop).
    post_[1] = 0.5;
    // Ascending, because each entry reads those below it; with the cube at 2 a win brings 2, 4 or
    // 6 points. For n = 2 every win ends the match, so perWin is 1 and dropped is post_[1] = 0.5:
    // a spread of 0.1 gives 0.5 * 0.5 + 0.5 * 0.4 = 0.45.
    for (int n = 2; n <= kMostAway; ++n) {
        const double perWin =
            single * post(n - 2) + rates.gammon * post(n - 4) + rates.backgammon * post(n - 6);
        const double dropped = post(n - 1);
        post_[static_cast<size_t>(n)] = 0.5 * std::min((0.5 + spread) * perWin, dropped) +
                                        0.5 * std::min((0.5 - spread) * perWin, dropped);
    }
    // The Crawford game: no cube, the leader wins the match half the time.
    for (int n = 2; n <= kMostAway; ++n)
        crawford_[static_cast<size_t>(n)] =
            0.5 + 0.5 * (single * (1 - post(n - 1)) + rates.gammon * (1 - post(n - 2)) +
                         rates.backgammon * (1 - post(n - 3)));
    // Before the Crawford game, each score from the scores a game can lead
    // to, which are nearer the end.
    for (int sum = 4; sum <= 2 * kMostAway; ++sum)
        for (int a = std::max(2, sum - kMostAway); a <= std::min(kMostAway, sum - 2); ++a) {
            const int b = sum - a;
            // Reads this table while it is being filled. That works because any result lowers the
            // sum of the aways, so it needs only pre_ entries of smaller sums, or post_ and
            // crawford_, which must be complete by now.
            const MatchCube cube(*this, {a, b, false}, rates, rates, efficiency);
            pre_[static_cast<size_t>(a)][static_cast<size_t>(b)] =
                cube.Value(0.5, 1, MatchCubeHolder::Centre);
        }
}

double MatchEquityTable::PostCrawford(int away) const {
    if (away <= 0) return 1.0;
    return post_[static_cast<size_t>(std::min(away, kMostAway))];
}

double MatchEquityTable::Equity(int me, int them, bool crawford) const {
    if (me <= 0) return 1.0;
    if (them <= 0) return 0.0;
    // Distances beyond the table are read at its edge, so two sides both past kMostAway count as
    // level.
    me = std::min(me, kMostAway);
    them = std::min(them, kMostAway);
    if (me == 1 && them == 1) return 0.5;
    // One point away means either the Crawford game or a game after it, and only the flag tells
    // which. PostCrawford gives the trailer's chance, so the leader's is the complement.
    if (me == 1) return crawford ? crawford_[static_cast<size_t>(them)] : 1.0 - PostCrawford(them);
    if (them == 1) return crawford ? 1.0 - crawford_[static_cast<size_t>(me)] : PostCrawford(me);
    return pre_[static_cast<size_t>(me)][static_cast<size_t>(them)];
}

double MatchEquityTable::AfterGame(int me, int them, bool crawfordNow, int points) const {
    // Positive points are won by `me`, negative ones by `them`. From 3 and 5 away, 2 points leave
    // 1 and 5, and the next game is the Crawford game.
    const int nextMe = points > 0 ? me - points : me;
    const int nextThem = points < 0 ? them + points : them;
    if (nextMe <= 0) return 1.0;
    if (nextThem <= 0) return 0.0;
    // The Crawford game comes once, right after the game that first brings a side to one point
    // away; a side already there rules it out.
    const bool beforeCrawford = !crawfordNow && me > 1 && them > 1;
    const bool crawfordNext = beforeCrawford && (nextMe == 1 || nextThem == 1);
    return Equity(nextMe, nextThem, crawfordNext);
}

Aways AwaysOf(const MatchScore& score, bool computerSide) {
    // At 4 to 2 in a match to 7 the computer is 3 away and the human 5.
    const int computer = score.length - score.computer;
    const int human = score.length - score.human;
    return computerSide ? Aways{computer, human, score.crawford}
                        : Aways{human, computer, score.crawford};
}

MatchCube::MatchCube(const MatchEquityTable& table, Aways aways, const GammonRates& onRoll,
                     const GammonRates& other, double efficiency)
    : table_(table), aways_(aways), onRoll_(onRoll), other_(other), efficiency_(efficiency) {}

namespace {

int LevelOf(int cube) {
    // The power of two, rounded down: cubes of 1, 2 and 8 give levels 0, 1 and 3. It indexes the
    // stored take points.
    int level = 0;
    while ((2 << level) <= cube) ++level;
    return level;
}

}  // namespace

double MatchCube::Next(int aPoints, int bPoints) const {
    // Callers pass one side's points and 0 for the other; those of the other side become negative
    // for AfterGame.
    return table_.AfterGame(aways_.me, aways_.them, aways_.crawford,
                            aPoints > 0 ? aPoints : -bPoints);
}

double MatchCube::Win(int cube) const {
    const double single = 1.0 - onRoll_.gammon - onRoll_.backgammon;
    return single * Next(cube, 0) + onRoll_.gammon * Next(2 * cube, 0) +
           onRoll_.backgammon * Next(3 * cube, 0);
}

// Still the chance of the side on roll to win the match, here after losing the game, so it can be
// mixed directly with Win.
double MatchCube::Lose(int cube) const {
    const double single = 1.0 - other_.gammon - other_.backgammon;
    return single * Next(0, cube) + other_.gammon * Next(0, 2 * cube) +
           other_.backgammon * Next(0, 3 * cube);
}

double MatchCube::Dropped(int cube) const { return Next(cube, 0); }
double MatchCube::CashB(int cube) const { return Next(0, cube); }

bool MatchCube::MayDouble(int cube) const {
    // A cube that already wins the match for its side gains nothing by turning. The level limit
    // keeps the doubled cube inside the stored levels and ends the recursion through the take
    // points.
    return !aways_.crawford && cube < aways_.me && LevelOf(cube) + 1 < kLevels;
}

namespace {

// The p at which an increasing function of p reaches `target`.
template <class F>
double Solve(F f, double target) {
    double lo = 0, hi = 1;
    // The ends are tested first, so a target out of reach gives 0 or 1; otherwise 40 halvings
    // narrow the bracket to about 1e-12.
    if (f(hi) <= target) return 1.0;
    if (f(lo) >= target) return 0.0;
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        (f(mid) < target ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

}  // namespace

double MatchCube::TakePointA(int cube) const {
    const auto level = static_cast<size_t>(LevelOf(cube));
    if (!knownA_[level]) {
        // The other side takes while its chance holding the cube at 2c is
        // at least what the drop leaves it.
        const double drop = Dropped(cube);
        // Blend at the doubled cube may ask TakePointB for that cube, which may ask TakePointA for
        // the next one. Each step is a level higher, so the entry being solved is never needed for
        // itself.
        takeA_[level] =
            Solve([&](double p) { return Blend(p, 2 * cube, MatchCubeHolder::Other); }, drop);
        knownA_[level] = true;
    }
    return takeA_[level];
}

double MatchCube::TakePointB(int cube) const {
    const auto level = static_cast<size_t>(LevelOf(cube));
    if (!knownB_[level]) {
        const double drop = CashB(cube);
        // Here too p is the chance of the side on roll: below this point it does better to drop
        // the other side's double.
        takeB_[level] =
            Solve([&](double p) { return Blend(p, 2 * cube, MatchCubeHolder::OnRoll); }, drop);
        knownB_[level] = true;
    }
    return takeB_[level];
}

double MatchCube::Live(double p, int cube, MatchCubeHolder holder) const {
    const bool aMay = holder != MatchCubeHolder::Other && MayDouble(cube);
    const bool bMay = holder != MatchCubeHolder::OnRoll && !aways_.crawford && cube < aways_.them &&
                      LevelOf(cube) + 1 < kLevels;
    const double win = Win(cube);
    const double lose = Lose(cube);
    // A side that may not double gets its end of the line at certainty, 1 or 0, with the plain win
    // or loss value. With neither able to double, the result is the straight line from lose to
    // win.
    const double pH = aMay ? TakePointA(cube) : 1.0;
    const double vH = aMay ? Dropped(cube) : win;
    const double pL = bMay ? TakePointB(cube) : 0.0;
    const double vL = bMay ? CashB(cube) : lose;
    // Past the take point the side on roll has the better of cashing and playing on, which can pay
    // more when gammons count.
    if (p > pH) return std::max(vH, Interpolate(p, pH, vH, 1.0, win));
    if (p < pL) return std::min(vL, Interpolate(p, 0.0, lose, pL, vL));
    // Between the take points the value is linear: from 0.4 at p = 0.2 to 0.6 at p = 0.8, a p of
    // 0.5 gives 0.5.
    return Interpolate(p, pL, vL, pH, vH);
}

double MatchCube::Blend(double p, int cube, MatchCubeHolder holder) const {
    const double dead = p * Win(cube) + (1 - p) * Lose(cube);
    // Without efficiency the live value has no weight, and returning here also spares the search
    // for take points.
    if (efficiency_ <= 0) return dead;
    return efficiency_ * Live(p, cube, holder) + (1 - efficiency_) * dead;
}

double MatchCube::Value(double p, int cube, MatchCubeHolder holder) const {
    return Blend(p, cube, holder);
}

}  // namespace lodrin::engine
