// SPDX-License-Identifier: GPL-3.0-or-later
// Random games played with nothing but the single-step rules: every position
// reached keeps fifteen pieces a side, one owner per point and no piece on the
// bearing-off slots, and every game ends with one side borne off.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "game/GameSetup.h"
#include "game/Rules.h"

namespace lodrin {
namespace {

::testing::AssertionResult Invariants(const Position& p) {
    // Indexed by owner, with 0 unused. Bar and borne-off pieces are counted first, and the loop
    // adds those on the points.
    int pieces[3] = {0, p.Bar[1].Count + p.Off[1].Count, p.Bar[2].Count + p.Off[2].Count};
    for (int i = Position::MinPoint; i <= Position::MaxPoint; ++i) {
        const PointSlot& s = p.Pt(i);
        if (s.Count < 0) return ::testing::AssertionFailure() << "negative count on " << i;
        // Borne-off pieces belong in the Off count, so a step past the board must not leave a
        // piece on the slot it names.
        if ((i < 1 || i > 24) && s.Count != 0)
            return ::testing::AssertionFailure() << "pieces on bearing-off slot " << i;
        if (i >= 1 && i <= 24 && s.Count > 0) {
            // This check has to come before the sum below, which uses the owner as an array index.
            if (s.Owner != 1 && s.Owner != 2)
                return ::testing::AssertionFailure() << "ownerless pieces on " << i;
            pieces[s.Owner] += s.Count;
        }
    }
    for (int side = 1; side <= 2; ++side)
        if (pieces[side] != 15)
            return ::testing::AssertionFailure() << "side " << side << " has " << pieces[side];
    return ::testing::AssertionSuccess();
}

// The die is kept beside the places because the two do not always give it back: a human entering
// with a 6 goes from 0 to 19.
struct Step {
    int from, to, die;
};

// Every legal single step of the player with an unplayed die.
std::vector<Step> LegalSteps(const Position& p, int player, const DiceToPlay& dice) {
    std::vector<Step> steps;
    // An open double offers the same step once for each unplayed slot, so the list may hold
    // duplicates.
    for (int s = 1; s <= dice.Count; ++s) {
        if (dice.Slot(s).Used) continue;
        const int die = dice.Slot(s).Pips;
        for (int from = 0; from <= 24; ++from) {
            const bool holds = from == 0 ? p.Bar[player].Count > 0
                                         : p.Pt(from).Count > 0 && p.Pt(from).Owner == player;
            if (!holds) continue;
            int to;
            // The computer moves up and enters from 0, so a 3 lands on 3; the human moves down and
            // enters from 25, so a 3 lands on 22. The target is not clamped when bearing off: the
            // human's 5 from point 3 gives -2.
            if (player == Computer)
                to = from + die;
            else
                to = from == 0 ? 25 - die : from - die;
            if (IsLegalStep(p, p, player, from, to, dice)) steps.push_back({from, to, die});
        }
    }
    return steps;
}

TEST(RandomPlay, InvariantsHoldThroughManyGames) {
    // The fixed seed makes a failing game come up again on the next run with the same standard
    // library.
    std::mt19937 rng(2026);
    std::uniform_int_distribution<int> die(1, 6);
    int finished = 0;
    for (int game = 0; game < 500; ++game) {
        Position p = StartingPosition();
        int player = game % 2 ? Computer : Human;
        // The cap keeps a game that never ends from hanging the test; such a game is simply
        // missing from the finished count.
        for (int turn = 0; turn < 2000; ++turn) {
            GameState g;
            g.Dice(1) = static_cast<std::int16_t>(die(rng));
            g.Dice(2) = static_cast<std::int16_t>(die(rng));
            FillDiceToPlay(g);
            for (;;) {
                const std::vector<Step> steps = LegalSteps(p, player, g.DiceToPlay);
                if (steps.empty()) break;
                const Step s =
                    steps[std::uniform_int_distribution<std::size_t>(0, steps.size() - 1)(rng)];
                ApplyStepOn(p, player, s.from, s.to);
                // The step's own die is passed, not the distance between its places, so an exact
                // open die is found and the result must be 1.
                ASSERT_EQ(MarkDiceUsed(g.DiceToPlay, s.die), 1);
                ASSERT_TRUE(Invariants(p)) << "game " << game << " step " << s.from << "->" << s.to;
                if (p.Off[player].Count == 15) break;
            }
            if (p.Off[1].Count == 15 || p.Off[2].Count == 15) break;
            // The turn passes even when no step was legal, as when a side is shut out on the bar.
            player = player == Computer ? Human : Computer;
        }
        finished += p.Off[1].Count == 15 || p.Off[2].Count == 15;
    }
    EXPECT_EQ(finished, 500);
}

}  // namespace
}  // namespace lodrin
