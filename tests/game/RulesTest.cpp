#include <gtest/gtest.h>

#include "flow/Phase.h"
#include "flow/Steps.h"
#include "game/GameSetup.h"
#include "game/Rules.h"
#include "support/Positions.h"
#include "support/TestRig.h"
#include "ui/Sounds.h"

namespace lodrin {
namespace {

using test::MakePosition;
using test::Unplayed;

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
    const Position humanOnBar = MakePosition({{6, 5, 2}, {20, 2, 1}}, 0, 1);
    const Position humanBlockedAt20 = MakePosition({{6, 5, 2}, {20, 1, 1}}, 0, 1);
    const Position humanFromSeven = MakePosition({{7, 1, 2}, {6, 2, 2}});
    const Position humanFromSix = MakePosition({{6, 3, 2}});
    const Position humanLow = MakePosition({{1, 2, 2}, {2, 2, 2}, {3, 2, 2}, {4, 2, 2}});
    const Position computerHigh = MakePosition({{20, 2, 1}, {22, 2, 1}, {24, 2, 1}});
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
    EXPECT_TRUE(TargetOpen(board, 2, -5));
    EXPECT_TRUE(TargetOpen(board, 1, 30));
    EXPECT_FALSE(TargetOpen(board, 1, 31));
}

TEST(ApplyStepOn, ComputerStepsHitAndBearOff) {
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

class ApplyStepTest : public ::testing::Test {
protected:
    test::TestRig rig;
    void SetUp() override { rig.g.Turn = 2; }
};

TEST_F(ApplyStepTest, RefusalsLeaveThePositionAlone) {
    struct Case {
        int from, to;
        StepVerdict verdict;
        const char* message;
    } cases[] = {
        {10, 5, StepVerdict::NoPieceThere, "No piece there to move!"},   // empty point
        {12, 10, StepVerdict::NotYourPiece, "Not your piece to move!"},  // the computer's five
        {1, 3, StepVerdict::NotYourPiece, "Not your piece to move!"},    // the computer's two
        {0, 20, StepVerdict::NoPieceThere, "No piece there to move!"},   // nothing on the bar
        {13, 12, StepVerdict::Blocked, "Cannot move there!"},   // five of the computer's pieces
        {6, 1, StepVerdict::Blocked, "Cannot move there!"},     // two of the computer's pieces
        {13, -30, StepVerdict::Blocked, "Cannot move there!"},  // far outside the board
        {45, 40, StepVerdict::NoPieceThere, "No piece there to move!"},  // source outside the board
    };
    for (const Case& c : cases) {
        rig.g.Board = StartingPosition();
        rig.platform.messages.clear();
        const Position before = rig.g.Board;
        EXPECT_EQ(ApplyStep(rig.ctx, c.from, c.to, rig.g.Board), c.verdict)
            << c.from << "->" << c.to;
        EXPECT_EQ(rig.g.Board, before);
        ASSERT_EQ(rig.platform.messages.size(), 1u);
        EXPECT_EQ(rig.platform.messages[0].text, c.message);
        EXPECT_EQ(rig.platform.messages[0].title, "Lodrin");
        EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(rig.platform.messages[0].buttons, MsgButtons::OK);
    }
    EXPECT_TRUE(rig.display.log.empty());
    EXPECT_TRUE(rig.platform.sounds.empty());
}

TEST_F(ApplyStepTest, OrdinaryStepRedrawsBothQuadrantsAndClicks) {
    rig.g.Board = StartingPosition();
    EXPECT_EQ(ApplyStep(rig.ctx, 13, 7, rig.g.Board), StepVerdict::Allowed);
    EXPECT_EQ(rig.g.Board.Pt(13), (PointSlot{4, 2}));
    EXPECT_EQ(rig.g.Board.Pt(7), (PointSlot{1, 2}));
    EXPECT_EQ(rig.display.log, std::vector<std::string>{"RedrawParts(0,0,7,13,0)"});
    EXPECT_EQ(rig.platform.sounds, std::vector<std::string>{"MoveSnd.wav"});
    EXPECT_EQ(rig.g.MoveList.Count, 0);  // the move input records the step itself
}

TEST_F(ApplyStepTest, HitFromAPointRecordsTheHitAndPlaysOnlyTheHitSound) {
    rig.g.Board = MakePosition({{13, 2, 2}, {9, 1, 1}, {20, 2, 1}});
    EXPECT_EQ(ApplyStep(rig.ctx, 13, 9, rig.g.Board), StepVerdict::Allowed);
    EXPECT_EQ(rig.g.Board.Pt(9), (PointSlot{1, 2}));
    EXPECT_EQ(rig.g.Board.Bar[1].Count, 1);
    ASSERT_EQ(rig.g.MoveList.Count, 1);
    EXPECT_EQ(rig.g.MoveList.Entry(1), (MoveEntry{9, 0}));
    EXPECT_EQ(rig.display.log,
              (std::vector<std::string>{"RedrawParts(1,0,9,9,0)", "RedrawParts(1,0,9,13,0)"}));
    EXPECT_EQ(rig.platform.sounds, std::vector<std::string>{"BarSnd.wav"});
}

TEST_F(ApplyStepTest, EntryThatHitsPlaysTheHitThenTheLanding) {
    rig.g.Board = MakePosition({{6, 4, 2}, {20, 1, 1}}, 0, 1);
    EXPECT_EQ(ApplyStep(rig.ctx, 0, 20, rig.g.Board), StepVerdict::Allowed);
    EXPECT_EQ(rig.g.Board.Bar[2].Count, 0);
    EXPECT_EQ(rig.g.Board.Bar[1].Count, 1);
    EXPECT_EQ(rig.g.Board.Pt(20), (PointSlot{1, 2}));
    EXPECT_EQ(rig.display.log,
              (std::vector<std::string>{"RedrawParts(1,0,20,20,0)", "RedrawParts(2,0,20,0,0)"}));
    EXPECT_EQ(rig.platform.sounds, (std::vector<std::string>{"BarSnd.wav", "MoveSnd.wav"}));
}

TEST_F(ApplyStepTest, BearingOffKeepsTheOwnerAndSoundsByTheBin) {
    rig.g.Board = MakePosition({{3, 1, 2}, {2, 1, 2}, {20, 2, 1}});
    rig.g.Board.Off[2].Count = 0;  // as if the rest stood elsewhere; only the sound matters
    EXPECT_EQ(ApplyStep(rig.ctx, 3, 0, rig.g.Board), StepVerdict::Allowed);
    EXPECT_EQ(rig.g.Board.Pt(3), (PointSlot{0, 2}));
    EXPECT_EQ(rig.g.Board.Off[2].Count, 1);
    EXPECT_EQ(ApplyStep(rig.ctx, 2, -1, rig.g.Board), StepVerdict::Allowed);
    EXPECT_EQ(rig.display.log,
              (std::vector<std::string>{"RedrawParts(0,2,0,3,0)", "RedrawParts(0,2,-1,2,0)"}));
    EXPECT_EQ(rig.platform.sounds, (std::vector<std::string>{"MoveSnd.wav", "OffSnd.wav"}));
}

TEST_F(ApplyStepTest, NoSoundWhileASuggestionIsShown) {
    rig.g.Board = StartingPosition();
    BeginExcursion(rig.ctx, TurnPhase::SuggestionShown);
    EXPECT_EQ(ApplyStep(rig.ctx, 13, 7, rig.g.Board), StepVerdict::Allowed);
    EXPECT_TRUE(rig.platform.sounds.empty());
}

TEST_F(ApplyStepTest, ComputerStepIsUncheckedAndSilent) {
    rig.g.Turn = 1;
    rig.g.Board = StartingPosition();
    EXPECT_EQ(ApplyStep(rig.ctx, 1, 7, rig.g.Board), StepVerdict::Allowed);
    EXPECT_EQ(rig.g.Board.Pt(7), (PointSlot{1, 1}));
    EXPECT_TRUE(rig.platform.messages.empty());
    EXPECT_TRUE(rig.display.log.empty());
    EXPECT_TRUE(rig.platform.sounds.empty());
}

TEST(PlayLandingSound, SeventhOnAPointAndSecondInABin) {
    test::TestRig rig;
    struct Case {
        int target, count;
        const char* sound;
    } cases[] = {{5, 6, "MoveSnd.wav"}, {5, 7, "OffSnd.wav"},   {0, 1, "MoveSnd.wav"},
                 {-2, 2, "OffSnd.wav"}, {27, 1, "MoveSnd.wav"}, {25, 2, "OffSnd.wav"}};
    for (const Case& c : cases) {
        rig.platform.sounds.clear();
        PlayLandingSound(rig.ctx, c.target, PointSlot{static_cast<std::int16_t>(c.count), 2});
        EXPECT_EQ(rig.platform.sounds, std::vector<std::string>{c.sound}) << c.target;
    }
    EXPECT_EQ(rig.platform.log.back(), "PlaySound(OffSnd.wav)");
}

}  // namespace
}  // namespace lodrin
