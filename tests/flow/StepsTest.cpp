// SPDX-License-Identifier: GPL-3.0-or-later
// The human's checked, heard and redrawn step (ApplyStep), the landing
// sounds, and what the flow decides after each step of the human's.

#include <gtest/gtest.h>

#include "flow/Phase.h"
#include "flow/Steps.h"
#include "game/GameSetup.h"
#include "game/Rules.h"
#include "game/TurnLegality.h"
#include "support/Positions.h"
#include "support/TestRig.h"
#include "ui/Sounds.h"

namespace lodrin {
namespace {

using test::MakePosition;

// Starts from a default GameState, so only the board and dice are set. FillDiceToPlay works from
// the dice and must come after them.
GameState WithBoardAndDice(const Position& board, int d1, int d2) {
    GameState g;
    g.Board = board;
    g.Dice(1) = static_cast<std::int16_t>(d1);
    g.Dice(2) = static_cast<std::int16_t>(d2);
    FillDiceToPlay(g);
    return g;
}

class ApplyStepTest : public ::testing::Test {
protected:
    test::TestRig rig;
    // The human is to move by default, because the checks, messages and sounds apply to the
    // human's steps. The one test of a computer step sets the turn to 1 itself.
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
    // In the last case both ends lie outside the board, yet the verdict is NoPieceThere and not
    // Blocked, so the source is judged before the target.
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
    // The display log and sounds are not cleared in the loop, so these two checks cover all the
    // refusals at once.
    EXPECT_TRUE(rig.display.log.empty());
    EXPECT_TRUE(rig.platform.sounds.empty());
}

TEST_F(ApplyStepTest, OrdinaryStepRedrawsBothQuadrantsAndClicks) {
    rig.g.Board = StartingPosition();
    EXPECT_EQ(ApplyStep(rig.ctx, 13, 7, rig.g.Board), StepVerdict::Allowed);
    EXPECT_EQ(rig.g.Board.Pt(13), (PointSlot{4, 2}));
    EXPECT_EQ(rig.g.Board.Pt(7), (PointSlot{1, 2}));
    // The third and fourth numbers are the target and the source. The first is 0 here, 1 when a
    // computer piece is sent to the bar, and 2 when the human enters from it.
    EXPECT_EQ(rig.display.log, std::vector<std::string>{"RedrawParts(0,0,7,13,0)"});
    EXPECT_EQ(rig.platform.sounds, std::vector<std::string>{"MoveSnd.wav"});
    EXPECT_EQ(rig.g.MoveList.Count, 0);  // the move input records the step itself
}

TEST_F(ApplyStepTest, HitFromAPointRecordsTheHitAndPlaysOnlyTheHitSound) {
    rig.g.Board = MakePosition({{13, 2, 2}, {9, 1, 1}, {20, 2, 1}});
    EXPECT_EQ(ApplyStep(rig.ctx, 13, 9, rig.g.Board), StepVerdict::Allowed);
    EXPECT_EQ(rig.g.Board.Pt(9), (PointSlot{1, 2}));
    EXPECT_EQ(rig.g.Board.Bar[1].Count, 1);
    // The hit is stored as an entry of its own, from 9 to the bar (0). The human's step 13 to 9 is
    // not added here, so the count stays at 1.
    ASSERT_EQ(rig.g.MoveList.Count, 1);
    EXPECT_EQ(rig.g.MoveList.Entry(1), (MoveEntry{9, 0}));
    EXPECT_EQ(rig.display.log,
              (std::vector<std::string>{"RedrawParts(1,0,9,9,0)", "RedrawParts(1,0,9,13,0)"}));
    EXPECT_EQ(rig.platform.sounds, std::vector<std::string>{"BarSnd.wav"});
}

TEST_F(ApplyStepTest, EntryThatHitsPlaysTheHitThenTheLanding) {
    // The two trailing numbers are the bar counts, none for the computer and one for the human.
    // Source 0 in the call below means the bar.
    rig.g.Board = MakePosition({{6, 4, 2}, {20, 1, 1}}, 0, 1);
    EXPECT_EQ(ApplyStep(rig.ctx, 0, 20, rig.g.Board), StepVerdict::Allowed);
    EXPECT_EQ(rig.g.Board.Bar[2].Count, 0);
    EXPECT_EQ(rig.g.Board.Bar[1].Count, 1);
    EXPECT_EQ(rig.g.Board.Pt(20), (PointSlot{1, 2}));
    EXPECT_EQ(rig.display.log,
              (std::vector<std::string>{"RedrawParts(1,0,20,20,0)", "RedrawParts(2,0,20,0,0)"}));
    // Unlike a hit from a point, which gives only the hit sound, an entry that hits is followed by
    // the landing sound.
    EXPECT_EQ(rig.platform.sounds, (std::vector<std::string>{"BarSnd.wav", "MoveSnd.wav"}));
}

TEST_F(ApplyStepTest, BearingOffKeepsTheOwnerAndSoundsByTheBin) {
    rig.g.Board = MakePosition({{3, 1, 2}, {2, 1, 2}, {20, 2, 1}});
    rig.g.Board.Off[2].Count = 0;  // as if the rest stood elsewhere; only the sound matters
    EXPECT_EQ(ApplyStep(rig.ctx, 3, 0, rig.g.Board), StepVerdict::Allowed);
    EXPECT_EQ(rig.g.Board.Pt(3), (PointSlot{0, 2}));
    EXPECT_EQ(rig.g.Board.Off[2].Count, 1);
    // A target below 0 also bears off: from 2 a die of 3 gives 2 - 3 = -1. This second piece
    // brings the bin to 2, which changes the sound from MoveSnd to OffSnd.
    EXPECT_EQ(ApplyStep(rig.ctx, 2, -1, rig.g.Board), StepVerdict::Allowed);
    EXPECT_EQ(rig.display.log,
              (std::vector<std::string>{"RedrawParts(0,2,0,3,0)", "RedrawParts(0,2,-1,2,0)"}));
    EXPECT_EQ(rig.platform.sounds, (std::vector<std::string>{"MoveSnd.wav", "OffSnd.wav"}));
}

TEST_F(ApplyStepTest, NoSoundWhileASuggestionIsShown) {
    rig.g.Board = StartingPosition();
    BeginExcursion(rig.ctx, TurnPhase::SuggestionShown);
    // The same step makes a sound in the ordinary test, so the phase alone accounts for the
    // silence.
    EXPECT_EQ(ApplyStep(rig.ctx, 13, 7, rig.g.Board), StepVerdict::Allowed);
    EXPECT_TRUE(rig.platform.sounds.empty());
}

TEST_F(ApplyStepTest, ComputerStepIsUncheckedAndSilent) {
    rig.g.Turn = 1;
    rig.g.Board = StartingPosition();
    EXPECT_EQ(ApplyStep(rig.ctx, 1, 7, rig.g.Board), StepVerdict::Allowed);
    // The piece is still moved; only the message, the redraw and the sound are left out for the
    // computer.
    EXPECT_EQ(rig.g.Board.Pt(7), (PointSlot{1, 1}));
    EXPECT_TRUE(rig.platform.messages.empty());
    EXPECT_TRUE(rig.display.log.empty());
    EXPECT_TRUE(rig.platform.sounds.empty());
}

TEST(PlayLandingSound, SeventhOnAPointAndSecondInABin) {
    test::TestRig rig;
    // The count is that of the slot with the landed piece included. On a point the sound changes
    // between 6 and 7, in a bin between 1 and 2. Targets of 0 and below and of 25 and above both
    // count as bins.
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

class CheckAfterStepTest : public ::testing::Test {
protected:
    test::TestRig rig;
    // Assigning rig.g replaces the whole state, so the turn is set after it.
    // ComputeLargerDiePlayable must see the position as rolled, before the test moves a piece.
    // Both buttons start disabled, so one found enabled later was enabled by CheckAfterStep.
    void Prepare(const Position& board, int d1, int d2) {
        rig.g = WithBoardAndDice(board, d1, d2);
        rig.g.Turn = 2;
        SetPhase(rig.ctx, TurnPhase::Moving);
        ComputeLargerDiePlayable(rig.g);
        rig.main.cmdCommit.SetEnabled(false);
        rig.main.cmdAbort.SetEnabled(false);
    }
};

// One human piece on 9 with the computer holding 1 and 5: the 6 (9 -> 3) and
// the 2 (9 -> 7) are both playable at the roll, but after 9 -> 7 no 6 is left.
TEST_F(CheckAfterStepTest, SmallerDieBlockingTheLargerIsRefused) {
    Prepare(MakePosition({{9, 1, 2}, {1, 2, 1}, {5, 2, 1}}), 2, 6);
    ASSERT_TRUE(rig.g.LargerDiePlayable);
    // The step 9 to 7 is made by hand, and the 2 is marked as used to match. CheckAfterStep looks
    // only at the outcome, so board and dice must agree before it is called.
    rig.g.Board.Pt(9) = {0, 0};
    rig.g.Board.Pt(7) = {1, 2};
    MarkDiceUsed(rig.g.DiceToPlay, 2);
    CheckAfterStep(rig.ctx);

    ASSERT_EQ(rig.platform.messages.size(), 1u);
    EXPECT_EQ(rig.platform.messages[0].text,
              "You cannot use the smaller roll when the larger roll (6) can be used instead. "
              "Click 'Undo' then use the 6.");
    EXPECT_EQ(rig.platform.messages[0].title, "Illegal Move");
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Warning);
    // In this phase the dice no longer count as rolled and only Undo is open. The 6 stays unused,
    // so it is still there to be played after the undo.
    EXPECT_EQ(Phase(rig.ctx), TurnPhase::LargerDieRefused);
    EXPECT_FALSE(DiceRolled(rig.ctx));
    EXPECT_TRUE(rig.main.cmdAbort.Enabled());
    EXPECT_FALSE(rig.main.cmdCommit.Enabled());
    EXPECT_TRUE(DiceAvailable(6, rig.g.DiceToPlay));
}

TEST_F(CheckAfterStepTest, LargerDiePlayedAndTheSmallerGivenUp) {
    Prepare(MakePosition({{9, 1, 2}, {1, 2, 1}, {5, 2, 1}}), 2, 6);
    rig.g.Board.Pt(9) = {0, 0};
    rig.g.Board.Pt(3) = {1, 2};  // from 3 the 2 would hit 1: blocked
    MarkDiceUsed(rig.g.DiceToPlay, 6);
    CheckAfterStep(rig.ctx);
    EXPECT_TRUE(rig.platform.messages.empty());
    // The 2 was never played. With no legal step left for it, CheckAfterStep marks it as used too,
    // which completes the move.
    EXPECT_TRUE(AllDiceUsed(rig.g));
    EXPECT_TRUE(rig.main.cmdCommit.Enabled());
    EXPECT_EQ(rig.main.txtStatus.Text(), " Click 'Commit' or 'Undo'");
    EXPECT_EQ(Phase(rig.ctx), TurnPhase::MoveComplete);
    EXPECT_FALSE(DiceRolled(rig.ctx));
}

TEST_F(CheckAfterStepTest, OnlyTheSmallerWasPlayableAtTheRoll) {
    // From 9 the 6 would land on 3, blocked; only the 2 can be played.
    Prepare(MakePosition({{9, 1, 2}, {3, 2, 1}, {1, 2, 1}, {5, 2, 1}}), 2, 6);
    // The piece ends on 7 with no 6 to play, as in the refused case. What differs is this flag,
    // taken at the roll: the larger die was never playable, so nothing is refused.
    ASSERT_FALSE(rig.g.LargerDiePlayable);
    rig.g.Board.Pt(9) = {0, 0};
    rig.g.Board.Pt(7) = {1, 2};
    MarkDiceUsed(rig.g.DiceToPlay, 2);
    CheckAfterStep(rig.ctx);
    EXPECT_TRUE(rig.platform.messages.empty());
    EXPECT_TRUE(rig.main.cmdCommit.Enabled());
}

TEST_F(CheckAfterStepTest, FifteenthPieceOffWithTheSmallerDie) {
    Prepare(MakePosition({{2, 1, 2}, {20, 2, 1}}), 2, 6);
    ASSERT_TRUE(rig.g.LargerDiePlayable);
    rig.g.Board.Pt(2) = {0, 2};
    // The 6 could have borne the piece off as well, so the flag is set and the 6 is left over.
    // With all fifteen off there is nothing more to play, and the smaller die is accepted.
    rig.g.Board.Off[2].Count = 15;
    MarkDiceUsed(rig.g.DiceToPlay, 2);
    CheckAfterStep(rig.ctx);
    EXPECT_TRUE(rig.platform.messages.empty());
    EXPECT_TRUE(rig.main.cmdCommit.Enabled());
}

TEST_F(CheckAfterStepTest, MoveGoesOnWhileDiceRemain) {
    Prepare(StartingPosition(), 3, 5);
    rig.g.Board.Pt(13) = {4, 2};
    rig.g.Board.Pt(10) = {1, 2};
    MarkDiceUsed(rig.g.DiceToPlay, 3);
    CheckAfterStep(rig.ctx);
    // Only the 3 is used (13 to 10) and the 5 can still be played, so the move stays open and
    // neither the button nor the status text changes.
    EXPECT_TRUE(DiceRolled(rig.ctx));
    EXPECT_FALSE(rig.main.cmdCommit.Enabled());
    EXPECT_EQ(rig.main.txtStatus.Text(), "");
}

TEST_F(CheckAfterStepTest, DoublesNeverRefuse) {
    Prepare(MakePosition({{9, 1, 2}, {1, 2, 1}, {5, 2, 1}}), 4, 4);
    // Equal dice have no larger one, so the flag that a refusal depends on stays false.
    EXPECT_FALSE(rig.g.LargerDiePlayable);
}

}  // namespace
}  // namespace lodrin
