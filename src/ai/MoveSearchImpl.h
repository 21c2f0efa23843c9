// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The step generation shared by every search: which steps are candidates on
// a compact board, and the orders the levels try them in.

#include <bit>
#include <cstdint>

#include "ai/MoveSearch.h"
#include "ai/SearchBoard.h"

namespace lodrin::engine {

// The From points (bit 0 the bar) of the candidate steps with die d on b:
// the step is legal and its source holds one of the mover's pieces. `open`
// holds the targets the mover may land on.
inline std::uint32_t CandidateSources(const SearchBoard& b, int d, std::uint32_t open,
                                      bool dieAvailable, bool forHuman) {
    if (b.myBar > 0) {
        // Only an entry; the computer's entry tests no dice, the human's does.
        if (forHuman && !dieAvailable) return 0;
        return (open >> d) & 1u;
    }
    if (!dieAvailable) return 0;
    const int back = b.Rearmost();
    if (back <= 18) return b.mine & ((open & BoardMask) >> d);
    // All home: bearing off with the exact die from anywhere, with a higher
    // one only from the rearmost point.
    std::uint32_t sources = b.mine & ((open & (BoardMask | Bit(25))) >> d);
    if (back + d > 25) sources |= Bit(back) & b.mine;
    return sources;
}

// The human's larger-die rule: with two different dice, when only one die
// can be played and the larger one could be, the smaller alone is refused
// (unless it bears off the last piece and ends the game). The computer's own
// search has no such rule. The larger die playable on `start` is the one
// the rule looks at; 0 when the rule does not apply.
inline int LargerDieRule(const SearchTask& task, const SearchBoard& start, std::uint32_t open) {
    if (!task.forHuman || task.fourSteps || task.die1 == task.die2) return 0;
    const int larger = task.die1 > task.die2 ? task.die1 : task.die2;
    return CandidateSources(start, larger, open, task.available[larger], true) ? larger : 0;
}

// Whether the single step with `die`, leaving `after`, may stand as the
// whole move under that rule.
inline bool SingleAllowed(int largerRule, int die, const SearchBoard& after) {
    return largerRule == 0 || die == largerRule || after.myOff == 15;
}

// Visits the bar, then the points from 24 down to 1.
template <typename F>
inline void VisitDownwards(std::uint32_t sources, F&& f) {
    if (sources & 1u) f(0);
    sources &= ~1u;
    while (sources) {
        const int from = 31 - std::countl_zero(sources);
        sources &= ~Bit(from);
        f(from);
    }
}

// Visits the bar, then the points upwards from `lowest`.
template <typename F>
inline void VisitUpwards(std::uint32_t sources, int lowest, F&& f) {
    if (sources & 1u) f(0);
    sources &= ~1u;
    if (lowest > 1) sources &= ~(Bit(lowest) - 1);
    while (sources) {
        const int from = std::countr_zero(sources);
        sources &= sources - 1;
        f(from);
    }
}

inline std::uint32_t OpenTargetsOf(const Position& board) {
    std::uint32_t open = 0x3Fu << 25;
    for (int x = 1; x <= 24; ++x) {
        const PointSlot& s = board.Pt(x);
        if (s.Count < 2 || s.Owner != Human) open |= Bit(x);
    }
    return open;
}

template <typename Visit>
void ForEachCandidate(const SearchTask& task, Visit&& visit) {
    const std::uint32_t open = OpenTargetsOf(task.board);
    const SearchBoard start = MakeSearchBoard(task.board);
    auto sources = [&](const SearchBoard& b, int d) {
        return CandidateSources(b, d, open, task.available[d], task.forHuman);
    };
    MoveList steps;
    if (!task.fourSteps) {
        const int larger = LargerDieRule(task, start, open);
        for (int k = 1; k <= 2; ++k) {
            const int d1 = k == 1 ? task.die1 : task.die2;
            const int d2 = k == 1 ? task.die2 : task.die1;
            VisitDownwards(sources(start, d1), [&](int f1) {
                SearchBoard t1 = start;
                t1.Step(f1, f1 + d1);
                steps.Count = 1;
                steps.Entry(1) = {static_cast<std::int16_t>(f1),
                                  static_cast<std::int16_t>(f1 + d1)};
                if (SingleAllowed(larger, d1, t1)) visit(steps);
                VisitDownwards(sources(t1, d2), [&](int f2) {
                    steps.Count = 2;
                    steps.Entry(2) = {static_cast<std::int16_t>(f2),
                                      static_cast<std::int16_t>(f2 + d2)};
                    visit(steps);
                });
            });
        }
        return;
    }
    const int d = task.die1;
    auto level = [&](auto&& self, const SearchBoard& b, int depth, int prev) -> void {
        VisitUpwards(sources(b, d), depth == 1 ? 1 : (prev > 0 ? prev : 1), [&](int f) {
            SearchBoard t = b;
            t.Step(f, f + d);
            steps.Count = static_cast<std::int16_t>(depth);
            steps.Entry(depth) = {static_cast<std::int16_t>(f), static_cast<std::int16_t>(f + d)};
            visit(steps);
            if (depth < 4) self(self, t, depth + 1, f);
        });
    };
    level(level, start, 1, 0);
}

}  // namespace lodrin::engine
