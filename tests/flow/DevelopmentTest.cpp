// SPDX-License-Identifier: GPL-3.0-or-later
// The development menu: revealed by the password at the computer's bin, its
// test mode with the typed dice, and the log closed by the game's end.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "flow/Development.h"
#include "flow/Game.h"
#include "flow/GameEnd.h"
#include "flow/TurnCycle.h"
#include "game/GameSetup.h"
#include "store/DevelopmentPassword.h"
#include "support/Fakes.h"
#include "support/Rolls.h"
#include "support/TestRig.h"

namespace lodrin {
namespace {

class DevelopmentMenu : public ::testing::Test {
protected:
    test::GameRig rig;

    bool Revealed() {
        frmMain& m = rig.game->Main();
        for (const Control* c : {&m.mnuDevelopment, &m.mnuLog, &m.mnuTest})
            if (!c->Visible() || !c->Enabled()) return false;
        return true;
    }
};

TEST_F(DevelopmentMenu, OnlyTheExactPasswordRevealsIt) {
    ASSERT_TRUE(SetDevelopmentPassword(rig.settings, "plumex"));
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>("PLUMEX"), std::optional<std::string>("plumey"),
          std::optional<std::string>(""), std::optional<std::string>()}) {
        rig.platform.inputAnswers = {answer};
        rig.game->picUpperBin_MouseUp(LeftButton, 100, 100);
        EXPECT_FALSE(Revealed()) << answer.value_or("(Cancel)");
        EXPECT_FALSE(rig.game->Main().mnuDevelopment.Visible());
    }
    ASSERT_EQ(rig.platform.inputs.size(), 4u);
    EXPECT_EQ(rig.platform.inputs[0].prompt, "Enter the development password");
    EXPECT_EQ(rig.platform.inputs[0].title, "Lodrin");
    EXPECT_EQ(rig.platform.inputs[0].defaultText, "");
    EXPECT_TRUE(rig.platform.inputs[0].hidden);
    EXPECT_TRUE(rig.platform.messages.empty());  // a wrong answer says nothing

    rig.platform.inputAnswers = {"plumex"};
    rig.game->picUpperBin_MouseUp(RightButton, 0, 0);  // any button
    EXPECT_TRUE(Revealed());

    // Every mouse-up asks again; nothing hides the menu once revealed.
    rig.platform.inputAnswers = {std::nullopt};
    rig.game->picUpperBin_MouseUp(LeftButton, 0, 0);
    EXPECT_EQ(rig.platform.inputs.size(), 6u);
    EXPECT_TRUE(Revealed());
}

TEST_F(DevelopmentMenu, WithoutAPasswordTheBinAsksNothing) {
    rig.platform.inputAnswers = {"plumex"};
    rig.game->picUpperBin_MouseUp(LeftButton, 0, 0);
    EXPECT_TRUE(rig.platform.inputs.empty());
    EXPECT_FALSE(rig.game->Main().mnuDevelopment.Visible());
}

// A password set from the command line while the game runs counts at the
// next mouse-up on the bin, without a restart.
TEST_F(DevelopmentMenu, APasswordSetWhileTheGameRunsCountsAtOnce) {
    rig.game->picUpperBin_MouseUp(LeftButton, 0, 0);
    EXPECT_TRUE(rig.platform.inputs.empty());

    test::FakeSettings otherRun;
    ASSERT_TRUE(SetDevelopmentPassword(otherRun, "plumex"));
    rig.settings.writtenElsewhere = otherRun.values;
    rig.platform.inputAnswers = {"plumex"};
    rig.game->picUpperBin_MouseUp(LeftButton, 0, 0);
    EXPECT_EQ(rig.platform.inputs.size(), 1u);
    EXPECT_TRUE(Revealed());
}

TEST_F(DevelopmentMenu, TheSwitchesAndTheirCaptions) {
    GameState& g = rig.game->State();
    frmMain& m = rig.game->Main();
    g.UserName = "Ann";
    // Locked, the items do nothing, whatever reaches them.
    rig.game->Command_Click(CommandId::mnuTest, CommandSource::Menu, 0);
    rig.game->Command_Click(CommandId::mnuLog, CommandSource::Menu, 0);
    EXPECT_FALSE(g.TestMode);
    EXPECT_EQ(EvaluationLog(rig.game->Ctx()), nullptr);
    // Unlocked as the password unlocks them.
    for (Control* item : {&m.mnuDevelopment, &m.mnuLog, &m.mnuTest}) item->SetEnabled(true);
    rig.game->Command_Click(CommandId::mnuTest, CommandSource::Menu, 0);
    EXPECT_TRUE(g.TestMode);
    EXPECT_EQ(m.mnuTest.Text(), "No &Test");
    rig.game->Command_Click(CommandId::mnuTest, CommandSource::Menu, 0);
    EXPECT_FALSE(g.TestMode);
    EXPECT_EQ(m.mnuTest.Text(), "&Test");

    rig.game->Command_Click(CommandId::mnuLog, CommandSource::Menu, 0);
    EXPECT_NE(EvaluationLog(rig.game->Ctx()), nullptr);
    EXPECT_EQ(m.mnuLog.Text(), "No &Log");
    EXPECT_TRUE(std::filesystem::exists(rig.folder / "Ann.LOG"));
    rig.game->Command_Click(CommandId::mnuLog, CommandSource::Menu, 0);
    EXPECT_EQ(EvaluationLog(rig.game->Ctx()), nullptr);
    EXPECT_EQ(m.mnuLog.Text(), "&Log");
}

TEST(TestMode, TypedDiceEndEveryRoll) {
    test::TestRig rig;
    rig.g.TestMode = true;
    rig.g.Turn = Human;
    // Refused answers are asked again with the same prompt: nothing, out of
    // range, not a number, not whole.
    rig.platform.inputAnswers = {"", "0", "7", "x", "3.5", "6", "6"};
    RollDice(rig.ctx, rig.g.Turn);
    EXPECT_EQ(rig.g.Dice(1), 6);
    EXPECT_EQ(rig.g.Dice(2), 6);
    std::vector<std::string> prompts;
    for (const test::InputRecord& r : rig.platform.inputs) {
        prompts.push_back(r.prompt);
        EXPECT_EQ(r.title, "Lodrin");
    }
    std::vector<std::string> expected(6, "Enter dice(1) amount");
    expected.push_back("Enter dice(2) amount");
    EXPECT_EQ(prompts, expected);
    // 6 and 6 is a double: four steps, or two when doubles are defeated.
    FillDiceToPlay(rig.g);
    EXPECT_EQ(rig.g.DiceToPlay.Count, 4);
    rig.g.DoublesDefeated = true;
    FillDiceToPlay(rig.g);
    EXPECT_EQ(rig.g.DiceToPlay.Count, 2);

    // The computer's roll takes typed dice too, in the order typed, and
    // keeps them for the replay.
    rig.g.Turn = Computer;
    rig.platform.inputAnswers = {" 5 ", "2"};
    RollDice(rig.ctx, rig.g.Turn);
    EXPECT_EQ(rig.g.Dice(1), 5);
    EXPECT_EQ(rig.g.Dice(2), 2);
    EXPECT_EQ(rig.g.LastComputerDice[1], 5);
    EXPECT_EQ(rig.g.LastComputerDice[2], 2);
}

// Cancel in either box is the way out of test mode: the roll keeps its
// random dice, one message says so, and the next roll asks nothing.
TEST(TestMode, CancelSwitchesItOff) {
    for (const std::deque<std::optional<std::string>>& answers :
         {std::deque<std::optional<std::string>>{std::nullopt},
          std::deque<std::optional<std::string>>{"x", std::nullopt},
          std::deque<std::optional<std::string>>{"5", std::nullopt},
          std::deque<std::optional<std::string>>{"5", "9", std::nullopt}}) {
        test::TestRig rig;
        rig.g.Turn = Human;
        ToggleTestMode(rig.ctx);
        ASSERT_EQ(rig.main.mnuTest.Text(), "No &Test");
        rig.platform.inputAnswers = answers;
        // Dice typed after the Cancel, should the box ask again.
        rig.platform.inputAnswers.insert(rig.platform.inputAnswers.end(), {"6", "6"});
        rig.platform.randomValues = test::Rolls({test::Roll(2, 4), test::Roll(3, 1)});
        RollDice(rig.ctx, rig.g.Turn);
        EXPECT_EQ(rig.platform.inputs.size(), answers.size());
        EXPECT_FALSE(rig.g.TestMode);
        EXPECT_EQ(rig.main.mnuTest.Text(), "&Test");
        EXPECT_EQ(rig.g.Dice(1), 2);
        EXPECT_EQ(rig.g.Dice(2), 4);
        ASSERT_EQ(rig.platform.messages.size(), 1u);
        EXPECT_EQ(rig.platform.messages[0].text,
                  "Test mode is off. This roll keeps the dice as rolled.");
        EXPECT_EQ(rig.platform.messages[0].title, "Lodrin");
        EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Information);

        RollDice(rig.ctx, rig.g.Turn);
        EXPECT_EQ(rig.platform.inputs.size(), answers.size());
        EXPECT_EQ(rig.g.Dice(1), 1);  // the human's dice are sorted
        EXPECT_EQ(rig.g.Dice(2), 3);
        EXPECT_EQ(rig.platform.messages.size(), 1u);
    }
}

TEST(TestMode, OffRollsWithoutAsking) {
    test::TestRig rig;
    rig.g.Turn = Human;
    RollDice(rig.ctx, rig.g.Turn);
    EXPECT_TRUE(rig.platform.inputs.empty());
    EXPECT_GE(rig.g.Dice(1), 1);
    EXPECT_LE(rig.g.Dice(2), 6);
}

TEST(EvaluationLog, TheGamesEndClosesIt) {
    test::TestRig rig;
    rig.g.UserName = "Ann";
    SetUpNewGame(rig.g);
    ToggleEvaluationLog(rig.ctx);
    ASSERT_TRUE(rig.development.log != nullptr);
    rig.g.Winner = Human;
    rig.platform.messageAnswers = {MsgAnswer::No};  // "Play again?"
    EXPECT_THROW(EndGame(rig.ctx), ProgramEnded);
    EXPECT_FALSE(rig.development.log != nullptr);
    EXPECT_EQ(rig.main.mnuLog.Text(), "&Log");
}

}  // namespace
}  // namespace lodrin
