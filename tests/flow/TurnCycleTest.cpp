// SPDX-License-Identifier: GPL-3.0-or-later
// The turn cycle played through the fakes: the opening roll, the human's
// turn start, Roll Dice, Commit and the controls at each moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flow/Game.h"
#include "flow/HumanInput.h"
#include "flow/Phase.h"
#include "flow/Suggest.h"
#include "flow/TurnCycle.h"
#include "flow/UserData.h"
#include "game/GameSetup.h"
#include "game/TurnLegality.h"
#include "store/SuspendedGame.h"
#include "support/Boards.h"
#include "support/Rolls.h"
#include "support/TestRig.h"
#include "ui/MainWindow.h"

namespace lodrin {
namespace {

using test::MakeBoard;
using test::OfferDrawThenRoll;
using test::Roll;
using test::Rolls;
using test::SetRoll;

// The enabling of the commands in the order of the enabling table: Roll
// Dice, Undo, Commit, Suspend, Concede, Double, Colours, Suggest, Replay.
// Each toolbar button must follow its menu item.
std::string Controls(const frmMain& m) {
    const Control* items[] = {&m.cmdRollDice, &m.cmdAbort,   &m.cmdCommit,
                              &m.mnuSuspend,  &m.mnuConcede, &m.mnuDouble,
                              &m.mnuColors,   &m.mnuSuggest, &m.mnuReplay};
    std::string s;
    for (const Control* c : items) s += c->Enabled() ? '+' : '-';
    const std::pair<const Control*, int> twins[] = {{&m.mnuSuspend, 1},
                                                    {&m.mnuConcede, 2},
                                                    {&m.mnuDouble, 7},
                                                    {&m.mnuColors, 9},
                                                    {&m.mnuSuggest, 12}};
    for (const auto& [menu, button] : twins)
        if (m.Button(button)->Enabled() != menu->Enabled())
            s += " button " + std::to_string(button);
    return s;
}

class TurnCycleTest : public ::testing::Test {
protected:
    test::TestRig rig;
    GameState& g = rig.g;
    frmMain& m = rig.main;

    TurnCycleTest() {
        SetUpNewGame(g);
        g.DoublingEnabled = true;
    }

    std::vector<std::string> Messages() const { return rig.platform.MessageTexts(); }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(rig.display.log.begin(), rig.display.log.end(), entry));
    }
};

TEST_F(TurnCycleTest, OpeningTieIsRolledAgainAndTheHumanPlaysItsDiceUnsorted) {
    rig.platform.randomValues = Rolls({Roll(4, 4), Roll(2, 5)});
    StartGame(rig.ctx);

    // Twelve frames, the tie's pause, twelve frames.
    std::vector<int> pauses(12, 150);
    pauses.push_back(750);
    pauses.insert(pauses.end(), 12, 150);
    EXPECT_EQ(rig.platform.pauses, pauses);
    ASSERT_EQ(Messages(), std::vector<std::string>{"My roll: 2\nYour roll: 5\nYou will start!"});
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Information);

    EXPECT_EQ(g.Dice(1), 2);
    EXPECT_EQ(g.Dice(2), 5);
    EXPECT_EQ(g.DiceToPlay.Count, 2);
    EXPECT_TRUE(DiceRolled(rig.ctx));
    EXPECT_TRUE(g.LargerDiePlayable);
    EXPECT_FALSE(OpeningRoll(rig.ctx));
    EXPECT_EQ(g.Turn, Human);
    EXPECT_EQ(m.txtStatus.Text(), " Move piece(s)");
    EXPECT_EQ(Controls(m), "----+--+-");
    // The opening dice are not cleared away.
    EXPECT_EQ(Count("ClearDice"), 0);
    EXPECT_EQ(rig.platform.sounds, (std::vector<std::string>{"RollSnd.wav", "RollSnd.wav"}));
}

// The opening roll comes after a fresh window, where every control is
// enabled, or after a game that ended with the human's Commit: a click on
// Commit, Undo, Concede, Suggest or Replay while its dice roll would start a
// turn inside the roll, or act on the old game.
TEST_F(TurnCycleTest, NoCommandIsOpenWhileTheOpeningRollRolls) {
    for (const Control* c : m.Controls()) const_cast<Control*>(c)->SetEnabled(true);
    std::vector<std::string> during;
    rig.platform.onPause = [&](int) { during.push_back(Controls(m)); };
    rig.platform.randomValues = Rolls({Roll(4, 4), Roll(2, 5)});
    StartGame(rig.ctx);
    ASSERT_EQ(during.size(), 25u);
    EXPECT_EQ(during, std::vector<std::string>(25, "---------"));
    EXPECT_EQ(Controls(m), "----+--+-");
}

TEST_F(TurnCycleTest, ComputerWinsTheOpeningRollAndPlaysItWithoutRolling) {
    rig.platform.randomValues = Roll(5, 2);
    rig.platform.randomValues.push_back(0.0);  // no double offer
    g.ReplayAvailable = true;
    StartGame(rig.ctx);

    ASSERT_GE(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "My roll: 5\nYour roll: 2\nI will start!");
    // One roll only: the computer played 2 and 5, sorted.
    EXPECT_EQ(rig.platform.sounds.front(), "RollSnd.wav");
    EXPECT_EQ(std::count(rig.platform.sounds.begin(), rig.platform.sounds.end(), "RollSnd.wav"), 1);
    EXPECT_EQ(g.Dice(1), 2);
    EXPECT_EQ(g.Dice(2), 5);
    EXPECT_EQ(g.LastMoveList.Count, 2);
    // The human to roll, and the computer's opening move is never replayed.
    EXPECT_EQ(g.Turn, Human);
    EXPECT_FALSE(g.ReplayAvailable);
    EXPECT_EQ(m.txtStatus.Text(), " Your turn!");
    EXPECT_EQ(Controls(m), "+--++++--");
}

TEST_F(TurnCycleTest, ResumedGameGoesStraightToTheHumansRoll) {
    g.SuspendedGameExists = true;
    StartGame(rig.ctx);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(rig.platform.sounds.empty());
    EXPECT_FALSE(g.SuspendedGameExists);
    EXPECT_EQ(g.Turn, Human);
    EXPECT_EQ(Controls(m), "+--++++--");
}

TEST_F(TurnCycleTest, ASuspendedGameThatCouldNeverGoOnIsNotResumed) {
    // Both sides on the bar against closed boards: neither could ever move
    // and the turns would pass back and forth for ever. The file is refused
    // and kept, and the game starts from the starting position.
    GameState blocked;
    SetUpNewGame(blocked);
    blocked.Board = MakeBoard({{1, 2, Human},
                               {2, 2, Human},
                               {3, 2, Human},
                               {4, 2, Human},
                               {5, 2, Human},
                               {6, 2, Human},
                               {19, 2, Computer},
                               {20, 2, Computer},
                               {21, 2, Computer},
                               {22, 2, Computer},
                               {23, 2, Computer},
                               {24, 2, Computer}},
                              3, 3);
    g.UserName = "Ann";
    const Bytes file = EncodeSuspendedGame(blocked);
    std::ofstream(rig.folder / "Ann.BGS", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<long>(file.size()));
    CheckSuspendedGame(rig.ctx);
    ASSERT_TRUE(g.SuspendedGameExists);
    ResumeSuspendedGame(rig.ctx);
    EXPECT_EQ(Messages().back(), "Unable to read suspended game!");
    EXPECT_EQ(g.Board, StartingPosition());
    EXPECT_TRUE(std::filesystem::exists(rig.folder / "Ann.BGS"));

    StartGame(rig.ctx);
    rig.platform.randomValues = Roll(6, 3);
    RollDiceCommand(rig.ctx);
    EXPECT_TRUE(DiceRolled(rig.ctx));
    EXPECT_EQ(g.Turn, Human);
}

TEST_F(TurnCycleTest, RollIsSortedAndReadyToMove) {
    BeginHumanTurn(rig.ctx);
    std::vector<std::string> changes;
    m.SetListener([&](const Control* c) {
        if (c == &m.txtStatus) changes.push_back(c->Text());
    });
    rig.platform.randomValues = Roll(6, 3);
    // While the dice roll, nothing is offered.
    std::vector<std::string> during;
    rig.platform.onPause = [&](int) {
        during.push_back(Controls(m) + (Phase(rig.ctx) == TurnPhase::Rolling ? "" : " phase"));
    };
    RollDiceCommand(rig.ctx);
    EXPECT_EQ(during, std::vector<std::string>(12, "---------"));
    rig.platform.onPause = nullptr;
    EXPECT_EQ(g.Dice(1), 3);
    EXPECT_EQ(g.Dice(2), 6);
    EXPECT_EQ(rig.display.log[rig.display.log.size() - 1], "DrawDie(2,12,6)");
    EXPECT_EQ(changes, (std::vector<std::string>{"", " Move piece(s)"}));
    EXPECT_EQ(Controls(m), "----+--+-");
    EXPECT_TRUE(DiceRolled(rig.ctx));
    EXPECT_EQ(g.LastComputerDice[1], 0);  // the human's roll is not the computer's

    // A double gives four dice to play, or two when doubles are defeated.
    for (bool defeated : {false, true}) {
        test::TestRig r;
        SetUpNewGame(r.g);
        r.g.DoublesDefeated = defeated;
        r.platform.randomValues = Roll(4, 4);
        BeginHumanTurn(r.ctx);
        RollDiceCommand(r.ctx);
        EXPECT_EQ(r.g.DiceToPlay.Count, defeated ? 2 : 4);
        EXPECT_FALSE(r.g.LargerDiePlayable);
    }
}

TEST_F(TurnCycleTest, NoLegalMovePassesTheTurnWithTheDiceShowing) {
    // On the bar against 19 to 23; only a 1 would enter.
    g.Board = MakeBoard({{19, 2, Computer},
                         {20, 2, Computer},
                         {21, 2, Computer},
                         {22, 2, Computer},
                         {23, 2, Computer},
                         {12, 5, Computer},
                         {6, 14, Human}},
                        0, 1);
    BeginHumanTurn(rig.ctx);
    rig.platform.randomValues = Rolls({Roll(3, 4), OfferDrawThenRoll(0.0, 2, 1)});
    RollDiceCommand(rig.ctx);
    ASSERT_GE(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "You have no legal move.");
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Information);
    // The computer has played its 2-1 and the human is to roll again.
    EXPECT_EQ(g.LastComputerDice[1], 1);
    EXPECT_EQ(g.LastComputerDice[2], 2);
    EXPECT_EQ(g.Turn, Human);
    EXPECT_FALSE(DiceRolled(rig.ctx));
    EXPECT_EQ(Controls(m), "+--++++-+");
}

TEST_F(TurnCycleTest, ClosedOutOnTheBarPassesEveryTurnWithoutARoll) {
    // The computer's home board is closed and stays closed while its two
    // back pieces come round: the human is shut out turn after turn.
    g.Board = MakeBoard({{19, 2, Computer},
                         {20, 2, Computer},
                         {21, 2, Computer},
                         {22, 2, Computer},
                         {23, 2, Computer},
                         {24, 3, Computer},
                         {1, 2, Computer},
                         {6, 14, Human}},
                        0, 1);
    rig.platform.randomValues = Rolls({OfferDrawThenRoll(0.0, 1, 2), OfferDrawThenRoll(0.0, 1, 2)});
    BeginHumanTurn(rig.ctx);
    const std::vector<std::string> texts = Messages();
    const auto shutOut =
        std::count(texts.begin(), texts.end(), "You cannot bring your piece in from the bar.");
    EXPECT_GE(shutOut, 2);
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Warning);
    // No roll of the human's: every roll heard was the computer's.
    EXPECT_EQ(std::count(rig.platform.sounds.begin(), rig.platform.sounds.end(), "RollSnd.wav"),
              shutOut);
    EXPECT_EQ(g.Turn, Human);
    EXPECT_FALSE(ClosedBoard(g.Board, Computer) && g.Board.Bar[Human].Count > 0);
    // The human's turn that could be played was set up once, by the last
    // computer's turn; the turns that passed touched nothing after theirs.
    EXPECT_EQ(Count("ClearDice"), 1);
    EXPECT_EQ(rig.display.log.back(), "ClearDice");
}

TEST_F(TurnCycleTest, CommitRefusesAnIncompleteMoveAndAcceptsADeadDie) {
    g.Turn = Human;
    SetRoll(g, StartingPosition(), 3, 1);
    g.DiceToPlay.Slot(1).Used = true;  // only the 3 played; the 1 can still move
    Commit(rig.ctx);
    ASSERT_EQ(Messages(), std::vector<std::string>{"Move not complete."});
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(g.Turn, Human);
    EXPECT_TRUE(rig.display.log.empty());

    // The other die can no longer be played: Commit takes the move.
    test::TestRig r;
    SetUpNewGame(r.g);
    // The 5 took the last piece from 13 to 8; point 2 keeps the 6 out.
    SetRoll(r.g, MakeBoard({{8, 1, Human}, {2, 2, Computer}, {20, 13, Computer}}), 5, 6);
    r.g.DiceToPlay.Slot(1).Used = true;
    r.platform.randomValues = OfferDrawThenRoll(0.0, 1, 2);
    Commit(r.ctx);
    EXPECT_TRUE(r.platform.MessageTexts().empty());
    EXPECT_EQ(r.g.LastComputerDice[2], 2);  // the computer has had its turn
    EXPECT_EQ(r.g.Turn, Human);
    EXPECT_EQ(Controls(r.main), "+--++-+-+");  // doubling was never switched on here
}

TEST_F(TurnCycleTest, CommitOfTheLastPieceEndsTheGameBeforeTheComputersTurn) {
    // The human's 6 took its last piece off: the game is scored at once.
    g.UserName = "Ann";
    g.Turn = Human;
    SetRoll(g, MakeBoard({{20, 2, Computer}}), 6, 1);
    for (int i = 1; i <= 2; ++i) g.DiceToPlay.Slot(i).Used = true;
    rig.platform.messageAnswers = {MsgAnswer::No};  // "Play again?"
    EXPECT_THROW(Commit(rig.ctx), ProgramEnded);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "You won.\n\nMY SCORE: 0\nYOUR SCORE: 1\n\nPlay again?");
    EXPECT_EQ(g.Winner, Human);
    EXPECT_EQ(rig.platform.randomValues.size(), 0u);
    EXPECT_EQ(rig.platform.sounds, std::vector<std::string>{"YouWon.wav"});
    EXPECT_NE(m.txtStatus.Text(), " My turn!");
}

TEST_F(TurnCycleTest, CommitLeavesTheControlsTheHumansNextTurnSet) {
    // The computer's turn ends by setting up the human's next one; Commit
    // touches nothing after it.
    g.Turn = Human;
    SetRoll(g, StartingPosition(), 3, 1);
    for (int i = 1; i <= 2; ++i) g.DiceToPlay.Slot(i).Used = true;
    rig.platform.randomValues = OfferDrawThenRoll(0.0, 1, 2);
    Commit(rig.ctx);
    EXPECT_EQ(Phase(rig.ctx), TurnPhase::ToRoll);
    EXPECT_EQ(Controls(m), "+--++++-+");
}

TEST_F(TurnCycleTest, DisabledRollDiceAndCommitIgnoreClicksAndKeys) {
    Game game(rig.platform, rig.settings, rig.folder, rig.folder);
    SetUpNewGame(game.State());
    game.Main().cmdRollDice.SetEnabled(false);
    game.Main().cmdCommit.SetEnabled(false);
    game.picDice1_Click();
    game.picDice2_Click();
    game.Command_Click(CommandId::cmdRollDice, CommandSource::Button, 0);
    game.Command_Click(CommandId::cmdCommit, CommandSource::Button, 0);
    EXPECT_TRUE(rig.platform.sounds.empty());
    EXPECT_TRUE(rig.platform.messages.empty());

    // Enabled, a click on a dice strip rolls.
    BeginHumanTurn(game.Ctx());
    game.picDice2_Click();
    EXPECT_EQ(rig.platform.sounds, std::vector<std::string>{"RollSnd.wav"});
}

TEST_F(TurnCycleTest, GesturesDuringTheRollOrASuggestionDoNothing) {
    // Dice of the last turn still unplayed in DiceToPlay: a drag from 13 to
    // 8 while the new dice roll would play them.
    g.ComputerClockwise = 1;
    BeginHumanTurn(rig.ctx);
    SetRoll(g, StartingPosition(), 5, 5);
    int drags = 0;
    auto drag = [&](int) {
        ++drags;
        QuadrantMouseDown(rig.ctx, 3, 188);                  // point 13
        QuadrantMouseUp(rig.ctx, 2, LeftButton, 1748, 800);  // point 8
    };
    rig.platform.onPause = drag;
    rig.platform.randomValues = Roll(6, 3);
    RollDiceCommand(rig.ctx);
    EXPECT_EQ(drags, 12);
    EXPECT_EQ(g.Board, StartingPosition());
    EXPECT_EQ(g.MoveList.Count, 0);
    EXPECT_TRUE(Messages().empty());

    // 6-3 rolled; the suggestion's pauses take no drag either.
    SuggestMove(rig.ctx);
    EXPECT_GT(drags, 12);
    EXPECT_EQ(g.Board, StartingPosition());
    EXPECT_EQ(g.MoveList.Count, 0);
    EXPECT_FALSE(g.DiceToPlay.Slot(1).Used || g.DiceToPlay.Slot(2).Used);
}

TEST_F(TurnCycleTest, PauseOfNoLengthReturnsAtOnce) {
    Pause(rig.ctx, 0);
    Pause(rig.ctx, -5);
    EXPECT_TRUE(rig.platform.pauses.empty());
    Pause(rig.ctx, 1);
    EXPECT_EQ(rig.platform.pauses, std::vector<int>{1});
}

}  // namespace
}  // namespace lodrin
