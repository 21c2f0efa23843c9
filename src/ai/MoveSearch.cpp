// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/MoveSearch.h"

#include <ostream>

#include "ai/EvalLog.h"
#include "ai/Evaluator.h"

namespace lodrin::engine {

namespace {

// Tries the step sequences of a roll on copies of the board and keeps the best in the result of a
// Searcher. Search takes the logged full search when it has a log and the quick one otherwise.
// Both write their steps into one small buffer, a slot per depth, which sibling sequences
// overwrite, so Store copies the steps out while they are current.
MoveEntry StepOf(int from, int die) {
    return {static_cast<std::int16_t>(from), static_cast<std::int16_t>(from + die)};
}

// Writes the step lines of a candidate: the first step, then each further one.
void LogSteps(std::ostream& log, const MoveEntry* steps, int count) {
    // The first step is read without a test, so count must be at least 1.
    LogFirstStep(log, steps[0].From, steps[0].To);
    for (int i = 1; i < count; ++i) LogFurtherStep(log, steps[i].From, steps[i].To);
}

// Keeps a reference to the task, which must outlive it. The open targets are read from eval, so
// eval has to stay declared before open. They are taken once for the whole search, since the
// mover's own steps cannot free a point the opponent blocks.
struct Searcher {
    const SearchTask& task;
    Evaluator eval;
    std::uint32_t open;
    SearchResult result;

    explicit Searcher(const SearchTask& s)
        : task(s), eval(s.board, s.forHuman), open(eval.OpenTargets()) {}

    std::uint32_t Sources(const SearchBoard& b, int d) const {
        return CandidateSources(b, d, open, task.available[d], task.forHuman);
    }

    void Store(const MoveEntry* steps, int count, int score) {
        result.moves.Count = static_cast<std::int16_t>(count);
        // The move list counts its entries from 1, the step buffer from 0.
        for (int i = 0; i < count; ++i) result.moves.Entry(i + 1) = steps[i];
        result.score = score;
    }

    int Score(const SearchBoard& b) {
        ++result.evaluations;
        return eval.Score(b);
    }
};

}  // namespace

SearchResult SearchInOrder(const SearchTask& task, std::ostream* log) {
    Searcher s(task);
    const SearchBoard start = MakeSearchBoard(task.board);
    MoveEntry steps[4];
    auto& r = s.result;
    // The storage rules compare with the best score stored so far, which
    // starts at -100 with nothing stored.
    auto scored = [&](const SearchBoard& b, int count) {
        ++r.candidates;
        // The lambda reads the shared step buffer, so the caller fills the slots up to count
        // first.
        if (log) LogSteps(*log, steps, count);
        const int score = s.Score(b);
        if (log) LogScore(*log, score);
        return score;
    };

    if (!task.fourSteps) {
        const int larger = LargerDieRule(task, start, s.open);
        // The second pass plays the dice in the other order, which can reach moves the first
        // cannot.
        for (int k = 1; k <= 2; ++k) {
            const int d1 = k == 1 ? task.die1 : task.die2;
            const int d2 = k == 1 ? task.die2 : task.die1;
            VisitDownwards(s.Sources(start, d1), [&](int f1) {
                SearchBoard t1 = start;
                t1.Step(f1, f1 + d1);
                steps[0] = StepOf(f1, d1);
                // Scoring comes before the larger-die test, so a refused single step is still
                // logged and counted.
                int score = scored(t1, 1);
                // A single step competes only while no two-step move is stored, and a tie goes to
                // the later one. The test for an empty move stores the first allowed step even if
                // it scores below -100.
                if (((score >= r.score && r.moves.Count < 2) || r.moves.Count == 0) &&
                    SingleAllowed(larger, d1, t1))
                    s.Store(steps, 1, score);
                VisitDownwards(s.Sources(t1, d2), [&](int f2) {
                    SearchBoard t2 = t1;
                    t2.Step(f2, f2 + d2);
                    steps[1] = StepOf(f2, d2);
                    score = scored(t2, 2);
                    // The first two-step move replaces a single step whatever they score: a single
                    // of 40 gives way to a pair of 10, and a later pair of 10 replaces that one.
                    if ((score >= r.score && r.moves.Count == 2) || r.moves.Count < 2)
                        s.Store(steps, 2, score);
                });
            });
        }
        return r;
    }

    const int d = task.die1;
    auto level = [&](auto&& self, const SearchBoard& b, int depth, int prev) -> void {
        // Starting at the previous point avoids trying the same steps in another order: 5 then 8
        // is tried, 8 then 5 is not. After an entry from the bar prev is 0, and the points start
        // at 1 again.
        VisitUpwards(s.Sources(b, d), depth == 1 ? 1 : (prev > 0 ? prev : 1), [&](int f) {
            SearchBoard t = b;
            t.Step(f, f + d);
            steps[depth - 1] = StepOf(f, d);
            const int score = scored(t, depth);
            // A longer sequence always replaces a shorter one; among equals
            // only a strictly higher score.
            if ((score > r.score && r.moves.Count < depth + 1) || r.moves.Count < depth)
                s.Store(steps, depth, score);
            // The shorter sequence is stored before its continuations are tried. The limit of 4
            // matches the size of the step buffer.
            if (depth < 4) self(self, t, depth + 1, f);
        });
    };
    level(level, start, 1, 0);
    return r;
}

SearchResult SearchQuick(const SearchTask& task) {
    Searcher s(task);
    const SearchBoard start = MakeSearchBoard(task.board);
    MoveEntry steps[4];
    auto& r = s.result;

    if (!task.fourSteps) {
        // Any two-step move replaces every one-step move, and among two-step
        // moves the last of the highest score stays: one-step moves are scored
        // only when no two-step move exists.
        bool twoSteps = false;
        for (int k = 1; k <= 2; ++k) {
            const int d1 = k == 1 ? task.die1 : task.die2;
            const int d2 = k == 1 ? task.die2 : task.die1;
            VisitDownwards(s.Sources(start, d1), [&](int f1) {
                SearchBoard t1 = start;
                t1.Step(f1, f1 + d1);
                ++r.candidates;
                steps[0] = StepOf(f1, d1);
                VisitDownwards(s.Sources(t1, d2), [&](int f2) {
                    SearchBoard t2 = t1;
                    t2.Step(f2, f2 + d2);
                    ++r.candidates;
                    const int score = s.Score(t2);
                    // The flag stores the first pair whatever its score; after that a tie goes to
                    // the later pair, as in the search in order. The second slot is filled only
                    // here because nothing but Store reads it.
                    if (!twoSteps || score >= r.score) {
                        steps[1] = StepOf(f2, d2);
                        s.Store(steps, 2, score);
                        twoSteps = true;
                    }
                });
            });
        }
        if (twoSteps) return r;
        bool oneStep = false;
        // The rule concerns only moves of a single step, so it is not worked out until no pair was
        // found.
        const int larger = LargerDieRule(task, start, s.open);
        for (int k = 1; k <= 2; ++k) {
            const int d1 = k == 1 ? task.die1 : task.die2;
            VisitDownwards(s.Sources(start, d1), [&](int f1) {
                SearchBoard t1 = start;
                t1.Step(f1, f1 + d1);
                // These steps were already counted as candidates in the first loop, so here they
                // are only scored.
                if (!SingleAllowed(larger, d1, t1)) return;
                const int score = s.Score(t1);
                if (!oneStep || score >= r.score) {
                    steps[0] = StepOf(f1, d1);
                    s.Store(steps, 1, score);
                    oneStep = true;
                }
            });
        }
        return r;
    }

    // A double: the longest sequences are the leaves of the search tree that
    // lie deepest, so only leaves at least as deep as the stored move are
    // scored; the first of the highest score stays.
    const int d = task.die1;
    int stored = 0;
    auto level = [&](auto&& self, const SearchBoard& b, int depth, int prev) -> void {
        VisitUpwards(s.Sources(b, d), depth == 1 ? 1 : (prev > 0 ? prev : 1), [&](int f) {
            SearchBoard t = b;
            t.Step(f, f + d);
            ++r.candidates;
            steps[depth - 1] = StepOf(f, d);
            if (depth < 4) {
                const std::uint32_t next = s.Sources(t, d);
                // Keeps just the sources the next level would visit: the bar, and the points from
                // f upwards. For f = 6 the mask clears points 1 to 5. If nothing is left, the
                // sequence is a leaf even when a lower point could still move.
                const std::uint32_t reachable =
                    (next & 1u) | (next & ~1u & ~(Bit(f > 0 ? f : 1) - 1));
                if (reachable) {
                    self(self, t, depth + 1, f);
                    // Leaves only this visit; the unscored sequence has a longer one below it that
                    // would replace it anyway.
                    return;
                }
            }
            if (depth < stored) return;
            const int score = s.Score(t);
            // With three steps of score 20 stored, a leaf of four steps and score 5 replaces them,
            // and a second such leaf of score 5 does not.
            if (depth > stored || score > r.score) {
                s.Store(steps, depth, score);
                stored = depth;
            }
        });
    };
    level(level, start, 1, 0);
    return r;
}

SearchResult Search(const SearchTask& task, std::ostream* log) {
    return log ? SearchInOrder(task, log) : SearchQuick(task);
}

}  // namespace lodrin::engine
