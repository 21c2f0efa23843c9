// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the computer player over the bench set (the computer's turns
// of self-play games from a fixed seed): the evaluation, both searches, the
// slowest doubles search of the set and whole self-play games. Items per
// second are candidates (or games) per second.

#include <benchmark/benchmark.h>

#include <vector>

#include "ai/Choice.h"
#include "ai/Evaluator.h"
#include "ai/MoveSearch.h"
#include "ai/SearchBoard.h"
#include "game/GameSetup.h"
#include "tools/SelfPlay.h"

namespace {

using namespace lodrin;

// Turns are split by whether the two dice are equal, so that ordinary and doubles searches can be
// timed apart.
struct BenchTasks {
    std::vector<engine::SearchTask> singles;
    std::vector<engine::SearchTask> doubles;
};

// Built on the first call and kept until the program ends, so references and pointers into the two
// lists stay valid for every benchmark.
const BenchTasks& Tasks() {
    static const BenchTasks tasks = [] {
        BenchTasks s;
        for (const engine::TurnRecord& t : engine::BenchSet()) {
            GameState g;
            g.Board = t.board;
            g.Dice(1) = static_cast<std::int16_t>(t.die1);
            g.Dice(2) = static_cast<std::int16_t>(t.die2);
            // Runs once the board and both dice are in place, since the search task is then made
            // from the finished state. A 3-1 roll lands in singles, a 3-3 roll in doubles.
            FillDiceToPlay(g);
            (t.die1 == t.die2 ? s.doubles : s.singles).push_back(ComputerSearch(g));
        }
        return s;
    }();
    return tasks;
}

// Every candidate of the bench set's positions, ready to be scored.
struct Candidates {
    // The two lists run in parallel: evaluators[i] scores the boards in boards[i].
    std::vector<engine::Evaluator> evaluators;
    std::vector<std::vector<engine::SearchBoard>> boards;
};

const Candidates& AllCandidates() {
    static const Candidates all = [] {
        Candidates c;
        auto add = [&](const engine::SearchTask& task) {
            c.evaluators.emplace_back(task.board, false);
            std::vector<engine::SearchBoard> boards;
            engine::ForEachCandidate(task, [&](const MoveList& steps) {
                // Each candidate starts from a fresh board of the task, because the steps are
                // played on it one after another; entries count from 1.
                engine::SearchBoard b = engine::MakeSearchBoard(task.board);
                for (int i = 1; i <= steps.Count; ++i)
                    b.Step(steps.Entry(i).From, steps.Entry(i).To);
                boards.push_back(b);
            });
            // Pushed even when no candidate was found, which keeps the index in step with the
            // evaluators.
            c.boards.push_back(std::move(boards));
        };
        for (const auto& task : Tasks().singles) add(task);
        for (const auto& task : Tasks().doubles) add(task);
        return c;
    }();
    return all;
}

void BM_EvalMyMove(benchmark::State& state) {
    // Fetched before the timed loop, so generating the candidates is not part of the scoring time.
    const Candidates& c = AllCandidates();
    std::int64_t scored = 0;
    for (auto _ : state) {
        int sum = 0;
        for (std::size_t i = 0; i < c.evaluators.size(); ++i)
            for (const engine::SearchBoard& b : c.boards[i]) sum += c.evaluators[i].Score(b);
        // Using the sum keeps the compiler from dropping the scoring as dead work.
        benchmark::DoNotOptimize(sum);
        for (const auto& boards : c.boards) scored += static_cast<std::int64_t>(boards.size());
    }
    state.SetItemsProcessed(scored);
}
BENCHMARK(BM_EvalMyMove)->Unit(benchmark::kMillisecond);

// One iteration is a pass over the whole list, so the time shown is per pass while the item rate
// is per candidate.
void RunSearches(benchmark::State& state, const std::vector<engine::SearchTask>& tasks) {
    std::int64_t candidates = 0;
    for (auto _ : state) {
        for (const engine::SearchTask& task : tasks) {
            const engine::SearchResult r = engine::Search(task);
            candidates += r.candidates;
            benchmark::DoNotOptimize(r);
        }
    }
    state.SetItemsProcessed(candidates);
}

void BM_SearchMove(benchmark::State& state) { RunSearches(state, Tasks().singles); }
BENCHMARK(BM_SearchMove)->Unit(benchmark::kMillisecond);

void BM_SearchDoubles(benchmark::State& state) { RunSearches(state, Tasks().doubles); }
BENCHMARK(BM_SearchDoubles)->Unit(benchmark::kMillisecond);

// The doubles search of the set with the most candidates, on its own.
void BM_SlowestSearchDoubles(benchmark::State& state) {
    const engine::SearchTask* slowest = nullptr;
    // Starts below zero so that even a task with no candidates is picked; the set needs at least
    // one doubles turn for the pointer to be set.
    std::int64_t most = -1;
    for (const engine::SearchTask& task : Tasks().doubles) {
        const std::int64_t n = engine::Search(task).candidates;
        // On a tie the earlier task stays: counts of 12, 30 and 30 pick the second.
        if (n > most) {
            most = n;
            slowest = &task;
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::Search(*slowest));
    // Each iteration repeats the same search, so its candidate count is simply multiplied.
    state.SetItemsProcessed(state.iterations() * most);
}
BENCHMARK(BM_SlowestSearchDoubles)->Unit(benchmark::kMicrosecond);

// The same searches with every candidate scored in order, as with the log on.
void BM_SearchInOrder(benchmark::State& state) {
    std::int64_t candidates = 0;
    for (auto _ : state) {
        for (const auto* tasks : {&Tasks().singles, &Tasks().doubles})
            for (const engine::SearchTask& task : *tasks) {
                const engine::SearchResult r = engine::SearchInOrder(task, nullptr);
                candidates += r.candidates;
                benchmark::DoNotOptimize(r);
            }
    }
    state.SetItemsProcessed(candidates);
}
BENCHMARK(BM_SearchInOrder)->Unit(benchmark::kMillisecond);

void BM_SelfPlay(benchmark::State& state) {
    // The seed starts again at 1 on each call and moves on per iteration: three iterations play
    // seeds 1, 2 and 3, so runs of equal length play the same games.
    std::uint64_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(engine::SelfPlay(1, seed++));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SelfPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
