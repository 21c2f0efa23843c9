// SPDX-License-Identifier: GPL-3.0-or-later
// The hint window's moves, on one thread as the window asks for them, over
// the bench set's positions: in money play, and in a match at 3-3 of five
// points, where each result is weighed by the match equities. The weights
// are the shipped ones, or random ones of the same size when they cannot
// be read.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ai/ExpertEval.h"
#include "ai/Hint.h"
#include "ai/MatchEquity.h"
#include "ai/MatchPlay.h"
#include "ai/NeuralNet.h"
#include "tools/SelfPlay.h"
#include "tools/Training.h"

namespace {

using namespace lodrin;

const engine::NeuralNet& Net() {
    static const engine::NeuralNet net = [] {
        std::string error;
        std::string note;
        auto loaded =
            engine::LoadExpertNets(engine::ExpertFilesIn(LODRIN_PROGRAM_FOLDER), error, note);
        return loaded ? *loaded : engine::RandomNet(128, 1);
    }();
    return net;
}

struct Turn {
    engine::NetBoard board;
    int die1, die2;
};

const std::vector<Turn>& Turns() {
    static const std::vector<Turn> turns = [] {
        std::vector<Turn> t;
        for (const engine::TurnRecord& r : engine::BenchSet())
            t.push_back({engine::NetBoardOf(r.board, r.onRoll), r.die1, r.die2});
        return t;
    }();
    return turns;
}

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
