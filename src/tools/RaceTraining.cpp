// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/RaceTraining.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>

#include "ai/Dice.h"
#include "ai/Expert.h"
#include "ai/ExpertEval.h"
#include "ai/NetMoves.h"
#include "ai/RaceEval.h"

namespace lodrin::engine {

namespace {

// Runs work(i) for i in [0, count) on `threads` threads.
template <typename Work>
void Share(std::size_t count, int threads, Work work) {
    // Each index is handed out once, to whichever thread is free, so `work` must write only to
    // what belongs to its index. The calling thread takes part, and the function returns when all
    // the work is done.
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    for (std::thread& t : pool) t.join();
}

// The positions of one game's race, both sides on roll in turn.
std::vector<NetBoard> GameRaces(const NeuralNet& expert, std::uint64_t seed) {
    std::vector<NetBoard> races;
    DiceGenerator dice(seed);
    NetBoard board = StartingNetBoard();
    int d1, d2;
    bool first;
    OpeningRoll(dice, d1, d2, first);
    for (int turn = 0; turn < 5000; ++turn) {
        // Kept before the move is chosen, so the board is one with its side on roll, as the
        // network will be asked about it.
        if (PhaseOf(board) != EvalPhase::Contact) races.push_back(board);
        const ExpertChoice c = ChooseExpertMove(expert, board, d1, d2, true);
        // Checked before the board is turned round: after a win the other side has no roll to
        // come.
        if (HasWon(c.move.after)) break;
        board = Swapped(c.move.after);
        Roll(dice, d1, d2);
    }
    return races;
}

// A race made up at random, for the positions games seldom reach: each
// side's pieces (one to fifteen, the rest off) spread below its rearmost
// point, most of them towards home, the rearmost points past each other.
NetBoard MadeUpRace(DiceGenerator& random) {
    NetBoard b;
    // From 1 to 23, which leaves the other side at least one point to stand on.
    const int back0 = 1 + static_cast<int>(random.Next() % 23);
    // Each side counts points from its own home, so one side's point p is the other's 25 - p.
    // Keeping the sum at 24 or less keeps the sides past each other: with back0 at 20, back1 is at
    // most 4, which is point 21 to the first side.
    const int back1 = 1 + static_cast<int>(random.Next() % static_cast<std::uint64_t>(24 - back0));
    for (int s = 0; s < 2; ++s) {
        const int back = s == 0 ? back0 : back1;
        auto& side = b.side[static_cast<std::size_t>(s)];
        const int pieces = 1 + static_cast<int>(random.Next() % 15);
        // One piece is set on the rearmost point first, so that it is occupied whatever the random
        // spread does.
        side[static_cast<std::size_t>(back)] = 1;
        for (int i = 1; i < pieces; ++i) {
            const double u = static_cast<double>(random.Next() >> 11) * (1.0 / 9007199254740992.0);
            // u lies in [0, 1), so the point runs from 1 to `back`. Squaring it crowds the pieces
            // towards home: with `back` at 20, a u of 0.5 gives point 6, where u alone would give
            // 11.
            ++side[static_cast<std::size_t>(1 + static_cast<int>(u * u * back))];
        }
        // Slot 0 holds the pieces borne off, which brings the side to fifteen.
        side[0] = static_cast<std::int8_t>(15 - pieces);
    }
    return b;
}

// The chances of the mover after `after`, the other side on roll.
Chances MoverChances(const NeuralNet& leaves, const NetBoard& after) {
    // A finished game is scored as it stands. Otherwise the network answers for the other side,
    // which is on roll, and the answer is flipped back to the mover.
    if (HasWon(after)) return FinalChances(after);
    return Flipped(ExpertChances(leaves, Swapped(after)));
}

// The outputs before the playing clamps, the hidden layer and the inputs,
// for one step of the fit.
struct FitScratch {
    std::vector<float> hidden, dh;
    float x[kRaceInputs];
};

// One gradient step of the cross-entropy of each output towards `target`.
// Returns the squared error of the equity before the step.
double FitStep(RaceNet& net, const NetBoard& board, const Chances& target, float alpha,
               FitScratch& s) {
    const auto h = static_cast<std::size_t>(net.hidden);
    EncodeRaceInputs(board, s.x);
    Chances raw;
    // Two sets of outputs come back: the clamped ones measure the error as play would see it, and
    // the raw ones drive the gradient.
    const Chances played = net.Forward(s.x, s.hidden.data(), &raw);
    const double miss = Equity(played) - Equity(target);
    std::fill(s.dh.begin(), s.dh.end(), 0.0f);
    for (std::size_t k = 0; k < static_cast<std::size_t>(kOutputs); ++k) {
        // For a sigmoid output under cross-entropy the gradient before the sigmoid is just target
        // minus output. With alpha 0.1, a target of 0.6 and an output of 0.5, the step is 0.01.
        const float dz = alpha * (target[k] - raw[k]);
        net.b2[k] += dz;
        float* w = net.w2.data() + k * h;
        for (std::size_t j = 0; j < h; ++j) {
            // The error is passed back through the weight before the next line changes it; the
            // other order would mix the new weight into the hidden layer's gradient.
            s.dh[j] += dz * w[j];
            w[j] += dz * s.hidden[j];
        }
    }
    for (std::size_t j = 0; j < h; ++j) {
        // The slope of the hidden layer's sigmoid. The learning rate is already in dh through dz,
        // so it is not applied again below.
        s.dh[j] *= s.hidden[j] * (1.0f - s.hidden[j]);
        net.b1[j] += s.dh[j];
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(kRaceInputs); ++i) {
        const float xi = s.x[i];
        // A zero input would add nothing to its row of weights, so the row is skipped.
        if (xi == 0.0f) continue;
        float* w = net.w1.data() + i * h;
        for (std::size_t j = 0; j < h; ++j) w[j] += xi * s.dh[j];
    }
    return miss * miss;
}

}  // namespace

std::vector<NetBoard> RacePositions(const NeuralNet& expert, std::int64_t games, std::uint64_t seed,
                                    int threads, int madeUp) {
    std::vector<std::vector<NetBoard>> byGame(
        static_cast<std::size_t>(std::max<std::int64_t>(games, 0)));
    // Seeds and slots follow the game's number, and the lists are joined in that order afterwards,
    // so the thread count does not change the order of the positions.
    Share(byGame.size(), threads, [&](std::size_t g) {
        byGame[g] = GameRaces(expert, seed * 1'000'003ull + g);
        // The made-up races have a generator of their own, so `madeUp` can change without changing
        // the games.
        DiceGenerator random((seed * 1'000'003ull + g) ^ 0xACE0FBA5Eull);
        for (int i = 0; i < madeUp; ++i) byGame[g].push_back(MadeUpRace(random));
    });
    std::vector<NetBoard> all;
    for (const auto& game : byGame) all.insert(all.end(), game.begin(), game.end());
    return all;
}

Chances RaceTarget(const NeuralNet& leaves, const NetBoard& board, std::vector<NetMove>& moves) {
    // Where the bear-off table has an answer, it is taken in place of the average over rolls. If
    // it has none for this board, the search below is used.
    if (leaves.bearoff && PhaseOf(board) == EvalPhase::BearOff)
        if (const auto exact = RaceChances(*leaves.bearoff, board)) return *exact;
    std::array<double, kOutputs> sum{};
    for (int a = 1; a <= 6; ++a)
        for (int b = a; b <= 6; ++b) {
            // The loops visit 21 different rolls. The 6 doubles count once and the 15 others
            // twice, 36 in all, which is the divisor below.
            const double weight = a == b ? 1.0 : 2.0;
            LegalMoves(board, a, b, true, moves);
            Chances best{};
            // Below any cubeless equity, which lies between -3 and 3, so the first move is taken
            // whatever it is worth.
            double bestEquity = -10;
            for (const NetMove& m : moves) {
                const Chances c = MoverChances(leaves, m.after);
                const double e = Equity(c);
                if (e > bestEquity) {
                    bestEquity = e;
                    best = c;
                }
            }
            // The move is picked by equity, but its separate chances are what is averaged, since
            // the network learns each output on its own.
            for (std::size_t k = 0; k < sum.size(); ++k) sum[k] += weight * best[k];
        }
    Chances target;
    for (std::size_t k = 0; k < sum.size(); ++k) target[k] = static_cast<float>(sum[k] / 36.0);
    return target;
}

bool TrainRace(const NeuralNet& expert, const RaceTrainOptions& o, std::ostream& out,
               std::string& error) {
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - began).count(); };
    RaceNet net;
    if (!o.start.empty()) {
        auto loaded = LoadRaceNet(o.start, error);
        if (!loaded) return false;
        net = std::move(*loaded);
    } else {
        net = RandomRaceNet(o.hidden, o.seed);
    }
    // The games are played without a race network, whichever starts.
    NeuralNet player = expert;
    // Only this copy loses its race network; the caller's stays as it was.
    player.race.reset();
    const std::vector<NetBoard> positions =
        RacePositions(player, o.games, o.seed, o.threads, o.madeUp);
    out << "positions " << positions.size() << " from " << o.games << " games, "
        << static_cast<int>(seconds()) << " s" << std::endl;
    // Stops here because the averages below divide by the number of positions.
    if (positions.empty()) {
        error = "the games gave no race positions";
        return false;
    }
    std::vector<Chances> targets(positions.size()), before;
    std::vector<std::size_t> order(positions.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    DiceGenerator shuffle(o.seed ^ 0x5ACE5ACEull);
    FitScratch scratch;
    // Sized from the network itself, since one loaded from a file brings its own hidden size,
    // whatever the options say.
    scratch.hidden.resize(static_cast<std::size_t>(net.hidden));
    scratch.dh.resize(static_cast<std::size_t>(net.hidden));
    for (int round = 1; round <= o.rounds; ++round) {
        // The leaves of this round: the network of the round before, or
        // the contact network's own view of the race at the first.
        NeuralNet leaves = player;
        // A copy of the network, frozen for the round, while `net` goes on changing in the fit.
        if (round > 1 || !o.start.empty()) leaves.race = std::make_shared<const RaceNet>(net);
        before = targets;
        Share(positions.size(), o.threads, [&](std::size_t i) {
            // One list of moves for each thread, reused from position to position to spare
            // allocations.
            thread_local std::vector<NetMove> moves;
            targets[i] = RaceTarget(leaves, positions[i], moves);
        });
        double moved = 0;
        // In the first round `before` holds no real targets, so the change is reported as 0.
        if (round > 1)
            for (std::size_t i = 0; i < targets.size(); ++i)
                moved += std::fabs(Equity(targets[i]) - Equity(before[i]));
        double squares = 0;
        for (int epoch = 0; epoch < o.epochs; ++epoch) {
            // A seeded Fisher-Yates shuffle: the same order on every machine.
            for (std::size_t i = order.size(); i > 1; --i)
                std::swap(order[i - 1], order[shuffle.Next() % i]);
            // The rate falls smoothly to half by the last epoch: over 5 epochs the factors are
            // about 1, 0.84, 0.71, 0.59 and 0.5. With one epoch the max avoids a division by zero
            // and the full rate is used.
            const auto alpha = static_cast<float>(
                o.alpha / std::pow(2.0, static_cast<double>(epoch) / std::max(1, o.epochs - 1)));
            // Reset for each epoch, so the error printed is that of the last one.
            squares = 0;
            // Done on one thread: each step starts from the weights the step before it left.
            for (std::size_t i : order)
                squares += FitStep(net, positions[i], targets[i], alpha, scratch);
        }
        ++net.rounds;
        out << "round " << round << ": targets moved "
            << moved / static_cast<double>(targets.size()) << " a position, equity error "
            << std::sqrt(squares / static_cast<double>(order.size())) << ", "
            << static_cast<int>(seconds()) << " s" << std::endl;
        // Saved after every round, so stopping later still leaves the last finished round on disk.
        if (!o.output.empty() && !SaveRaceNet(net, o.output, error)) return false;
    }
    return true;
}

namespace {

std::optional<std::int64_t> Count(const std::string& text, std::int64_t least, std::int64_t most) {
    // Digits only, so signs and spaces are refused. Eighteen digits always fit in 64 bits, so
    // stoll cannot overflow.
    if (text.empty() || text.size() > 18 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::int64_t v = std::stoll(text);
    if (v < least || v > most) return std::nullopt;
    return v;
}

}  // namespace

int RunTrainRace(const std::vector<std::string>& args, const std::string& defaultWeights,
                 std::ostream& out, std::ostream& err) {
    RaceTrainOptions o;
    std::string weights = defaultWeights;
    auto usage = [&] {
        err << "usage: lodrin-engine train-race --output FILE [--games N] [--seed S]\n"
               "    [--threads T] [--hidden H] [--rounds R] [--epochs E] [--start FILE]\n"
               "    [--weights FILE]\n";
        return 2;
    };
    std::vector<std::string> given;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Refuses an option given twice and one with no value after it.
        if (std::find(given.begin(), given.end(), a) != given.end() || i + 1 >= args.size())
            return usage();
        given.push_back(a);
        const std::string& v = args[++i];
        std::optional<std::int64_t> n;
        if (a == "--output" || a == "--start" || a == "--weights") {
            if (v.empty()) return usage();
            (a == "--output" ? o.output : a == "--start" ? o.start : weights) = v;
            continue;
        }
        if (a == "--games")
            n = Count(v, 1, 10'000'000);
        else if (a == "--seed")
            n = Count(v, 0, INT64_MAX);
        else if (a == "--threads")
            n = Count(v, 1, 64);
        else if (a == "--hidden")
            n = Count(v, 1, kMostRaceHidden);
        else if (a == "--rounds")
            n = Count(v, 1, 1000);
        else if (a == "--epochs")
            n = Count(v, 1, 1000);
        else
            return usage();
        // Reached with no number when the value was malformed or out of its range; nothing is
        // stored in that case.
        if (!n) return usage();
        if (a == "--games") o.games = *n;
        if (a == "--seed") o.seed = static_cast<std::uint64_t>(*n);
        if (a == "--threads") o.threads = static_cast<int>(*n);
        if (a == "--hidden") o.hidden = static_cast<int>(*n);
        if (a == "--rounds") o.rounds = static_cast<int>(*n);
        if (a == "--epochs") o.epochs = static_cast<int>(*n);
    }
    if (o.output.empty()) return usage();
    // The contact network and the table of its folder play the games.
    ExpertFiles files = ExpertFilesIn(std::filesystem::path(defaultWeights).parent_path());
    files.contact = weights;
    // With no path here no race network is asked for; one to continue from is given by --start.
    files.race.clear();
    std::string error, note;
    const auto expert = LoadExpertNets(files, error, note);
    // A note counts as a failure here even when the networks loaded, so training does not begin on
    // a set the loader remarked on.
    if (!expert || !note.empty()) {
        err << "lodrin-engine: " << (expert ? note : error) << "\n";
        return 2;
    }
    if (!TrainRace(*expert, o, out, error)) {
        err << "lodrin-engine: " << error << "\n";
        return 2;
    }
    return 0;
}

}  // namespace lodrin::engine
