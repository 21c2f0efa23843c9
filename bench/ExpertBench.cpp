// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the Expert level over the bench set's positions: the
// network's forward pass, the standard legal moves, and the move choice at
// 0-ply and with the look-ahead over the opponent's rolls. The weights are
// the shipped ones (from the program folder's source), or random ones of
// the same size when that file cannot be read.

#include <benchmark/benchmark.h>

#include <vector>

#include "ExpertFixture.h"
#include "ai/Expert.h"
#include "ai/ExpertEval.h"
#include "ai/NetMoves.h"
#include "ai/NeuralNet.h"
#include "tools/SelfPlay.h"
#include "tools/Training.h"

namespace {

using namespace lodrin;

using bench::Turn;
const engine::NeuralNet& Net() { return bench::ExpertNet(); }
const std::vector<bench::Turn>& Turns() { return bench::BenchTurns(); }

void BM_ExpertForwardPass(benchmark::State& state) {
    const auto& net = Net();
    const auto& turns = Turns();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(net.Evaluate(turns[i].board));
        i = (i + 1) % turns.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpertForwardPass);

void BM_ExpertLegalMoves(benchmark::State& state) {
    const auto& turns = Turns();
    std::vector<engine::NetMove> moves;
    std::size_t i = 0;
    for (auto _ : state) {
        const Turn& t = turns[i];
        engine::LegalMoves(t.board, t.die1, t.die2, true, moves);
        benchmark::DoNotOptimize(moves.data());
        i = (i + 1) % turns.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpertLegalMoves);

void ChooseMoves(benchmark::State& state, engine::ExpertDepth depth, std::size_t step) {
    const auto& net = Net();
    const auto& turns = Turns();
    std::size_t i = 0;
    for (auto _ : state) {
        const Turn& t = turns[i];
        benchmark::DoNotOptimize(
            engine::ChooseExpertMove(net, t.board, t.die1, t.die2, true, depth));
        i = (i + step) % turns.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ExpertMoveZeroPly(benchmark::State& state) {
    ChooseMoves(state, engine::ExpertDepth::ZeroPly, 1);
}
BENCHMARK(BM_ExpertMoveZeroPly);

void BM_ExpertMoveOnePly(benchmark::State& state) {
    ChooseMoves(state, engine::ExpertDepth::OnePly, 7);
}
BENCHMARK(BM_ExpertMoveOnePly)->Unit(benchmark::kMillisecond);

void BM_ExpertMoveTwoPly(benchmark::State& state) {
    ChooseMoves(state, engine::ExpertDepth::TwoPly, 31);
}
BENCHMARK(BM_ExpertMoveTwoPly)->Unit(benchmark::kMillisecond);

}  // namespace
