// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "game/GameSetup.h"
#include "game/TurnLegality.h"
#include "support/Positions.h"

namespace lodrin {
namespace {

using test::MakePosition;
using test::Unplayed;

// Tests the questions asked about a whole turn: whether the human can move at all, whether one
// piece can play several dice in one go, whether a home board is closed, whether the game is over
// and who may double. The helper here builds the state for the move tests, filling the dice to
// play last because they follow from the two dice and the defeated-doubles flag. The tests then
// block points or mark dice as used and ask again.
GameState WithBoardAndDice(const Position& board, int d1, int d2, bool defeated = false) {
    GameState g;
    g.Board = board;
    g.Dice(1) = static_cast<std::int16_t>(d1);
    g.Dice(2) = static_cast<std::int16_t>(d2);
    g.DoublesDefeated = defeated;
    FillDiceToPlay(g);
    return g;
}

TEST(HumanHasLegalStep, StartClosedOutAndUsedDice) {
    GameState g = WithBoardAndDice(StartingPosition(), 5, 6);
    EXPECT_TRUE(HumanHasLegalStep(g, g.DiceToPlay));

    // The human's bar piece enters on 25 minus the die, which is 24 down to 19, and the computer
    // holds two pieces on each of those points.
    const Position closedOut = MakePosition(
        {{19, 2, 1}, {20, 2, 1}, {21, 2, 1}, {22, 2, 1}, {23, 2, 1}, {24, 2, 1}, {6, 5, 2}}, 0, 1);
    // Starting d2 at d1 covers the 21 distinct rolls, since the order of the dice makes no
    // difference here.
    for (int d1 = 1; d1 <= 6; ++d1)
        for (int d2 = d1; d2 <= 6; ++d2) {
            GameState c = WithBoardAndDice(closedOut, d1, d2);
            EXPECT_FALSE(HumanHasLegalStep(c, c.DiceToPlay)) << d1 << d2;
        }

    // Only entries count while a piece is on the bar.
    GameState bar = WithBoardAndDice(MakePosition({{6, 5, 2}, {20, 2, 1}}, 0, 1), 5, 6);
    // The 5 is blocked on 20, but the 6 enters on 19.
    EXPECT_TRUE(HumanHasLegalStep(bar, bar.DiceToPlay));
    DiceToPlay only5 = bar.DiceToPlay;
    // With the 6 gone the blocked 5 is left. Moving 6 to 1 with it would land on an empty point,
    // but the bar piece has to come in first.
    only5.Slot(2).Used = true;
    EXPECT_FALSE(HumanHasLegalStep(bar, only5));

    DiceToPlay allUsed = g.DiceToPlay;
    allUsed.Slot(1).Used = allUsed.Slot(2).Used = true;
    EXPECT_FALSE(HumanHasLegalStep(g, allUsed));
}

TEST(CombinedStepPossible, TwoDifferentDice) {
    struct Case {
        const char* what;
        Position board;
        int from, to;
        bool result;
    } cases[] = {
        {"13->5 through 10 or 8", MakePosition({{13, 2, 2}, {20, 2, 1}}), 13, 5, true},
        {"13->6 has the wrong distance", MakePosition({{13, 2, 2}, {20, 2, 1}}), 13, 6, false},
        {"13->5 with 10 blocked goes through 8", MakePosition({{13, 2, 2}, {10, 2, 1}}), 13, 5,
         true},
        {"13->5 with 10 and 8 blocked", MakePosition({{13, 2, 2}, {10, 2, 1}, {8, 2, 1}}), 13, 5,
         false},
        {"13->5 with 5 blocked", MakePosition({{13, 2, 2}, {5, 2, 1}}), 13, 5, false},
        {"bar entry 0->17 through 22 or 20", MakePosition({{6, 2, 2}, {1, 2, 1}}, 0, 1), 0, 17,
         true},
    };
    for (const Case& c : cases) {
        // With 3 and 5 the combined distance is 8, and one open halfway point is enough: 13 to 5
        // goes over 10 or 8, and a bar entry to 17 (25 - 8) over 22 or 20.
        GameState g = WithBoardAndDice(c.board, 3, 5);
        EXPECT_EQ(CombinedStepPossible(g, c.from, c.to), c.result) << c.what;
    }
}

TEST(CombinedStepPossible, Doubles) {
    const Position open = MakePosition({{24, 2, 2}, {2, 2, 1}});
    GameState g = WithBoardAndDice(open, 4, 4);
    EXPECT_TRUE(CombinedStepPossible(g, 24, 12));  // n = 3: 20, 16, 12
    EXPECT_TRUE(CombinedStepPossible(g, 24, 8));   // n = 4

    // A defeated double gives two 4s instead of four, enough for 24 to 16 but not for a third step
    // to 12.
    GameState defeated = WithBoardAndDice(open, 4, 4, true);
    EXPECT_FALSE(CombinedStepPossible(defeated, 24, 12));  // only two 4s
    EXPECT_TRUE(CombinedStepPossible(defeated, 24, 16));

    // A double has a single route, so the closed point 16 stops 20, 16, 12 at its second landing.
    GameState blocked = WithBoardAndDice(MakePosition({{24, 2, 2}, {16, 2, 1}}), 4, 4);
    EXPECT_FALSE(CombinedStepPossible(blocked, 24, 12));

    // 24 -> 14: 10 / 4 = 2.5 rounds to the even 2, tested as 24 -> 20 -> 16;
    // the distance check of the move input decides the rest.
    EXPECT_TRUE(CombinedStepPossible(g, 24, 14));
    // 24 -> 18: 6 / 4 = 1.5 rounds to 2.
    GameState blocked16 = WithBoardAndDice(MakePosition({{24, 2, 2}, {16, 2, 1}}), 4, 4);
    // Point 18 itself is empty; the refusal comes from 16, the second landing of the rounded
    // route.
    EXPECT_FALSE(CombinedStepPossible(blocked16, 24, 18));

    // Two 4s already played leave too few for three steps.
    GameState used = g;
    used.DiceToPlay.Slot(1).Used = used.DiceToPlay.Slot(2).Used = true;
    EXPECT_FALSE(CombinedStepPossible(used, 24, 12));
}

TEST(CombinedStepPossible, CannotBringTheLastPieceHomeAndBearOffInOneGo) {
    // Either order fits the dice, 8 to 6 to 0 or 8 to 2 to 0, and the halfway points are open. The
    // answer is still no, because the piece on 8 is outside home when the combined step starts.
    GameState g = WithBoardAndDice(MakePosition({{8, 1, 2}, {3, 2, 2}, {20, 2, 1}}), 2, 6);
    EXPECT_FALSE(CombinedStepPossible(g, 8, 0));
}

TEST(ClosedBoardAndGameOver, Table) {
    EXPECT_FALSE(ClosedBoard(StartingPosition(), 1));
    EXPECT_FALSE(ClosedBoard(StartingPosition(), 2));
    const Position closed1 =
        MakePosition({{19, 2, 1}, {20, 2, 1}, {21, 2, 1}, {22, 2, 1}, {23, 2, 1}, {24, 2, 1}});
    EXPECT_TRUE(ClosedBoard(closed1, 1));
    EXPECT_FALSE(ClosedBoard(closed1, 2));
    Position broken = closed1;
    // A blot does not hold its point, so one is enough to open the board.
    broken.Pt(22).Count = 1;
    EXPECT_FALSE(ClosedBoard(broken, 1));
    Position taken = closed1;
    taken.Pt(22) = {2, 2};  // two points' worth, but the other side's
    EXPECT_FALSE(ClosedBoard(taken, 1));
    // Points with more than two pieces count as closed too.
    const Position closed2 =
        MakePosition({{1, 3, 2}, {2, 2, 2}, {3, 2, 2}, {4, 2, 2}, {5, 2, 2}, {6, 4, 2}});
    EXPECT_TRUE(ClosedBoard(closed2, 2));

    GameState g;
    g.Board = StartingPosition();
    EXPECT_FALSE(GameOver(g));
    g.Board.Off[1].Count = 15;
    EXPECT_TRUE(GameOver(g));
    // Back to 14 for the computer, so that the human's 15 alone has to end the game.
    g.Board.Off[1].Count = 14;
    g.Board.Off[2].Count = 15;
    EXPECT_TRUE(GameOver(g));
}

// Either side's double in a match: none in the Crawford game, on both
// sides of it as in money play.
TEST(MayDouble, NotInTheCrawfordGame) {
    struct Case {
        const char* what;
        MatchScore match;
        bool may;
    };
    // The last field decides, not the score: a side at 4 of 5 may not double while it is true, yet
    // may once it is false.
    const Case cases[] = {
        {"money play", {}, true},
        {"before the Crawford game", {5, 3, 2, false}, true},
        {"the human's Crawford game", {5, 4, 2, true}, false},
        {"the computer's Crawford game", {5, 0, 4, true}, false},
        {"post-Crawford", {5, 4, 3, false}, true},
        {"post-Crawford, both one short", {5, 4, 4, false}, true},
    };
    for (const Case& c : cases) {
        GameState g;
        // Doubling is switched on throughout, so a refusal can come from the match alone.
        g.DoublingEnabled = true;
        g.Match = c.match;
        EXPECT_EQ(HumanMayDouble(g), c.may) << c.what;
        EXPECT_EQ(ComputerMayDouble(g), c.may) << c.what;
    }
}

}  // namespace
}  // namespace lodrin
