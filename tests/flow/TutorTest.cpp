// SPDX-License-Identifier: GPL-3.0-or-later
// The tutor: a move the Expert judges bad or worse is questioned at Commit,
// and No leaves it on the board with Undo offered; the human's double, take
// and pass are questioned before the answer is given. The positions are
// bear-offs, which the bear-off table counts exactly, so what is bad is
// known whatever the small network's weights.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/CommandTable.h"
#include "flow/ComputerTurn.h"
#include "flow/Phase.h"
#include "flow/TurnCycle.h"
#include "flow/Tutor.h"
#include "game/GameSetup.h"
#include "game/TurnLegality.h"
#include "support/Boards.h"
#include "support/Rolls.h"
#include "support/SmallNet.h"
#include "support/TestRig.h"
#include "ui/MainWindow.h"

namespace lodrin {
namespace {

using test::MakeBoard;

constexpr const char* kTutorTitle = "Lodrin [Tutor]";

struct Tutored {
    test::TestRig rig;
    GameState& g = rig.g;

    explicit Tutored(bool tutor = true) {
        SetUpNewGame(g);
        g.UserName = "Ann";
        rig.ctx.expert = &test::SmallNetWithBearoff();
        LoadTutor(rig.ctx);
        if (tutor) RunCommand(rig.ctx, CommandId::mnuTutor, CommandSource::Menu);
    }

    // The human has rolled on `board` and types its move.
    void Move(const Position& board, int die1, int die2, const std::string& typed) {
        test::SetRoll(g, board, die1, die2);
        g.Turn = Human;
        ClearMoveList(g);
        ComputeLargerDiePlayable(g);
        SetPhase(rig.ctx, TurnPhase::Moving);
        rig.platform.inputAnswers.push_back(typed);
        RunCommand(rig.ctx, CommandId::mnuTypeMove, CommandSource::Menu);
        ASSERT_EQ(Phase(rig.ctx), TurnPhase::MoveComplete) << typed;
    }

    std::vector<test::MessageRecord> TutorBoxes() const {
        std::vector<test::MessageRecord> boxes;
        for (const test::MessageRecord& m : rig.platform.messages)
            if (m.title == kTutorTitle) boxes.push_back(m);
        return boxes;
    }
};

// The human's last piece on its 6 point and three on its 1 point, 6-5 to
// play, against the computer's four pieces on its 1 point (off in one roll
// only with a double). 6/off 1/off leaves two pieces that come off at the
// next roll: the human wins unless the computer rolls a double, 5/6. 6/1
// 1/off leaves three, which take two rolls but with a double: 5/36. The
// difference is far past very bad.
const Position kLastPieces = MakeBoard({{6, 1, Human}, {1, 3, Human}, {24, 4, Computer}});

TEST(Tutor, ABadMoveIsQuestionedAndNoLeavesItOnTheBoard) {
    const struct {
        const char* typed;
        bool tutor;
        bool expert;
        MsgAnswer answer;
        bool asked;
        bool committed;
    } cases[] = {
        {"6/1 1/off", true, true, MsgAnswer::No, true, false},
        {"6/1 1/off", true, true, MsgAnswer::Yes, true, true},
        {"6/off 1/off", true, true, MsgAnswer::No, false, true},  // the best move
        {"6/1 1/off", false, true, MsgAnswer::No, false, true},   // the tutor off
        {"6/1 1/off", true, false, MsgAnswer::No, false, true},   // no network to judge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.tutor ? " tutor" : "") +
                     (c.expert ? "" : " no net") + (c.answer == MsgAnswer::Yes ? " Yes" : " No"));
        Tutored t(c.tutor);
        GameState& g = t.g;
        g.DoublingEnabled = false;
        if (!c.expert) t.rig.ctx.expert = nullptr;
        t.Move(kLastPieces, 6, 5, c.typed);
        const Position played = g.Board;
        t.rig.platform.messageAnswers = {c.answer};
        // The computer's draw for a double, then its roll of 1 and 2.
        t.rig.platform.randomValues = test::OfferDrawThenRoll(0.0, 1, 2);
        RunCommand(t.rig.ctx, CommandId::cmdCommit, CommandSource::Button);

        const auto boxes = t.TutorBoxes();
        ASSERT_EQ(boxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(boxes[0].icon, MsgIcon::Question);
            EXPECT_EQ(boxes[0].buttons, MsgButtons::YesNo);
            const std::string& text = boxes[0].text;
            EXPECT_EQ(text.rfind("Your move 6/1 1/off is a very bad move.\nThe Expert would play "
                                 "6/off 1/off: yours gives up ",
                                 0),
                      0u)
                << text;
            // 2 x (5/6 - 5/36) - ... : about 1.39 points a game lost.
            const double lost = std::stod(text.substr(text.find("gives up ") + 9));
            EXPECT_NEAR(lost, 2 * (5.0 / 6 - 5.0 / 36), 0.01) << text;
            EXPECT_NE(text.find("\n\nPlay your move anyway?"), std::string::npos) << text;
        }
        if (c.committed) {
            // The computer has had its turn, and the human is to roll.
            EXPECT_EQ(g.Board.Off[Computer].Count, 13);
            EXPECT_EQ(Phase(t.rig.ctx), TurnPhase::ToRoll);
            continue;
        }
        // No: the turn as before Commit, the move on the board to commit or
        // undo; nothing was rolled.
        EXPECT_EQ(g.Board, played);
        EXPECT_EQ(g.Turn, Human);
        EXPECT_EQ(Phase(t.rig.ctx), TurnPhase::MoveComplete);
        EXPECT_TRUE(t.rig.main.cmdAbort.Enabled());
        EXPECT_TRUE(t.rig.main.cmdCommit.Enabled());
        EXPECT_EQ(t.rig.platform.randomValues.size(), 25u);
        RunCommand(t.rig.ctx, CommandId::cmdAbort, CommandSource::Button);
        EXPECT_EQ(g.Board, kLastPieces);
        EXPECT_EQ(Phase(t.rig.ctx), TurnPhase::Moving);
    }
}

// The computer's last piece on its 1 point against the human's four on
// its 6 point: the human wins only with 6-6 now, so doubling gives up
// almost the whole game again.
TEST(Tutor, AHopelessDoubleIsQuestionedBeforeTheComputerAnswers) {
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "Yes" : "No");
        Tutored t;
        GameState& g = t.g;
        g.Board = MakeBoard({{6, 4, Human}, {24, 1, Computer}});
        g.DoublingEnabled = true;
        g.Turn = Human;
        SetPhase(t.rig.ctx, TurnPhase::ToRoll);
        t.rig.platform.messageAnswers = {answer};
        RunCommand(t.rig.ctx, CommandId::mnuDouble, CommandSource::Menu);
        const auto boxes = t.TutorBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.rfind("Doubling now is a very bad double.\nThe Expert's verdict "
                                      "is \"No double\": doubling gives up ",
                                      0),
                  0u)
            << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("\n\nDouble anyway?"), std::string::npos);
        const auto texts = t.rig.platform.MessageTexts();
        if (answer == MsgAnswer::No) {
            // Not offered: the cube and the turn as they were.
            EXPECT_EQ(texts.size(), 1u);
            EXPECT_EQ(g.CubeValue, 1);
            EXPECT_EQ(Phase(t.rig.ctx), TurnPhase::ToRoll);
            EXPECT_TRUE(t.rig.main.mnuDouble.Enabled());
        } else {
            ASSERT_EQ(texts.size(), 2u);
            EXPECT_EQ(texts[1], "Double accepted.");
            EXPECT_EQ(g.CubeValue, 2);
        }
    }
}

// The computer doubles. Its four pieces on its 1 point against the human's
// two on its 1 point: the computer wins only with a double now, so a pass
// gives up a game the human wins five times in six. Its one piece against
// the human's four on the 6 point: a take loses twice what a pass does.
TEST(Tutor, TheAnswerToADoubleIsQuestionedBeforeItIsGiven) {
    const Position takeIsRight = MakeBoard({{1, 2, Human}, {24, 4, Computer}});
    const Position passIsRight = MakeBoard({{6, 4, Human}, {24, 3, Computer}});
    const struct {
        const Position* board;
        std::vector<MsgAnswer> answers;  // the offer's, and the tutor's
        std::vector<std::string> boxes;  // the first words of each box
        int cube;                        // after the answer; 0 the game over
    } cases[] = {
        // Passed, questioned, answered again with a take.
        {&takeIsRight,
         {MsgAnswer::No, MsgAnswer::No, MsgAnswer::Yes},
         {"I would like to double. Accept?", "Passing this double is a very bad pass.",
          "I would like to double. Accept?", "Thank you."},
         2},
        // Taken, questioned, taken anyway.
        {&passIsRight,
         {MsgAnswer::Yes, MsgAnswer::Yes},
         {"I would like to double. Accept?", "Taking this double is a very bad take.",
          "Thank you."},
         2},
        // Passed where the Expert passes too: nothing asked.
        {&passIsRight,
         {MsgAnswer::No, MsgAnswer::No},
         {"I would like to double. Accept?", "You declined to double.", "I won."},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxes[1]);
        Tutored t;
        GameState& g = t.g;
        g.Board = *c.board;
        g.DoublingEnabled = true;
        for (MsgAnswer a : c.answers) t.rig.platform.messageAnswers.push_back(a);
        // Whatever comes after the answer is answered No ("Play again?").
        t.rig.platform.messageAnswers.push_back(MsgAnswer::OK);
        t.rig.platform.messageAnswers.push_back(MsgAnswer::No);
        t.rig.platform.randomValues = test::Roll(1, 2);
        if (c.cube == 0) {
            EXPECT_THROW(ComputerTurn(t.rig.ctx, ComputerTurnFrom::DoubleOffered), ProgramEnded);
        } else {
            ComputerTurn(t.rig.ctx, ComputerTurnFrom::DoubleOffered);
            EXPECT_EQ(g.CubeValue, c.cube);
            EXPECT_EQ(g.CubeOwner, Human);
        }
        const auto texts = t.rig.platform.MessageTexts();
        ASSERT_GE(texts.size(), c.boxes.size());
        for (std::size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_EQ(texts[i].rfind(c.boxes[i], 0), 0u) << texts[i];
    }
}

// In a match at a known score the answer is judged on the chances of the
// match, as the analysis judges a match game, and said so.
TEST(Tutor, InAMatchTheCostIsInTheChanceOfTheMatch) {
    Tutored t;
    GameState& g = t.g;
    g.Board = MakeBoard({{6, 4, Human}, {24, 3, Computer}});
    g.DoublingEnabled = true;
    g.Match = {7, 2, 1, false};
    t.rig.platform.messageAnswers = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::No};
    t.rig.platform.messageAnswers.push_back(MsgAnswer::OK);
    t.rig.platform.messageAnswers.push_back(MsgAnswer::No);
    try {
        ComputerTurn(t.rig.ctx, ComputerTurnFrom::DoubleOffered);
    } catch (const ProgramEnded&) {
    }
    const auto boxes = t.TutorBoxes();
    ASSERT_GE(boxes.size(), 1u);
    const std::string& text = boxes[0].text;
    EXPECT_EQ(text.rfind("Taking this double is a ", 0), 0u) << text;
    EXPECT_NE(text.find("% of your chance to win the match.\nYour chances of the match: "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("% if you take, "), std::string::npos) << text;
}

// Ticked and unticked from the menu, kept for the player; greyed without
// the network, where the command does nothing.
TEST(Tutor, TheItemIsKeptForThePlayerAndGreyedWithoutTheExpert) {
    Tutored t(false);
    EXPECT_TRUE(t.rig.main.mnuTutor.Enabled());
    EXPECT_FALSE(t.rig.main.mnuTutor.Checked());
    RunCommand(t.rig.ctx, CommandId::mnuTutor, CommandSource::Menu);
    EXPECT_TRUE(t.rig.main.mnuTutor.Checked());
    EXPECT_TRUE(TutorOn(t.rig.ctx));
    EXPECT_EQ(t.rig.settings.Get("Players", "Ann.Tutor"), "True");
    RunCommand(t.rig.ctx, CommandId::mnuTutor, CommandSource::Menu);
    EXPECT_EQ(t.rig.settings.Get("Players", "Ann.Tutor"), "False");
    RunCommand(t.rig.ctx, CommandId::mnuTutor, CommandSource::Menu);

    // The next start reads it back; without the network the item is greyed
    // and the tutor silent, the player's choice kept.
    t.rig.main.mnuTutor.SetChecked(false);
    t.rig.ctx.expert = nullptr;
    LoadTutor(t.rig.ctx);
    EXPECT_TRUE(t.rig.main.mnuTutor.Checked());
    EXPECT_FALSE(t.rig.main.mnuTutor.Enabled());
    EXPECT_FALSE(TutorOn(t.rig.ctx));
    RunCommand(t.rig.ctx, CommandId::mnuTutor, CommandSource::Menu);
    EXPECT_TRUE(t.rig.main.mnuTutor.Checked());
    EXPECT_EQ(t.rig.settings.Get("Players", "Ann.Tutor"), "True");
}

}  // namespace
}  // namespace lodrin
