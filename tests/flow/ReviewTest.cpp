// SPDX-License-Identifier: GPL-3.0-or-later
// The review of a game and of one position: where the game stood before
// each decision, the decisions and the sides' totals written out, the
// chart from the human's side, the board with the moves' arrows and the
// best moves listed, and the window opened over a position.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "ai/BearoffDb.h"
#include "ai/NetMoves.h"
#include "ai/TdLearning.h"
#include "display/BoardLook.h"
#include "display/Colours.h"
#include "flow/CommandTable.h"
#include "flow/Review.h"
#include "game/GameSetup.h"
#include "game/MoveNotation.h"
#include "store/RecordTrack.h"
#include "support/Boards.h"
#include "support/FileHelpers.h"
#include "support/RandomGames.h"
#include "support/TestRig.h"
#include "ui/frmHistory.h"

namespace lodrin {
namespace {

using engine::Decision;
using engine::DecisionKind;
using engine::GameTrack;
using engine::TrackEvent;
using engine::TrackKind;

// Built on the first call and then shared by the tests that need a network. The static object
// lives until the program ends, so `Reviewed` can keep its address in `rig.ctx.expert`, and counts
// worked out by `DecisionsOf` come from the same network as the window's.
const engine::NeuralNet& Net() {
    static const engine::NeuralNet net = [] {
        // The bear-off tables are hung on the network before it becomes const, since nothing can
        // be added to it afterwards.
        engine::NeuralNet n = engine::RandomNet(16, 7);
        n.bearoff = std::make_shared<const engine::BearoffDb>(engine::BearoffDb::Generate());
        return n;
    }();
    return net;
}

// Sets just the fields that place a decision in a game. The rest keep the defaults of `Decision`,
// so a test must fill in any number it expects to read back.
Decision Made(DecisionKind kind, int player, bool doubled = false) {
    Decision d;
    d.kind = kind;
    d.player = player;
    d.doubled = doubled;
    return d;
}

// Checks how decisions are matched with events when the two lists do not run in step: the
// closed-out turn has no decision here, and the cube decision without a double has no event.
TEST(ReviewStandings, FollowTheGameThroughMovesAndTheCube) {
    GameTrack t;
    t.start = StartingPosition();
    t.events = {
        {TrackKind::Move, Human, 3, 1, {{8, 5}, {6, 5}}},
        {TrackKind::Double, Computer, 0, 0, {}},
        {TrackKind::Take, Human, 0, 0, {}},
        {TrackKind::Move, Computer, 2, 1, {{24, 22}, {24, 23}}},
        {TrackKind::ClosedOut, Human, 0, 0, {}},
        {TrackKind::CannotMove, Computer, 6, 6, {}},
    };
    engine::GameAnalysis a;
    // The double and the take both stand at cube 1 with no owner, because the cube turns after the
    // take. The computer's move that follows is the first to stand at cube 2, owned by the human.
    a.decisions = {Made(DecisionKind::Move, Human), Made(DecisionKind::Cube, Computer, true),
                   Made(DecisionKind::Take, Human), Made(DecisionKind::Move, Computer),
                   Made(DecisionKind::Cube, Computer, false), Made(DecisionKind::Move, Computer),
                   // One more than the game holds: it stands where the game ended.
                   Made(DecisionKind::Move, Human)};
    const auto s = StandingsOfGame(t, a);
    // An assertion, because the loop below uses the index of a standing to read `expected`, which
    // has one row for each decision above.
    ASSERT_EQ(s.size(), a.decisions.size());
    // The expected boards are played out here step by step. Points are counted from the mover's
    // own side, so the computer's 2-1 also starts from 24.
    Position afterHuman = StartingPosition();
    ASSERT_TRUE(PlaySteps(afterHuman, Human, {{8, 5}, {6, 5}}));
    Position afterComputer = afterHuman;
    ASSERT_TRUE(PlaySteps(afterComputer, Computer, {{24, 22}, {24, 23}}));
    // board, cube, owner
    const std::tuple<Position, int, int> expected[] = {
        {StartingPosition(), 1, Nobody}, {afterHuman, 1, Nobody},   {afterHuman, 1, Nobody},
        {afterHuman, 2, Human},          {afterComputer, 2, Human}, {afterComputer, 2, Human},
        {afterComputer, 2, Human},
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto& [board, cube, owner] = expected[i];
        EXPECT_EQ(s[i].board, board) << i;
        EXPECT_EQ(s[i].cubeValue, cube) << i;
        EXPECT_EQ(s[i].cubeOwner, owner) << i;
    }
}

// The judged move that the text and chart tests start from and copy. Its numbers agree with each
// other: best -0.071 less played -0.123 gives the 0.052 lost.
Decision MoveDecision() {
    Decision d = Made(DecisionKind::Move, Human);
    d.moveNumber = 7;
    // The smaller die is put first on purpose: the texts are expected to say 6-5.
    d.die1 = 5;
    d.die2 = 6;
    d.played = {{24, 18}, {13, 8}};
    // One step of eleven points that uses both dice, expected as a plain 24/13.
    d.best = {{24, 13}};
    d.legalMoves = 20;
    d.counted = true;
    d.playedEquity = -0.123;
    d.bestEquity = -0.071;
    d.lost = 0.052;
    d.mark = engine::Mark::Doubtful;
    d.hasLuck = true;
    d.luck = 0.25;
    d.before.chances = {0.482f, 0.121f, 0.005f, 0.1f, 0.004f};
    d.before.equity = -0.034;
    d.cubeValue = 2;
    return d;
}

// Each variant is a copy with a few fields changed, so its expected text shows what those fields
// do. The row is compared whole, the longer heading by parts.
TEST(ReviewTexts, SayEveryDecisionWithItsNumbers) {
    Decision move = MoveDecision();
    // With one legal move there is nothing to judge: the row says forced and names no best move,
    // loss or mark.
    Decision forced = move;
    forced.legalMoves = 1;
    forced.best = forced.played;
    forced.counted = false;
    forced.mark = engine::Mark::None;
    // Copied from the forced move, so it is uncounted too; no steps and no legal moves turn the
    // wording into "no move".
    Decision none = forced;
    none.played.clear();
    none.best.clear();
    none.legalMoves = 0;
    // Being the computer's, its chances are turned round for the human: 1 - 0.482 gives 51.8%, and
    // equity -0.034 becomes +0.034. It keeps its loss of 0.052, which must not be printed for a
    // move that is not judged.
    Decision outside = move;
    outside.player = Computer;
    outside.nonStandard = true;
    outside.counted = false;
    outside.mark = engine::Mark::None;
    // The loss is double and take less no double, 0.45 - 0.30 = 0.15. `before` is left at its
    // defaults, hence the 0.0% and +0.000 in the expected row.
    Decision cube = Made(DecisionKind::Cube, Human, false);
    cube.moveNumber = 9;
    cube.verdict = engine::CubeVerdict::DoubleTake;
    cube.noDouble = 0.3;
    cube.doubleTake = 0.45;
    cube.doublePass = 1;
    cube.counted = true;
    cube.lost = 0.15;
    cube.mark = engine::Mark::Bad;
    cube.cubeValue = 1;
    // `doubleTake` and `doublePass` are held from the doubler's side, here the human's. Passing
    // gives the doubler 1 instead of 0.45, so it costs the computer 0.55; the heading turns the
    // signs and says take -0.450, pass -1.000.
    Decision take = Made(DecisionKind::Take, Computer);
    take.moveNumber = 9;
    take.took = false;
    take.doubleTake = 0.45;
    take.doublePass = 1;
    take.counted = true;
    take.lost = 0.55;
    take.mark = engine::Mark::VeryBad;
    // These are the computer's chances, as the one deciding: 0.3 to win is printed as the human's
    // 70.0%, and -0.45 as +0.450.
    take.before.chances = {0.3f, 0.05f, 0.0f, 0.1f, 0.0f};
    take.before.equity = -0.45;
    const struct {
        Decision d;
        std::string row;
        std::vector<std::string> heading;  // parts of it, in order
    } cases[] = {
        {move,
         "7. You, 6-5: 24/18 13/8, best 24/13, lost 0.052, doubtful; your chances 48.2%, equity "
         "-0.034",
         {"Move 7: your roll 6-5.", "Played 24/18 13/8 (blue arrows), equity -0.123",
          "Best 24/13 (green arrows), equity -0.071", "per unit of the cube at 2",
          "Luck of the roll +0.250", "Lost 0.052, doubtful.",
          "win 48.2%, gammon 12.1%, backgammon 0.5%; your equity -0.034."}},
        {forced,
         "7. You, 6-5: 24/18 13/8 (forced); your chances 48.2%, equity -0.034",
         {"Played 24/18 13/8, the only move."}},
        {none,
         "7. You, 6-5: no move; your chances 48.2%, equity -0.034",
         {"No move could be played."}},
        {outside,
         "7. The computer, 6-5: 24/18 13/8 (outside standard backgammon); your chances 51.8%, "
         "equity +0.034",
         {"Move 7: the computer's roll 6-5.", "a move outside standard backgammon, not judged"}},
        {cube,
         "9. You, cube: no double (best double, take), lost 0.150, bad; your chances 0.0%, equity "
         "+0.000",
         {"your cube decision", "You did not double; the right action: Double, take.",
          "No double +0.300, double and take +0.450, double and pass +1.000", "Lost 0.150, bad."}},
        {take,
         "9. The computer: pass (best take), lost 0.550, very bad; your chances 70.0%, equity "
         "+0.450",
         {"the computer's answer to the double", "The computer passed; the right answer: take.",
          "Take -0.450, pass -1.000"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecisionRow(c.d), c.row);
        const std::string heading = DecisionHeading(c.d);
        // The search for a part begins where the last one found ended, which is what checks their
        // order. A part that is missing leaves `at` alone, so the parts after it are still looked
        // for and reported.
        std::size_t at = 0;
        for (const std::string& part : c.heading) {
            const std::size_t found = heading.find(part, at);
            EXPECT_NE(found, std::string::npos) << part << "\nin: " << heading;
            if (found != std::string::npos) at = found + part.size();
        }
    }
}

// A match game's analysis is in chances of the match: the computer's are
// the human's turned round as 1 - x, and every equity is said as a chance.
TEST(ReviewTexts, AMatchGameInChancesOfTheMatch) {
    // Passing gives the doubler 0.70 of the match and taking 0.62, so the pass loses 0.08, printed
    // as 8.0%. Seen from the computer these are 1 - 0.70 = 30.0% and 1 - 0.62 = 38.0%.
    Decision take = Made(DecisionKind::Take, Computer);
    take.moveNumber = 9;
    take.took = false;
    take.doubleTake = 0.62;  // the doubler's chances of the match
    take.doublePass = 0.7;
    take.counted = true;
    take.lost = 0.08;
    take.mark = engine::Mark::VeryBad;
    take.before.chances = {0.3f, 0.05f, 0.0f, 0.1f, 0.0f};
    take.before.equity = 0.38;  // the computer's
    // The second argument chooses the match wording. Without it the same fields are printed as
    // equities, as in the test above.
    EXPECT_EQ(DecisionRow(take, true),
              "9. The computer: pass (best take), lost 8.0% of the match, very bad; your chances "
              "70.0%, of the match 62.0%");
    const std::string heading = DecisionHeading(take, true);
    EXPECT_NE(heading.find("Take 38.0%, pass 30.0% (the computer's chances of winning the "
                           "match)"),
              std::string::npos)
        << heading;
    EXPECT_NE(heading.find("your chance of the match 62.0%."), std::string::npos) << heading;
    // A move's values are chances of the match too, never called equities.
    Decision move = Made(DecisionKind::Move, Human);
    move.moveNumber = 1;
    move.die1 = 4;
    move.die2 = 3;
    move.played = {{6, 3}, {6, 2}};
    move.best = {{24, 21}, {13, 9}};
    move.legalMoves = 15;
    move.playedEquity = 0.469;
    move.bestEquity = 0.5;
    const std::string moveHeading = DecisionHeading(move, true);
    EXPECT_NE(moveHeading.find("(blue arrows), chance of the match 46.9%."), std::string::npos)
        << moveHeading;
    EXPECT_NE(moveHeading.find("(green arrows), chance of the match 50.0%."), std::string::npos)
        << moveHeading;
    // As percentages the two values begin with 4 and 5, so these searches would find 46.9% or
    // 50.0% if either were still introduced as an equity.
    EXPECT_EQ(moveHeading.find("equity 4"), std::string::npos) << moveHeading;
    EXPECT_EQ(moveHeading.find("equity 5"), std::string::npos) << moveHeading;
    // Luck and the adjusted result become shares of the match, 0.125 giving +12.5%, while the
    // points won stay a plain count.
    engine::SideSummary s;
    s.luck = 0.125;
    s.points = 2;
    s.luckAdjusted = 0.05;
    EXPECT_NE(SideSummaryText(s, Human, true)
                  .find("luck +12.5% of the match; won 2 (adjusted for luck +5.0% of the match)"),
              std::string::npos)
        << SideSummaryText(s, Human, true);
}

// Error rates are thousandths lost per decision: 0.5 over 20 moves is 25.0, 0.1 over 2 cube
// decisions is 50.0, and 0.6 over all 22 is 27.3.
TEST(ReviewTexts, SummariseEachSide) {
    engine::SideSummary s;
    s.checkerDecisions = 20;
    s.checkerLost = 0.5;
    s.cubeDecisions = 2;
    s.cubeLost = 0.1;
    // Indexed by mark: the first entry, for no mark, is not printed, and the others are doubtful,
    // bad and very bad.
    s.marks = {0, 3, 1, 1};
    s.luck = -1.25;
    s.points = -2;
    s.luckAdjusted = -0.5;
    EXPECT_EQ(SideSummaryText(s, Human),
              "You: error rate 27.3 (moves 25.0 over 20, cube 50.0 over 2); 3 doubtful, 1 bad, 1 "
              "very bad; luck -1.250; lost 2 (adjusted for luck -0.500).");
    // Moves outside standard backgammon get a part of their own between the marks and the luck,
    // which the first text left out because there were none. The 28 characters compared end just
    // after "27.".
    s.nonStandard = 4;
    s.points = 0;
    EXPECT_EQ(SideSummaryText(s, Computer).substr(0, 28), "The computer: error rate 27.");
    EXPECT_NE(SideSummaryText(s, Computer).find("; 4 outside standard backgammon; luck -1.250."),
              std::string::npos);
}

// Both decisions hold the same numbers and differ in their player, so any difference between the
// two chart entries comes from turning the computer's side round.
TEST(ReviewChartOfGame, IsAlwaysTheHumansSide) {
    engine::GameAnalysis a;
    Decision mine = MoveDecision();
    Decision its = MoveDecision();
    its.player = Computer;
    its.moveNumber = 8;
    its.mark = engine::Mark::VeryBad;
    a.decisions = {mine, its};
    const ChartContent chart = ChartOfGame(a);
    ASSERT_EQ(chart.entries.size(), 2u);
    // Chances are held as floats and equities as doubles, hence the looser tolerance for the
    // chances.
    EXPECT_NEAR(chart.entries[0].chance, 0.482, 1e-6);
    EXPECT_NEAR(chart.entries[0].equity, -0.034, 1e-9);
    EXPECT_TRUE(chart.entries[0].human);
    EXPECT_EQ(chart.entries[0].mark, 1);
    EXPECT_NEAR(chart.entries[1].chance, 0.518, 1e-6);
    EXPECT_NEAR(chart.entries[1].equity, 0.034, 1e-9);
    EXPECT_FALSE(chart.entries[1].human);
    EXPECT_EQ(chart.entries[1].mark, 3);
    EXPECT_EQ(chart.entries[1].moveNumber, 8);
    const std::string text = ChartText(chart);
    EXPECT_NE(text.find("from 48.2% at move 7 to 51.8% at move 8"), std::string::npos) << text;
    EXPECT_NE(text.find("lowest 48.2% at move 7, highest 51.8% at move 8"), std::string::npos);
    // Both decisions are marked, but the count is of the human's alone.
    EXPECT_NE(text.find("1 of your decisions is marked"), std::string::npos);
}

TEST(ReviewTexts, SayWhatStandsOnTheBoard) {
    // What is borne off is worked out from fifteen pieces a side: the human has 15 - 2 - 5 = 8
    // off, the computer 15 - 3 - 2 - 1 on the bar = 9. The computer's points are given out of
    // order here and must be listed from the highest down.
    const Position p =
        test::MakeBoard({{24, 2, Human}, {6, 5, Human}, {1, 3, Computer}, {19, 2, Computer}}, 1, 0);
    EXPECT_EQ(PositionText(p),
              "Your pieces: 24 (2), 6 (5); on the bar 0; borne off 8. The computer's pieces, on "
              "your points: 19 (2), 1 (3); on the bar 1; borne off 9.");
}

// A game played from the start with the first legal move of each roll.
GameTrack PlayedGame(int turns) {
    // Nothing here is random, so the same number of turns gives the same game each time. The move
    // taken is the last entry in the list that `LegalMoves` fills, and no cube is turned. The end
    // of a game is not looked for: the longest game asked for is ten turns, five a side, too few
    // to bear off fifteen pieces.
    GameTrack t;
    t.start = StartingPosition();
    Position p = t.start;
    // Used in turn and started again after the eighth roll.
    const int dice[][2] = {{3, 1}, {6, 4}, {5, 2}, {6, 6}, {4, 1}, {5, 3}, {2, 2}, {6, 1}};
    int player = Human;
    for (int i = 0; i < turns; ++i) {
        const int d1 = dice[i % 8][0], d2 = dice[i % 8][1];
        std::vector<engine::NetMove> moves;
        engine::LegalMoves(engine::NetBoardOf(p, player), d1, d2, true, moves);
        // Starts as a turn without a move and becomes a move when the list holds one with at least
        // one step, so a blocked roll still leaves its event in the track.
        TrackEvent e{TrackKind::CannotMove, player, d1, d2, {}};
        if (!moves.empty() && moves.back().count > 0) {
            e.kind = TrackKind::Move;
            for (int s = 0; s < moves.back().count; ++s) {
                const auto& step = moves.back().steps[static_cast<std::size_t>(s)];
                // A target below zero is stored as 0, so the track holds no negative points.
                e.steps.push_back({step.from, std::max(0, static_cast<int>(step.to)), false});
            }
            // Must come before `PlaySteps`, which changes `p`: the steps are put in order against
            // the board as it stood before the move.
            NormaliseSteps(p, player, e.steps);
            EXPECT_TRUE(PlaySteps(p, player, e.steps));
        }
        t.events.push_back(e);
        // The turn passes even after a roll that could not be played.
        player = player == Human ? Computer : Human;
    }
    return t;
}

// A rig ready for reviewing, with the shared network as the expert and the colours set. Declare it
// before a `GameReview`, which is built on its context and so has to be destroyed first.
struct Reviewed {
    test::TestRig rig;
    Reviewed() {
        rig.ctx.expert = &Net();
        SetDefaultColours(rig.g, rig.look);
    }
};

// Steps through the whole game and holds what the window shows against the analysis it was given.
// The analysis is made once and handed over, so both sides of each comparison speak of the same
// decisions.
TEST(GameReview, ShowsEachDecisionOnTheBoardWithItsMovesAndTheChart) {
    Reviewed r;
    const GameTrack game = PlayedGame(10);
    const auto analysis = AnalysisForReview(r.rig.ctx, game);
    ASSERT_TRUE(analysis);
    GameReview review(r.rig.ctx, game, *analysis);
    frmReview& form = review.Form();
    ASSERT_EQ(form.Entries().size(), analysis->decisions.size());
    // The first of the human's marked decisions is chosen, else the first.
    int first = 0;
    for (std::size_t i = 0; i < analysis->decisions.size(); ++i)
        if (analysis->decisions[i].player == Human &&
            analysis->decisions[i].mark != engine::Mark::None) {
            first = static_cast<int>(i);
            break;
        }
    EXPECT_EQ(form.Selected(), first);
    const auto standings = StandingsOfGame(game, *analysis);
    // Attached after the window was built and emptied before each `Select`, so any calls found
    // were made by that selection.
    test::FakeCanvas chart, board;
    form.picChart.canvas = &chart;
    form.picBoard.canvas = &board;
    // Without a move that differs from the best, the checks on the two arrows would pass by not
    // being reached; this makes the test fail instead.
    bool sawBest = false;
    for (int i = 0; i < static_cast<int>(form.Entries().size()); ++i) {
        chart.calls.clear();
        board.calls.clear();
        form.Select(i);
        const Decision& d = analysis->decisions[static_cast<std::size_t>(i)];
        EXPECT_FALSE(chart.calls.empty());
        EXPECT_FALSE(board.calls.empty());
        const BoardPictureContent c = review.BoardOf(i);
        EXPECT_EQ(c.board, standings[static_cast<std::size_t>(i)].board);
        EXPECT_EQ(form.picBoard.Accessible().description, PositionText(c.board));
        // Cube decisions have neither dice nor arrows, so the checks below do not apply to them.
        if (d.kind != DecisionKind::Move) continue;
        EXPECT_EQ(c.die1, d.die1);
        EXPECT_EQ(c.diceSide, d.player);
        // A move outside standard backgammon gets the played arrow alone, even when its steps
        // differ from the best ones.
        const bool differs = d.best != d.played && !d.nonStandard;
        // Must stop the test when wrong, since the arrows are read by index below. The played
        // arrow comes first and the best second.
        ASSERT_EQ(c.arrows.size(), d.played.empty() ? 0u : differs ? 2u : 1u) << i;
        if (differs) {
            sawBest = true;
            EXPECT_EQ(c.arrows[0].colour, PlayedArrowColour);
            EXPECT_EQ(c.arrows[1].colour, BestArrowColour);
            EXPECT_EQ(c.arrows[1].steps, d.best);
        }
        // Worked out within this call, with no wait for a worker. Even a roll that cannot be
        // played gives a row.
        const auto rows = review.MoveRowsOf(i);
        ASSERT_FALSE(rows.empty());
        ASSERT_LE(rows.size(), 5u);
        // `rfind` with position 0 finds a match only at the very start, so this reads as "starts
        // with".
        EXPECT_EQ(rows[0].rfind("1. ", 0), 0u) << rows[0];
        EXPECT_NE(rows[0].find(" best "), std::string::npos) << rows[0];
        // Rows after the first say in brackets how far they fall behind the best.
        if (rows.size() > 1) {
            EXPECT_NE(rows[1].find(" (-"), std::string::npos) << rows[1];
        }
        // The move played is pointed out when it is listed.
        bool listed = false;
        // Position 3 is just after "1. ". The space added to the move keeps 13/1 from matching the
        // beginning of 13/10. A played move outside the five best is not listed, and then nothing
        // is asked of the rows.
        for (const std::string& row : rows)
            listed = listed || row.find(FormatMove(d.played) + " ") == 3;
        if (listed) {
            bool said = false;
            for (const std::string& row : rows) said = said || row.find("(played)") != row.npos;
            EXPECT_TRUE(said) << i;
        }
    }
    EXPECT_TRUE(sawBest) << "the first legal move of each roll is never the best";
    // The canvases were declared after `review` and are destroyed before it, so the form must let
    // go of them here or be left pointing at dead objects.
    form.picChart.canvas = nullptr;
    form.picBoard.canvas = nullptr;
}

// Runs the tasks handed to the window's thread until `done` or a deadline.
template <typename Done>
bool PumpUntil(test::FakePlatform& platform, Done done) {
    // A steady clock, so a change of the system time can neither cut the wait short nor stretch
    // it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The condition is looked at before any task is run, so one that already holds returns at once
    // and leaves the queue untouched.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Sleeps only when the queue was empty: waiting tasks are run without delay, and the
        // thread does not spin while a worker is busy.
        if (platform.RunWindowTasks() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// `Select` on a move that has not been worked out shows `WorkingRow` and leaves the rest to a
// worker, whose result comes back as a task on the window's thread. No task runs until the test
// pumps, so the first two checks do not depend on timing.
TEST(GameReview, TheBestMovesComeWhenReadyAndOnlyToTheirDecision) {
    Reviewed r;
    const GameTrack game = PlayedGame(10);
    const auto analysis = AnalysisForReview(r.rig.ctx, game);
    ASSERT_TRUE(analysis);
    GameReview review(r.rig.ctx, game, *analysis);
    frmReview& form = review.Form();
    // Two move decisions with a choice, neither worked out yet.
    std::vector<int> moves;
    // The decision chosen at the start is passed over because its moves may already have been
    // asked for. More than one legal move is needed so that the finished list is longer than the
    // single working row.
    for (std::size_t i = 0; i < analysis->decisions.size(); ++i) {
        const Decision& d = analysis->decisions[i];
        if (d.kind == DecisionKind::Move && d.legalMoves > 1 &&
            static_cast<int>(i) != form.Selected())
            moves.push_back(static_cast<int>(i));
    }
    ASSERT_GE(moves.size(), 2u);
    const int a = moves[0], b = moves[1];
    form.Select(a);
    EXPECT_EQ(form.MoveRows(), std::vector<std::string>{WorkingRow});
    // Stepped on before a's rows came: only b's are shown.
    form.Select(b);
    EXPECT_EQ(form.MoveRows(), std::vector<std::string>{WorkingRow});
    ASSERT_TRUE(PumpUntil(r.rig.platform, [&] { return form.MoveRows().size() > 1; }));
    EXPECT_EQ(form.Selected(), b);
    // Worked out once: the same as the rows worked out at once, and kept.
    const std::vector<std::string> shown = form.MoveRows();
    // A second review has nothing kept from the first, so it has to work the rows out itself.
    GameReview again(r.rig.ctx, game, *analysis);
    EXPECT_EQ(shown, again.MoveRowsOf(b));
    // No tasks are run between going away and coming back, so the rows can only be the ones kept.
    // `b` is at least 1, being the second index found, so decision 0 is a different one.
    form.Select(0);
    form.Select(b);
    EXPECT_EQ(form.MoveRows(), shown);
}

// Needs two kinds of decision: one whose moves go to a worker, and one whose rows are there as
// soon as it is selected.
TEST(GameReview, MovesThatComeAfterTheWindowSteppedOnAreKeptNotShown) {
    Reviewed r;
    const GameTrack game = PlayedGame(10);
    const auto analysis = AnalysisForReview(r.rig.ctx, game);
    ASSERT_TRUE(analysis);
    GameReview review(r.rig.ctx, game, *analysis);
    frmReview& form = review.Form();
    int worked = -1, atOnce = -1;
    for (std::size_t i = 0; i < analysis->decisions.size(); ++i) {
        const Decision& d = analysis->decisions[i];
        const int at = static_cast<int>(i);
        if (at == form.Selected()) continue;
        if (d.kind == DecisionKind::Move && d.legalMoves > 1 && worked < 0) worked = at;
        if (d.kind != DecisionKind::Move && atOnce < 0) atOnce = at;
    }
    ASSERT_GE(worked, 0);
    ASSERT_GE(atOnce, 0) << "a cube decision, whose numbers need no worker";
    form.Select(worked);
    // Stepped on to a decision shown at once while the moves are worked out.
    form.Select(atOnce);
    const std::vector<std::string> cube = form.MoveRows();
    ASSERT_NE(cube, std::vector<std::string>{WorkingRow});
    int arrived = 0;
    ASSERT_TRUE(PumpUntil(r.rig.platform, [&] {
        arrived += r.rig.platform.RunWindowTasks();
        return arrived > 0;
    }));
    // The late moves belong to another decision and must not replace the rows now on show.
    EXPECT_EQ(form.MoveRows(), cube);
    // Kept: back on it, they are shown at once.
    form.Select(worked);
    EXPECT_EQ(form.MoveRows(), review.MoveRowsOf(worked));
    EXPECT_NE(form.MoveRows(), std::vector<std::string>{WorkingRow});
}

// There is nothing to compare: the test passes by reaching its end without a late result touching
// the window that is gone.
TEST(GameReview, AWindowClosedBeforeItsMovesCameIsLeftAlone) {
    Reviewed r;
    const GameTrack game = PlayedGame(10);
    const auto analysis = AnalysisForReview(r.rig.ctx, game);
    ASSERT_TRUE(analysis);
    {
        // The inner block destroys the review while results for it may still be on their way.
        GameReview review(r.rig.ctx, game, *analysis);
        // Selecting every decision asks for as much work as the game can give before the window
        // closes.
        for (int i = 0; i < static_cast<int>(analysis->decisions.size()); ++i)
            review.Form().Select(i);
    }
    // What the worker finished is dropped on the window's thread.
    r.rig.platform.RunWindowTasks();
}

TEST(GameReview, OpensOnlyWithTheExpertsNetwork) {
    Reviewed r;
    // Takes away the network that `Reviewed` put in, leaving a reason for the message to pass on.
    r.rig.ctx.expert = nullptr;
    r.rig.ctx.expertError = "its weights are missing";
    EXPECT_FALSE(AnalysisForReview(r.rig.ctx, PlayedGame(4)));
    ShowReview(r.rig.ctx, PlayedGame(4));
    EXPECT_TRUE(r.rig.platform.modalForms.empty());
    // Both calls above have run and there is one message, so only one of them reports the missing
    // network.
    ASSERT_EQ(r.rig.platform.messages.size(), 1u);
    EXPECT_NE(r.rig.platform.messages[0].text.find("its weights are missing"), std::string::npos);
    ShowPositionReview(r.rig.ctx, {StartingPosition(), Human, 3, 1});
    EXPECT_TRUE(r.rig.platform.modalForms.empty());
}

// With dice the window lists the five best moves for that roll; without them, the best move for
// each of the 21 rolls.
TEST(PositionReview, ListsTheBestMovesForTheDiceOrEachRoll) {
    for (bool dice : {true, false}) {
        Reviewed r;
        std::vector<std::string> rows;
        std::string heading, decision;
        // Starts as true so that the check below fails if the action never ran.
        bool chartShown = true;
        // Queued before the window is opened. The action is handed the open form and copies out
        // what the checks need, as the test has no hold on the form after `ShowPositionReview`
        // returns.
        r.rig.platform.formActions.push_back([&](Form& f) {
            auto& w = dynamic_cast<frmReview&>(f);
            EXPECT_TRUE(PumpUntil(r.rig.platform, [&] {
                return w.MoveRows() != std::vector<std::string>{WorkingRow};
            }));
            rows = w.MoveRows();
            heading = w.lblHuman.Text();
            decision = w.lblDecision.Text();
            chartShown = w.picChart.Visible();
        });
        // Zero for both dice means that none have been rolled.
        ReviewPosition p{StartingPosition(), Human, dice ? 4 : 0, dice ? 2 : 0};
        ShowPositionReview(r.rig.ctx, p);
        EXPECT_EQ(r.rig.platform.modalForms, std::vector<std::string>{"frmReview"});
        EXPECT_FALSE(chartShown);
        EXPECT_EQ(heading, "A position, you to move.");
        if (dice) {
            EXPECT_EQ(rows.size(), 5u);
            EXPECT_EQ(rows[0].rfind("1. ", 0), 0u);
            EXPECT_EQ(decision.rfind("Your roll 4-2", 0), 0u) << decision;
        } else {
            // Six doubles and fifteen mixed rolls, from 6-6 down to 1-1, the higher die first.
            ASSERT_EQ(rows.size(), 21u);
            EXPECT_EQ(rows.front().rfind("6-6: ", 0), 0u) << rows.front();
            EXPECT_EQ(rows[1].rfind("6-5: ", 0), 0u) << rows[1];
            EXPECT_EQ(rows.back().rfind("1-1: ", 0), 0u) << rows.back();
        }
    }
}

// The review of a recorded game: what the window was loaded with.
struct Opened {
    std::size_t decisions = 0;
    std::string human;
    bool shown = false;
};
// The action keeps a reference, so `o` must outlive it. The cast to a reference throws if the form
// opened is some other one.
std::function<void(Form&)> Note(Opened& o) {
    return [&o](Form& f) {
        auto& w = dynamic_cast<frmReview&>(f);
        o.shown = true;
        o.decisions = w.Entries().size();
        o.human = w.lblHuman.Text();
    };
}

// A player's file with three games, oldest first: two finished and one still in play. The entry
// points must find the right one among them.
struct RecordedGames : Reviewed {
    GameRecord older = test::RandomGame(11);
    GameRecord newer = test::RandomGame(12);
    // The game in play, newest of all.
    GameRecord playing = test::RandomGame(13);
    RecordedGames() {
        // Must match the name of the file written below, since the records are looked up by the
        // player's name.
        rig.g.UserName = "Ann Lee";
        // No result and only the first six events make it a game broken off in the middle.
        playing.result.reset();
        playing.events.resize(6);
        test::WriteText(rig.folder / "Ann Lee.REC",
                        FormatGame(older) + FormatGame(newer) + FormatGame(playing));
    }
    // The window does not say which game it holds, so the number of decisions serves to recognise
    // it.
    std::size_t DecisionsOf(const GameRecord& g) const {
        return engine::AnalyseGame(Net(), TrackOfRecord(g)).decisions.size();
    }
};

TEST(ReviewEntryPoints, TheHistorysReviewOpensTheChosenGame) {
    RecordedGames r;
    // With equal counts the test could not tell the two games apart.
    ASSERT_NE(r.DecisionsOf(r.older), r.DecisionsOf(r.newer));
    Opened opened;
    bool offered = false;
    // The actions are queued in the order the windows open. Row 2 is the oldest, after the game in
    // play at 0 and the newer finished one at 1; the click opens the review from inside this
    // action.
    r.rig.platform.formActions.push_back([&](Form& f) {
        auto& w = dynamic_cast<frmHistory&>(f);
        // The newest game is listed first; the oldest is chosen.
        w.lstGames_Select({2});
        offered = w.cmdReview.Enabled();
        w.cmdReview_Click();
    });
    r.rig.platform.formActions.push_back(Note(opened));
    RunCommand(r.rig.ctx, CommandId::mnuHistory, CommandSource::Menu);
    EXPECT_TRUE(offered);
    ASSERT_TRUE(opened.shown);
    EXPECT_EQ(opened.decisions, r.DecisionsOf(r.older));
    EXPECT_EQ(opened.human.rfind("You: error rate ", 0), 0u) << opened.human;
    EXPECT_EQ(r.rig.platform.modalForms, (std::vector<std::string>{"frmHistory", "frmReview"}));
}

// The last game in the file is unfinished, so the newest one that can be reviewed is the one
// before it.
TEST(ReviewEntryPoints, ReviewLastGameOpensTheNewestOrSaysThereIsNone) {
    RecordedGames r;
    Opened opened;
    r.rig.platform.formActions.push_back(Note(opened));
    RunCommand(r.rig.ctx, CommandId::mnuReviewLast, CommandSource::Menu);
    ASSERT_TRUE(opened.shown);
    EXPECT_EQ(opened.decisions, r.DecisionsOf(r.newer));

    // A player whose only game is the one in play.
    Reviewed none;
    // A fresh rig, so the lists of windows and messages start empty.
    none.rig.g.UserName = "Bo";
    GameRecord playing = test::RandomGame(14);
    playing.result.reset();
    playing.events.resize(4);
    test::WriteText(none.rig.folder / "Bo.REC", FormatGame(playing));
    RunCommand(none.rig.ctx, CommandId::mnuReviewLast, CommandSource::Menu);
    EXPECT_TRUE(none.rig.platform.modalForms.empty());
    ASSERT_EQ(none.rig.platform.messages.size(), 1u);
    EXPECT_EQ(none.rig.platform.messages[0].text,
              "There is no finished game of yours to review yet.");
}

}  // namespace
}  // namespace lodrin
