// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis of a whole game at 1-ply on one thread: a recorded game of
// fifty turns (the Expert against the Standard level, with the cube), every
// decision of both sides judged and every roll's luck counted. The goal is
// at most 0.5 s a game on one core. The same at 2-ply beside it.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ai/Analysis.h"
#include "ai/BearoffDb.h"
#include "ai/NeuralNet.h"
#include "tools/AnalyseCommand.h"
#include "tools/RecordedSelfPlay.h"

namespace {

using namespace lodrin;

const engine::NeuralNet& AnalysisNet() {
    static const engine::NeuralNet net = [] {
        std::string error;
        auto loaded = engine::LoadNet(LODRIN_SOURCE_FOLDER "/assets/expert.net", error);
        engine::NeuralNet n = loaded ? *loaded : engine::NeuralNet::Zero(128);
        if (auto db = engine::LoadBearoffDb(LODRIN_PROGRAM_FOLDER "/bearoff.db", error))
            n.bearoff = std::make_shared<const engine::BearoffDb>(std::move(*db));
        return n;
    }();
    return net;
}

// The first recorded game of the seeds with fifty turns.
const engine::GameTrack& FiftyTurnGame() {
    static const engine::GameTrack track = [] {
        engine::RecordedPlayOptions o;
        o.computer = Level::Expert;
        o.cube = true;
        o.expertPlies = 0;
        GameRecord g;
        for (std::int64_t k = 0; k < 1000; ++k) {
            g = engine::RecordedGame(o, &AnalysisNet(), k);
            if (g.MoveCount() == 50) break;
        }
        return engine::TrackOfRecord(g);
    }();
    return track;
}

void AnalyseAt(benchmark::State& state, int plies) {
    const engine::GameTrack& game = FiftyTurnGame();
    engine::AnalysisOptions options;
    options.plies = plies;
    std::size_t decisions = 0;
    for (auto _ : state) {
        const engine::GameAnalysis a = engine::AnalyseGame(AnalysisNet(), game, options);
        decisions = a.decisions.size();
        benchmark::DoNotOptimize(a.sides[Human].luck);
    }
    state.counters["decisions"] = static_cast<double>(decisions);
    state.SetItemsProcessed(state.iterations());
}
void BM_AnalyseFiftyTurnGame(benchmark::State& state) { AnalyseAt(state, 1); }
BENCHMARK(BM_AnalyseFiftyTurnGame)->Unit(benchmark::kMillisecond);

// The same game two rolls ahead.
void BM_AnalyseFiftyTurnGameTwoPly(benchmark::State& state) { AnalyseAt(state, 2); }
BENCHMARK(BM_AnalyseFiftyTurnGameTwoPly)->Unit(benchmark::kMillisecond);

}  // namespace
