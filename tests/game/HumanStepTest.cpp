// SPDX-License-Identifier: GPL-3.0-or-later
// The rule of a human step: the verdicts of the check, the target of a
// release over the bins, and the undo that gives back what a step took.
#include <gtest/gtest.h>

#include "game/GameSetup.h"
#include "game/HumanStep.h"
#include "support/Boards.h"

namespace lodrin {
namespace {

using test::MakeBoard;

GameState WithRoll(const Position& board, int d1, int d2) {
    GameState g;
    g.Board = board;
    g.Turn = Human;
    g.Dice(1) = static_cast<std::int16_t>(d1);
    g.Dice(2) = static_cast<std::int16_t>(d2);
    FillDiceToPlay(g);
    return g;
}

TEST(CheckHumanStep, Verdicts) {
    const Position start = StartingPosition();
    const Position onBar = MakeBoard({{13, 5, Human}, {20, 2, Computer}, {19, 1, Computer}}, 0, 1);
    const Position home = MakeBoard({{3, 2, Human}, {1, 1, Human}, {20, 2, Computer}});
    struct Case {
        const char* what;
        Position board;
        int d1, d2;
        HumanStep step;
        StepVerdict verdict;
    } cases[] = {
        {"one die", start, 3, 5, {13, 10, 3}, StepVerdict::Allowed},
        {"both dice", start, 3, 5, {13, 5, 8}, StepVerdict::AsCombinedStep},
        {"no die gives 4", start, 3, 5, {13, 9, 4}, StepVerdict::WrongDistance},
        // The source is the apply check's to refuse (CheckStepOn) once the
        // dice give the distance; here they do not.
        {"empty point", start, 3, 5, {10, 6, 4}, StepVerdict::NoPieceThere},
        {"computer's five", start, 3, 5, {12, 8, 4}, StepVerdict::NotYourPiece},
        {"computer's two", start, 3, 5, {1, 5, 4}, StepVerdict::NotYourPiece},
        {"onto five of the computer's", start, 1, 5, {13, 12, 1}, StepVerdict::WrongDistance},
        {"back on the source", start, 3, 5, {13, 13, 0}, StepVerdict::SamePoint},
        {"off the index range", start, 3, 5, {13, -40, 53}, StepVerdict::WrongDistance},
        {"entry with the 6", onBar, 6, 3, {0, 19, 6, true}, StepVerdict::Allowed},
        {"entry onto two", onBar, 5, 3, {0, 20, 5, true}, StepVerdict::WrongDistance},
        {"the bar first", onBar, 6, 3, {13, 7, 6}, StepVerdict::WrongDistance},
        {"an empty bar", start, 6, 3, {0, 19, 6, true}, StepVerdict::NoPieceThere},
        {"point 0 of a quarter", onBar, 5, 3, {0, 20, 25}, StepVerdict::NoPieceThere},
        {"over the bins exact", home, 3, 5, {3, 0, 3, false, true}, StepVerdict::AsBinGesture},
        {"over the bins, larger die",
         home,
         4,
         5,
         {3, -1, 4, false, true},
         StepVerdict::AsBinGesture},
    };
    for (const Case& c : cases) {
        const GameState g = WithRoll(c.board, c.d1, c.d2);
        DiceToPlay marking = g.DiceToPlay;
        EXPECT_EQ(CheckHumanStep(g, marking, c.step), c.verdict) << c.what;
    }
}

// A combined step marks its dice in the gesture's copy, so the next piece of
// the same gesture finds them used.
TEST(CheckHumanStep, ACombinedStepMarksTheSharedDice) {
    const GameState g = WithRoll(StartingPosition(), 3, 5);
    DiceToPlay marking = g.DiceToPlay;
    ASSERT_EQ(CheckHumanStep(g, marking, {13, 5, 8}), StepVerdict::AsCombinedStep);
    EXPECT_TRUE(AllDiceUsed(marking));
    EXPECT_EQ(CheckHumanStep(g, marking, {13, 5, 8}), StepVerdict::WrongDistance);
    EXPECT_FALSE(AllDiceUsed(g.DiceToPlay));
}

TEST(CheckStepOn, Verdicts) {
    const Position p = MakeBoard({{13, 2, Human}, {10, 1, Computer}, {8, 2, Computer}}, 0, 0);
    EXPECT_EQ(CheckStepOn(p, 13, 10), StepVerdict::Allowed);  // a hit
    EXPECT_EQ(CheckStepOn(p, 13, 8), StepVerdict::Blocked);
    EXPECT_EQ(CheckStepOn(p, 13, 40), StepVerdict::Blocked);
    EXPECT_EQ(CheckStepOn(p, 12, 9), StepVerdict::NoPieceThere);
    EXPECT_EQ(CheckStepOn(p, 10, 7), StepVerdict::NotYourPiece);
    EXPECT_EQ(CheckStepOn(p, 0, 20), StepVerdict::NoPieceThere);
    EXPECT_EQ(CheckStepOn(p, -9, 3), StepVerdict::NoPieceThere);
}

TEST(BinTarget, ExactDieElseTheSmallestLarger) {
    DiceToPlay d;
    d.Count = 2;
    d.Slot(1) = {2, false};
    d.Slot(2) = {5, false};
    EXPECT_EQ(BinTarget(d, 2), 0);   // the 2 exactly
    EXPECT_EQ(BinTarget(d, 4), -1);  // the 5 from 4
    EXPECT_EQ(BinTarget(d, 1), -1);  // the 2 from 1, the smaller of the larger dice
    EXPECT_EQ(BinTarget(d, 6), 0);   // no die is large enough
    d.Slot(1).Used = true;
    EXPECT_EQ(BinTarget(d, 1), -4);  // only the 5 is left
    EXPECT_EQ(BinTarget(d, 2), -3);  // the 2 played: the 5 bears off from 2
    d.Slot(2).Used = true;
    EXPECT_EQ(BinTarget(d, 1), 0);  // nothing left to bear off with
}

// Whatever a step did (a plain step, a hit, an entry, an entry that hits,
// bearing off), its undo gives the position back exactly, the owners of
// the places it emptied included.
TEST(UndoStep, GivesBackExactlyWhatTheStepTook) {
    struct Case {
        const char* what;
        Position board;
        int from, to;
    } cases[] = {
        {"plain", StartingPosition(), 13, 10},
        {"last piece leaves", MakeBoard({{13, 1, Human}, {1, 2, Computer}}), 13, 9},
        {"hit", MakeBoard({{13, 2, Human}, {9, 1, Computer}}), 13, 9},
        {"entry", MakeBoard({{6, 14, Human}, {1, 2, Computer}}, 0, 1), 0, 20},
        {"entry that hits", MakeBoard({{6, 14, Human}, {20, 1, Computer}}, 0, 1), 0, 20},
        {"bearing off", MakeBoard({{3, 1, Human}, {20, 2, Computer}}), 3, 0},
        {"bearing off with a larger die", MakeBoard({{2, 1, Human}, {20, 2, Computer}}), 2, -1},
    };
    for (const Case& c : cases) {
        Position p = c.board;
        StepResult r;
        const StepTaken t = TakeStep(
            p, Human, c.from, c.to, [&](int victim, int point) { HitBlotOn(p, victim, point); }, r);
        EXPECT_NE(p, c.board) << c.what;
        UndoStep(p, t);
        EXPECT_EQ(p, c.board) << c.what;
    }
}

}  // namespace
}  // namespace lodrin
