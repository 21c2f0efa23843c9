// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis of a whole game at 1-ply on one thread: a recorded game of
// fifty turns (the Expert against the Standard level, with the cube), every
// decision of both sides judged and every roll's luck counted. The goal is
// at most 0.5 s a game on one core. The same at 2-ply beside it.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ai/Analysis.h"
#include "ai/AnalysisBytes.h"
#include "ai/BearoffDb.h"
#include "ai/NeuralNet.h"
#include "store/KeptAnalysis.h"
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

// The kept analysis of one game read back from a player's file that holds
// as many games with every decision as it keeps (each the fifty-turn game's
// analysis): the file read whole and checked, the game found, its totals
// and decisions read. This is what the history and the review wait for.
void BM_LoadKeptAnalysis(benchmark::State& state) {
    const engine::GameAnalysis a = engine::AnalyseGame(AnalysisNet(), FiftyTurnGame());
    std::vector<KeptGame> games(KeptDecisionsCap);
    for (std::size_t i = 0; i < games.size(); ++i) {
        games[i].key = i;
        games[i].judge = 1;
        games[i].started = "2026-12-20 16:10:00";
        games[i].level = "Expert";
        games[i].totals = engine::AnalysisTotalsBytes(a);
        games[i].decisions = engine::AnalysisDecisionsBytes(a);
    }
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("lodrin-bench-" + std::to_string(::getpid()) + ".ANL");
    if (WriteKeptAnalyses(file, games)) {
        state.SkipWithError("cannot write the analysis file");
        return;
    }
    const std::uint64_t wanted = games.size() / 2;
    std::size_t decisions = 0;
    for (auto _ : state) {
        const KeptAnalyses kept = ReadKeptAnalyses(file);
        for (const KeptGame& g : kept.games) {
            if (g.key != wanted) continue;
            engine::GameAnalysis back;
            if (engine::ReadAnalysisTotals(g.totals, back) &&
                engine::ReadAnalysisDecisions(g.decisions, back))
                decisions = back.decisions.size();
        }
        benchmark::DoNotOptimize(decisions);
    }
    state.counters["decisions"] = static_cast<double>(decisions);
    std::error_code ec;
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file, ec)) / 1e6;
    std::filesystem::remove(file, ec);
}
BENCHMARK(BM_LoadKeptAnalysis)->Unit(benchmark::kMillisecond);

}  // namespace
