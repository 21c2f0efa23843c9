// SPDX-License-Identifier: GPL-3.0-or-later
// The commands each phase of the turn offers: the enabling table row by row,
// and the moments of a game where the phase alone keeps a command closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/CommandTable.h"
#include "flow/Commands.h"
#include "flow/ComputerTurn.h"
#include "flow/HumanInput.h"
#include "flow/Phase.h"
#include "flow/Steps.h"
#include "flow/TurnCycle.h"
#include "game/GameSetup.h"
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

// Roll Dice, Undo, Commit, Suspend, Concede, Double, Colours, Suggest,
// Replay, Type move, Hint; a toolbar button that does not follow its menu item is
// named.
std::string Controls(const frmMain& m) {
    const Control* items[] = {&m.cmdRollDice, &m.cmdAbort,    &m.cmdCommit, &m.mnuSuspend,
                              &m.mnuConcede,  &m.mnuDouble,   &m.mnuColors, &m.mnuSuggest,
                              &m.mnuReplay,   &m.mnuTypeMove, &m.mnuHint};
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

void SetAll(frmMain& m, bool on) {
    for (Control* c : m.Controls()) c->SetEnabled(on);
}

// Every phase sets every command of the table, whatever the window showed
// before: the same row after a window with everything on and one with
// everything off. `rule` is the human's right to double, `replay` the
// computer's last move offered again.
TEST(EnablingTable, EachPhaseSetsEveryCommand) {
    struct Row {
        TurnPhase phase;
        bool rule, replay;
        const char* controls;
    } rows[] = {
        {TurnPhase::ToRoll, true, true, "+--++++-+-+"},
        {TurnPhase::ToRoll, true, false, "+--++++---+"},
        {TurnPhase::ToRoll, false, true, "+--++-+-+--"},
        {TurnPhase::ToRoll, false, false, "+--++-+----"},
        {TurnPhase::OpeningRoll, true, true, "-----------"},
        {TurnPhase::Rolling, true, true, "-----------"},
        {TurnPhase::NoLegalMove, true, true, "----+------"},
        {TurnPhase::Moving, true, true, "----+--+-++"},
        {TurnPhase::Stepping, true, true, "-+--+----+-"},
        {TurnPhase::MoveComplete, true, true, "-++-+------"},
        {TurnPhase::LargerDieRefused, true, true, "-+--+------"},
        {TurnPhase::ComputersTurn, true, true, "-----------"},
        {TurnPhase::Replay, true, true, "-----------"},
        {TurnPhase::SuggestionShown, true, true, "-----------"},
        {TurnPhase::Gliding, true, true, "-----------"},
        {TurnPhase::GameOver, true, true, "-----------"},
    };
    for (const Row& r : rows) {
        for (bool before : {true, false}) {
            test::TestRig rig;
            rig.g.DoublingEnabled = r.rule;
            rig.g.CubeOwner = r.rule ? Nobody : Computer;
            rig.g.ReplayAvailable = r.replay;
            SetAll(rig.main, before);
            SetPhase(rig.ctx, r.phase);
            EXPECT_EQ(Controls(rig.main), r.controls)
                << static_cast<int>(r.phase) << " after all " << (before ? "on" : "off");
            // Resign is offered exactly when Concede is.
            EXPECT_EQ(rig.main.mnuResign.Enabled(), rig.main.mnuConcede.Enabled())
                << static_cast<int>(r.phase);
            EXPECT_EQ(Phase(rig.ctx), r.phase);
        }
    }
}

// The human's right to double: doubling on and the cube not the computer's.
TEST(EnablingTable, DoubleFollowsTheRuleAtTheTurnsStart) {
    for (bool doubling : {false, true}) {
        for (int owner : {Nobody, Computer, Human}) {
            GameState g;
            g.DoublingEnabled = doubling;
            g.CubeOwner = owner;
            EXPECT_EQ(OfferedIn(CommandId::mnuDouble, TurnPhase::ToRoll, ConditionsOf(g)),
                      doubling && owner != Computer)
                << doubling << " " << owner;
        }
    }
}

// An excursion returns to the phase it left, also when another runs inside
// it; the commands come back with the phase.
TEST(EnablingTable, ExcursionsReturnToThePhaseTheyLeft) {
    test::TestRig rig;
    SetPhase(rig.ctx, TurnPhase::Moving);
    BeginExcursion(rig.ctx, TurnPhase::SuggestionShown);
    EXPECT_EQ(rig.ctx.turn.Underlying(), TurnPhase::Moving);
    BeginExcursion(rig.ctx, TurnPhase::Replay);
    EXPECT_EQ(Controls(rig.main), "-----------");
    EXPECT_EQ(rig.ctx.turn.Underlying(), TurnPhase::Moving);
    EndExcursion(rig.ctx);
    EXPECT_EQ(Phase(rig.ctx), TurnPhase::SuggestionShown);
    EndExcursion(rig.ctx);
    EXPECT_EQ(Phase(rig.ctx), TurnPhase::Moving);
    EXPECT_EQ(Controls(rig.main), "----+--+-++");
}

class EnablingTest : public ::testing::Test {
protected:
    test::TestRig rig;
    GameState& g = rig.g;
    frmMain& m = rig.main;

    EnablingTest() {
        SetUpNewGame(g);
        g.UserName = "Ann";
        g.DoublingEnabled = true;
    }
};

// One turn of the human's from its start to the computer's answer, each
// moment with the commands the table gives it.
TEST_F(EnablingTest, AWholeTurnPassesThroughThePhases) {
    std::vector<std::string> seen;
    auto note = [&] { seen.push_back(Controls(m)); };
    BeginHumanTurn(rig.ctx);
    note();
    rig.platform.randomValues = Roll(3, 5);
    RollDiceCommand(rig.ctx);
    note();
    auto step = [&](int from, int to) {
        rig.ctx.input.FromPoint = static_cast<std::int16_t>(from);
        rig.ctx.input.ToPoint = static_cast<std::int16_t>(to);
        ASSERT_EQ(ApplySingleStep(rig.ctx, to, from - to), StepVerdict::Allowed);
        CheckAfterStep(rig.ctx);
        note();
    };
    step(13, 10);
    step(13, 8);
    RunCommand(rig.ctx, CommandId::cmdAbort, CommandSource::Button);
    note();
    EXPECT_EQ(g.Board, StartingPosition());
    step(13, 10);
    step(13, 8);
    rig.platform.randomValues = OfferDrawThenRoll(0.0, 1, 2);
    Commit(rig.ctx);
    note();
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "+--++++---+",  // the turn's start: no replay before the first move
                        "----+--+-++",  // rolled: concede and suggest
                        "-+--+----+-",  // a step: Undo, no suggestion
                        "-++-+------",  // every die played: Commit
                        "----+--+-++",  // Undo
                        "-+--+----+-", "-++-+------",
                        "+--++++-+-+",  // the computer has moved: its move can be replayed
                    }));
    EXPECT_EQ(Phase(rig.ctx), TurnPhase::ToRoll);
}

// The human on the bar has no entry with 6-5; the computer's 6-6 bears off
// its last four pieces; "Play again?" Yes; the human wins the new opening
// roll. Roll Dice's handler must leave the new game's opening as it stands:
// its dice to play, Roll Dice and Suspend closed.
TEST_F(EnablingTest, NewGameInsideTheComputersTurnKeepsTheHumansOpening) {
    g.Board = MakeBoard({{19, 2, Computer}, {20, 2, Computer}, {6, 14, Human}}, 0, 1);
    g.Turn = Human;
    SetPhase(rig.ctx, TurnPhase::ToRoll);
    rig.platform.randomValues = Rolls({Roll(5, 6), OfferDrawThenRoll(0.0, 6, 6), Roll(2, 5)});
    RollDiceCommand(rig.ctx);

    const std::vector<std::string> texts = rig.platform.MessageTexts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "You have no legal move.");
    EXPECT_EQ(texts.back(), "My roll: 2\nYour roll: 5\nYou will start!");
    EXPECT_EQ(g.Board.Points, StartingPosition().Points);
    EXPECT_EQ(Phase(rig.ctx), TurnPhase::Moving);
    EXPECT_TRUE(DiceRolled(rig.ctx));
    EXPECT_EQ(g.Turn, Human);
    EXPECT_EQ(g.Dice(1), 2);
    EXPECT_EQ(g.Dice(2), 5);
    ASSERT_EQ(g.DiceToPlay.Count, 2);
    EXPECT_FALSE(g.DiceToPlay.Slot(1).Used);
    EXPECT_FALSE(g.DiceToPlay.Slot(2).Used);
    EXPECT_EQ(m.txtStatus.Text(), " Move piece(s)");
    EXPECT_FALSE(m.cmdRollDice.Enabled());
    EXPECT_FALSE(m.mnuSuspend.Enabled());
    EXPECT_EQ(Controls(m), "----+--+-++");
    // The opening dice stay on their strips.
    const auto& log = rig.display.log;
    const auto lastDie = std::find(log.rbegin(), log.rend(), "DrawDie(2,12,5)");
    ASSERT_NE(lastDie, log.rend());
    EXPECT_EQ(std::find(log.rbegin(), lastDie, "ClearDice"), lastDie);
}

// The same inside Commit: the human bears off nothing more, the computer's
// 6-6 ends the game, and the human's opening of the new game stands.
TEST_F(EnablingTest, NewGameInsideCommitKeepsTheHumansOpening) {
    g.Board = MakeBoard({{19, 2, Computer}, {20, 2, Computer}, {6, 14, Human}, {5, 1, Human}});
    g.Turn = Human;
    test::SetRoll(g, g.Board, 5, 6);
    for (int i = 1; i <= 2; ++i) g.DiceToPlay.Slot(i).Used = true;
    SetPhase(rig.ctx, TurnPhase::MoveComplete);
    rig.platform.randomValues = Rolls({OfferDrawThenRoll(0.0, 6, 6), Roll(2, 5)});
    Commit(rig.ctx);
    EXPECT_EQ(rig.platform.MessageTexts().back(), "My roll: 2\nYour roll: 5\nYou will start!");
    EXPECT_EQ(Phase(rig.ctx), TurnPhase::Moving);
    EXPECT_EQ(g.DiceToPlay.Count, 2);
    EXPECT_EQ(Controls(m), "----+--+-++");
}

// A roll with nothing to play: the box says so with Concede offered, as
// after any roll; a concession there ends the game, and the computer's turn
// that would have followed is not played onto the next game.
TEST_F(EnablingTest, ConcedeIsOfferedUnderTheNoLegalMoveBox) {
    g.Board = MakeBoard({{19, 2, Computer}, {20, 2, Computer}, {6, 14, Human}}, 0, 1);
    g.Turn = Human;
    SetPhase(rig.ctx, TurnPhase::ToRoll);
    std::string under;
    rig.platform.answerFor = [&](const test::MessageRecord& box) -> std::optional<MsgAnswer> {
        if (box.text != "You have no legal move.") return std::nullopt;
        under = Controls(m);
        EXPECT_EQ(Phase(rig.ctx), TurnPhase::NoLegalMove);
        ConcedeCommand(rig.ctx);  // "Are you sure?" and "Play again?": Yes
        return MsgAnswer::OK;
    };
    rig.platform.randomValues = Rolls({Roll(5, 6), Roll(2, 5)});
    RollDiceCommand(rig.ctx);
    EXPECT_EQ(under, "----+------");
    // The new game's opening, won by the human, waits for its move.
    EXPECT_EQ(rig.platform.MessageTexts().back(), "My roll: 2\nYour roll: 5\nYou will start!");
    EXPECT_EQ(g.Board.Points, StartingPosition().Points);
    EXPECT_EQ(Phase(rig.ctx), TurnPhase::Moving);
    EXPECT_EQ(g.Turn, Human);
    EXPECT_EQ(Controls(m), "----+--+-++");
}

// After a replay the human's right to double is worked out again: with the
// computer owning the cube at 2 it stays closed.
TEST_F(EnablingTest, ReplayLeavesDoubleClosedWhenTheComputerOwnsTheCube) {
    g.Turn = Computer;
    g.CubeValue = 2;
    g.CubeOwner = Computer;
    rig.platform.randomValues = OfferDrawThenRoll(0.0, 1, 3);
    ComputerTurn(rig.ctx);
    ASSERT_EQ(Controls(m), "+--++-+-+--");
    std::vector<std::string> during;
    rig.platform.onPause = [&](int) { during.push_back(Controls(m)); };
    rig.platform.randomValues = Roll(4, 4);
    ReplayCommand(rig.ctx);
    rig.platform.onPause = {};
    ASSERT_FALSE(during.empty());
    for (const std::string& c : during) EXPECT_EQ(c, "-----------");
    EXPECT_FALSE(m.mnuDouble.Enabled());
    EXPECT_FALSE(m.Button(7)->Enabled());
    EXPECT_EQ(Controls(m), "+--++-+-+--");
}

// Closed out at the start of its turn, the human has Replay offered for a
// moment; the computer's turn that follows offers nothing, so a replay
// cannot play the last move again onto the board while the computer moves.
TEST_F(EnablingTest, NothingIsOfferedWhileTheComputerPlaysAClosedOutTurn) {
    g.Board = MakeBoard({{19, 2, Computer},
                         {20, 2, Computer},
                         {21, 2, Computer},
                         {22, 2, Computer},
                         {23, 2, Computer},
                         {24, 2, Computer},
                         {1, 3, Computer},
                         {6, 14, Human}},
                        0, 1);
    g.ReplayAvailable = true;
    std::vector<std::string> during;
    rig.platform.onPause = [&](int) {
        if (g.Turn == Computer) during.push_back(Controls(m));
    };
    rig.platform.randomValues = OfferDrawThenRoll(0.0, 1, 2);
    BeginHumanTurn(rig.ctx);
    ASSERT_FALSE(during.empty());
    for (const std::string& c : during) EXPECT_EQ(c, "-----------");
}

// A tied opening roll pauses before the next roll; the board takes no
// gesture meanwhile.
TEST_F(EnablingTest, TheBoardTakesNoGestureDuringTheOpeningRoll) {
    int taken = 0;
    rig.platform.onPause = [&](int) { taken += BoardTakesGestures(rig.ctx); };
    rig.platform.randomValues = Rolls({Roll(4, 4), Roll(2, 5)});
    StartGame(rig.ctx);
    EXPECT_EQ(taken, 0);
    EXPECT_TRUE(BoardTakesGestures(rig.ctx));
}

}  // namespace
}  // namespace lodrin
