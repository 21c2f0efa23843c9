// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "game/GameSetup.h"
#include "game/Rules.h"
#include "support/Positions.h"

namespace lodrin {
namespace {

using test::MakePosition;
using test::Unplayed;

// Tests single steps: whether one is legal and what it does to a position. A table runs hand-built
// positions and unplayed dice through IsLegalStep; later tests mark a die as played, let the board
// and the tested position disagree, and apply steps with ApplyStepOn. Player 1, the computer,
// moves up and bears off past 24; player 2, the human, moves down and bears off at 0 or below. A
// step from 0 enters from the bar.
struct StepCase {
    const char* what;
    Position position;
    int player;
    int from, to;
    std::initializer_list<int> dice;
    bool legal;
};

TEST(IsLegalStep, Table) {
    const Position start = StartingPosition();
    // Entries are point, piece count and owner; the last two arguments are the computer's and the
    // human's bar. A human enters on 25 minus the die, so a 5 lands on 20, which two computer
    // pieces close.
    const Position humanOnBar = MakePosition({{6, 5, 2}, {20, 2, 1}}, 0, 1);
    // Despite the name, one computer piece on 20 is a blot and leaves the point open to a 5.
    const Position humanBlockedAt20 = MakePosition({{6, 5, 2}, {20, 1, 1}}, 0, 1);
    const Position humanFromSeven = MakePosition({{7, 1, 2}, {6, 2, 2}});
    const Position humanFromSix = MakePosition({{6, 3, 2}});
    // With a 6 the piece on 4, farthest back, may overshoot to 4 - 6 = -2, but 3 to -3 is refused
    // while 4 is occupied.
    const Position humanLow = MakePosition({{1, 2, 2}, {2, 2, 2}, {3, 2, 2}, {4, 2, 2}});
    // Mirror case for the computer: 20 + 6 = 26 is legal from the farthest back, 22 + 6 = 28 is
    // not.
    const Position computerHigh = MakePosition({{20, 2, 1}, {22, 2, 1}, {24, 2, 1}});
    // The computer's entry is held to the landing point, not the dice: 0 to 4 passes with 1 and 2,
    // while 0 to 3 fails on two human pieces even with double 3.
    const Position computerOnBar = MakePosition({{12, 2, 1}, {3, 2, 2}}, 1, 0);
    const StepCase cases[] = {
        {"13->7 with 6", start, 2, 13, 7, {1, 6}, true},
        {"8->2 with 6", start, 2, 8, 2, {1, 6}, true},
        {"24->18 onto an empty point", start, 2, 24, 18, {1, 6}, true},
        {"6->0 while not all home", start, 2, 6, 0, {1, 6}, false},
        {"6->0 with the farthest piece on 7", humanFromSeven, 2, 6, 0, {1, 6}, false},
        {"6->0 with every piece home", humanFromSix, 2, 6, 0, {1, 6}, true},
        {"24->23 with the 1", start, 2, 24, 23, {1, 6}, true},
        {"13->8 without a 5", start, 2, 13, 8, {1, 6}, false},
        {"backwards", start, 2, 6, 12, {1, 6}, false},
        {"onto the computer's point 12", start, 2, 13, 12, {1, 6}, false},
        {"onto the computer's point 1", start, 2, 6, 1, {5, 6}, false},
        {"computer 1->7 with 6", start, 1, 1, 7, {1, 6}, true},
        {"computer onto the human's point 13", start, 1, 12, 13, {1, 6}, false},
        {"computer backwards", start, 1, 12, 11, {1, 6}, false},
        {"bar: any other step is illegal", humanOnBar, 2, 6, 1, {5, 6}, false},
        {"bar: 0->20 with a 5 when point 20 is made", humanOnBar, 2, 0, 20, {5, 6}, false},
        {"bar: 0->20 with a 5 on a blot", humanBlockedAt20, 2, 0, 20, {5, 6}, true},
        {"bar: 0->19 with a 6", humanOnBar, 2, 0, 19, {5, 6}, true},
        {"bar: 0->21 needs a 4", humanOnBar, 2, 0, 21, {5, 6}, false},
        {"computer bar entry tests no dice", computerOnBar, 1, 0, 4, {1, 2}, true},
        {"computer bar entry onto the human's point", computerOnBar, 1, 0, 3, {3, 3}, false},
        {"computer on the bar may not move a point", computerOnBar, 1, 12, 14, {2, 5}, false},
        {"bear off: 4->-2 with 6 from the farthest back", humanLow, 2, 4, -2, {6, 2}, true},
        {"bear off: 3->-3 with 6 not the farthest back", humanLow, 2, 3, -3, {6, 2}, false},
        {"bear off: 2->-4 with 6 not the farthest back", humanLow, 2, 2, -4, {6, 2}, false},
        {"home: 4->2 with 2", humanLow, 2, 4, 2, {6, 2}, true},
        {"bear off exactly: 2->0 with 2", humanLow, 2, 2, 0, {6, 2}, true},
        {"bear off: 1->-1 with the 2 only from the farthest back",
         humanLow,
         2,
         1,
         -1,
         {6, 2},
         false},
        {"bear off: 3->-2 needs a 5", humanLow, 2, 3, -2, {6, 2}, false},
        {"computer bears off 20->26 with 6", computerHigh, 1, 20, 26, {6, 1}, true},
        {"computer 22->28 with 6 not farthest back", computerHigh, 1, 22, 28, {6, 1}, false},
        {"computer bears off 20->25 with 5", computerHigh, 1, 20, 25, {5, 1}, true},
        {"computer bears off exactly 24->25 with 1", computerHigh, 1, 24, 25, {5, 1}, true},
        {"out of range target", start, 2, 13, -40, {6, 6}, false},
        {"out of range source", start, 2, 40, 34, {6, 6}, false},
    };
    for (const StepCase& c : cases) {
        const DiceToPlay d = Unplayed(c.dice);
        EXPECT_EQ(IsLegalStep(c.position, c.position, c.player, c.from, c.to, d), c.legal)
            << c.what;
    }
}

TEST(IsLegalStep, UsedDiceDoNotCount) {
    const Position start = StartingPosition();
    DiceToPlay d = Unplayed({1, 6});
    // Slot 2 holds the 6, so 13 to 7 loses its die while 24 to 23 still has the 1.
    d.Slot(2).Used = true;
    EXPECT_FALSE(IsLegalStep(start, start, 2, 13, 7, d));
    EXPECT_TRUE(IsLegalStep(start, start, 2, 24, 23, d));
}

TEST(IsLegalStep, ClosedPointsComeFromTheBoardNotTheTestedPosition) {
    // The tested copy shows point 18 open, the board has it closed.
    Position board = StartingPosition();
    board.Pt(18) = {2, 1};
    Position copy = StartingPosition();
    EXPECT_FALSE(IsLegalStep(board, copy, 2, 24, 18, Unplayed({6, 1})));
    EXPECT_FALSE(TargetOpen(board, 2, 18));
    EXPECT_TRUE(TargetOpen(board, 1, 18));
    // Targets off the board count as open up to a 6 from the last point: 1 - 6 = -5 and 24 + 6 =
    // 30, so 31 is refused.
    EXPECT_TRUE(TargetOpen(board, 2, -5));
    EXPECT_TRUE(TargetOpen(board, 1, 30));
    EXPECT_FALSE(TargetOpen(board, 1, 31));
}

TEST(ApplyStepOn, ComputerStepsHitAndBearOff) {
    // Three computer pieces are on the board and the other twelve count as borne off, so one more
    // makes 13 below.
    Position p = MakePosition({{1, 2, 1}, {5, 1, 2}, {22, 1, 1}});
    ApplyStepOn(p, 1, 1, 5);
    EXPECT_EQ(p.Pt(1), (PointSlot{1, 1}));
    EXPECT_EQ(p.Pt(5), (PointSlot{1, 1}));
    EXPECT_EQ(p.Bar[2].Count, 1);
    ApplyStepOn(p, 1, 22, 27);
    EXPECT_EQ(p.Pt(22), (PointSlot{0, 1}));  // bearing off keeps the owner
    EXPECT_EQ(p.Off[1].Count, 13);
    ApplyStepOn(p, 1, 1, 2);
    EXPECT_EQ(p.Pt(1), (PointSlot{0, 0}));  // an emptied source loses its owner
}

}  // namespace
}  // namespace lodrin
