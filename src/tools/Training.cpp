// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Training.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

#include "ai/ComputerPlayer.h"
#include "ai/Dice.h"
#include "ai/MoveSearch.h"
#include "ai/NetMoves.h"
#include "ai/SearchBoard.h"
#include "ai/TdLearning.h"
#include "game/GameResult.h"
#include "game/GameSetup.h"
#include "game/Rules.h"
#include "tools/SelfPlay.h"

namespace lodrin::engine {

namespace {

// Trains a network by self-play, matches it against the Standard level, and plays single games of
// it against itself. In Train, worker threads draw game numbers from one counter and learn into
// one shared network; at intervals a worker copies that network, saves it and may test it with
// ExpertAgainstStandard. That function plays pairs of games on equal dice through PlayMatchGame,
// which handles the cube in CubeBeforeRoll, and adds the outcomes up after its threads have
// joined. ExpertSelfPlayGame stands apart and uses only the network's own move choice.
std::string Format(const char* format, double a, double b, double c, double d) {
    // Counts are passed as doubles and printed with %.0f. A line longer than 255 characters is
    // cut.
    char text[256];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

}  // namespace

namespace {

// The weights file can be written where it is named: a file's name in a
// folder that exists and takes a new file (tried with the file written
// beside it before the rename). Empty when it can.
std::string OutputRefusal(const std::string& output) {
    namespace fs = std::filesystem;
    const fs::path path(output);
    // With an error code the tests do not throw; a path that cannot be looked at counts as no
    // folder.
    std::error_code ec;
    const std::string name = path.filename().string();
    // A path that ends in a slash, such as "nets/", has an empty file name.
    if (name.empty() || name == "." || name == ".." || fs::is_directory(path, ec))
        return "the output " + output + " is a folder, not a file";
    // A bare file name has no parent and means the current folder.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return "the folder of " + output + " does not exist";
    const std::string trial = output + ".part";
    // Opening the trial file empties whatever stood under that name, and it is removed afterwards.
    // The output itself is not touched.
    std::ofstream probe(trial, std::ios::binary | std::ios::trunc);
    const bool writable = static_cast<bool>(probe);
    probe.close();
    std::remove(trial.c_str());
    if (!writable) return "cannot write in the folder of " + output;
    return {};
}

}  // namespace

bool Train(const TrainOptions& o, std::ostream& out, std::string& error) {
    if (!o.output.empty()) {
        // Tested before any game is played, so a bad path does not show only at the first save.
        error = OutputRefusal(o.output);
        if (!error.empty()) return false;
    }
    TdShared shared;
    std::atomic<std::int64_t> started{0};
    std::mutex printLock;
    if (!o.start.empty()) {
        auto net = LoadNet(o.start, error);
        if (!net) return false;
        // A loaded network keeps its own size, and `hidden` counts only for a new one. Its inputs
        // are widened when contact inputs are asked for and it has another number of them.
        shared.net =
            o.contactInputs && net->inputs != kContactInputs ? WithContactInputs(*net) : *net;
    } else {
        shared.net = RandomNet(o.hidden, o.seed, o.contactInputs ? kContactInputs : kInputs);
    }
    // The games the network has already learned from. They carry the step size on from where it
    // stood, while the counts in the loop are of this run alone.
    const std::int64_t already = static_cast<std::int64_t>(shared.net.gamesTrained);
    const auto begin = std::chrono::steady_clock::now();
    // An atomic, because the workers read it without a lock before each game. The message beside
    // it is written under printLock and read after the join.
    std::atomic<bool> failed{false};
    std::string failure;
    auto save = [&](const NeuralNet& net) {
        std::string e;
        // Without an output nothing is written, and that is no failure.
        if (!o.output.empty() && !SaveNet(net, o.output, e)) {
            failed = true;
            std::lock_guard<std::mutex> guard(printLock);
            failure = e;
        }
    };
    auto work = [&](int index) {
        // The worker's index goes into the seed, so each learner gets a different one.
        TdLearner trainer(
            shared, o.seed * 0x9E3779B97F4A7C15ull + 7919u * static_cast<std::uint64_t>(index + 1),
            o.lambda);
        while (!failed) {
            // Every fetch hands out a different game, so the threads together start no more than
            // `games` of them.
            const std::int64_t n = started.fetch_add(1);
            if (n >= o.games) break;
            const double g = static_cast<double>(already + n);
            // The step falls with the square root of the games and stops at alphaLeast. At g =
            // alphaHalfLife it is about 0.71 of alpha; it reaches half at three times that, since
            // sqrt(1 + 3) = 2.
            const double alpha =
                std::max(o.alphaLeast, o.alpha / std::sqrt(1.0 + g / o.alphaHalfLife));
            const std::int64_t done = trainer.PlayAndLearn(alpha);
            // `done` comes from the learner, not from n: games begun in one order may finish in
            // another, and the last to finish has to meet the test against `games`.
            if (done % 1000 == 0 || done == o.games) {
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
                std::lock_guard<std::mutex> guard(printLock);
                out << Format("games %.0f  %.0f s  %.0f games/s  alpha %.4f\n",
                              static_cast<double>(already + done), seconds,
                              static_cast<double>(done) / seconds, alpha)
                    << std::flush;
            }
            // checkEvery is a divisor here and must not be 0. The second test saves the final
            // network when `games` is no multiple of it.
            if (done % o.checkEvery == 0 || done == o.games) {
                NeuralNet snapshot;
                {
                    // The lock is held just for the copy. Saving and the check match then use the
                    // snapshot, while the other threads go on learning.
                    std::lock_guard<std::mutex> guard(shared.lock);
                    snapshot = shared.net;
                }
                save(snapshot);
                if (o.checkGames > 0) {
                    // The seed moves with `done`, so each check is played on other dice. The match
                    // stays on this one thread.
                    const MatchResult m = ExpertAgainstStandard(
                        snapshot, o.checkGames, 1000 + static_cast<std::uint64_t>(done), 1);
                    std::lock_guard<std::mutex> guard(printLock);
                    out << Format(
                               "check at %.0f games: %+.3f ppg (se %.3f) over %.0f games "
                               "against Standard\n",
                               static_cast<double>(already + done), m.perGame, m.standardError,
                               static_cast<double>(m.games))
                        << std::flush;
                }
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 1; i < o.threads; ++i) threads.emplace_back(work, i);
    // The calling thread is worker 0, so the started ones count from 1.
    work(0);
    for (std::thread& t : threads) t.join();
    if (failed) {
        error = failure;
        return false;
    }
    // With no games to play no worker reaches a save, so the starting network is written here.
    if (o.games == 0) save(shared.net);
    return !failed;
}

namespace {

// As built, it stands for a game without a result: a match game that reaches its turn limit counts
// as played, for 0 points.
struct GameOutcome {
    int points = 0;       // for the Expert: + won, - lost
    bool gammon = false;  // a gammon or backgammon, the cube apart
    bool doubled = false;
    bool dropped = false;
    bool conceded = false;
    int illegal = 0;  // moves whose result is none of the standard legal ones
};

// Call it only with a finished game, where the chances are certainties and 0.5 just parts yes from
// no. A backgammon is a gammon as well, so it gives 1 + 1 + 1 = 3.
int PointsOf(const Position& board, int winner) {
    const Chances c = FinalChances(NetBoardOf(board, winner));
    return 1 + (c[OutWinGammon] > 0.5f ? 1 : 0) + (c[OutWinBackgammon] > 0.5f ? 1 : 0);
}

int Other(int side) { return side == Computer ? Human : Computer; }

// The two levels of a match, each playing the game's computer's part from
// its own chair.
struct Players {
    // The players are held by reference, so their owners in PlayMatchGame must outlive this.
    const ComputerPlayer& expert;
    const ComputerPlayer& standard;
    int expertSide;
    const ComputerPlayer& Of(int side) const { return side == expertSide ? expert : standard; }
};

// The cube before `side`'s roll, as the game's computer handles its own:
// the turn's draw, an offer while the cube may be turned, the other side's
// answer (the doubler on roll, as the computer answers the human's double),
// then a concession. True when the game ended, with `out` set.
bool CubeBeforeRoll(const Players& players, const Position& board, int side, DiceGenerator& draws,
                    int& cubeValue, int& cubeOwner, GameOutcome& out) {
    const int other = Other(side);
    const GameState mine = AsComputer(board, side, cubeValue, cubeOwner);
    // Drawn every turn, whether or not the cube can be turned, so the stream moves on by one for
    // each call.
    const int r = static_cast<int>((draws.Next() >> 61) + 1);  // 1 to 8
    if (ComputerOffersDouble(players.Of(side), mine, r)) {
        out.doubled = true;
        const GameState theirs = AsComputer(board, other, cubeValue, cubeOwner);
        if (!players.Of(other).TakesDouble(theirs)) {
            out.dropped = true;
            // A dropped double costs the value before the offer, as the cube is doubled only
            // below, after a take.
            out.points = side == players.expertSide ? cubeValue : -cubeValue;
            return true;
        }
        cubeValue *= 2;
        cubeOwner = other;
    }
    if (players.Of(side).Concedes(mine)) {
        // The cube value here includes a double taken just above.
        const GameResult result = ScoreGame(board, other, true, cubeValue);
        out.conceded = true;
        out.gammon = result.kind != ResultKind::Single;
        // The side that concedes loses, so the points count for the Expert when `other` is its
        // side.
        out.points = other == players.expertSide ? result.points : -result.points;
        return true;
    }
    return false;
}

// One game with the Expert as `expert` (Computer or Human) from the seed's
// dice; the computer's side begins when the opening roll says so. With the
// cube, each side may double before its roll after the opening; the cube's
// draws come from a generator of their own, so both games of a pair keep
// the same dice.
GameOutcome PlayMatchGame(const NeuralNet& net, int expert, std::uint64_t seed, ExpertDepth depth,
                          bool withCube, bool doublesDefeated) {
    const auto expertPlayer = MakeComputerPlayer(Level::Expert, &net, depth);
    const auto standardPlayer = MakeComputerPlayer(Level::Standard, nullptr);
    const Players players{*expertPlayer, *standardPlayer, expert};
    DiceGenerator dice(seed);
    DiceGenerator draws(seed ^ 0xC0BEC0BEC0BEC0BEull);
    Position board = StartingPosition();
    int cubeValue = 1, cubeOwner = Nobody;
    GameOutcome out;
    std::vector<NetMove> legal;
    int d1, d2;
    bool first;
    OpeningRoll(dice, d1, d2, first);
    int onRoll = first ? Computer : Human;
    for (int turn = 0; turn < 10'000; ++turn) {
        if (withCube && turn > 0 &&
            CubeBeforeRoll(players, board, onRoll, draws, cubeValue, cubeOwner, out))
            return out;
        // Built after the cube has been dealt with, so the move is chosen with its new value and
        // owner.
        GameState g = AsComputer(board, onRoll, cubeValue, cubeOwner);
        g.Dice(1) = static_cast<std::int16_t>(d1);
        g.Dice(2) = static_cast<std::int16_t>(d2);
        g.DoublesDefeated = doublesDefeated;
        FillDiceToPlay(g);
        const MoveList moves = players.Of(onRoll).ChooseMove(g);
        // Taken before the steps are applied, since LegalMoves has to start from the board the
        // move was chosen on.
        const NetBoard before = NetBoardOf(board, onRoll);
        for (int i = 1; i <= moves.Count; ++i) {
            // Moves are chosen from the computer's chair and turned to the real board before they
            // are played.
            const MoveEntry e = RealStep(moves.Entry(i), onRoll);
            ApplyStepOn(board, onRoll, e.From, e.To);
        }
        // The Expert's result must be one of the standard legal moves of
        // the dice, a double played twice when doubles are defeated. (The
        // Standard level's search is the game's own and keeps its rules.)
        if (onRoll == expert) {
            LegalMoves(before, d1, d2, d1 == d2 && !doublesDefeated, legal);
            const NetBoard after = NetBoardOf(board, onRoll);
            // Results are compared and not steps, so a move played in another order still matches.
            if (std::none_of(legal.begin(), legal.end(),
                             [&](const NetMove& m) { return m.after == after; }))
                ++out.illegal;
        }
        if (board.Off[onRoll].Count >= 15) {
            const int points = PointsOf(board, onRoll) * cubeValue;
            // The cube is taken out of the comparison: a gammon with the cube at 2 gives 4 points,
            // more than 2, while a plain win gives just 2.
            out.gammon = points > cubeValue;
            out.points = onRoll == expert ? points : -points;
            return out;
        }
        onRoll = Other(onRoll);
        Roll(dice, d1, d2);
    }
    return out;
}

}  // namespace

MatchResult ExpertAgainstStandard(const NeuralNet& net, std::int64_t games, std::uint64_t seed,
                                  int threads, ExpertDepth depth, bool withCube,
                                  bool doublesDefeated) {
    // Rounds up: 7 games make 4 pairs, and the last has only its first game.
    const std::int64_t pairs = (games + 1) / 2;
    std::vector<GameOutcome> first(static_cast<std::size_t>(pairs));
    std::vector<GameOutcome> second(static_cast<std::size_t>(pairs));
    std::atomic<std::int64_t> next{0};
    auto work = [&]() {
        for (std::int64_t p; (p = next.fetch_add(1)) < pairs;) {
            // The factor keeps matches with neighbouring seeds on different dice for up to
            // 1,000,003 pairs.
            const std::uint64_t s = seed * 1000003ull + static_cast<std::uint64_t>(p);
            const auto i = static_cast<std::size_t>(p);
            first[i] = PlayMatchGame(net, Computer, s, depth, withCube, doublesDefeated);
            // The second game has the same dice with the sides exchanged, so the luck of the rolls
            // largely evens out within a pair.
            if (2 * p + 1 < games)
                second[i] = PlayMatchGame(net, Human, s, depth, withCube, doublesDefeated);
        }
    };
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    MatchResult m;
    std::vector<double> unitMeans;
    for (std::int64_t p = 0; p < pairs; ++p) {
        const auto i = static_cast<std::size_t>(p);
        const bool both = 2 * p + 1 < games;
        // The missing half of an odd last pair is a null pointer and is skipped.
        for (const GameOutcome* g : {&first[i], both ? &second[i] : nullptr}) {
            if (!g) continue;
            ++m.games;
            m.points += g->points;
            if (g->points > 0) ++m.wins;
            // A gammon goes to the side that won it, told by the sign of the points.
            if (g->gammon) ++(g->points > 0 ? m.gammons : m.lostGammons);
            m.doubled += g->doubled;
            m.dropped += g->dropped;
            m.conceded += g->conceded;
            m.illegal += g->illegal;
        }
        // The games of a pair share their dice and are not independent, so each pair enters the
        // error estimate as one value, its mean.
        unitMeans.push_back(both ? (first[i].points + second[i].points) / 2.0 : first[i].points);
    }
    if (m.games > 0) m.perGame = m.points / static_cast<double>(m.games);
    const auto n = static_cast<double>(unitMeans.size());
    // A spread needs at least two units; with fewer, standardError keeps its initial value.
    if (n > 1) {
        double mean = 0;
        for (double u : unitMeans) mean += u;
        mean /= n;
        double var = 0;
        for (double u : unitMeans) var += (u - mean) * (u - mean);
        // Unit means of 0.5, -0.5, 1.5 and 0.5 have mean 0.5 and squared differences adding to 2.
        // The variance is 2 / 3, and the error is sqrt(0.667 / 4), about 0.41.
        var /= n - 1;
        m.standardError = std::sqrt(var / n);
    }
    return m;
}

ExpertGame ExpertSelfPlayGame(const NeuralNet& net, std::uint64_t seed, int turnLimit) {
    DiceGenerator dice(seed);
    NetBoard board = StartingNetBoard();
    int d1, d2;
    bool first;
    OpeningRoll(dice, d1, d2, first);
    ExpertGame game;
    for (int turn = 0; turn < turnLimit; ++turn) {
        // The board is always seen from the side on roll; swapping it after the move passes the
        // turn.
        const ExpertChoice c = ChooseExpertMove(net, board, d1, d2, true);
        if (HasWon(c.move.after)) {
            const Chances f = FinalChances(c.move.after);
            game.turns = turn + 1;
            game.points = 1 + (f[OutWinGammon] > 0.5f) + (f[OutWinBackgammon] > 0.5f);
            // Counted by order of play: 0 is the side that moved first and 1 the other. Which
            // chair began, held in `first`, plays no part.
            game.winner = turn % 2;
            return game;
        }
        board = Swapped(c.move.after);
        Roll(dice, d1, d2);
    }
    // At the turn limit the game goes back with its initial values.
    return game;
}

}  // namespace lodrin::engine
