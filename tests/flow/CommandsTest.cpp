// SPDX-License-Identifier: GPL-3.0-or-later
// The human's game commands through the fakes: concede, double (menu,
// toolbar and cube label) and the replay of the computer's last move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/GnubgId.h"
#include "flow/Commands.h"
#include "flow/ComputerTurn.h"
#include "flow/Game.h"
#include "flow/Phase.h"
#include "flow/TurnCycle.h"
#include "game/GameSetup.h"
#include "store/Scores.h"
#include "support/Boards.h"
#include "support/Rolls.h"
#include "support/TestRig.h"
#include "ui/MainWindow.h"

namespace lodrin {
namespace {

using test::MakeBoard;

class CommandsTest : public ::testing::Test {
protected:
    test::TestRig rig;
    GameState& g = rig.g;
    frmMain& m = rig.main;

    CommandsTest() {
        SetUpNewGame(g);
        g.UserName = "Ann";
        g.DoublingEnabled = true;
        BeginHumanTurn(rig.ctx);
    }
};

TEST_F(CommandsTest, ConcedeAsksFirst) {
    rig.platform.messageAnswers = {MsgAnswer::No};
    ConcedeCommand(rig.ctx);
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    const test::MessageRecord& ask = rig.platform.messages[0];
    EXPECT_EQ(ask.text, "Are you sure you want to concede?");
    EXPECT_EQ(ask.title, "Concede Game");
    EXPECT_EQ(ask.icon, MsgIcon::Question);
    EXPECT_EQ(ask.buttons, MsgButtons::YesNo);
    EXPECT_EQ(g.Winner, 0);
    EXPECT_EQ(ReadScores(rig.ctx.dataFolder, rig.g.UserName), (Scores{0, 0}));

    rig.platform.messageAnswers = {MsgAnswer::Yes, MsgAnswer::No};  // then "Play again?" No
    EXPECT_THROW(ConcedeCommand(rig.ctx), ProgramEnded);
    EXPECT_EQ(rig.platform.messages.back().text.substr(0, 20), "I backgammoned you!\n");
    EXPECT_EQ(ReadScores(rig.ctx.dataFolder, rig.g.UserName), (Scores{3, 0}));
}

TEST_F(CommandsTest, DoubleTakenGoesOnDroppedScoresTheCubeAlone) {
    // Taken at the start: the cube goes to the computer and Double is off.
    DoubleCommand(rig.ctx);
    EXPECT_EQ(rig.platform.MessageTexts(), std::vector<std::string>{"Double accepted."});
    EXPECT_EQ(g.CubeValue, 2);
    EXPECT_EQ(g.CubeOwner, Computer);
    EXPECT_FALSE(m.mnuDouble.Enabled());
    EXPECT_FALSE(m.Button(7)->Enabled());
    EXPECT_TRUE(m.cmdRollDice.Enabled());  // the turn goes on where it was

    // Dropped with the cube at 2, the human wins 2 points, not 4, whatever
    // the position.
    test::TestRig r;
    SetUpNewGame(r.g);
    r.g.UserName = "Ann";
    r.g.DoublingEnabled = true;
    r.g.Board = MakeBoard({{24, 5, Computer}, {1, 2, Human}});
    r.g.Board.Off[Computer].Count = 0;
    r.g.Board.Pt(20) = {10, Computer};
    r.g.CubeValue = 2;
    r.g.CubeOwner = Human;
    r.platform.messageAnswers = {MsgAnswer::OK, MsgAnswer::No};
    EXPECT_THROW(DoubleCommand(r.ctx), ProgramEnded);
    EXPECT_EQ(r.platform.MessageTexts().at(0), "Double declined.");
    EXPECT_EQ(r.platform.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(r.platform.MessageTexts().at(1).substr(0, 9), "You won.\n");
    EXPECT_EQ(ReadScores(r.ctx.dataFolder, r.g.UserName), (Scores{0, 2}));
}

TEST_F(CommandsTest, CubeLabelOffersOnlyAboveOne) {
    SetPhase(rig.ctx, TurnPhase::ToRoll);
    ASSERT_TRUE(m.mnuDouble.Enabled());
    CubeLabelCommand(rig.ctx);  // the cube shows 1
    EXPECT_TRUE(rig.platform.messages.empty());
    EXPECT_EQ(g.CubeValue, 1);

    g.CubeValue = 2;
    g.CubeOwner = Human;
    SetPhase(rig.ctx, TurnPhase::Moving);
    CubeLabelCommand(rig.ctx);  // Double not offered once the dice are rolled
    EXPECT_TRUE(rig.platform.messages.empty());

    SetPhase(rig.ctx, TurnPhase::ToRoll);
    CubeLabelCommand(rig.ctx);
    EXPECT_EQ(rig.platform.MessageTexts(), std::vector<std::string>{"Double accepted."});
    EXPECT_EQ(g.CubeValue, 4);
}

TEST_F(CommandsTest, ReplayShowsTheLastMoveAgainAsOftenAsAsked) {
    // The computer's turn: 3-1 from the start, kept for the replay.
    g.Turn = Computer;
    rig.platform.randomValues = test::OfferDrawThenRoll(0.0, 1, 3);
    ComputerTurn(rig.ctx);
    ASSERT_TRUE(g.ReplayAvailable);
    ASSERT_TRUE(m.mnuReplay.Enabled());
    const Position after = g.Board;
    ASSERT_NE(after.Points, StartingPosition().Points);

    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        rig.display.log.clear();
        rig.display.sides.clear();
        rig.platform.pauses.clear();
        rig.platform.cursorMoves.clear();
        // The turn stays the human's: the display is told whose dice and
        // pieces it draws.
        std::vector<int> turns;
        rig.platform.onPause = [&](int) { turns.push_back(g.Turn); };
        std::vector<std::string> status;
        m.SetListener([&](const Control* c) {
            if (c == &m.txtStatus) status.push_back(c->Text());
        });
        rig.platform.randomValues = test::Roll(4, 4);  // the frames; the dice end as recorded
        ReplayCommand(rig.ctx);
        m.SetListener({});
        rig.platform.onPause = {};
        EXPECT_EQ(turns, std::vector<int>(turns.size(), Human));
        ASSERT_EQ(rig.display.sides.size(), 2u * 12 + 2 + 1);  // the frames, the recorded dice
        EXPECT_EQ(rig.display.sides, std::vector<int>(rig.display.sides.size(), Computer));

        std::vector<std::string> blink{" Replaying program's last move..."};
        for (int i = 0; i < 4; ++i) {
            blink.push_back(std::string(33, ' '));
            blink.push_back(" Replaying program's last move...");
        }
        blink.push_back(" Your turn!");
        EXPECT_EQ(status, blink);
        std::vector<int> pauses(8, 150);
        pauses.push_back(1000);
        pauses.insert(pauses.end(), 12, 150);
        EXPECT_EQ(rig.platform.pauses, pauses);
        EXPECT_EQ(rig.display.log.front(), "RedrawBoard");
        EXPECT_EQ(rig.display.log[23], "DrawDie(1,12,4)");
        EXPECT_EQ(rig.display.log[26], "DrawDie(2,12,3)");  // ends on the recorded 1-3
        // The replayed move's two steps are played by the flow and redrawn.
        EXPECT_EQ(
            std::vector<std::string>(rig.display.log.end() - 5, rig.display.log.end()),
            (std::vector<std::string>{"AnimateMove", "RedrawParts(0,0,20,17,0)",
                                      "RedrawParts(0,0,20,19,0)", "ClearDice", "ParkCursor"}));
        EXPECT_EQ(g.Board, after);
        EXPECT_EQ(g.Turn, Human);
        EXPECT_EQ(Phase(rig.ctx), TurnPhase::ToRoll);
        EXPECT_TRUE(m.mnuReplay.Enabled());
        EXPECT_TRUE(m.cmdRollDice.Enabled());
        EXPECT_TRUE(m.mnuConcede.Enabled() && m.mnuSuspend.Enabled() && m.mnuColors.Enabled());
        EXPECT_TRUE(m.mnuDouble.Enabled());
    }
}

TEST_F(CommandsTest, ThePositionCopiedDuringAReplayIsTheGameAsItStands) {
    g.Turn = Computer;
    rig.platform.randomValues = test::OfferDrawThenRoll(0.0, 1, 3);
    ComputerTurn(rig.ctx);
    const std::string afterMove = engine::GnubgIdOfGame(g, rig.ctx.turn.Now);
    EXPECT_EQ(afterMove, engine::GnubgId({g.Board, Human, 1, Nobody, 0, 0}));

    // At every pause of the replay, from the first blink of the status to
    // the last glide, the human is still to roll after the computer's move.
    std::vector<std::string> copied;
    rig.platform.onPause = [&](int) {
        copied.push_back(engine::GnubgIdOfGame(g, rig.ctx.turn.Now));
    };
    rig.platform.randomValues = test::Roll(4, 4);
    ReplayCommand(rig.ctx);
    rig.platform.onPause = {};
    ASSERT_GT(copied.size(), 20u);
    for (const std::string& id : copied) EXPECT_EQ(id, afterMove);
}

// While the replay shows the old position, a concession, a suspension or a
// double would act on it (or start a new game under the replay), so none of
// them is open until the replay has ended.
TEST_F(CommandsTest, NoCommandIsOpenWhileTheReplayPlays) {
    g.Turn = Computer;
    rig.platform.randomValues = test::OfferDrawThenRoll(0.0, 1, 3);
    ComputerTurn(rig.ctx);
    ASSERT_TRUE(m.mnuConcede.Enabled() && m.mnuSuspend.Enabled() && m.mnuDouble.Enabled());

    std::vector<std::string> open;
    rig.platform.onPause = [&](int) {
        for (int button : {1, 2, 7, 9, 12})
            if (m.Button(button)->Enabled()) open.push_back("button " + std::to_string(button));
        for (const Control* c : {&m.mnuSuspend, &m.mnuConcede, &m.mnuDouble, &m.mnuColors,
                                 &m.mnuSuggest, &m.mnuReplay, &m.cmdRollDice})
            if (c->Enabled()) open.push_back(c->Name());
    };
    rig.platform.randomValues = test::Roll(4, 4);
    ReplayCommand(rig.ctx);
    rig.platform.onPause = {};
    EXPECT_TRUE(open.empty()) << open.size() << " open, the first " << open.front();
    EXPECT_TRUE(m.mnuConcede.Enabled() && m.mnuSuspend.Enabled() && m.mnuColors.Enabled());
    EXPECT_TRUE(m.mnuDouble.Enabled());
}

TEST_F(CommandsTest, DisabledCommandsDoNothing) {
    Game game(rig.platform, rig.settings, rig.folder, rig.folder);
    for (Control* c : {&game.Main().mnuConcede, &game.Main().mnuDouble, &game.Main().mnuReplay})
        c->SetEnabled(false);
    game.State().CubeValue = 2;
    game.Command_Click(CommandId::mnuConcede, CommandSource::Menu, 0);
    game.Command_Click(CommandId::mnuDouble, CommandSource::Menu, 0);
    game.lblBtmCube_Click();
    game.Command_Click(CommandId::mnuReplay, CommandSource::Menu, 0);
    EXPECT_TRUE(rig.platform.messages.empty());
    EXPECT_TRUE(rig.platform.pauses.empty());
}

}  // namespace
}  // namespace lodrin
