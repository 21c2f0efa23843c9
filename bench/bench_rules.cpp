// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the rules the searches lean on.
#include <benchmark/benchmark.h>

#include "game/GameSetup.h"
#include "game/Rules.h"

namespace {

// Times a pass of 24 legality checks, a six-point step from each of points 1 to 24 on the starting
// position.
void BM_IsLegalStepStart(benchmark::State& state) {
    using namespace lodrin;
    const Position board = StartingPosition();
    DiceToPlay dice;
    dice.Count = 2;
    dice.Slot(1) = {1, false};
    dice.Slot(2) = {6, false};
    for (auto _ : state) {
        int legal = 0;
        // From 19 up, `from + 6` passes 24: 19 asks for 25, 24 for 30.
        for (int from = 1; from <= 24; ++from)
            legal += IsLegalStep(board, board, Computer, from, from + 6, dice);
        // Using the sum keeps the compiler from dropping the checks as dead work.
        benchmark::DoNotOptimize(legal);
    }
}
BENCHMARK(BM_IsLegalStepStart);

}  // namespace
