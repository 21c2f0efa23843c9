// SPDX-License-Identifier: GPL-3.0-or-later
// The hint: the Expert's best moves for the human's roll in the hint
// window, the one chosen played as the same move typed would be, and before
// the roll the verdict on the cube.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "ai/ExpertEval.h"
#include "ai/Hint.h"
#include "ai/MatchEquity.h"
#include "ai/MatchPlay.h"
#include "flow/CommandTable.h"
#include "flow/Hint.h"
#include "flow/Phase.h"
#include "game/GameSetup.h"
#include "game/MoveNotation.h"
#include "game/TurnLegality.h"
#include "support/Boards.h"
#include "support/SmallNet.h"
#include "support/TestRig.h"
#include "ui/MainWindow.h"
#include "ui/frmHint.h"

namespace lodrin {
namespace {

using test::MakeBoard;

const engine::NeuralNet& Net() { return test::SmallNetWithBearoff(); }

struct Hinted {
    test::TestRig rig;
    // What the hint window showed.
    std::string heading;
    std::vector<std::string> rows;
    bool playShown = false;

    Hinted() { rig.ctx.expert = &Net(); }

    void Roll(const Position& board, int die1, int die2) {
        test::SetRoll(rig.g, board, die1, die2);
        rig.g.Turn = Human;
        SetPhase(rig.ctx, TurnPhase::Moving);
        ComputeLargerDiePlayable(rig.g);
        ClearMoveList(rig.g);
        rig.main.txtStatus.SetText(" Move piece(s)");
    }
    // Opens the hint and plays row `play` of it, or closes it (-1).
    void Hint(int play) {
        rig.platform.formActions.push_back([this, play](Form& form) {
            auto& w = dynamic_cast<frmHint&>(form);
            heading = w.lblHeading.Text();
            rows = w.Rows();
            playShown = w.cmdPlay.Visible();
            EXPECT_EQ(Phase(rig.ctx), TurnPhase::SuggestionShown);
            if (play < 0) {
                w.cmdClose_Click();
                return;
            }
            w.lstMoves_Select(play);
            w.cmdPlay_Click();
        });
        RunCommand(rig.ctx, CommandId::mnuHint, CommandSource::Menu);
        EXPECT_TRUE(rig.platform.formActions.empty());
    }
};

// A row's equity and depth: "1. 24/18 13/9     +0.123 (2-ply)  win ...".
struct RowValue {
    double equity;
    int plies;
};
RowValue ValueOf(const std::string& row) {
    const auto at = row.find(" (");
    const auto start = row.rfind(' ', at - 1) + 1;
    return {std::stod(row.substr(start, at - start)), row[at + 2] - '0'};
}

TEST(Hint, TheDeepestBestMovesFirstAndAChosenOnePlays) {
    for (int row : {0, 1, -1}) {
        Hinted h;
        h.Roll(StartingPosition(), 2, 4);
        h.Hint(row);
        ASSERT_GE(h.rows.size(), 2u);
        ASSERT_LE(h.rows.size(), 5u);
        EXPECT_TRUE(h.playShown);
        // The moves looked at deepest first, each depth's best first; the
        // first looked two rolls ahead.
        EXPECT_NE(h.rows[0].find("(2-ply)  win "), std::string::npos) << h.rows[0];
        for (std::size_t i = 1; i < h.rows.size(); ++i) {
            const RowValue before = ValueOf(h.rows[i - 1]), now = ValueOf(h.rows[i]);
            EXPECT_TRUE(before.plies > now.plies ||
                        (before.plies == now.plies && before.equity >= now.equity))
                << h.rows[i - 1] << "\n"
                << h.rows[i];
            EXPECT_EQ(h.rows[i].rfind(std::to_string(i + 1) + ". ", 0), 0u) << h.rows[i];
        }
        EXPECT_NE(h.heading.find("Your roll 4-2"), std::string::npos) << h.heading;
        if (row < 0) {
            EXPECT_EQ(h.rig.main.txtStatus.Text(), " Move piece(s)");
            // Closed: nothing moved, the turn goes on where it was.
            EXPECT_EQ(h.rig.g.Board, StartingPosition());
            EXPECT_EQ(Phase(h.rig.ctx), TurnPhase::Moving);
            continue;
        }
        // The row's move is on the board, complete and ready to commit or
        // undo, as a typed move leaves it.
        const std::string text = h.rows[static_cast<std::size_t>(row)].substr(3);
        const auto steps = ParseMove(text.substr(0, text.find("  ")));
        ASSERT_TRUE(steps) << text;
        Position expected = StartingPosition();
        ASSERT_TRUE(PlaySteps(expected, Human, *steps));
        EXPECT_EQ(engine::NetBoardOf(h.rig.g.Board, Human), engine::NetBoardOf(expected, Human));
        EXPECT_EQ(Phase(h.rig.ctx), TurnPhase::MoveComplete);
        EXPECT_TRUE(h.rig.main.cmdCommit.Enabled());
        EXPECT_TRUE(h.rig.main.cmdAbort.Enabled());
    }
}

// The look-ahead answers the human's move with every roll of the computer,
// its doubles played four times whatever the human rolled, twice only when
// doubles are defeated. The computer's four last pieces on its 1 point come
// off in two rolls, or at once with a double played four times; the human's
// three pieces on its 6 point, moved 4-2, can come off at its next roll only
// with a double played four times, so they stand about an eighth better
// when doubles count four times on both sides than when they are defeated.
TEST(Hint, TheComputersDoublesInTheLookAheadFollowTheGamesRule) {
    const Position board = MakeBoard({{6, 3, Human}, {24, 4, Computer}});
    double first[2] = {0, 0};
    for (bool defeated : {false, true}) {
        SCOPED_TRACE(defeated ? "doubles defeated" : "doubles played four times");
        Hinted h;
        h.Roll(board, 2, 4);
        h.rig.g.DoublesDefeated = defeated;
        h.Hint(-1);
        const auto expected =
            engine::HintMoves(Net(), engine::NetBoardOf(board, Human), 2, 4, false, !defeated, 5);
        ASSERT_EQ(h.rows.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(ValueOf(h.rows[i]).equity, expected[i].equity, 0.001) << h.rows[i];
        first[defeated] = ValueOf(h.rows.front()).equity;
    }
    EXPECT_GT(first[0] - first[1], 0.1) << first[0] << " " << first[1];
}

// Before the roll: the human's last roll with one piece on its 3 point and
// one on its 2 point (25 rolls of 36 win) against the computer's last piece.
TEST(Hint, BeforeTheRollTheCubesVerdictWithItsNumbers) {
    Hinted h;
    h.rig.g.Board = MakeBoard({{3, 1, Human}, {2, 1, Human}, {24, 1, Computer}});
    h.rig.g.DoublingEnabled = true;
    h.rig.g.Turn = Human;
    SetPhase(h.rig.ctx, TurnPhase::ToRoll);
    ASSERT_TRUE(h.rig.main.mnuHint.Enabled());
    h.Hint(-1);
    EXPECT_TRUE(h.rows.empty());
    EXPECT_FALSE(h.playShown);
    EXPECT_EQ(h.heading.rfind("Double, take.\nNo double +0.389, double and take +0.778, "
                              "double and pass +1.000",
                              0),
              0u)
        << h.heading;
    EXPECT_NE(h.heading.find("Your chances: win 69.4%"), std::string::npos) << h.heading;
    EXPECT_EQ(Phase(h.rig.ctx), TurnPhase::ToRoll);

    // With the cube the computer's, there is nothing to decide.
    h.rig.g.CubeOwner = Computer;
    h.rig.g.CubeValue = 2;
    RefreshEnabling(h.rig.ctx);
    EXPECT_FALSE(h.rig.main.mnuHint.Enabled());
}

// In a match the same last roll is judged in the human's chances of the
// match: two points short each, the double taken decides the match on the
// roll, a pass gives a point, no double the game's one point either way.
// After the roll the moves are weighed as the Expert weighs its own at the
// score, each shown with the chance of the match it leaves.
TEST(Hint, InAMatchInChancesOfTheMatch) {
    Hinted h;
    h.rig.g.Board = MakeBoard({{3, 1, Human}, {2, 1, Human}, {24, 1, Computer}});
    h.rig.g.DoublingEnabled = true;
    h.rig.g.Match = MatchScore{5, 3, 3, false};
    h.rig.g.Turn = Human;
    SetPhase(h.rig.ctx, TurnPhase::ToRoll);
    ASSERT_TRUE(h.rig.main.mnuHint.Enabled());
    h.Hint(-1);
    const engine::MatchEquityTable& table = engine::ExpertMatchEquity(Net());
    const double q = 25.0 / 36, win = table.AfterGame(2, 2, false, 1),
                 lose = table.AfterGame(2, 2, false, -1);
    char expected[200];
    std::snprintf(expected, sizeof expected,
                  "No double %.1f%%, double and take %.1f%%, double and pass %.1f%% (your "
                  "chances of winning the match)",
                  100 * (q * win + (1 - q) * lose), 100 * q, 100 * win);
    EXPECT_NE(h.heading.find(expected), std::string::npos) << h.heading << "\n" << expected;

    const Position board = MakeBoard({{6, 2, Human},
                                      {5, 2, Human},
                                      {13, 3, Human},
                                      {19, 2, Computer},
                                      {20, 3, Computer},
                                      {12, 2, Computer}});
    Hinted m;
    m.rig.g.Match = MatchScore{5, 3, 2, false};
    m.Roll(board, 6, 3);
    m.Hint(-1);
    EXPECT_NE(m.heading.find("at the match's score"), std::string::npos) << m.heading;
    const engine::MatchValues values(table, engine::AwaysOf(m.rig.g.Match, false), 1);
    const auto moves =
        engine::HintMoves(Net(), engine::NetBoardOf(board, Human), 6, 3, true, true, 5, &values);
    ASSERT_EQ(m.rows.size(), moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_NEAR(ValueOf(m.rows[i]).equity, 100 * values.ChanceOf(moves[i].equity), 0.05)
            << m.rows[i];
        EXPECT_NE(m.rows[i].find("% ("), std::string::npos) << m.rows[i];
    }

    // At double match point a move is worth its chance of winning the game
    // less its chance of losing it, gammons or not: at 1-ply over the
    // opponent's rolls, each answered by the reply that wins it most.
    const engine::MatchValues dmp(table, {1, 1, false}, 1);
    int looked = 0;
    for (int d1 = 1; d1 <= 6; ++d1)
        for (int d2 = d1; d2 <= 6; ++d2)
            for (const engine::HintMove& hm : engine::HintMoves(
                     Net(), engine::NetBoardOf(board, Human), d1, d2, true, true, 40, &dmp)) {
                if (hm.plies != 1) continue;
                ++looked;
                double sum = 0;
                std::vector<engine::NetMove> replies;
                for (int a = 1; a <= 6; ++a)
                    for (int b = a; b <= 6; ++b) {
                        engine::LegalMoves(engine::Swapped(hm.move.after), a, b, true, replies);
                        double worst = 1;
                        for (const engine::NetMove& r : replies)
                            worst = std::min(
                                worst, engine::HasWon(r.after)
                                           ? 0.0
                                           : static_cast<double>(engine::ExpertChances(
                                                 Net(), engine::Swapped(r.after))[engine::OutWin]));
                        sum += (a == b ? 1.0 : 2.0) * (2 * worst - 1);
                    }
                EXPECT_NEAR(hm.equity, sum / 36, 1e-5) << d1 << d2;
            }
    EXPECT_GT(looked, 0);
}

TEST(Hint, WithoutTheExpertItSaysWhy) {
    Hinted h;
    h.rig.ctx.expert = nullptr;
    h.rig.ctx.expertError = "the weights file expert.net cannot be read";
    h.Roll(StartingPosition(), 3, 1);
    RunCommand(h.rig.ctx, CommandId::mnuHint, CommandSource::Menu);
    ASSERT_EQ(h.rig.platform.messages.size(), 1u);
    EXPECT_EQ(h.rig.platform.messages[0].text,
              "The hint comes from the Expert level, which is not available: the weights file "
              "expert.net cannot be read.");
    EXPECT_TRUE(h.rig.platform.modalForms.empty());
}

}  // namespace
}  // namespace lodrin
