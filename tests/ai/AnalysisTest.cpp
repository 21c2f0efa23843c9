// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis of played games: the marks, the cubeful equities, and
// games on hand-made positions whose equities are known by counting.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/Analysis.h"
#include "ai/BearoffDb.h"
#include "ai/CubefulEquity.h"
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
    for (const auto& c : cases) {
        const GameAnalysis a = AnalyseGame(Net(), Resumed(lastRoll, c.events));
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

// The human bears off against the computer's one piece on the human's 1
// point. With 6-1, 6/off 6/5 leaves nothing to hit; 6/off 5/4 leaves blots
// to a 3 and a 5. One piece on its 6 point with 6-5 has one result.
TEST(AnalysedGame, BlunderForcedAndOutsideStandardPlay) {
    const Position blots = MakeBoard({{6, 2, Human}, {5, 2, Human}, {1, 1, Computer}});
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
    for (const auto& c : cases) {
        const GameAnalysis a =
            AnalyseGame(Net(), Resumed(c.at, {Event(TrackKind::Move, Human, 6, 1, c.played)}));
        ASSERT_TRUE(a.problem.empty()) << c.what << ": " << a.problem;
        const Decision* d = Find(a, DecisionKind::Move, Human);
        ASSERT_NE(d, nullptr) << c.what;
        EXPECT_EQ(d->counted, c.counted) << c.what;
        EXPECT_EQ(d->nonStandard, c.nonStandard) << c.what;
        EXPECT_EQ(d->mark, c.mark) << c.what << " lost " << d->lost;
        if (!c.counted) {
            EXPECT_EQ(d->lost, 0) << c.what;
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

}  // namespace
}  // namespace lodrin
