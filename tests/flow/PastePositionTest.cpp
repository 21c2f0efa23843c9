// SPDX-License-Identifier: GPL-3.0-or-later
// Paste position: a GNUbg ID from the clipboard shown in the review
// window's board with the Expert's moves for it, apart from the game;
// anything else on the clipboard gets a box that says what was expected,
// and nothing else happens.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ai/GnubgId.h"
#include "ai/PositionId.h"
#include "flow/CommandTable.h"
#include "flow/PastePosition.h"
#include "flow/Phase.h"
#include "flow/Review.h"
#include "game/GameSetup.h"
#include "game/MoveNotation.h"
#include "support/Boards.h"
#include "support/SmallNet.h"
#include "support/TestRig.h"
#include "ui/MainWindow.h"
#include "ui/frmReview.h"

namespace lodrin {
namespace {

using test::MakeBoard;

constexpr const char* kStart = "4HPwATDgc/ABMA:cAkAAAAAAAAA";  // the start, player 1 to roll

struct Pasting {
    test::TestRig rig;
    GameState& g = rig.g;
    // What the window showed, when it opened.
    bool shown = false;
    std::string heading, decision, board;
    std::vector<std::string> rows;

    Pasting() {
        SetUpNewGame(g);
        rig.ctx.expert = &test::SmallNetWithBearoff();
        // A game in play: the human moving 3-1 on the starting position.
        test::SetRoll(g, StartingPosition(), 1, 3);
        g.Turn = Human;
        SetPhase(rig.ctx, TurnPhase::Moving);
        rig.main.txtStatus.SetText(" Move piece(s)");
    }

    void Paste(std::optional<std::string> clipboard) {
        rig.platform.clipboardHoldsText = clipboard.has_value();
        rig.platform.clipboard = clipboard.value_or("");
        rig.platform.formActions.push_back([this](Form& form) {
            auto& w = dynamic_cast<frmReview&>(form);
            shown = true;
            heading = w.lblHuman.Text();
            decision = w.lblDecision.Text();
            board = w.picBoard.Accessible().description;
            // The moves are worked out beside the open window and come to
            // it through the window's thread.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (w.MoveRows() == std::vector<std::string>{WorkingRow} &&
                   std::chrono::steady_clock::now() < deadline)
                if (rig.platform.RunWindowTasks() == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            rows = w.MoveRows();
        });
        const GameState before = g;
        const TurnPhase phase = Phase(rig.ctx);
        const std::size_t drawn = rig.display.log.size();
        RunCommand(rig.ctx, CommandId::mnuPastePosition, CommandSource::Menu);
        // The game in play is never touched.
        EXPECT_EQ(g.Board, before.Board);
        EXPECT_EQ(g.Dice(1), before.Dice(1));
        EXPECT_EQ(g.Dice(2), before.Dice(2));
        EXPECT_EQ(g.CubeValue, before.CubeValue);
        EXPECT_EQ(g.CubeOwner, before.CubeOwner);
        EXPECT_EQ(g.Turn, before.Turn);
        EXPECT_EQ(Phase(rig.ctx), phase);
        EXPECT_EQ(rig.main.txtStatus.Text(), " Move piece(s)");
        EXPECT_EQ(rig.display.log.size(), drawn);
    }
};

std::string IdOf(const engine::GnubgState& s) { return engine::GnubgId(s); }

TEST(PastePosition, AClipboardWithoutAnIdGetsABoxAndNothingElse) {
    // Sixteen pieces of the human's.
    const std::string sixteen = engine::PositionId(MakeBoard({{6, 6, Human},
                                                              {8, 5, Human},
                                                              {13, 5, Human},
                                                              {19, 5, Computer},
                                                              {12, 5, Computer},
                                                              {17, 5, Computer}}),
                                                   Human);
    engine::GnubgState ownedAtOne;
    ownedAtOne.board = StartingPosition();
    ownedAtOne.cubeOwner = Human;  // a cube of 1 is never owned
    engine::GnubgState sevens;
    sevens.board = StartingPosition();
    sevens.die1 = 7;
    sevens.die2 = 3;
    const struct {
        const char* what;
        std::optional<std::string> clipboard;
        const char* reason;
    } cases[] = {
        {"no text", std::nullopt, "the clipboard holds no text"},
        {"empty", "", "the text is empty"},
        {"blanks", " \n\t ", "the text is empty"},
        {"garbage", "hello, world", "position ID must have 14 characters"},
        {"ten megabytes", std::string(10 * 1024 * 1024, 'A'),
         "the text is 10485760 characters long"},
        {"an ID in a long text", std::string(300, ' ') + kStart, "the text is 327 characters long"},
        {"sixteen pieces", sixteen, "position ID has more than 15 pieces for a side"},
        {"a cube of 1 owned", IdOf(ownedAtOne), "a cube of 1 cannot be owned"},
        {"a die of 7", IdOf(sevens), "match ID has invalid dice"},
        {"a Match ID too short", "4HPwATDgc/ABMA:cAkAAAAA", "match ID must have 12 characters"},
        {"a bad character", "4HPwATDgc/AB!A", "invalid character in position ID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pasting p;
        p.Paste(c.clipboard);
        EXPECT_FALSE(p.shown);
        ASSERT_EQ(p.rig.platform.messages.size(), 1u);
        const test::MessageRecord& box = p.rig.platform.messages[0];
        EXPECT_EQ(box.text, PasteRefusal(c.reason));
        EXPECT_EQ(box.title, "Lodrin [Paste Position]");
        EXPECT_EQ(box.icon, MsgIcon::Warning);
    }
    EXPECT_EQ(PasteRefusal("the text is empty"),
              "The clipboard holds no position to show: the text is empty.\nPaste position reads "
              "a GNUbg ID: a Position ID of 14 characters, alone or followed by ':' and a Match "
              "ID of 12 characters, as in 4HPwATDgc/ABMA:cAkAAAAAAAAA.");
}

// The move of a row of the position's list, "6-5: 24/18 13/8   +0.123 ...".
std::optional<std::vector<PlayedStep>> MoveOfRow(const std::string& row) {
    const std::string text = row.substr(row.find(": ") + 2);
    return ParseMove(text.substr(0, std::min(text.find(" +"), text.find(" -"))));
}

// Without dice: the best move of each of the 21 rolls, and the cube's
// verdict beside the board, the side on roll shown as the player. A
// Position ID alone is the same position with the cube in the middle.
TEST(PastePosition, WithoutDiceTheBestMoveOfEveryRoll) {
    for (const std::string& id : {std::string(kStart), std::string("  4HPwATDgc/ABMA\n")}) {
        SCOPED_TRACE(id);
        Pasting p;
        p.Paste(id);
        ASSERT_TRUE(p.shown);
        EXPECT_TRUE(p.rig.platform.messages.empty());
        EXPECT_EQ(p.rig.platform.modalForms, std::vector<std::string>{"frmReview"});
        EXPECT_EQ(p.heading, "Position 4HPwATDgc/ABMA" +
                                 std::string(id == kStart ? ":cAkAAAAAAAAA" : "") +
                                 ": player 1 on roll, shown as you; the cube at 1, in the "
                                 "middle; money play.");
        EXPECT_EQ(p.board.rfind("Your pieces: 24 (2), 13 (5), 8 (3), 6 (5);", 0), 0u) << p.board;
        EXPECT_NE(p.decision.find("\nNo double.\nNo double "), std::string::npos) << p.decision;
        ASSERT_EQ(p.rows.size(), 21u);
        EXPECT_EQ(p.rows.front().rfind("6-6: ", 0), 0u) << p.rows.front();
        EXPECT_EQ(p.rows.back().rfind("1-1: ", 0), 0u) << p.rows.back();
        // Each roll's move plays on the position.
        for (const std::string& row : p.rows) {
            const auto steps = MoveOfRow(row);
            ASSERT_TRUE(steps) << row;
            Position after = StartingPosition();
            EXPECT_TRUE(PlaySteps(after, Human, *steps)) << row;
        }
    }
}

// With dice: the hint's list for them. Player 0 on roll is turned round to
// play as the player does, its cube and score with it.
TEST(PastePosition, WithDiceTheHintsMovesForThem) {
    engine::GnubgState s;
    s.board = MakeBoard({{6, 3, Human}, {24, 4, Computer}, {20, 2, Computer}});
    s.onRoll = Computer;
    s.cubeValue = 2;
    s.cubeOwner = Computer;
    s.die1 = 4;
    s.die2 = 2;
    s.match = {5, 1, 3, false};  // player 1 (the human's code) 1, player 0 3
    Pasting p;
    p.Paste(IdOf(s));
    ASSERT_TRUE(p.shown);
    EXPECT_EQ(p.heading, "Position " + IdOf(s) +
                             ": player 0 on roll, shown as you; the cube at 2, yours; a match "
                             "to 5, you 3 and the opponent 1.");
    EXPECT_EQ(p.board.rfind("Your pieces: 5 (2), 1 (4); on the bar 0; borne off 9. The "
                            "computer's pieces, on your points: 19 (3); on the bar 0; borne off "
                            "12.",
                            0),
              0u)
        << p.board;
    EXPECT_EQ(p.decision.rfind("Your roll 4-2", 0), 0u) << p.decision;
    ASSERT_FALSE(p.rows.empty());
    EXPECT_LE(p.rows.size(), 5u);
    EXPECT_EQ(p.rows[0].rfind("1. ", 0), 0u) << p.rows[0];
}

TEST(PastePosition, WithoutTheExpertItSaysWhy) {
    Pasting p;
    p.rig.ctx.expert = nullptr;
    p.rig.ctx.expertError = "the weights file expert.net cannot be read";
    p.Paste(kStart);
    EXPECT_FALSE(p.shown);
    ASSERT_EQ(p.rig.platform.messages.size(), 1u);
    EXPECT_NE(p.rig.platform.messages[0].text.find("the weights file expert.net cannot be read"),
              std::string::npos);
}

}  // namespace
}  // namespace lodrin
