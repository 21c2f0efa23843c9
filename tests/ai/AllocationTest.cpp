// SPDX-License-Identifier: GPL-3.0-or-later
// The searches work on copies of the board on the stack: not one heap
// allocation from the start of a search to its result.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "ai/Choice.h"
#include "support/Boards.h"
#include "tools/SelfPlay.h"

namespace {

// Counts the allocations made while `counting` is set.
thread_local bool counting = false;
thread_local long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The nothrow form too (std::stable_sort's buffer), so that every delete
// frees what this malloc gave.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace lodrin {
namespace {

TEST(Search, AllocatesNothing) {
    std::vector<engine::TurnRecord> turns;
    engine::SelfPlay(5, 17, [&](const engine::TurnRecord& t) { turns.push_back(t); });
    ASSERT_FALSE(turns.empty());
    long searched = 0;
    for (const engine::TurnRecord& t : turns) {
        GameState g;
        test::SetRoll(g, t.board, t.die1, t.die2);
        counting = true;
        allocations = 0;
        const engine::SearchResult mine = ChooseComputerMove(g);
        const engine::SearchResult theirs = ChooseHumanMove(g);
        const engine::SearchResult ordered = engine::SearchInOrder(ComputerSearch(g), nullptr);
        counting = false;
        ASSERT_EQ(allocations, 0);
        searched += mine.candidates + theirs.candidates + ordered.candidates;
    }
    EXPECT_GT(searched, 1000);
}

}  // namespace
}  // namespace lodrin
