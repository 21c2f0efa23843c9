// SPDX-License-Identifier: GPL-3.0-or-later
// The hint window's moves, on one thread as the window asks for them, over
// the bench set's positions: in money play, and in a match at 3-3 of five
// points, where each result is weighed by the match equities. The weights
// are the shipped ones, or random ones of the same size when they cannot
// be read.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ExpertFixture.h"
#include "ai/ExpertEval.h"
#include "ai/Hint.h"
#include "ai/MatchEquity.h"
#include "ai/MatchPlay.h"
#include "ai/NeuralNet.h"
#include "tools/SelfPlay.h"
#include "tools/Training.h"

namespace {

using namespace lodrin;

using bench::Turn;
const engine::NeuralNet& Net() { return bench::ExpertNet(); }
const std::vector<bench::Turn>& Turns() { return bench::BenchTurns(); }

// The first forty positions each time, so that every run times the same
// hints; items are hints.
constexpr std::size_t kHints = 40;

void HintOver(benchmark::State& state, const engine::MatchValues* match) {
    const auto& turns = Turns();
    for (auto _ : state)
        for (std::size_t i = 0; i < kHints && i < turns.size(); ++i) {
            const Turn& t = turns[i];
            benchmark::DoNotOptimize(
                engine::HintMoves(Net(), t.board, t.die1, t.die2, true, true, 5, match));
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kHints));
}

void BM_HintMoves(benchmark::State& state) { HintOver(state, nullptr); }
BENCHMARK(BM_HintMoves)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HintMovesInAMatch(benchmark::State& state) {
    const engine::MatchValues values(engine::ExpertMatchEquity(Net()), {2, 2, false}, 1);
    HintOver(state, &values);
}
BENCHMARK(BM_HintMovesInAMatch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
