// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "game/GameSetup.h"
#include "support/Positions.h"

namespace lodrin {
namespace {

using test::Unplayed;

// Every field is dirtied before the call, so a value that SetUpNewGame fails to reset shows up in
// the checks below instead of passing on a fresh state's defaults.
TEST(SetUpNewGame, StartingPositionAndPerGameState) {
    GameState g;
    g.CubeValue = 8;
    g.CubeOwner = 2;
    g.Winner = 1;
    g.Conceded = true;
    g.Board.Pt(3) = {4, 2};
    g.Board.Bar[2] = {3, 7};
    g.Board.Off[1] = {9, 5};
    SetUpNewGame(g);

    // The two sides mirror each other through 25 minus the point: owner 1's five on 12 face owner
    // 2's five on 13, and its two on 1 face the two on 24.
    struct {
        int point, count, owner;
    } stacks[] = {{1, 2, 1}, {12, 5, 1}, {17, 3, 1}, {19, 5, 1},
                  {6, 5, 2}, {8, 3, 2},  {13, 5, 2}, {24, 2, 2}};
    int seen = 0;
    for (int i = 1; i <= 24; ++i) {
        bool listed = false;
        for (auto& s : stacks)
            if (s.point == i) {
                EXPECT_EQ(g.Board.Pt(i), (PointSlot{static_cast<std::int16_t>(s.count), s.owner}))
                    << "point " << i;
                listed = true;
                ++seen;
            }
        if (!listed) {
            EXPECT_EQ(g.Board.Pt(i), (PointSlot{0, 0})) << "point " << i;
        }
    }
    // Every row must have been met by the loop; a row with a point outside 1 to 24 would otherwise
    // go unchecked without a failure.
    EXPECT_EQ(seen, 8);
    // The slots beyond the board hold no pieces but do carry an owner: 2 just below point 1, 1
    // above point 24. The lowest slot, -5, is the exception with owner 0.
    EXPECT_EQ(g.Board.Pt(-5), (PointSlot{0, 0}));
    for (int i = -4; i <= 0; ++i) EXPECT_EQ(g.Board.Pt(i), (PointSlot{0, 2})) << i;
    for (int i = 25; i <= 30; ++i) EXPECT_EQ(g.Board.Pt(i), (PointSlot{0, 1})) << i;
    // Counts of Off and Bar cleared, their Owner fields left alone.
    EXPECT_EQ(g.Board.Bar[2], (PointSlot{0, 7}));
    EXPECT_EQ(g.Board.Off[1], (PointSlot{0, 5}));
    EXPECT_EQ(g.CubeValue, 1);
    EXPECT_EQ(g.CubeOwner, 0);
    EXPECT_EQ(g.Winner, 0);
    EXPECT_FALSE(g.Conceded);
    // Owner 1 travels up, so a piece counts 25 minus its point: 2*24 + 5*13 + 3*8 + 5*6 = 167.
    // Owner 2 counts the point number itself and gets the same sum.
    EXPECT_EQ(PipCount(g, 1), 167);
    EXPECT_EQ(PipCount(g, 2), 167);
}

TEST(PipCount, CountsBarAtTwentyFiveAndIgnoresStaleOwners) {
    // Owner 1 has one piece on the bar and two on 20, each 5 pips from home; owner 2 has two on
    // the bar (50) and four on 3 (12).
    Position p = test::MakePosition({{20, 2, 1}, {3, 4, 2}}, 1, 2);
    p.Pt(10) = {0, 1};  // an empty point with a stale owner counts nothing
    EXPECT_EQ(PipCount(p, 1), 25 + 2 * 5);
    EXPECT_EQ(PipCount(p, 2), 50 + 12);
}

TEST(FillDiceToPlay, DoublesSinglesAndDefeatedDoubles) {
    struct Case {
        int d1, d2;
        bool defeated;
        int count;
    } cases[] = {{3, 3, false, 4}, {3, 3, true, 2}, {2, 5, false, 2}, {2, 5, true, 2}};
    for (const Case& c : cases) {
        GameState g;
        g.Dice(1) = static_cast<std::int16_t>(c.d1);
        g.Dice(2) = static_cast<std::int16_t>(c.d2);
        g.DoublesDefeated = c.defeated;
        // An open 6 is planted in a slot that only a full double fills, to show what a two-dice
        // roll does with leftovers.
        g.DiceToPlay.Slot(3) = {6, false};
        FillDiceToPlay(g);
        EXPECT_EQ(g.DiceToPlay.Count, c.count);
        EXPECT_EQ(g.DiceToPlay.Slot(1), (DieSlot{static_cast<std::int16_t>(c.d1), false}));
        EXPECT_EQ(g.DiceToPlay.Slot(2), (DieSlot{static_cast<std::int16_t>(c.d2), false}));
        // With two dice to play, slots 3 and 4 must end up used; with four they must be open.
        for (int i = 3; i <= 4; ++i) EXPECT_EQ(g.DiceToPlay.Slot(i).Used, c.count == 2);
        if (c.count == 2) {
            EXPECT_EQ(g.DiceToPlay.Slot(3).Pips, 6);  // stale pips kept
        }
    }
}

// A single die equal to the distance wins over adding up, which is why 5 with {2, 5} leaves the 2
// open. Otherwise dice are added in slot order until the sum reaches or passes the distance: 7
// with four 3s goes 3, 6, 9 and fails with three marked.
TEST(MarkDiceUsed, SinglesCombinationsAndFailures) {
    struct Case {
        std::initializer_list<int> dice;
        int distance;
        int result;
        std::vector<bool> used;
    } cases[] = {
        {{2, 5}, 5, 1, {false, true}},
        {{2, 5}, 2, 1, {true, false}},
        {{2, 5}, 7, 1, {true, true}},
        {{2, 5}, 6, -1, {true, true}},  // greedy: 2 then 5 overshoots, both stay marked
        {{2, 5}, 3, -1, {true, true}},
        {{3, 3, 3, 3}, 9, 1, {true, true, true, false}},
        {{3, 3, 3, 3}, 7, -1, {true, true, true, false}},
        {{3, 3, 3, 3}, 12, 1, {true, true, true, true}},
        {{3, 3, 3, 3}, 3, 1, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        DiceToPlay d = Unplayed(c.dice);
        // A result of -1 does not roll the marks back, so a caller that needs the dice intact
        // after a failure has to pass a copy.
        EXPECT_EQ(MarkDiceUsed(d, c.distance), c.result) << "distance " << c.distance;
        for (std::size_t i = 0; i < c.used.size(); ++i)
            EXPECT_EQ(d.Slot(static_cast<int>(i) + 1).Used, c.used[i])
                << "distance " << c.distance << " slot " << i + 1;
    }
}

TEST(MarkDiceUsed, AllUsedChangesNothing) {
    DiceToPlay d = Unplayed({4, 6});
    d.Slot(1).Used = d.Slot(2).Used = true;
    const DiceToPlay before = d;
    EXPECT_EQ(MarkDiceUsed(d, 4), -1);
    EXPECT_EQ(d, before);
    DiceToPlay empty;
    EXPECT_EQ(MarkDiceUsed(empty, 1), -1);
}

TEST(DiceAvailable, IgnoresUsedSlotsAndSlotsAboveCount) {
    DiceToPlay d = Unplayed({4, 4});
    d.Slot(1).Used = true;
    EXPECT_TRUE(DiceAvailable(4, d));
    d.Slot(2).Used = true;
    EXPECT_FALSE(DiceAvailable(4, d));
    d.Slot(3) = {5, false};  // above Count: never read
    EXPECT_FALSE(DiceAvailable(5, d));
    EXPECT_FALSE(DiceAvailable(1, DiceToPlay{}));
    EXPECT_TRUE(AllDiceUsed(DiceToPlay{}));
}

TEST(MoveList, AppendsInOrderAndNeverPassesEight) {
    GameState g;
    // Steps nine and ten are dropped rather than overwriting an entry, so the eighth stays {8, 7}.
    for (int i = 1; i <= 10; ++i) AppendStep(g, i, i - 1);
    EXPECT_EQ(g.MoveList.Count, 8);
    EXPECT_EQ(g.MoveList.Entry(8), (MoveEntry{8, 7}));
    ClearMoveList(g);
    EXPECT_EQ(g.MoveList.Count, 0);
}

}  // namespace
}  // namespace lodrin
