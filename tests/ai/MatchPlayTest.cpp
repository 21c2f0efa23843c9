// SPDX-License-Identifier: GPL-3.0-or-later
// The Expert at a match score: the values its searches weigh, its cube,
// concession and answer to a resignation, and each level's player in a
// match.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/BearoffDb.h"
#include "ai/ComputerPlayer.h"
#include "ai/Cube.h"
#include "ai/MatchPlay.h"
#include "ai/NetMoves.h"
#include "ai/RaceEval.h"
#include "game/GameSetup.h"
#include "game/Rules.h"
#include "support/Boards.h"
#include "tools/SelfPlay.h"

namespace lodrin::engine {
namespace {

const NeuralNet& ShippedExpert() {
    static const NeuralNet net = [] {
        std::string error;
        auto loaded = LoadNet(LODRIN_SOURCE_FOLDER "/assets/expert.net", error);
        EXPECT_TRUE(loaded) << error;
        NeuralNet n = loaded ? std::move(*loaded) : NeuralNet::Zero(4);
        auto table = LoadBearoffDb(LODRIN_PROGRAM_FOLDER "/bearoff.db", error);
        if (table) n.bearoff = std::make_shared<const BearoffDb>(std::move(*table));
        return n;
    }();
    return net;
}

Chances Of(double w, double wg, double wbg, double lg, double lbg) {
    return {static_cast<float>(w), static_cast<float>(wg), static_cast<float>(wbg),
            static_cast<float>(lg), static_cast<float>(lbg)};
}

TEST(MatchValues, AGammonIsWorthWhatItAddsToTheMatch) {
    const MatchEquityTable table({0.26, 0.01});
    const Chances gammony = Of(0.6, 0.3, 0.05, 0.2, 0.02);
    const Chances plain = Of(0.6, 0, 0, 0, 0);
    // Double match point: only winning counts.
    const MatchValues dmp(table, {1, 1, false}, 1);
    EXPECT_NEAR(dmp.Of(gammony), 2 * 0.6 - 1, 1e-6);
    EXPECT_NEAR(dmp.Chance(gammony), 0.6, 1e-6);
    // Two short against two with the cube at 2: every win wins the match.
    const MatchValues last(table, {2, 2, false}, 2);
    EXPECT_NEAR(last.Chance(gammony), 0.6, 1e-6);
    // Far from the end a gammon is worth about two single games, as in
    // money play.
    const MatchValues deep(table, {25, 25, false}, 1);
    EXPECT_NEAR(deep.Of(gammony) - deep.Of(plain), 0.3 + 0.05 - 0.2 - 0.02, 0.03);
    // Three short against one, post-Crawford: the trailer's gammon at the
    // 2 cube wins the match as its single win does not.
    const MatchValues trailer(table, {3, 1, false}, 2);
    EXPECT_GT(trailer.Of(Of(0.6, 0.3, 0, 0, 0)), trailer.Of(plain) + 0.2);
    // The leader's side of it: its gammon is worth nothing more.
    const MatchValues leader(table, {1, 3, false}, 2);
    EXPECT_NEAR(leader.Of(Of(0.6, 0.3, 0, 0, 0)), leader.Of(plain), 1e-6);

    // The searches take the opponent's value as the mover's turned round.
    for (const Aways a : {Aways{1, 1, false}, Aways{2, 5, false}, Aways{1, 4, true},
                          Aways{4, 1, false}, Aways{7, 3, false}, Aways{25, 11, false}})
        for (int cube : {1, 2, 4}) {
            const MatchValues mine(table, a, cube);
            EXPECT_NEAR(mine.Of(gammony), -mine.Other().Of(Flipped(gammony)), 1e-9)
                << a.me << "-" << a.them << " cube " << cube;
        }
}

TEST(MatchCubeDecisions, AtScoresWorkedByHand) {
    const MatchEquityTable table({0.26, 0.01});
    struct Row {
        const char* what;
        Aways doubler;
        int cube;
        MatchCubeHolder holder;
        Chances c;
        double life;
        bool doubles;
        bool takes;
    };
    const Chances even = Of(0.5, 0.13, 0.005, 0.13, 0.005);
    const Row rows[] = {
        // Double match point: the cube is dead for both.
        {"1-1", {1, 1, false}, 1, MatchCubeHolder::Centre, Of(0.9, 0, 0, 0, 0), 0.67, false, true},
        // Crawford game: nobody doubles.
        {"Crawford",
         {3, 1, true},
         1,
         MatchCubeHolder::Centre,
         Of(0.8, 0, 0, 0, 0),
         0.67,
         false,
         true},
        // Post-Crawford the trailer doubles at once; the leader takes an even
        // game and drops a game the trailer is well ahead in.
        {"trailer 2-away", {2, 1, false}, 1, MatchCubeHolder::Centre, even, 0.67, true, true},
        {"trailer 2-away ahead",
         {2, 1, false},
         1,
         MatchCubeHolder::Centre,
         Of(0.6, 0, 0, 0, 0),
         0.67,
         true,
         false},
        // The leader one short has nothing to gain from doubling.
        {"leader 1-away",
         {1, 2, false},
         1,
         MatchCubeHolder::Centre,
         Of(0.7, 0, 0, 0, 0),
         0.67,
         false,
         true},
        // Two short each, the last roll: a double makes the game the
        // match's, so taken it is worth p, and dropped the Crawford game at
        // one short against two, 0.68. Undoubled, a win leaves that 0.68
        // and a loss 0.32: at p = 0.6 that is 0.54 against 0.6 doubled and
        // taken; at 0.75 the taker's 0.25 is below its 0.32 from dropping.
        {"2-2 last roll, too strong to take",
         {2, 2, false},
         1,
         MatchCubeHolder::Centre,
         Of(0.75, 0, 0, 0, 0),
         0.0,
         true,
         false},
        {"2-2 last roll, a take",
         {2, 2, false},
         1,
         MatchCubeHolder::Centre,
         Of(0.6, 0, 0, 0, 0),
         0.0,
         true,
         true},
        // Far from the end, as in money play: an even game is no double, a
        // game of 75 % without gammons is a double and a take, 85 % a drop
        // (the taker's take point about 21 %, as money play's with the
        // cube's life at two thirds).
        {"deep, even", {25, 25, false}, 1, MatchCubeHolder::Centre, even, 0.67, false, true},
        {"deep, 75 %",
         {25, 25, false},
         1,
         MatchCubeHolder::Centre,
         Of(0.75, 0, 0, 0, 0),
         0.67,
         true,
         true},
        {"deep, 85 %",
         {25, 25, false},
         1,
         MatchCubeHolder::Centre,
         Of(0.85, 0, 0, 0, 0),
         0.67,
         true,
         false},
        // The cube already the other's: no double.
        {"other's cube",
         {5, 5, false},
         2,
         MatchCubeHolder::Other,
         Of(0.8, 0, 0, 0, 0),
         0.67,
         false,
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(MatchOffersDouble(table, r.c, r.life, r.doubler, r.cube, r.holder), r.doubles);
        if (r.holder != MatchCubeHolder::Other) {
            EXPECT_EQ(MatchTakesDouble(table, r.c, r.life, r.doubler, r.cube), r.takes);
        }
    }
}

TEST(MatchConcessionAndResignation, ByTheMatchTheyLeave) {
    const MatchEquityTable table({0.26, 0.01});
    struct Row {
        const char* what;
        Aways side;
        int cube;
        Chances c;  // the side's, as on roll
        int points;
        bool concedes;
    };
    const Row concessions[] = {
        // No chance left and no gammon to fear: a single game given.
        {"lost, single", {3, 3, false}, 1, Of(0, 0, 0, 0, 0), 1, true},
        // A gammon still to be saved: conceding one gives it away.
        {"gammon to save", {5, 5, false}, 1, Of(0, 0, 0, 0.5, 0), 2, false},
        // The opponent one short: any loss ends the match, a gammon too.
        {"gammon or not, the match is lost", {5, 1, false}, 1, Of(0, 0, 0, 0.5, 0), 2, true},
        // A chance to win is not given up.
        {"a chance left", {3, 3, false}, 1, Of(0.01, 0, 0, 0, 0), 1, false},
    };
    for (const Row& r : concessions)
        EXPECT_EQ(MatchConcedes(table, r.c, r.side, r.cube, r.points), r.concedes) << r.what;

    const Row resignations[] = {
        // The side asked wins 90 % with many gammons at 3-3: a single game
        // is too little, a gammon is enough.
        {"single at 3-3", {3, 3, false}, 1, Of(0.9, 0.5, 0, 0, 0), 1, false},
        {"gammon at 3-3", {3, 3, false}, 1, Of(0.9, 0.5, 0, 0, 0), 2, true},
        // One short: a single game wins the match.
        {"single, one short", {1, 4, false}, 1, Of(0.9, 0.5, 0, 0, 0), 1, true},
        // The cube at 2 two short: a single resigned is the match.
        {"single at the 2 cube", {2, 5, false}, 2, Of(0.7, 0.3, 0, 0.1, 0), 2, true},
    };
    for (const Row& r : resignations)
        EXPECT_EQ(MatchAcceptsResignation(table, r.c, r.side, r.cube, r.points), r.concedes)
            << r.what;
}

// The Expert's match choice against its money choice on the bench set's
// positions: far from the end of a long match, where a gammon weighs what
// it does in money play, they agree nearly always; at double match point,
// where only winning counts, its choice is the move of best winning chance.
TEST(ChooseMatchMove, AgreesWithMoneyFarFromTheEndAndPlaysForTheWinAtDoubleMatchPoint) {
    const NeuralNet& net = ShippedExpert();
    const MatchEquityTable& table = ExpertMatchEquity(net);
    const MatchValues deep(table, {25, 25, false}, 1);
    const MatchValues dmp(table, {1, 1, false}, 1);
    int positions = 0, sameAsMoney = 0, bestWinning = 0, moneyDiffersAtDmp = 0;
    std::vector<NetMove> moves;
    for (const TurnRecord& t : BenchSet(300)) {
        const NetBoard board = NetBoardOf(t.board, Computer);
        const bool four = t.die1 == t.die2;
        LegalMoves(board, t.die1, t.die2, four, moves);
        if (moves.size() < 2) continue;
        ++positions;
        const ExpertChoice money =
            ChooseExpertMove(net, board, t.die1, t.die2, four, ExpertDepth::ZeroPly);
        const ExpertChoice atDeep =
            ChooseMatchMove(net, deep, board, t.die1, t.die2, four, ExpertDepth::ZeroPly);
        sameAsMoney += atDeep.move.after == money.move.after;
        const ExpertChoice atDmp =
            ChooseMatchMove(net, dmp, board, t.die1, t.die2, four, ExpertDepth::ZeroPly);
        double bestWin = -1;
        for (const NetMove& m : moves) {
            const double win =
                HasWon(m.after) ? 1.0 : 1.0 - ExpertChances(net, Swapped(m.after))[OutWin];
            bestWin = std::max(bestWin, win);
        }
        const double chosen = HasWon(atDmp.move.after)
                                  ? 1.0
                                  : 1.0 - ExpertChances(net, Swapped(atDmp.move.after))[OutWin];
        bestWinning += chosen >= bestWin - 1e-6;
        moneyDiffersAtDmp += !(atDmp.move.after == money.move.after);
    }
    ASSERT_GT(positions, 200);
    EXPECT_GE(sameAsMoney, positions * 95 / 100) << sameAsMoney << " of " << positions;
    EXPECT_EQ(bestWinning, positions);
    // Gammons do change some choices.
    EXPECT_GT(moneyDiffersAtDmp, 0);
}

TEST(ComputerPlayerInAMatch, TheStandardLevelOffersNoDoubleThatCannotChangeTheMatch) {
    // A position the Standard level doubles in at the turn's eighth draw.
    const auto standard = MakeComputerPlayer(Level::Standard, nullptr);
    std::optional<GameState> found;
    SelfPlay(40, 9, [&](const TurnRecord& t) {
        if (found || t.onRoll != Computer) return;
        GameState g = AsComputer(t.board, Computer, 1, Nobody);
        if (standard->WantsToDouble(g, 8)) found = g;
    });
    ASSERT_TRUE(found);
    struct Row {
        MatchScore match;
        int cube;
        bool doubles;
    };
    const Row rows[] = {
        {{0, 0, 0, false}, 1, true},   // money play
        {{5, 0, 0, false}, 1, true},   // far from the end
        {{5, 0, 3, false}, 1, true},   // two short: a win at 1 does not win it
        {{5, 0, 3, false}, 2, false},  // two short with the cube at 2
        {{5, 4, 4, false}, 1, false},  // one short each
        {{5, 4, 2, false}, 2, true},   // post-Crawford trailer, three short
    };
    for (const Row& r : rows) {
        GameState g = *found;
        g.Match = r.match;
        g.CubeValue = static_cast<std::int16_t>(r.cube);
        EXPECT_EQ(standard->WantsToDouble(g, 8), r.doubles)
            << r.match.length << ": " << r.match.computer << "-" << r.match.human << " cube "
            << r.cube;
    }
}

TEST(ComputerPlayerInAMatch, TheExpertDecidesAtTheScore) {
    // Post-Crawford, the Expert three short against the human one short
    // doubles at its first chance in an even game; in money play it does not.
    const NeuralNet& net = ShippedExpert();
    const auto expert = MakeComputerPlayer(Level::Expert, &net, ExpertDepth::ZeroPly);
    GameState g = AsComputer(StartingPosition(), Computer, 1, Nobody);
    EXPECT_FALSE(expert->WantsToDouble(g, 1));
    g.Match = {5, 4, 2, false};
    EXPECT_TRUE(expert->WantsToDouble(g, 1));
    // The human one short doubling is no threat: the Expert takes, whatever.
    GameState doubled =
        AsComputer(test::MakeBoard({{1, 2, Human}, {24, 15, Computer}}), Computer, 1, Nobody);
    doubled.Match = {5, 4, 2, false};
    EXPECT_TRUE(expert->TakesDouble(doubled));
    // A resignation that wins the match is always taken.
    GameState resigned = AsComputer(StartingPosition(), Computer, 1, Nobody);
    resigned.Match = {5, 2, 4, false};
    EXPECT_TRUE(expert->AcceptsResignation(resigned, ResultKind::Single));
    resigned.Match = {5, 2, 2, false};
    EXPECT_TRUE(expert->AcceptsResignation(resigned, ResultKind::Backgammon));
}

}  // namespace
}  // namespace lodrin::engine
