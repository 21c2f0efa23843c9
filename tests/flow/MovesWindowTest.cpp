// SPDX-License-Identifier: GPL-3.0-or-later
// The Moves window: opened beside the board, it holds the game's moves so
// far as the record took them, a line a turn, grows once at each turn's
// end, and comes to the front when chosen again.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "flow/CommandTable.h"
#include "flow/MoveText.h"
#include "flow/MovesWindow.h"
#include "flow/Phase.h"
#include "flow/TurnCycle.h"
#include "game/GameSetup.h"
#include "support/Rolls.h"
#include "support/TestRig.h"
#include "ui/MainWindow.h"
#include "ui/frmMoves.h"

namespace lodrin {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The steps a line of the window gives, as the game reads a typed move.
std::vector<PlayedStep> StepsOf(const std::string& line) {
    const std::size_t colon = line.find(": ");
    EXPECT_NE(colon, std::string::npos) << line;
    const auto steps = ParseMove(line.substr(colon + 2));
    EXPECT_TRUE(steps) << line;
    return steps ? *steps : std::vector<PlayedStep>{};
}

class MovesWindow : public ::testing::Test {
protected:
    test::TestRig rig;
    GameState& g = rig.g;
    frmMoves window;
    // Each text the window was given.
    std::vector<std::string> shown;

    void SetUp() override {
        rig.ctx.moves = &window;
        SetUpNewGame(g);
        g.UserName = "Ann";
        g.DoublingEnabled = false;
        window.SetListener([&](const Control* c) {
            if (c == &window.txtMoves) shown.push_back(c->Text());
        });
    }
    void Choose() { RunCommand(rig.ctx, CommandId::mnuMoves, CommandSource::Menu); }
};

TEST_F(MovesWindow, ItGrowsByALineAtTheEndOfEachTurnAndItsLinesReplayTheGame) {
    Choose();
    ASSERT_EQ(rig.platform.modelessForms, std::vector<Form*>{&window});
    EXPECT_EQ(window.txtMoves.Text(), "");

    // The computer wins the opening roll, 5 to 3, and plays it.
    rig.platform.randomValues = test::Roll(5, 3);
    StartGame(rig.ctx);
    ASSERT_EQ(g.Turn, Human);
    std::vector<std::string> lines = Lines(window.txtMoves.Text());
    ASSERT_EQ(lines.size(), 2u) << window.txtMoves.Text();
    EXPECT_EQ(lines[0], "Opening roll: Lodrin 5, Ann 3");
    EXPECT_EQ(lines[1].rfind("1. Lodrin 5-3: ", 0), 0u) << lines[1];
    // The line's notation plays from the start to the board the window shows.
    Position board = StartingPosition();
    ASSERT_TRUE(PlaySteps(board, Computer, StepsOf(lines[1])));
    EXPECT_EQ(board, g.Board);

    // The human rolls 4-2 and types 8/4 6/4: nothing is added before Commit.
    shown.clear();
    rig.platform.randomValues = test::Roll(4, 2);
    RunCommand(rig.ctx, CommandId::cmdRollDice, CommandSource::Button);
    rig.platform.inputAnswers.push_back("8/4 6/4");
    RunCommand(rig.ctx, CommandId::mnuTypeMove, CommandSource::Menu);
    ASSERT_TRUE(rig.main.cmdCommit.Enabled());
    EXPECT_TRUE(shown.empty());

    // Commit: the human's line, then the computer's, each told once.
    rig.platform.randomValues = test::Rolls({{0.0}, test::Roll(6, 1)});
    RunCommand(rig.ctx, CommandId::cmdCommit, CommandSource::Button);
    ASSERT_EQ(g.Turn, Human);
    lines = Lines(window.txtMoves.Text());
    ASSERT_EQ(lines.size(), 4u) << window.txtMoves.Text();
    EXPECT_EQ(lines[2], "2. Ann 4-2: 8/4 6/4");
    EXPECT_EQ(lines[3].rfind("3. Lodrin 6-1: ", 0), 0u) << lines[3];
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(Lines(shown[0]).size(), 3u);
    EXPECT_EQ(shown[1], window.txtMoves.Text());
    ASSERT_TRUE(PlaySteps(board, Human, StepsOf(lines[2])));
    ASSERT_TRUE(PlaySteps(board, Computer, StepsOf(lines[3])));
    EXPECT_EQ(board, g.Board);
    // The same words the screen reader was told of the computer's turns.
    ASSERT_EQ(rig.platform.announcements.size(), 2u);
    EXPECT_EQ(rig.platform.announcements[1],
              "Lodrin rolled 6-1: " + lines[3].substr(std::string("3. Lodrin 6-1: ").size()));
}

TEST_F(MovesWindow, ChosenAgainItComesToTheFrontAndClosedItOpensAgain) {
    std::vector<const Control*> focused;
    window.SetFocusListener([&](const Control& c) { focused.push_back(&c); });
    Choose();
    Choose();
    EXPECT_EQ(rig.platform.modelessForms.size(), 1u);
    EXPECT_EQ(focused, std::vector<const Control*>{&window.txtMoves});
    // The command is there at any moment, between games and in any phase.
    for (const TurnPhase p : {TurnPhase::GameOver, TurnPhase::ComputersTurn, TurnPhase::Replay})
        EXPECT_TRUE(OfferedIn(CommandId::mnuMoves, p, {}));

    window.Form_QueryUnload();
    EXPECT_FALSE(window.Shown());
    // Closed, it is not written to; opened again, it shows the game as it is.
    rig.platform.randomValues = test::Roll(2, 6);
    shown.clear();
    StartGame(rig.ctx);
    EXPECT_TRUE(shown.empty());
    Choose();
    EXPECT_EQ(rig.platform.modelessForms.size(), 2u);
    EXPECT_EQ(window.txtMoves.Text(), MovesSoFar(rig.ctx));
    EXPECT_EQ(Lines(window.txtMoves.Text()).front(), "Opening roll: Lodrin 2, Ann 6");
}

// A game over shows its result under the moves; the next game starts an
// empty list again.
TEST_F(MovesWindow, TheResultEndsTheListAndTheNextGameStartsAfresh) {
    rig.platform.randomValues = test::Roll(5, 3);
    StartGame(rig.ctx);
    Choose();
    rig.platform.messageAnswers = {MsgAnswer::Yes, MsgAnswer::Yes};
    // The human concedes; "Play again?" Yes starts the next game at once,
    // whose opening roll the list then waits for.
    std::vector<std::string> atPlayAgain;
    rig.platform.answerFor = [&](const test::MessageRecord& m) -> std::optional<MsgAnswer> {
        if (m.text.find("Play again?") != std::string::npos)
            atPlayAgain = Lines(window.txtMoves.Text());
        return std::nullopt;
    };
    rig.platform.randomValues = test::Roll(1, 4);
    RunCommand(rig.ctx, CommandId::mnuConcede, CommandSource::Menu);
    ASSERT_GE(atPlayAgain.size(), 5u);
    EXPECT_EQ(atPlayAgain[2], "Ann concedes");
    EXPECT_EQ(atPlayAgain[3], "");
    // Conceded with every piece still home is scored as a backgammon.
    EXPECT_EQ(atPlayAgain[4], "I backgammoned you: 3 points");
    EXPECT_EQ(Lines(window.txtMoves.Text()).front(), "Opening roll: Lodrin 1, Ann 4");
}

}  // namespace
}  // namespace lodrin
