// SPDX-License-Identifier: GPL-3.0-or-later
// The game's moves in words: the lines of the Moves window and the
// sentences a screen reader is told of the computer's turn, the replay and
// the suggestion, each once and at its moment.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "flow/Commands.h"
#include "flow/ComputerTurn.h"
#include "flow/HistoryText.h"
#include "flow/MoveText.h"
#include "flow/Phase.h"
#include "flow/Suggest.h"
#include "game/GameSetup.h"
#include "support/Boards.h"
#include "support/Rolls.h"
#include "support/TestRig.h"
#include "ui/MainWindow.h"

namespace lodrin {
namespace {

using test::MakeBoard;
using test::OfferDrawThenRoll;

RecordEvent Event(RecordEventKind kind, int player, int die1 = 0, int die2 = 0,
                  std::vector<PlayedStep> steps = {}) {
    RecordEvent e;
    e.kind = kind;
    e.player = player;
    e.die1 = die1;
    e.die2 = die2;
    e.steps = std::move(steps);
    return e;
}

TEST(MoveText, EveryThingOfTheRecordHasItsLineAndTurnsAreNumbered) {
    RecordEvent take = Event(RecordEventKind::Take, Human);
    take.cubeValue = 2;
    take.cubeOwner = Human;
    const struct {
        RecordEvent e;
        const char* line;
    } cases[] = {
        {Event(RecordEventKind::Opening, Nobody, 5, 3), "Opening roll: Lodrin 5, Ann 3"},
        // The dice as players say them, the larger first, whatever order
        // they were rolled in.
        {Event(RecordEventKind::Move, Computer, 3, 5, {{8, 3}, {6, 3}}), "1. Lodrin 5-3: 8/3 6/3"},
        {Event(RecordEventKind::Move, Human, 4, 4, {{13, 9}, {13, 9}, {9, 5, true}, {6, 2}}),
         "2. Ann 4-4: 13/9(2) 9/5* 6/2"},
        {Event(RecordEventKind::Move, Computer, 2, 6, {{25, 19, true}, {6, 0}}),
         "3. Lodrin 6-2: bar/19* 6/off"},
        {Event(RecordEventKind::CannotMove, Human, 6, 6), "4. Ann 6-6: cannot move"},
        {Event(RecordEventKind::Double, Computer), "Lodrin doubles"},
        {take, "Ann takes, the cube at 2"},
        {Event(RecordEventKind::ClosedOut, Computer), "5. Lodrin: closed out, does not roll"},
        {Event(RecordEventKind::Suspend, Human), "The game is suspended"},
        {Event(RecordEventKind::Resume, Human), "The game is resumed"},
        {Event(RecordEventKind::Double, Human), "Ann doubles"},
        {Event(RecordEventKind::Drop, Computer), "Lodrin drops"},
        {Event(RecordEventKind::Concede, Human), "Ann concedes"},
    };
    GameRecord game;
    std::string lines;
    int turns = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(RecordEventText(c.e, "Ann", turns), c.line);
        game.events.push_back(c.e);
        lines += std::string(c.line) + "\n";
    }
    EXPECT_EQ(turns, 5);
    EXPECT_EQ(RecordEventLines(game, "Ann"), lines);
    // The window's text is those lines until the game is over, then the
    // result after a blank line; the history's moves box holds the same lines.
    EXPECT_EQ(MovesText(game, "Ann"), lines);
    EXPECT_NE(GameAsText(game, "Ann").find("\n\n" + lines + "\n"), std::string::npos);
    for (const int points : {1, 4}) {
        game.result = RecordResult{Computer, ResultKind::Single, points};
        EXPECT_EQ(MovesText(game, "Ann"), lines + "\n" + ResultText(game) + ": " +
                                              std::to_string(points) +
                                              (points == 1 ? " point\n" : " points\n"));
    }
}

TEST(MoveText, ATurnAsASentence) {
    const struct {
        const char* who;
        bool rolled;
        int die1, die2;
        std::vector<PlayedStep> steps;
        const char* sentence;
    } cases[] = {
        {"Lodrin", true, 4, 6, {{24, 18}, {13, 9}}, "Lodrin rolled 6-4: 24/18 13/9"},
        {"Lodrin",
         true,
         2,
         2,
         {{13, 11}, {13, 11}, {6, 4}, {6, 4}},
         "Lodrin rolled 2-2: 13/11(2) 6/4(2)"},
        {"Ann", true, 6, 6, {}, "Ann rolled 6-6: cannot move"},
        {"Lodrin", false, 0, 0, {}, "Lodrin is closed out and does not roll"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TurnSentence(c.who, c.rolled, c.die1, c.die2, c.steps), c.sentence);
}

// The steps as the game keeps them, in its own numbering, said from the
// mover's side as the record writes them: the computer's from its side,
// the human's suggested hit noted as a hit.
TEST(MoveText, TheComputersMoveAndTheSuggestionAreSaidFromTheMoversSide) {
    GameState g;
    SetUpNewGame(g);
    g.SavedBoard = StartingPosition();
    g.Dice(1) = 1;
    g.Dice(2) = 3;
    ClearMoveList(g);
    AppendStep(g.MoveList, 17, 20);  // the computer's 8/5
    AppendStep(g.MoveList, 19, 20);  // and 6/5
    EXPECT_EQ(ComputerTurnSentence(g, false), "Lodrin rolled 3-1: 8/5 6/5");
    EXPECT_EQ(ComputerTurnSentence(g, true), "Lodrin is closed out and does not roll");
    g.LastMoveList = g.MoveList;
    g.LastComputerDice = {0, 1, 3};
    g.Dice(1) = g.Dice(2) = 5;  // the human's roll since
    EXPECT_EQ(ReplaySentence(g), "Replay: Lodrin rolled 3-1: 8/5 6/5");

    const Position board = MakeBoard({{5, 1, Computer}, {8, 3, Human}, {6, 5, Human}});
    MoveList suggested;
    AppendStep(suggested, 8, 5);
    AppendStep(suggested, 6, 5);
    EXPECT_EQ(SuggestionSentence(board, suggested), "Suggested: 8/5* 6/5");
}

class Announcements : public ::testing::Test {
protected:
    test::TestRig rig;
    GameState& g = rig.g;
    std::vector<std::string>& told = rig.platform.announcements;

    void SetUp() override {
        SetUpNewGame(g);
        g.UserName = "Ann";
        g.Turn = Computer;
        rig.platform.randomValues = OfferDrawThenRoll(0.0, 1, 3);  // no double, then 1-3
    }
};

// The computer's move is told once its turn is over, after the focus has
// come to Roll Dice (a screen reader reads the focus first), and once only.
TEST_F(Announcements, TheComputersTurnIsToldOnceAfterTheFocusReachesRollDice) {
    std::optional<std::size_t> toldAtFocus;
    rig.main.SetFocusListener([&](const Control& c) {
        if (&c == &rig.main.cmdRollDice) toldAtFocus = told.size();
    });
    ComputerTurn(rig.ctx);
    EXPECT_EQ(told, std::vector<std::string>{"Lodrin rolled 3-1: 8/5 6/5"});
    EXPECT_EQ(toldAtFocus, 0u);

    // The replay tells it again, once each time.
    for (std::size_t time = 1; time <= 2; ++time) {
        rig.platform.randomValues = test::Roll(4, 4);
        ReplayCommand(rig.ctx);
        ASSERT_EQ(told.size(), 1u + time);
        EXPECT_EQ(told.back(), "Replay: Lodrin rolled 3-1: 8/5 6/5");
    }
}

TEST_F(Announcements, AComputerThatCannotMoveOrRollSaysSo) {
    const struct {
        Position board;
        const char* sentence;
    } cases[] = {
        // On the bar with 1-3 against closed points 1 and 3.
        {MakeBoard({{19, 14, Computer}, {1, 2, Human}, {3, 2, Human}, {13, 11, Human}}, 1),
         "Lodrin rolled 3-1: cannot move"},
        // On the bar against a closed board: no roll at all.
        {MakeBoard({{19, 14, Computer},
                    {1, 2, Human},
                    {2, 2, Human},
                    {3, 2, Human},
                    {4, 2, Human},
                    {5, 2, Human},
                    {6, 5, Human}},
                   1),
         "Lodrin is closed out and does not roll"},
    };
    for (const auto& c : cases) {
        test::TestRig r;
        SetUpNewGame(r.g);
        r.g.Turn = Computer;
        r.g.Board = c.board;
        r.platform.randomValues = OfferDrawThenRoll(0.0, 1, 3);
        ComputerTurn(r.ctx);
        EXPECT_EQ(r.platform.announcements, std::vector<std::string>{c.sentence});
    }
}

// The move that wins the game is told before the result's box, whose
// reading would otherwise come first; a turn that ends before the roll (a
// concession) says everything in its boxes and is not told again.
TEST_F(Announcements, TheLastMoveIsToldBeforeTheResultAndAConcessionIsNot) {
    g.Board = MakeBoard({{24, 1, Computer}, {23, 1, Computer}, {6, 2, Human}});
    std::vector<std::size_t> toldAtBox;
    rig.platform.answerFor = [&](const test::MessageRecord&) -> std::optional<MsgAnswer> {
        toldAtBox.push_back(told.size());
        return std::nullopt;
    };
    rig.platform.messageAnswers = {MsgAnswer::OK, MsgAnswer::No};  // the result, "Play again?"
    EXPECT_THROW(ComputerTurn(rig.ctx), ProgramEnded);
    EXPECT_EQ(told, std::vector<std::string>{"Lodrin rolled 3-1: 2/off 1/off"});
    ASSERT_FALSE(toldAtBox.empty());
    EXPECT_EQ(toldAtBox.front(), 1u);

    test::TestRig r;
    SetUpNewGame(r.g);
    r.g.Turn = Computer;
    r.g.Board = MakeBoard({{19, 2, Computer},
                           {20, 2, Computer},
                           {21, 2, Computer},
                           {22, 2, Computer},
                           {23, 2, Computer},
                           {24, 2, Computer},
                           {2, 1, Human}});
    r.platform.messageAnswers = {MsgAnswer::OK, MsgAnswer::No};
    EXPECT_THROW(ComputerTurn(r.ctx), ProgramEnded);
    ASSERT_EQ(r.platform.MessageTexts().front(), "I concede.");
    EXPECT_TRUE(r.platform.announcements.empty());
}

TEST_F(Announcements, TheSuggestionIsToldOnceAsItIsShown) {
    g.Turn = Human;
    g.Board = MakeBoard({{5, 1, Computer},
                         {1, 2, Computer},
                         {12, 12, Computer},
                         {8, 3, Human},
                         {6, 5, Human},
                         {13, 5, Human},
                         {24, 2, Human}});
    g.Dice(1) = 1;
    g.Dice(2) = 3;
    FillDiceToPlay(g);
    SetPhase(rig.ctx, TurnPhase::Moving);
    std::optional<std::size_t> toldWhenShown;
    rig.main.SetListener([&](const Control* c) {
        if (c == &rig.main.txtStatus && c->Text() == " Restoring board...")
            toldWhenShown = told.size();
    });
    SuggestMove(rig.ctx);
    EXPECT_EQ(told, std::vector<std::string>{"Suggested: 8/5* 6/5"});
    EXPECT_EQ(toldWhenShown, 1u);
}

}  // namespace
}  // namespace lodrin
