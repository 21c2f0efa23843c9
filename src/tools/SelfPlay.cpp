// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/SelfPlay.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

#include "ai/MoveSearch.h"
#include "ai/PositionId.h"
#include "ai/SearchBoard.h"
#include "game/GameSetup.h"
#include "game/Rules.h"
#include "game/TurnLegality.h"

namespace lodrin::engine {

// Plays seeded games of the engine against itself and adds up how they end. PlayGame rolls the
// dice, has Search choose each turn's move through TaskFor, applies it step by step and tests the
// board with PositionIsSound after each step. SelfPlay runs the games in order with an optional
// callback, SelfPlayOnThreads shares them out and gives the same totals, and BenchSet collects
// turns through the callback. A game depends on its own seed alone, which is what lets the threads
// take games in any order.
bool PositionIsSound(const Position& p) {
    int pieces[3] = {0, 0, 0};
    for (int i = Position::MinPoint; i <= Position::MaxPoint; ++i) {
        const PointSlot& s = p.Pt(i);
        if (s.Count < 0) return false;
        if (s.Count == 0) continue;
        // Slots outside 1 to 24 exist in the array but must stay empty.
        if (i < 1 || i > 24) return false;
        // The owner is tested before it is used as an index into `pieces`.
        if (s.Owner != Computer && s.Owner != Human) return false;
        pieces[s.Owner] += s.Count;
    }
    for (int player : {Computer, Human}) {
        if (p.Bar[player].Count < 0 || p.Off[player].Count < 0) return false;
        if (pieces[player] + p.Bar[player].Count + p.Off[player].Count != 15) return false;
    }
    return true;
}

namespace {

SearchTask TaskFor(const Position& board, int onRoll, int die1, int die2) {
    SearchTask task;
    // Search gets the mover in the computer's seat, so the human's board is mirrored here and
    // PlayGame turns the steps back.
    task.board = onRoll == Computer ? board : Mirrored(board);
    task.die1 = die1;
    task.die2 = die2;
    // Indexed by the die's value. A double sets the same entry twice, and fourSteps tells the
    // search that it is played four times.
    task.available[die1] = true;
    task.available[die2] = true;
    task.forHuman = onRoll == Human;
    task.fourSteps = die1 == die2;
    return task;
}

}  // namespace

namespace {

// One game from its own seed, added to `totals`; false when a position broke
// an invariant (`totals.violation` set).
bool PlayGame(std::uint64_t seed, const std::function<void(const TurnRecord&)>& onTurn,
              SelfPlayTotals& totals) {
    DiceGenerator dice(seed);
    Position board = StartingPosition();
    // The opening roll: one die each until they differ; the higher starts
    // with both dice.
    int mine, theirs;
    do {
        mine = dice.Die();
        theirs = dice.Die();
    } while (mine == theirs);
    int onRoll = mine > theirs ? Computer : Human;
    // With 2 for the computer and 5 for the human, the human begins with d1 = 2 and d2 = 5.
    int d1 = std::min(mine, theirs);
    int d2 = std::max(mine, theirs);
    // The opening dice serve the first turn; the flag is cleared after it, so later turns roll
    // their own.
    bool rolled = true;
    int winner = 0;
    while (winner == 0) {
        const int other = onRoll == Computer ? Human : Computer;
        // Closed-out turns count here, though onTurn never sees them.
        ++totals.turns;
        // Closed out on the bar: the side does not roll.
        const bool closedOut = board.Bar[onRoll].Count > 0 && ClosedBoard(board, other);
        if (!closedOut) {
            if (!rolled) {
                d1 = dice.Die();
                d2 = dice.Die();
                if (d1 > d2) std::swap(d1, d2);
            }
            if (onTurn) onTurn({board, onRoll, d1, d2});
            const SearchResult r = Search(TaskFor(board, onRoll, d1, d2));
            for (int i = 1; i <= r.moves.Count; ++i) {
                const MoveEntry& e = r.moves.Entry(i);
                // The human's points are mirrored, so 8 becomes 17. A From of 0 is no point of the
                // board and stays 0, where 25 - 0 would give 25.
                const int from = onRoll == Computer || e.From == 0 ? e.From : 25 - e.From;
                const int to = onRoll == Computer ? e.To : 25 - e.To;
                ApplyStepOn(board, onRoll, from, to);
                // Testing after each step reports the first broken position. The game then adds
                // its turns to the totals but no game or win.
                if (!PositionIsSound(board)) {
                    totals.violation = PositionId(board, onRoll);
                    return false;
                }
            }
        }
        rolled = false;
        if (board.Off[onRoll].Count == 15) winner = onRoll;
        onRoll = other;
    }
    const int loser = winner == Computer ? Human : Computer;
    ++totals.games;
    ++totals.wins[winner];
    // A loser with no piece off loses a gammon. It is a backgammon if a piece is also on the bar
    // or in the winner's home, 19 to 24 for the computer and 1 to 6 for the human.
    if (board.Off[loser].Count == 0) {
        ++totals.gammons;
        bool back = board.Bar[loser].Count > 0;
        for (int i = 1; i <= 24 && !back; ++i) {
            const PointSlot& s = board.Pt(i);
            const bool inWinnersHome = winner == Computer ? i >= 19 : i <= 6;
            if (inWinnersHome && s.Owner == loser && s.Count > 0) back = true;
        }
        if (back) ++totals.backgammons;
    }
    return true;
}

// The violation is not carried over; SelfPlayOnThreads copies it itself.
void Add(SelfPlayTotals& to, const SelfPlayTotals& from) {
    to.games += from.games;
    for (int i = 0; i < 3; ++i) to.wins[i] += from.wins[i];
    to.gammons += from.gammons;
    to.backgammons += from.backgammons;
    to.turns += from.turns;
}

}  // namespace

SelfPlayTotals SelfPlay(std::int64_t games, std::uint64_t seed,
                        const std::function<void(const TurnRecord&)>& onTurn) {
    SelfPlayTotals totals;
    for (std::int64_t game = 0; game < games; ++game)
        if (!PlayGame(seed + static_cast<std::uint64_t>(game), onTurn, totals)) break;
    return totals;
}

SelfPlayTotals SelfPlayOnThreads(std::int64_t games, std::uint64_t seed, int threads) {
    // Each game's totals are its own; the sums do not depend on which
    // thread played it. A broken invariant stops the games after it, and
    // the first broken game is the one reported.
    std::vector<SelfPlayTotals> each(static_cast<std::size_t>(std::max<std::int64_t>(games, 0)));
    std::atomic<std::int64_t> next{0};
    // Starts one past the last game, meaning that none is broken.
    std::atomic<std::int64_t> firstBroken{games};
    auto work = [&]() {
        for (std::int64_t n; (n = next.fetch_add(1)) < games;) {
            // Only games after the broken one are given up. Earlier ones must still be played, as
            // one of them may break too.
            if (n > firstBroken.load()) break;
            if (!PlayGame(seed + static_cast<std::uint64_t>(n), {},
                          each[static_cast<std::size_t>(n)])) {
                std::int64_t seen = firstBroken.load();
                // Lowers the number and never raises it: with 40 stored, game 25 replaces it and
                // game 60 does not. A failed exchange reloads `seen`, and the test is made again.
                while (n < seen && !firstBroken.compare_exchange_weak(seen, n)) {
                }
            }
        }
    };
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    SelfPlayTotals totals;
    // If game 40 of 100 broke, games 0 to 40 are added up, the broken one's turns included, just
    // as SelfPlay would stop.
    const std::int64_t played = std::min(games, firstBroken.load() + 1);
    for (std::int64_t n = 0; n < played; ++n) {
        const SelfPlayTotals& t = each[static_cast<std::size_t>(n)];
        Add(totals, t);
        if (!t.violation.empty()) {
            totals.violation = t.violation;
            break;
        }
    }
    return totals;
}

std::vector<TurnRecord> BenchSet(std::size_t count) {
    std::vector<TurnRecord> set;
    set.reserve(count);
    std::uint64_t seed = 20261220;
    while (set.size() < count) {
        SelfPlay(1, seed++, [&](const TurnRecord& t) {
            // The size is tested again here because a game goes on to its end after the set is
            // full.
            if (t.onRoll == Computer && set.size() < count) set.push_back(t);
        });
    }
    return set;
}

}  // namespace lodrin::engine
