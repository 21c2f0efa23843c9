// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/MatchSelfPlay.h"

#include <atomic>
#include <cmath>
#include <thread>

#include "ai/Dice.h"
#include "ai/NetMoves.h"
#include "game/GameResult.h"
#include "game/GameSetup.h"
#include "game/MoveNotation.h"
#include "game/Rules.h"
#include "game/TurnLegality.h"

namespace lodrin::engine {

namespace {

// Plays whole backgammon matches between two computer players and counts how they went.
// PlayMatches shares out pairs of matches among threads, PlayMatch plays one match and carries the
// score from game to game, and PlayGame runs the turns: cube, concession, move, then the check for
// a win. Board, cube and score are kept once, by real seat. A player sees them through Table::View
// as though it sat in the computer's chair, so its steps are turned back before they touch the
// real board. The dice and the cube's draws run on from one game of a match to the next.
int Other(int side) { return side == Computer ? Human : Computer; }

// The score as the side in `seat` sees it: its own as the computer's.
MatchScore SeenFrom(const MatchScore& score, int seat) {
    if (seat == Computer) return score;
    return {score.length, score.computer, score.human, score.crawford};
}

// Side 0 sits in the computer's chair of the real board, side 1 in the
// human's.
struct Table {
    // Borrowed pointers: the two MatchSide objects handed to PlayMatch must outlive the table.
    const MatchSide* sides[2];
    MatchScore score;  // the computer's chair is side 0
    const MatchSide& At(int seat) const { return *sides[seat == Computer ? 0 : 1]; }
    // The game as the side in `seat` plays its part: told the score unless
    // it plays as in money play.
    GameState View(const Position& board, int seat, int cube, int owner) const {
        // The state is built with `seat` as the computer, so the score has to be turned the same
        // way: where the computer's chair sees 2-3, the human's sees 3-2.
        GameState g = AsComputer(board, seat, cube, owner);
        if (!At(seat).money) g.Match = SeenFrom(score, seat);
        return g;
    }
};

int PointsOf(const Position& board, int winner) {
    // Scored with the cube at 1, so this is 1, 2 or 3 and the caller multiplies by the cube.
    return ScoreGame(board, winner, false, 1).points;
}

RecordEvent Event(RecordEventKind kind, int player) {
    RecordEvent e;
    e.kind = kind;
    e.player = player;
    return e;
}

MatchGameRecord PlayGame(const Table& t, DiceGenerator& dice, DiceGenerator& draws, bool record) {
    MatchGameRecord out;
    out.before = t.score;
    GameRecord& r = out.record;
    r.match = t.score;
    r.player = LevelName(t.sides[1]->player->level());
    r.level = LevelName(t.sides[0]->player->level());
    const auto note = [&](RecordEvent e) {
        if (record) r.events.push_back(std::move(e));
    };
    Position board = StartingPosition();
    int cube = 1, owner = Nobody;
    int d1, d2;
    bool first;
    OpeningRoll(dice, d1, d2, first);
    // The two dice trade places with the starter: d1 goes in the second slot when the computer's
    // chair starts and in the first when the human's does.
    note(RecordEvent{
        RecordEventKind::Opening, Nobody, first ? d2 : d1, first ? d1 : d2, {}, 1, Nobody});
    int onRoll = first ? Computer : Human;
    const auto end = [&](int winner, int points) {
        out.winner = winner == Computer ? 0 : 1;
        out.points = points;
        if (record) {
            // The points already include the cube, so the kind is read from their ratio. With the
            // cube at 2, 2 points are a single game, 4 a gammon and 6 a backgammon.
            const ResultKind kind = points > cube * 2 ? ResultKind::Backgammon
                                    : points > cube   ? ResultKind::Gammon
                                                      : ResultKind::Single;
            r.result = RecordResult{winner, kind, points};
        }
        return out;
    };
    for (int turn = 0; turn < 10'000; ++turn) {
        // The first turn is played with the opening roll, already thrown, so there is no doubling
        // or conceding before it.
        if (turn > 0) {
            const int other = Other(onRoll);
            GameState mine = t.View(board, onRoll, cube, owner);
            // The rule of the Crawford game holds both sides, told the
            // score or not.
            GameState rules = mine;
            rules.Match.crawford = t.score.crawford;
            // The top three bits give 0 to 7, plus one. A number is drawn on each turn after the
            // first, even when the cube may not be turned, and from its own generator, so cube
            // decisions never shift the dice.
            const int draw = static_cast<int>((draws.Next() >> 61) + 1);  // 1 to 8
            if (ComputerMayDouble(rules) && t.At(onRoll).player->WantsToDouble(mine, draw)) {
                out.doubled = true;
                note(Event(RecordEventKind::Double, onRoll));
                // The other side is asked with the cube still at its old value and owner. If it
                // drops, the doubler wins that old value: an offer from 2 to 4 that is dropped
                // pays 2.
                if (!t.At(other).player->TakesDouble(t.View(board, other, cube, owner))) {
                    out.dropped = true;
                    note(Event(RecordEventKind::Drop, other));
                    return end(onRoll, cube);
                }
                cube *= 2;
                owner = other;
                note(RecordEvent{RecordEventKind::Take, other, 0, 0, {}, cube, other});
                // The view is a copy, so it is built again after a take; otherwise the concession
                // below would be judged at the old cube.
                mine = t.View(board, onRoll, cube, owner);
            }
            if (t.At(onRoll).player->Concedes(mine)) {
                // The result is scored for the other side as a concession and with the cube in it,
                // so its kind and points are used directly, without the `end` helper.
                const GameResult result = ScoreGame(board, other, true, cube);
                out.conceded = true;
                out.gammon = result.kind != ResultKind::Single;
                note(Event(RecordEventKind::Concede, onRoll));
                if (record) r.result = RecordResult{other, result.kind, result.points};
                out.winner = other == Computer ? 0 : 1;
                out.points = result.points;
                return out;
            }
        }
        GameState g = t.View(board, onRoll, cube, owner);
        g.Dice(1) = static_cast<std::int16_t>(d1);
        g.Dice(2) = static_cast<std::int16_t>(d2);
        FillDiceToPlay(g);
        const MoveList moves = t.At(onRoll).player->ChooseMove(g);
        MoveList real;
        for (int i = 1; i <= moves.Count; ++i) {
            ++real.Count;
            // The player chose its steps from the computer's chair; RealStep turns each one into
            // the real seat's points. Entries count from 1.
            real.Entry(real.Count) = RealStep(moves.Entry(i), onRoll);
        }
        if (record) {
            // The steps are worked out from the board before the move, so this must come before
            // the loop that applies them.
            const std::vector<PlayedStep> steps = StepsOfMove(board, onRoll, real);
            note(RecordEvent{steps.empty() ? RecordEventKind::CannotMove : RecordEventKind::Move,
                             onRoll, d2, d1, steps, 1, Nobody});
        }
        for (int i = 1; i <= real.Count; ++i)
            ApplyStepOn(board, onRoll, real.Entry(i).From, real.Entry(i).To);
        if (board.Off[onRoll].Count >= 15) {
            // Taken before the cube so that `gammon` means more than a single game: a gammon with
            // the cube at 4 has 2 points here and ends the game with 8.
            const int points = PointsOf(board, onRoll);
            out.gammon = points > 1;
            return end(onRoll, points * cube);
        }
        onRoll = Other(onRoll);
        Roll(dice, d1, d2);
    }
    return end(Computer, 0);  // never reached by a sound player
}

}  // namespace

MatchPlayed PlayMatch(const MatchSide& side0, const MatchSide& side1, int length,
                      std::uint64_t seed, bool record) {
    Table t{{&side0, &side1}, MatchScore{length, 0, 0, false}};
    DiceGenerator dice(seed);
    // A second stream from the same seed, so that a match can be repeated from that one number.
    DiceGenerator draws(seed ^ 0xC0BEC0BEC0BEC0BEull);
    MatchPlayed m;
    while (!t.score.Over() && m.games.size() < 1000) {
        MatchGameRecord game = PlayGame(t, dice, draws, record);
        m.games.push_back(game);
        // Side 1 sits in the human's chair.
        t.score = AfterGame(t.score, game.winner == 1, std::max(game.points, 1));
    }
    m.final = t.score;
    m.winner = t.score.human >= length ? 1 : 0;
    return m;
}

MatchTotals PlayMatches(const MatchSide& first, const MatchSide& second, int length,
                        std::int64_t matches, std::uint64_t seed, int threads) {
    // Rounded up: 5 matches make 3 pairs, the last with its first match alone.
    const std::int64_t pairs = (matches + 1) / 2;
    std::vector<MatchPlayed> a(static_cast<std::size_t>(pairs));
    std::vector<MatchPlayed> b(static_cast<std::size_t>(pairs));
    std::atomic<std::int64_t> next{0};
    auto work = [&]() {
        for (std::int64_t p; (p = next.fetch_add(1)) < pairs;) {
            // Seed and slot depend on the pair's number and not on the thread that takes it. Both
            // matches of a pair get the same seed, with the players' seats exchanged. Each slot is
            // written by one thread, so the vectors need no lock.
            const std::uint64_t s = seed * 1000003ull + static_cast<std::uint64_t>(p);
            const auto i = static_cast<std::size_t>(p);
            a[i] = PlayMatch(first, second, length, s);
            if (2 * p + 1 < matches) b[i] = PlayMatch(second, first, length, s);
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too; with `threads` at 1 or less it plays all
    // the matches itself.
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& th : pool) th.join();

    MatchTotals t;
    std::vector<double> pairShares;
    for (std::int64_t p = 0; p < pairs; ++p) {
        const auto i = static_cast<std::size_t>(p);
        const bool both = 2 * p + 1 < matches;
        double won = 0;
        for (int k = 0; k < (both ? 2 : 1); ++k) {
            const MatchPlayed& m = k == 0 ? a[i] : b[i];
            // The first player is side 0 in the first match of a pair and
            // side 1 in the second.
            const bool firstWon = m.winner == k;
            ++t.matches;
            t.won += firstWon;
            won += firstWon;
            for (const MatchGameRecord& g : m.games) {
                ++t.games;
                t.crawfordGames += g.before.crawford;
                t.doubled += g.doubled;
                t.dropped += g.dropped;
                t.conceded += g.conceded;
                t.gammons += g.gammon;
            }
        }
        // A full pair gives 0, 0.5 or 1; a last match without a partner gives 0 or 1.
        pairShares.push_back(won / (both ? 2.0 : 1.0));
    }
    if (t.matches > 0) t.share = static_cast<double>(t.won) / static_cast<double>(t.matches);
    const auto n = static_cast<double>(pairShares.size());
    // Matches of a pair share their seed, so the pair is the unit of the sample. Shares of 1, 0.5,
    // 0.5 and 0 have a variance of 0.5 / 3 and a standard error of about 0.204. One pair has no
    // spread to measure, and the error stays 0.
    if (n > 1) {
        double mean = 0;
        for (double v : pairShares) mean += v;
        mean /= n;
        double var = 0;
        for (double v : pairShares) var += (v - mean) * (v - mean);
        t.standardError = std::sqrt(var / (n - 1) / n);
    }
    return t;
}

}  // namespace lodrin::engine
