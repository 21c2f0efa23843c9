// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis of played games: the marks, the cubeful equities, and
// games on hand-made positions whose equities are known by counting.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/Analysis.h"
#include "ai/AnalysisBytes.h"
#include "ai/BearoffDb.h"
#include "ai/CubefulEquity.h"
#include "ai/MatchEquity.h"
#include "ai/MatchScale.h"
#include "game/GameSetup.h"
#include "support/Boards.h"

namespace lodrin {
namespace {

using engine::AnalyseGame;
using engine::CubeHolder;
using engine::Decision;
using engine::DecisionKind;
using engine::GameAnalysis;
using engine::GameTrack;
using engine::Mark;
using engine::TrackEvent;
using engine::TrackKind;
using test::MakeBoard;

const engine::NeuralNet& Net() {
    static const engine::NeuralNet net = [] {
        std::string error;
        auto loaded = engine::LoadNet(LODRIN_SOURCE_FOLDER "/assets/expert.net", error);
        EXPECT_TRUE(loaded) << error;
        auto db = engine::LoadBearoffDb(LODRIN_PROGRAM_FOLDER "/bearoff.db", error);
        EXPECT_TRUE(db) << error;
        if (loaded && db) loaded->bearoff = std::make_shared<const engine::BearoffDb>(*db);
        return loaded ? *loaded : engine::NeuralNet::Zero(8);
    }();
    return net;
}

TEST(AnalysisMarks, FromTheEquityLost) {
    const struct {
        double lost;
        Mark mark;
    } cases[] = {
        {0.0, Mark::None}, {0.0399, Mark::None}, {0.04, Mark::Doubtful}, {0.0799, Mark::Doubtful},
        {0.08, Mark::Bad}, {0.1599, Mark::Bad},  {0.16, Mark::VeryBad},  {2.0, Mark::VeryBad},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::MarkOf(c.lost), c.mark) << c.lost;
    EXPECT_STREQ(engine::MarkName(Mark::VeryBad), "very bad");
    EXPECT_STREQ(engine::MarkName(Mark::None), "");
}

// Gammonless chances of winning.
engine::Chances Win(double p) { return {static_cast<float>(p), 0, 0, 0, 0}; }

TEST(CubefulEquity, TheLiveAndDeadCubesLines) {
    // Without gammons the live cube's take point is 1/5 and its cash point
    // 4/5; a dead cube leaves the cubeless equity.
    const struct {
        double p, life;
        CubeHolder holder;
        double equity;
    } cases[] = {
        {0.2, 1, CubeHolder::Centred, -1},     {0.8, 1, CubeHolder::Centred, 1},
        {0.5, 1, CubeHolder::Centred, 0},      {0.9, 1, CubeHolder::Centred, 1},
        {0.4, 1, CubeHolder::OnRoll, 0},       {0.8, 1, CubeHolder::OnRoll, 1},
        {0.6, 1, CubeHolder::Opponent, 0},     {0.2, 1, CubeHolder::Opponent, -1},
        {0.7, 0, CubeHolder::Centred, 0.4},    {0.7, 0, CubeHolder::Opponent, 0.4},
        {0.5, 0.5, CubeHolder::OnRoll, 0.125}, {1.0, 1, CubeHolder::Centred, 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(engine::CubefulEquity(Win(c.p), c.life, c.holder), c.equity, 1e-6)
            << c.p << " " << c.life << " " << static_cast<int>(c.holder);
    // Holding the cube is worth something, and the opponent's holding it
    // costs something, wherever the game is undecided.
    for (double p = 0.05; p < 1; p += 0.05) {
        const double centred = engine::CubefulEquity(Win(p), 2.0 / 3, CubeHolder::Centred);
        EXPECT_GE(engine::CubefulEquity(Win(p), 2.0 / 3, CubeHolder::OnRoll), centred - 1e-9);
        EXPECT_LE(engine::CubefulEquity(Win(p), 2.0 / 3, CubeHolder::Opponent), centred + 1e-9);
    }
}

TEST(CubefulEquity, LuckOverTheRollsAveragesToNothing) {
    std::vector<engine::NetMove> scratch;
    const engine::CubeView cube = engine::CubeViewFor(Human, 1, Nobody, true);
    const engine::CubeJudgement j = engine::JudgeCube(
        Net(), engine::NetBoardOf(StartingPosition(), Human), cube, true, scratch);
    double all = 0, opening = 0;
    for (const engine::RollValue& r : j.rolls) {
        all += r.weight * engine::LuckOf(j, r.die1, r.die2, false, false);
        if (r.die1 != r.die2) opening += engine::LuckOf(j, r.die2, r.die1, false, true);
    }
    EXPECT_NEAR(all, 0, 1e-9);
    EXPECT_NEAR(opening, 0, 1e-9);
    // 6-5 is a good opening roll, 4-2 better than 2-1.
    EXPECT_GT(engine::LuckOf(j, 6, 5, false, true), 0);
    EXPECT_GT(engine::LuckOf(j, 4, 2, false, true), engine::LuckOf(j, 2, 1, false, true));
}

// The human has just moved, leaving pieces on its 3 and 2 points (off next
// roll with q = 25/36); the computer's two pieces on its 3 point come off
// with r = 17/36 (both dice 3 or more, or 2-2), and any other roll leaves
// what comes off the roll after. Two rolls ahead every line ends, so the
// equities are counted by hand. With the cube dead the human has
// -r + (1 - r)(2q - 1) = -346/1296. With it live the human, on roll after
// the computer fails, doubles and is taken (2(2q - 1) = 28/36 a unit); the
// computer's no double is then worth r - (1 - r) 28/36 = 80/1296, its
// double taken twice that, less than a pass, so it doubles and the human
// takes: -160/1296 to the human. Holding the cube the human keeps
// -80/1296; with the computer holding it the human may not double and
// the computer's redouble would give 160/1296 where it keeps 346/1296.
TEST(CubefulEquity, TwoRollsAheadCountedByHand) {
    const Position at = MakeBoard({{3, 1, Human}, {2, 1, Human}, {22, 2, Computer}});
    const engine::NetBoard after = engine::NetBoardOf(at, Human);
    const struct {
        const char* what;
        int value, owner;
        bool doubling;
        int plies;
        double equity;  // per unit of the cube
    } cases[] = {
        {"cube dead, 2-ply", 1, Nobody, false, 2, -346.0 / 1296},
        {"cube dead, 1-ply", 1, Nobody, false, 1, -346.0 / 1296},
        {"centred", 1, Nobody, true, 2, -160.0 / 1296},
        {"the human holds it", 2, Human, true, 2, -80.0 / 1296},
        {"the computer holds it", 2, Computer, true, 2, -346.0 / 1296},
    };
    std::vector<engine::NetMove> scratch;
    for (const auto& c : cases) {
        const engine::CubeView cube = engine::CubeViewFor(Human, c.value, c.owner, c.doubling);
        EXPECT_NEAR(engine::CubefulEquityAfter(Net(), after, cube, true, c.plies, scratch),
                    c.equity, 1e-6)
            << c.what;
    }
    // The computer's cube before that roll, judged two rolls ahead.
    const engine::CubeJudgement j = engine::JudgeCube(
        Net(), engine::NetBoardOf(at, Computer), engine::CubeViewFor(Computer, 1, Nobody, true),
        true, 2, engine::MoneyScale(1), scratch);
    EXPECT_NEAR(j.noDouble, 80.0 / 1296, 1e-6);
    EXPECT_NEAR(j.doubleTake, 160.0 / 1296, 1e-6);
    EXPECT_EQ(j.doublePass, 1);
    EXPECT_EQ(j.verdict, engine::CubeVerdict::DoubleTake);
}

TrackEvent Event(TrackKind kind, int player, int die1 = 0, int die2 = 0,
                 std::vector<PlayedStep> steps = {}) {
    TrackEvent e;
    e.kind = kind;
    e.player = player;
    e.die1 = die1;
    e.die2 = die2;
    e.steps = std::move(steps);
    return e;
}

GameTrack Resumed(const Position& at, std::vector<TrackEvent> events, int cube = 1,
                  int owner = Nobody) {
    GameTrack t;
    t.start = at;
    t.resumed = true;
    t.cubeValue = cube;
    t.cubeOwner = owner;
    t.events = std::move(events);
    return t;
}

const Decision* Find(const GameAnalysis& a, DecisionKind kind, int player) {
    for (const Decision& d : a.decisions)
        if (d.kind == kind && d.player == player) return &d;
    return nullptr;
}

// The human's last roll: one piece on its 3 point and one on its 2 point
// come off with 25 rolls of 36 (both dice 2 or more with one of them 3 or
// more, 20; 22 to 66, 5); the computer's last piece, on its 1 point, comes
// off next. No gammon can happen and the cube is dead, so no double is
// worth 14/36, double and take 28/36 and double and pass 1.
TEST(AnalysedGame, ALastRollBearOffCountedByHand) {
    const Position lastRoll = MakeBoard({{3, 1, Human}, {2, 1, Human}, {24, 1, Computer}});
    const std::vector<PlayedStep> bothOff = {{3, 0, false}, {2, 0, false}};
    const double noDouble = 14.0 / 36, doubleTake = 28.0 / 36;
    const struct {
        const char* what;
        std::vector<TrackEvent> events;
        DecisionKind kind;  // the decision looked at
        int player;
        double lost;
        Mark mark;
    } cases[] = {
        {"double, take",
         {Event(TrackKind::Double, Human), Event(TrackKind::Take, Computer),
          Event(TrackKind::Move, Human, 6, 5, bothOff)},
         DecisionKind::Cube,
         Human,
         0,
         Mark::None},
        {"the take is right",
         {Event(TrackKind::Double, Human), Event(TrackKind::Take, Computer),
          Event(TrackKind::Move, Human, 6, 5, bothOff)},
         DecisionKind::Take,
         Computer,
         0,
         Mark::None},
        {"a pass gives away 1 - 28/36",
         {Event(TrackKind::Double, Human), Event(TrackKind::Drop, Computer)},
         DecisionKind::Take,
         Computer,
         1 - doubleTake,
         Mark::VeryBad},
        {"no double gives away 14/36",
         {Event(TrackKind::Move, Human, 6, 5, bothOff)},
         DecisionKind::Cube,
         Human,
         doubleTake - noDouble,
         Mark::VeryBad},
    };
    for (int plies = 0; plies <= 2; ++plies)
        for (const auto& c : cases) {
            engine::AnalysisOptions options;
            options.plies = plies;
            const GameAnalysis a = AnalyseGame(Net(), Resumed(lastRoll, c.events), options);
            ASSERT_TRUE(a.problem.empty()) << c.what << ": " << a.problem;
            EXPECT_TRUE(a.finished) << c.what;
            const Decision* d = Find(a, c.kind, c.player);
            ASSERT_NE(d, nullptr) << c.what;
            EXPECT_NEAR(d->noDouble, noDouble, 1e-6) << c.what;
            EXPECT_NEAR(d->doubleTake, doubleTake, 1e-6) << c.what;
            EXPECT_EQ(d->verdict, engine::CubeVerdict::DoubleTake) << c.what;
            EXPECT_NEAR(d->lost, c.lost, 1e-6) << c.what;
            EXPECT_EQ(d->mark, c.mark) << c.what;
            EXPECT_TRUE(d->counted) << c.what;
        }

    // Doubled, taken and rolled 6-5: the roll's luck is its value (2 points)
    // less the double's 28/36, and the luck-adjusted result is what the
    // double was worth.
    const GameAnalysis a = AnalyseGame(
        Net(), Resumed(lastRoll, {Event(TrackKind::Double, Human), Event(TrackKind::Take, Computer),
                                  Event(TrackKind::Move, Human, 6, 5, bothOff)}));
    const Decision* roll = Find(a, DecisionKind::Move, Human);
    ASSERT_NE(roll, nullptr);
    EXPECT_NEAR(roll->luck, 2 - doubleTake, 1e-6);
    EXPECT_EQ(a.sides[Human].points, 2);
    EXPECT_EQ(a.sides[Computer].points, -2);
    EXPECT_NEAR(a.sides[Human].luckAdjusted, doubleTake, 1e-6);
    EXPECT_NEAR(a.sides[Human].luckAdjusted + a.sides[Computer].luckAdjusted, 0, 1e-9);
    EXPECT_EQ(a.sides[Human].cubeDecisions, 1);
    EXPECT_EQ(a.sides[Computer].cubeDecisions, 1);
}

// The game as each side saw it before deciding, on the hand-counted last
// roll: the human wins with 25 rolls of 36, the computer surely if the
// human misses; no gammon is possible.
TEST(AnalysedGame, TheStandingBeforeEachDecision) {
    const Position lastRoll = MakeBoard({{3, 1, Human}, {2, 1, Human}, {24, 1, Computer}});
    const std::vector<PlayedStep> bothOff = {{3, 0, false}, {2, 0, false}};
    const std::vector<PlayedStep> oneOff = {{2, 0, false}, {3, 2, false}};
    const double noDouble = 14.0 / 36, doubleTake = 28.0 / 36;
    const struct {
        const char* what;
        std::vector<TrackEvent> events;
        DecisionKind kind;
        int player;
        double win;     // the decider's cubeless chance of winning
        double equity;  // per unit of the decision's cube
        int cube;
    } cases[] = {
        {"before the human's cube decision: the double's worth",
         {Event(TrackKind::Move, Human, 6, 5, bothOff)},
         DecisionKind::Cube,
         Human,
         25.0 / 36,
         doubleTake,
         1},
        {"before the computer's take: the take's worth, turned round",
         {Event(TrackKind::Double, Human), Event(TrackKind::Take, Computer),
          Event(TrackKind::Move, Human, 6, 5, bothOff)},
         DecisionKind::Take,
         Computer,
         11.0 / 36,
         -doubleTake,
         1},
        {"before the roll after no double",
         {Event(TrackKind::Move, Human, 6, 5, bothOff)},
         DecisionKind::Move,
         Human,
         25.0 / 36,
         noDouble,
         1},
        {"before the roll after a double taken, in the doubled cube",
         {Event(TrackKind::Double, Human), Event(TrackKind::Take, Computer),
          Event(TrackKind::Move, Human, 6, 5, bothOff)},
         DecisionKind::Move,
         Human,
         25.0 / 36,
         doubleTake / 2,
         2},
        {"a roll that misses, and the computer's last roll after it",
         {Event(TrackKind::Move, Human, 2, 1, oneOff),
          Event(TrackKind::Move, Computer, 2, 1, {{1, 0, false}})},
         DecisionKind::Move,
         Computer,
         1,
         1,
         1},
    };
    for (const auto& c : cases) {
        const GameAnalysis a = AnalyseGame(Net(), Resumed(lastRoll, c.events));
        ASSERT_TRUE(a.problem.empty()) << c.what << ": " << a.problem;
        const Decision* d = Find(a, c.kind, c.player);
        ASSERT_NE(d, nullptr) << c.what;
        EXPECT_EQ(d->cubeValue, c.cube) << c.what;
        EXPECT_NEAR(d->before.chances[engine::OutWin], c.win, 1e-5) << c.what;
        for (int o : {engine::OutWinGammon, engine::OutWinBackgammon, engine::OutLoseGammon,
                      engine::OutLoseBackgammon})
            EXPECT_NEAR(d->before.chances[static_cast<std::size_t>(o)], 0, 1e-5) << c.what;
        EXPECT_NEAR(d->before.equity, c.equity, 1e-5) << c.what;
    }

    // A roll that cannot be played has its standing too: the human's one
    // piece on the bar against a closed board with a piece of the
    // computer's still to come home.
    const Position closed = MakeBoard({{19, 2, Computer},
                                       {20, 2, Computer},
                                       {21, 2, Computer},
                                       {22, 2, Computer},
                                       {23, 2, Computer},
                                       {24, 2, Computer},
                                       {2, 3, Computer},
                                       {6, 14, Human}},
                                      0, 1);
    const GameAnalysis a =
        AnalyseGame(Net(), Resumed(closed, {Event(TrackKind::CannotMove, Human, 6, 5)}));
    ASSERT_TRUE(a.problem.empty()) << a.problem;
    const Decision* d = Find(a, DecisionKind::Move, Human);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->played.empty());
    EXPECT_GT(d->before.chances[engine::OutWin], 0);
    EXPECT_LT(d->before.chances[engine::OutWin], 0.5);
    EXPECT_LT(d->before.equity, 0);
    EXPECT_GE(d->before.equity, -3);
    EXPECT_NEAR(d->luck, 0, 1e-9);  // every roll misses
}

// The human bears off against the computer's two pieces on the human's 1
// point, the rest of them home. With 6-1, 6/off 6/5 leaves nothing to hit;
// 6/off 5/4 leaves a blot on the 6 point to a direct 5. One piece on its 6
// point with 6-5 has one result.
TEST(AnalysedGame, BlunderForcedAndOutsideStandardPlay) {
    const Position blots = MakeBoard({{6, 2, Human},
                                      {5, 3, Human},
                                      {4, 3, Human},
                                      {3, 3, Human},
                                      {2, 2, Human},
                                      {1, 2, Computer},
                                      {19, 3, Computer},
                                      {20, 3, Computer},
                                      {21, 3, Computer},
                                      {22, 2, Computer},
                                      {23, 2, Computer}});
    const std::vector<PlayedStep> safe = {{6, 0, false}, {6, 5, false}};
    const std::vector<PlayedStep> blunder = {{6, 0, false}, {5, 4, false}};
    const struct {
        const char* what;
        Position at;
        std::vector<PlayedStep> played;
        bool counted, nonStandard;
        Mark mark;
    } cases[] = {
        {"safe", blots, safe, true, false, Mark::None},
        {"blots to direct shots", blots, blunder, true, false, Mark::VeryBad},
        // The larger-die rule broken: one die played where both could be.
        {"one die of two", blots, {{6, 0, false}}, false, true, Mark::None},
        {"forced",
         MakeBoard({{6, 1, Human}, {1, 1, Computer}}),
         {{6, 0, false}},
         false,
         false,
         Mark::None},
    };
    for (int plies = 1; plies <= 2; ++plies)
        for (const auto& c : cases) {
            engine::AnalysisOptions options;
            options.plies = plies;
            const GameAnalysis a = AnalyseGame(
                Net(), Resumed(c.at, {Event(TrackKind::Move, Human, 6, 1, c.played)}), options);
            ASSERT_TRUE(a.problem.empty()) << c.what << ": " << a.problem;
            const Decision* d = Find(a, DecisionKind::Move, Human);
            ASSERT_NE(d, nullptr) << c.what;
            EXPECT_EQ(d->counted, c.counted) << c.what;
            EXPECT_EQ(d->nonStandard, c.nonStandard) << c.what;
            EXPECT_EQ(d->mark, c.mark) << c.what << " lost " << d->lost;
            // The played move is valued at the analysis depth, as the best
            // is; a move that is the best found loses nothing.
            if (c.counted) {
                Position after = c.at;
                ASSERT_TRUE(PlaySteps(after, Human, c.played)) << c.what;
                std::vector<engine::NetMove> scratch;
                EXPECT_DOUBLE_EQ(d->playedEquity, engine::CubefulEquityAfter(
                                                      Net(), engine::NetBoardOf(after, Human),
                                                      engine::CubeViewFor(Human, 1, Nobody, true),
                                                      true, plies, scratch))
                    << c.what << " at " << plies;
            }
            if (!c.counted || c.played == safe) {
                EXPECT_EQ(d->lost, 0) << c.what;
                EXPECT_EQ(d->playedEquity, d->bestEquity) << c.what;
            }
            if (c.counted) {
                Position best = c.at, wanted = c.at;
                ASSERT_TRUE(PlaySteps(best, Human, d->best)) << c.what;
                ASSERT_TRUE(PlaySteps(wanted, Human, safe)) << c.what;
                EXPECT_EQ(engine::NetBoardOf(best, Human), engine::NetBoardOf(wanted, Human))
                    << c.what << ": " << FormatMove(d->best);
            }
            EXPECT_EQ(a.sides[Human].nonStandard, c.nonStandard ? 1 : 0) << c.what;
            EXPECT_EQ(a.sides[Human].checkerDecisions, c.counted ? 1 : 0) << c.what;
        }
}

// One move judged on its own, as the tutor asks of a game in play: the same
// verdict as the game's analysis, and a move outside standard play (one die
// of two where both could be played, which the human's rules allow) judged
// against the standard moves only when asked.
TEST(JudgedMove, AsInTheAnalysisAndOutsideStandardPlayWhenAsked) {
    const Position blots = MakeBoard({{6, 2, Human}, {5, 2, Human}, {1, 1, Computer}});
    const engine::CubeView cube = engine::CubeViewFor(Human, 1, Nobody, true);
    const auto after = [&](const std::vector<PlayedStep>& steps) {
        Position p = blots;
        EXPECT_TRUE(PlaySteps(p, Human, steps));
        return p;
    };
    const std::vector<PlayedStep> safe = {{6, 0, false}, {6, 5, false}};
    const std::vector<PlayedStep> blunder = {{6, 0, false}, {5, 4, false}};
    const std::vector<PlayedStep> oneDie = {{6, 0, false}};

    const engine::DecisionJudge judge(Net());
    const Decision best = judge.Move(blots, after(safe), Human, 6, 1, cube, true);
    EXPECT_TRUE(best.counted);
    EXPECT_EQ(best.lost, 0);
    EXPECT_TRUE(best.best.empty());  // the played move is the best

    const Decision bad = judge.Move(blots, after(blunder), Human, 6, 1, cube, true);
    const GameAnalysis a =
        AnalyseGame(Net(), Resumed(blots, {Event(TrackKind::Move, Human, 6, 1, blunder)}));
    const Decision* inGame = Find(a, DecisionKind::Move, Human);
    ASSERT_NE(inGame, nullptr);
    EXPECT_EQ(bad.lost, inGame->lost);
    EXPECT_EQ(bad.mark, Mark::VeryBad);
    EXPECT_EQ(bad.best, inGame->best);

    const Decision labelled = judge.Move(blots, after(oneDie), Human, 6, 1, cube, true);
    EXPECT_TRUE(labelled.nonStandard);
    EXPECT_FALSE(labelled.counted);
    EXPECT_EQ(labelled.lost, 0);
    const Decision judged = judge.Move(blots, after(oneDie), Human, 6, 1, cube, true, true);
    EXPECT_TRUE(judged.nonStandard);
    EXPECT_TRUE(judged.counted);
    // The blot left on the 6 point faces a direct shot, against the safe
    // standard move.
    EXPECT_GE(judged.mark, Mark::Bad) << judged.lost;
    EXPECT_NEAR(judged.bestEquity, best.playedEquity, 1e-9);
    EXPECT_NEAR(judged.lost, judged.bestEquity - judged.playedEquity, 1e-12);
    EXPECT_EQ(engine::NetBoardOf(after(judged.best), Human), engine::NetBoardOf(after(safe), Human))
        << FormatMove(judged.best);
}

// A double and its answer judged on their own give the game analysis's
// numbers, in money and in a match at a known score (on its chances).
TEST(JudgedMove, ADoubleAndItsAnswerAsInTheAnalysis) {
    // The computer's race, its last three pieces on its 1 point, against
    // the human's four on its 6 point.
    const Position race = MakeBoard({{6, 4, Human}, {24, 3, Computer}});
    for (const MatchScore score : {MatchScore{}, MatchScore{7, 2, 4, false}}) {
        SCOPED_TRACE(score.length);
        GameTrack t =
            Resumed(race, {Event(TrackKind::Double, Computer), Event(TrackKind::Take, Human)});
        t.match = score.IsMatch();
        t.score = score;
        const GameAnalysis a = AnalyseGame(Net(), t);
        const Decision* doubled = Find(a, DecisionKind::Cube, Computer);
        const Decision* taken = Find(a, DecisionKind::Take, Human);
        ASSERT_NE(doubled, nullptr);
        ASSERT_NE(taken, nullptr);
        const engine::DecisionJudge judge(Net(), score);
        EXPECT_EQ(judge.MatchChances(), score.IsMatch());
        const engine::CubeView cube = engine::CubeViewFor(Computer, 1, Nobody, true);
        const Decision d = judge.Double(race, Computer, cube, true, true);
        const Decision e = judge.Answer(race, Computer, cube, true, true);
        EXPECT_EQ(e.player, Human);
        for (const auto& [mine, game] : {std::pair{&d, doubled}, std::pair{&e, taken}}) {
            EXPECT_EQ(mine->kind, game->kind);
            EXPECT_DOUBLE_EQ(mine->lost, game->lost);
            EXPECT_DOUBLE_EQ(mine->normalisedLost, game->normalisedLost);
            EXPECT_DOUBLE_EQ(mine->playedEquity, game->playedEquity);
            EXPECT_EQ(mine->mark, game->mark);
            EXPECT_EQ(mine->verdict, game->verdict);
        }
        // Taking a double the computer is all but sure to win loses far
        // more than the pass.
        EXPECT_EQ(e.mark, Mark::VeryBad);
    }
}

// A move that does not play stops the analysis there and says so.
TEST(AnalysedGame, AMoveThatDoesNotPlay) {
    GameTrack t;
    t.start = StartingPosition();
    t.events = {Event(TrackKind::Move, Human, 3, 1, {{8, 5, false}, {6, 5, false}}),
                Event(TrackKind::Move, Computer, 6, 5, {{2, 0, false}})};
    const GameAnalysis a = AnalyseGame(Net(), t);
    EXPECT_FALSE(a.problem.empty());
    EXPECT_FALSE(a.finished);
    EXPECT_EQ(a.decisions.size(), 1u);
    EXPECT_EQ(a.sides[Human].checkerDecisions, 1);
}

// The match's scale: a single win +1 and a single loss -1 for the deciding
// side, its opponent's values its own turned round, and a gammon worth what
// it adds to the match.
TEST(MatchScale, ChancesOnTheScaleOfMoneyEquity) {
    const engine::MatchEquityTable& table = engine::ExpertMatchEquity(Net());
    const engine::Chances single = {1, 0, 0, 0, 0};
    const engine::Chances gammon = {1, 1, 0, 0, 0};
    const engine::Chances lostGammon = {0, 0, 0, 1, 0};
    const struct {
        const char* what;
        engine::Aways aways;
        bool gammonCounts;  // a gammon win is worth more than a single win
    } cases[] = {
        {"both four short", {4, 4, false}, true},
        {"two short against four", {2, 4, false}, true},
        {"double match point", {1, 1, false}, false},
        {"the leader one short after the Crawford game", {1, 3, false}, false},
        {"the Crawford game, the side on roll one short", {1, 4, true}, false},
        {"the Crawford game, the other side one short", {3, 1, true}, true},
    };
    for (const auto& c : cases) {
        const engine::MatchScale scale(table, c.aways, 1);
        EXPECT_NEAR(scale.Final(single, 1, true), 1, 1e-9) << c.what;
        EXPECT_NEAR(scale.Final(engine::Flipped(single), 1, true), -1, 1e-9) << c.what;
        EXPECT_NEAR(scale.ChanceOf(1),
                    table.AfterGame(c.aways.me, c.aways.them, c.aways.crawford, 1), 1e-9)
            << c.what;
        EXPECT_NEAR(scale.ChanceOf(-1),
                    table.AfterGame(c.aways.me, c.aways.them, c.aways.crawford, -1), 1e-9)
            << c.what;
        for (const engine::Chances& f : {single, gammon, lostGammon})
            EXPECT_NEAR(scale.Final(f, 1, false), -scale.Final(engine::Flipped(f), 1, true), 1e-9)
                << c.what;
        EXPECT_EQ(scale.Final(gammon, 1, true) > scale.Final(single, 1, true) + 1e-9,
                  c.gammonCounts)
            << c.what;
    }

    // At double match point every game decides the match: the value is the
    // chance of winning less that of losing, gammons or not, and the cube
    // is dead; the Crawford game has no cube either.
    const engine::MatchScale dmp(table, {1, 1, false}, 1);
    const engine::NetBoard board = engine::NetBoardOf(StartingPosition(), Human);
    const engine::CubeView cube = engine::CubeViewFor(Human, 1, Nobody, true);
    const engine::Chances gammonish = {0.6f, 0.3f, 0.05f, 0.2f, 0.01f};
    EXPECT_NEAR(dmp.Standing(gammonish, board, cube, true), 2 * 0.6 - 1, 1e-6);
    EXPECT_NEAR(dmp.Standing(gammonish, board, cube, false), 2 * 0.6 - 1, 1e-6);
    EXPECT_FALSE(dmp.MayDouble(cube, true));
    const engine::MatchScale crawford(table, {2, 1, true}, 1);
    EXPECT_FALSE(crawford.MayDouble(cube, true));
    EXPECT_FALSE(crawford.MayDouble(cube, false));
    EXPECT_TRUE(engine::MatchScale(table, {2, 4, false}, 1).MayDouble(cube, true));
    EXPECT_FALSE(engine::MatchScale(table, {2, 4, false}, 2)
                     .MayDouble(engine::CubeViewFor(Human, 2, Computer, true), true));
    EXPECT_FALSE(engine::MatchScale(table, {2, 4, false}, 2)
                     .MayDouble(engine::CubeViewFor(Human, 2, Human, true), true));
}

GameTrack InMatch(GameTrack t, int length, int human, int computer, bool crawford = false) {
    t.match = true;
    t.score = MatchScore{length, human, computer, crawford};
    return t;
}

// The last roll of the bear-off above in a match, the human two points
// short: the double decides the match on the roll (25/36) when the
// computer is two short too, a pass gives a point, no double the game's
// one point either way. At double match point there is no cube to judge,
// and the roll's luck is its chance of the match less the 25/36 it had.
TEST(AnalysedMatchGame, ALastRollInMatchWinningChances) {
    const engine::MatchEquityTable& table = engine::ExpertMatchEquity(Net());
    const Position lastRoll = MakeBoard({{3, 1, Human}, {2, 1, Human}, {24, 1, Computer}});
    const std::vector<PlayedStep> bothOff = {{3, 0, false}, {2, 0, false}};
    const double q = 25.0 / 36;
    for (const int computerScore : {3, 2}) {
        const int them = 5 - computerScore;
        const auto after = [&](int points) { return table.AfterGame(2, them, false, points); };
        const double noDouble = q * after(1) + (1 - q) * after(-1);
        const double doubleTake = q * after(2) + (1 - q) * after(-2);
        const double doublePass = after(1);
        const double doubled = std::min(doubleTake, doublePass);

        const GameAnalysis a = AnalyseGame(
            Net(), InMatch(Resumed(lastRoll, {Event(TrackKind::Double, Human),
                                              Event(TrackKind::Take, Computer),
                                              Event(TrackKind::Move, Human, 6, 5, bothOff)}),
                           5, 3, computerScore));
        ASSERT_TRUE(a.problem.empty()) << a.problem;
        EXPECT_TRUE(a.matchChances);
        const Decision* cube = Find(a, DecisionKind::Cube, Human);
        const Decision* take = Find(a, DecisionKind::Take, Computer);
        ASSERT_NE(cube, nullptr);
        ASSERT_NE(take, nullptr);
        for (const Decision* d : {cube, take}) {
            EXPECT_NEAR(d->noDouble, noDouble, 1e-6) << computerScore;
            EXPECT_NEAR(d->doubleTake, doubleTake, 1e-6) << computerScore;
            EXPECT_NEAR(d->doublePass, doublePass, 1e-6) << computerScore;
        }
        EXPECT_NEAR(cube->playedEquity, doubled, 1e-6) << computerScore;
        EXPECT_NEAR(cube->lost, std::max(noDouble, doubled) - doubled, 1e-6) << computerScore;
        // The taker's chances are the doubler's turned round.
        EXPECT_NEAR(take->playedEquity, 1 - doubleTake, 1e-6) << computerScore;
        EXPECT_NEAR(take->lost, std::max(0.0, doubleTake - doublePass), 1e-6) << computerScore;
        EXPECT_NEAR(take->normalisedLost * (after(1) - after(-1)) / 2, take->lost, 1e-9);
        // The error rates on the money scale, and in chances of the match.
        EXPECT_NEAR(a.sides[Computer].cubeLost, take->normalisedLost, 1e-9);
        EXPECT_NEAR(a.sides[Computer].cubeLostChance, take->lost, 1e-9);
        EXPECT_NEAR(a.sides[Human].cubeLost, cube->normalisedLost, 1e-9);
        const Decision* roll = Find(a, DecisionKind::Move, Human);
        ASSERT_NE(roll, nullptr);
        EXPECT_NEAR(roll->luck, after(2) - doubleTake, 1e-6) << computerScore;
        // What each side saw before deciding, as chances of the match.
        EXPECT_NEAR(cube->before.equity, std::max(noDouble, doubled), 1e-6) << computerScore;
        EXPECT_NEAR(take->before.equity, 1 - doubled, 1e-6) << computerScore;
        EXPECT_NEAR(roll->before.equity, doubleTake, 1e-6) << computerScore;
        // The match's chance the game brought, less the luck.
        EXPECT_NEAR(a.sides[Human].luckAdjusted, doubleTake - table.Equity(2, them), 1e-6)
            << computerScore;
    }

    const GameAnalysis dmp = AnalyseGame(
        Net(), InMatch(Resumed(lastRoll, {Event(TrackKind::Move, Human, 6, 5, bothOff)}), 5, 4, 4));
    EXPECT_EQ(Find(dmp, DecisionKind::Cube, Human), nullptr);
    EXPECT_EQ(dmp.sides[Human].cubeDecisions, 0);
    const Decision* dmpRoll = Find(dmp, DecisionKind::Move, Human);
    ASSERT_NE(dmpRoll, nullptr);
    EXPECT_NEAR(dmpRoll->luck, 11.0 / 36, 1e-6);

    // Without its score the same game is judged in money.
    GameTrack unknown = Resumed(lastRoll, {Event(TrackKind::Move, Human, 6, 5, bothOff)});
    unknown.match = true;
    const GameAnalysis money = AnalyseGame(Net(), unknown);
    EXPECT_FALSE(money.matchChances);
    ASSERT_NE(Find(money, DecisionKind::Cube, Human), nullptr);
    EXPECT_NEAR(Find(money, DecisionKind::Cube, Human)->noDouble, 14.0 / 36, 1e-6);
}

}  // namespace
}  // namespace lodrin

namespace lodrin {
namespace {

bool SameDecision(const engine::Decision& a, const engine::Decision& b) {
    return a.kind == b.kind && a.player == b.player && a.moveNumber == b.moveNumber &&
           a.cubeValue == b.cubeValue && a.die1 == b.die1 && a.die2 == b.die2 &&
           a.played == b.played && a.best == b.best && a.legalMoves == b.legalMoves &&
           a.doubled == b.doubled && a.took == b.took && a.verdict == b.verdict &&
           a.mark == b.mark && a.counted == b.counted && a.nonStandard == b.nonStandard &&
           a.hasLuck == b.hasLuck && a.before.chances == b.before.chances;
}

// A game of every kind of decision: the human's blunder, a double, a take,
// a move outside standard play and a last roll.
engine::GameAnalysis EveryKind() {
    const Position at = test::MakeBoard({{6, 2, Human}, {5, 2, Human}, {1, 1, Computer}});
    engine::GameTrack t;
    t.start = at;
    t.resumed = true;
    const auto event = [](TrackKind kind, int player, int d1 = 0, int d2 = 0,
                          std::vector<PlayedStep> steps = {}) {
        TrackEvent e;
        e.kind = kind;
        e.player = player;
        e.die1 = d1;
        e.die2 = d2;
        e.steps = std::move(steps);
        return e;
    };
    t.events = {event(TrackKind::Move, Human, 6, 1, {{6, 0, false}, {5, 4, false}}),
                event(TrackKind::Double, Computer), event(TrackKind::Take, Human),
                event(TrackKind::Move, Computer, 2, 1, {{24, 22, false}}),
                event(TrackKind::CannotMove, Human, 6, 6)};
    return engine::AnalyseGame(Net(), t);
}

TEST(AnalysisBytes, AnAnalysisReadsBackAsItWas) {
    const engine::GameAnalysis a = EveryKind();
    ASSERT_TRUE(a.problem.empty()) << a.problem;
    ASSERT_GE(a.decisions.size(), 4u);
    const std::string totals = engine::AnalysisTotalsBytes(a);
    const std::string decisions = engine::AnalysisDecisionsBytes(a);
    engine::GameAnalysis back;
    ASSERT_TRUE(engine::ReadAnalysisTotals(totals, back));
    ASSERT_TRUE(engine::ReadAnalysisDecisions(decisions, back));
    EXPECT_EQ(back.finished, a.finished);
    EXPECT_EQ(back.resumed, a.resumed);
    for (int side : {Computer, Human}) {
        const engine::SideSummary &x = back.sides[side], &y = a.sides[side];
        EXPECT_EQ(x.checkerDecisions, y.checkerDecisions);
        EXPECT_EQ(x.cubeDecisions, y.cubeDecisions);
        EXPECT_EQ(x.ErrorRate(), y.ErrorRate());
        EXPECT_EQ(x.marks, y.marks);
        EXPECT_EQ(x.nonStandard, y.nonStandard);
        EXPECT_EQ(x.luck, y.luck);
        EXPECT_EQ(x.luckAdjusted, y.luckAdjusted);
    }
    ASSERT_EQ(back.decisions.size(), a.decisions.size());
    for (std::size_t i = 0; i < a.decisions.size(); ++i) {
        const engine::Decision &x = back.decisions[i], &y = a.decisions[i];
        EXPECT_TRUE(SameDecision(x, y)) << i;
        // The equities as floats: to far better than any mark.
        for (auto [p, q] : {std::pair{x.lost, y.lost},
                            {x.luck, y.luck},
                            {x.noDouble, y.noDouble},
                            {x.playedEquity, y.playedEquity},
                            {x.before.equity, y.before.equity}})
            EXPECT_NEAR(p, q, 1e-6) << i;
    }
}

// Cut short, with a byte too many, or with a value outside its range, a
// part is refused whole and the analysis it was read into is left as it was.
TEST(AnalysisBytes, DamagedPartsAreRefused) {
    const engine::GameAnalysis a = EveryKind();
    const std::string totals = engine::AnalysisTotalsBytes(a);
    const std::string decisions = engine::AnalysisDecisionsBytes(a);
    for (std::size_t cut = 0; cut < totals.size(); ++cut) {
        engine::GameAnalysis into;
        EXPECT_FALSE(engine::ReadAnalysisTotals(totals.substr(0, cut), into)) << cut;
        EXPECT_FALSE(into.finished);
    }
    for (std::size_t cut = 0; cut < decisions.size(); ++cut) {
        engine::GameAnalysis into;
        EXPECT_FALSE(engine::ReadAnalysisDecisions(decisions.substr(0, cut), into)) << cut;
        EXPECT_TRUE(into.decisions.empty());
    }
    engine::GameAnalysis into;
    EXPECT_FALSE(engine::ReadAnalysisTotals(totals + '\0', into));
    EXPECT_FALSE(engine::ReadAnalysisDecisions(decisions + '\0', into));
    // The first decision's kind, player and dice beyond their ranges; a
    // total's lost equity that is not a number.
    for (const auto& [at, value] : {std::pair<std::size_t, char>{4, 3}, {5, 0}, {5, 3}, {10, 7}}) {
        std::string changed = decisions;
        changed[at] = value;
        EXPECT_FALSE(engine::ReadAnalysisDecisions(changed, into)) << at;
    }
    // A count of more decisions than the bytes hold.
    std::string many = decisions;
    many[2] = static_cast<char>(0x0F);
    EXPECT_FALSE(engine::ReadAnalysisDecisions(many, into));
    std::string nan = totals;
    for (std::size_t i = 9; i < 17; ++i) nan[i] = static_cast<char>(0xFF);
    EXPECT_FALSE(engine::ReadAnalysisTotals(nan, into));
}

// Other weights judge under another name.
TEST(AnalysisBytes, TheJudgeIsTheWeights) {
    engine::NeuralNet other = Net();
    const std::uint64_t mine = engine::JudgeChecksum(Net());
    EXPECT_EQ(engine::JudgeChecksum(other), mine);
    other.w2[3] += 0.001f;
    EXPECT_NE(engine::JudgeChecksum(other), mine);
    other = Net();
    other.bearoff.reset();
    EXPECT_NE(engine::JudgeChecksum(other), mine);
}

}  // namespace
}  // namespace lodrin
