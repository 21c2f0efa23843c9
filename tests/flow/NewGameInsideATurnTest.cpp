// SPDX-License-Identifier: GPL-3.0-or-later
// A game that ends inside the computer's turn and, on "Play again?" Yes,
// starts the next one there: whichever command ran the computer's turn
// leaves the new game as its opening roll set it. Here the human wins the
// new opening roll, so its dice must still be there to play, with Roll Dice
// and Suspend off.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ai/Cube.h"
#include "flow/Phase.h"
#include "flow/TurnCycle.h"
#include "game/GameSetup.h"
#include "support/Boards.h"
#include "support/Rolls.h"
#include "support/TestRig.h"
#include "tools/SelfPlay.h"
#include "ui/MainWindow.h"

namespace lodrin {
namespace {

using test::MakeBoard;
using test::OfferDrawThenRoll;
using test::Roll;
using test::Rolls;

// Roll Dice, Undo, Commit, Suspend, Concede, Double, Colours, Suggest, Replay.
std::string Controls(const frmMain& m) {
    const Control* items[] = {&m.cmdRollDice, &m.cmdAbort,   &m.cmdCommit,
                              &m.mnuSuspend,  &m.mnuConcede, &m.mnuDouble,
                              &m.mnuColors,   &m.mnuSuggest, &m.mnuReplay};
    std::string s;
    for (const Control* c : items) s += c->Enabled() ? '+' : '-';
    return s;
}

// A position of the engine's own games where the computer would double.
Position DoublingPosition() {
    Position found;
    bool done = false;
    engine::SelfPlay(50, 3, [&](const engine::TurnRecord& t) {
        if (!done && WantDoubleFor(8, EstimatePosition(t.board))) {
            found = t.board;
            done = true;
        }
    });
    EXPECT_TRUE(done);
    return found;
}

// One way into the computer's turn that ends the game there.
struct Route {
    const char* what;
    Position board;
    std::vector<std::deque<double>> draws;  // before the new opening roll
    std::vector<MsgAnswer> answers;         // before "Play again?"
    std::function<void(Context&)> command;
    const char* ending;  // the first line of the game's result
};

TEST(NewGameInsideTheComputersTurn, TheHumansOpeningDiceStayToBePlayed) {
    // The human's move is complete: Commit hands the turn over.
    const auto commitDone = [](Context& ctx) {
        test::SetRoll(ctx.g, ctx.g.Board, 5, 6);
        for (int i = 1; i <= 2; ++i) ctx.g.DiceToPlay.Slot(i).Used = true;
        Commit(ctx);
    };
    const Route routes[] = {
        {"Roll Dice finds no entry; the computer's 6-6 bears off its last four",
         MakeBoard({{19, 2, Computer}, {24, 2, Computer}, {6, 14, Human}}, 0, 1),
         {Roll(6, 6), OfferDrawThenRoll(0.0, 6, 6)},
         {MsgAnswer::OK},
         [](Context& ctx) {
             BeginHumanTurn(ctx);
             RollDiceCommand(ctx);
         },
         "I backgammoned you!"},
        {"Commit; the human declines the computer's double",
         DoublingPosition(),
         {{0.99}},  // draws 8: the computer offers
         {MsgAnswer::No, MsgAnswer::OK},
         commitDone,
         "I won."},
        {"Commit; the computer bears off its last piece",
         MakeBoard({{24, 1, Computer}, {6, 15, Human}}),
         {OfferDrawThenRoll(0.0, 1, 2)},
         {},
         commitDone,
         "I gammoned you!"},
        {"Commit; the computer concedes a lost race",
         MakeBoard({{19, 2, Computer},
                    {20, 2, Computer},
                    {21, 2, Computer},
                    {22, 2, Computer},
                    {23, 2, Computer},
                    {24, 2, Computer},
                    {2, 1, Human}}),
         {{0.0}},
         {MsgAnswer::OK},
         commitDone,
         "You won."},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        test::TestRig rig;
        GameState& g = rig.g;
        SetUpNewGame(g);
        g.UserName = "Ann";
        g.DoublingEnabled = true;
        g.Board = r.board;
        g.Turn = Human;
        for (const auto& d : r.draws)
            rig.platform.randomValues.insert(rig.platform.randomValues.end(), d.begin(), d.end());
        const auto opening = Roll(2, 6);  // the computer's 2, the human's 6
        rig.platform.randomValues.insert(rig.platform.randomValues.end(), opening.begin(),
                                         opening.end());
        rig.platform.messageAnswers.assign(r.answers.begin(), r.answers.end());
        rig.platform.messageAnswers.push_back(MsgAnswer::Yes);  // "Play again?"
        r.command(rig.ctx);

        const std::vector<std::string> texts = rig.platform.MessageTexts();
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[texts.size() - 2].substr(0, std::string(r.ending).size() + 1),
                  std::string(r.ending) + "\n");
        EXPECT_EQ(texts.back(), "My roll: 2\nYour roll: 6\nYou will start!");
        EXPECT_TRUE(rig.platform.randomValues.empty());
        EXPECT_EQ(Phase(rig.ctx), TurnPhase::Moving);
        EXPECT_EQ(Controls(rig.main), "----+--+-");
        EXPECT_EQ(g.Turn, Human);
        EXPECT_EQ(g.Dice(1), 2);
        EXPECT_EQ(g.Dice(2), 6);
        EXPECT_FALSE(g.DiceToPlay.Slot(1).Used || g.DiceToPlay.Slot(2).Used);
        EXPECT_EQ(g.Board, StartingPosition());
        EXPECT_EQ(g.MoveList.Count, 0);
        EXPECT_EQ(rig.main.txtStatus.Text(), " Move piece(s)");
        // The opening's dice are not wiped from the strip afterwards.
        EXPECT_EQ(rig.display.log.back(), "RedrawBoard");
    }
}

}  // namespace
}  // namespace lodrin
