// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Sharpen.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <thread>

#include "ai/Dice.h"
#include "ai/Expert.h"
#include "ai/ExpertEval.h"
#include "ai/NetMoves.h"
#include "ai/TdLearning.h"

namespace lodrin::engine {

namespace {

// Runs work(i) for i in [0, count) on `threads` threads, each index once.
template <typename Work>
void Share(std::int64_t count, int threads, const Work& work) {
    std::atomic<std::int64_t> next{0};
    auto run = [&] {
        // Each thread takes the next free index until they run out, so long and short pieces of
        // work even out.
        for (std::int64_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread runs as well.
    for (int t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    for (std::thread& t : pool) t.join();
}

// The board is held from the side on roll and swapped after each move, so every position is seen
// by the player about to roll. Contact is tested before a position is stored, so no race gets in.
std::vector<NetBoard> GamePositions(const NeuralNet& net, std::uint64_t seed) {
    std::vector<NetBoard> positions;
    DiceGenerator dice(seed);
    int d1, d2;
    bool first;
    OpeningRoll(dice, d1, d2, first);
    NetBoard board = StartingNetBoard();
    for (int turn = 0; turn < 10'000 && !NoContact(board); ++turn) {
        positions.push_back(board);
        const ExpertChoice c = ChooseExpertMove(net, board, d1, d2, true);
        // A won game leaves no position for the other side.
        if (HasWon(c.move.after)) break;
        board = Swapped(c.move.after);
        Roll(dice, d1, d2);
    }
    return positions;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

std::vector<NetBoard> ContactPositions(const NeuralNet& net, std::int64_t games, std::uint64_t seed,
                                       int threads) {
    // One list per game, joined in game order below, makes the result independent of which thread
    // played what.
    std::vector<std::vector<NetBoard>> byGame(static_cast<std::size_t>(games));
    Share(games, threads, [&](std::int64_t k) {
        byGame[static_cast<std::size_t>(k)] =
            GamePositions(net, seed + static_cast<std::uint64_t>(k));
    });
    std::vector<NetBoard> all;
    for (const auto& game : byGame) all.insert(all.end(), game.begin(), game.end());
    return all;
}

Chances OnePlyChances(const NeuralNet& net, const NetBoard& board) {
    return RollAheadChances(net, board, true);
}

Chances TwoPlyChances(const NeuralNet& net, const NetBoard& board) {
    std::array<double, kOutputs> sum{};
    for (int a = 1; a <= 6; ++a)
        for (int b = a; b <= 6; ++b) {
            const ExpertChoice c = ChooseExpertMove(net, board, a, b, true, ExpertDepth::OnePly);
            // After a winning move the result is exact. Otherwise the other side is on roll, so
            // its chances are taken from the swapped board and flipped back.
            const Chances chosen = HasWon(c.move.after)
                                       ? FinalChances(c.move.after)
                                       : Flipped(OnePlyChances(net, Swapped(c.move.after)));
            const double weight = a == b ? 1.0 : 2.0;
            for (std::size_t k = 0; k < static_cast<std::size_t>(kOutputs); ++k)
                sum[k] += weight * chosen[k];
        }
    Chances c{};
    for (std::size_t k = 0; k < static_cast<std::size_t>(kOutputs); ++k)
        c[k] = static_cast<float>(sum[k] / 36.0);
    return c;
}

bool Sharpen(const SharpenOptions& o, std::ostream& out, std::string& error) {
    auto start = LoadNet(o.start, error);
    if (!start) return false;
    NeuralNet net = std::move(*start);
    // The leaves go through ExpertChances; with no race network or table
    // attached, every one is the contact network's own value.
    const auto begin = std::chrono::steady_clock::now();
    const std::vector<NetBoard> positions = ContactPositions(net, o.games, o.seed, o.threads);
    // The targets are worked out once, by the network as loaded, before the first step changes it.
    // Every epoch fits towards these same values.
    std::vector<Chances> targets(positions.size());
    Share(static_cast<std::int64_t>(positions.size()), o.threads, [&](std::int64_t i) {
        const NetBoard& board = positions[static_cast<std::size_t>(i)];
        targets[static_cast<std::size_t>(i)] =
            o.ply == 2 ? TwoPlyChances(net, board) : OnePlyChances(net, board);
    });
    char line[256];
    std::snprintf(line, sizeof line, "positions %zu from %lld games, valued in %.0f s\n",
                  positions.size(), static_cast<long long>(o.games), Seconds(begin));
    out << line << std::flush;

    // One position in twenty is held out to measure the learning by.
    std::vector<std::size_t> train, held;
    // Of 100 positions, numbers 19, 39, 59, 79 and 99 are held out. Fewer than 20 leave none, and
    // the held-out error then prints as 0.
    for (std::size_t i = 0; i < positions.size(); ++i) (i % 20 == 19 ? held : train).push_back(i);
    const auto h = static_cast<std::size_t>(net.hidden);
    // Working space for StepTowards, kept outside the loop so that it is allocated once.
    std::vector<float> hidden(h), dh(h);
    float x[kMostInputs];
    // The mean absolute difference in equity between the network and the targets, on positions it
    // is not trained on.
    auto heldError = [&](const NeuralNet& n) {
        double sum = 0;
        for (std::size_t i : held)
            sum += std::fabs(Equity(n.Evaluate(positions[i])) - Equity(targets[i]));
        return held.empty() ? 0.0 : sum / static_cast<double>(held.size());
    };
    // The error before any step, to compare the epochs with.
    std::snprintf(line, sizeof line, "epoch 0  held-out equity error %.4f\n", heldError(net));
    out << line << std::flush;
    DiceGenerator shuffle(o.seed ^ 0x5DEECE66Dull);
    for (int epoch = 1; epoch <= o.epochs; ++epoch) {
        // Shuffles from the back, swapping each place with one at or before it. Each epoch goes on
        // from the order the last one left, and the i > 1 test also covers an empty list.
        for (std::size_t i = train.size(); i > 1; --i)
            std::swap(train[i - 1], train[static_cast<std::size_t>(shuffle.Next() % i)]);
        double sum = 0;
        const auto alpha = static_cast<float>(o.alpha);
        // Each step starts from the weights the last one left, so the fit stays on one thread and
        // its order has to come from the seed.
        for (std::size_t i : train) {
            net.Encode(positions[i], x);
            sum += StepTowards(net, x, targets[i], alpha, hidden.data(), dh.data());
        }
        std::snprintf(line, sizeof line,
                      "epoch %d  %.0f s  training error %.4f  held-out equity error %.4f\n", epoch,
                      Seconds(begin), train.empty() ? 0.0 : sum / static_cast<double>(train.size()),
                      heldError(net));
        out << line << std::flush;
        // Saving after every epoch keeps the last finished one if the run is stopped.
        if (!SaveNet(net, o.output, error)) return false;
    }
    // With no epochs the loop saves nothing, so the network is written here as it was loaded.
    if (o.epochs == 0 && !SaveNet(net, o.output, error)) return false;
    return true;
}

}  // namespace lodrin::engine
