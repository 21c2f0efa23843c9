// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis of a whole game at 1-ply on one thread: a recorded game of
// fifty turns (the Expert against the Standard level, with the cube), every
// decision of both sides judged and every roll's luck counted. The goal is
// at most 0.5 s a game on one core. The same at 2-ply beside it, and the
// review window opened on the game.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "ai/Analysis.h"
#include "ai/AnalysisBytes.h"
#include "ai/BearoffDb.h"
#include "ai/NeuralNet.h"
#include "display/Colours.h"
#include "flow/Review.h"
#include "qt/ReviewView.h"
#include "store/KeptAnalysis.h"
#include "support/TestRig.h"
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

// The review window opened on the fifty-turn game once it is analysed: the
// game played again to each decision's position, the window's texts and
// chart made, the window shown with the chart and the board drawn; the
// first decision's best moves are worked out beside it (the next row). The
// goal is at most 100 ms from the click.
void BM_ReviewWindowOpens(benchmark::State& state) {
    const engine::GameTrack& game = FiftyTurnGame();
    const engine::GameAnalysis analysis = engine::AnalyseGame(AnalysisNet(), game);
    test::TestRig rig;
    rig.ctx.expert = &AnalysisNet();
    SetDefaultColours(rig.g, rig.look);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto review = std::make_unique<GameReview>(rig.ctx, game, analysis);
        auto view = std::make_unique<qt::ReviewView>(review->Form(), nullptr);
        view->show();
        QApplication::processEvents();
        view->repaint();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Closing waits for the moves under way, outside the time.
        view.reset();
        review.reset();
    }
    state.counters["decisions"] = static_cast<double>(analysis.decisions.size());
}
BENCHMARK(BM_ReviewWindowOpens)->UseManualTime()->Unit(benchmark::kMillisecond);

// The best moves of each move decision of the game with a choice, as the
// review's worker finds them (the hint, up to 2-ply), per decision.
void BM_ReviewBestMoves(benchmark::State& state) {
    const engine::GameTrack& game = FiftyTurnGame();
    const engine::GameAnalysis analysis = engine::AnalyseGame(AnalysisNet(), game);
    test::TestRig rig;
    rig.ctx.expert = &AnalysisNet();
    std::vector<int> moves;
    for (std::size_t i = 0; i < analysis.decisions.size(); ++i)
        if (analysis.decisions[i].kind == engine::DecisionKind::Move &&
            analysis.decisions[i].legalMoves > 1)
            moves.push_back(static_cast<int>(i));
    for (auto _ : state) {
        GameReview review(rig.ctx, game, analysis);
        for (int i : moves) benchmark::DoNotOptimize(review.MoveRowsOf(i).size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(moves.size()));
    state.counters["per decision ms"] = benchmark::Counter(
        static_cast<double>(state.iterations() * static_cast<std::int64_t>(moves.size())),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReviewBestMoves)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
