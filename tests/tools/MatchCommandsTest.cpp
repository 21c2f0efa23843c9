// SPDX-License-Identifier: GPL-3.0-or-later
// Whole matches between the levels, and the engine's commands at a match
// score: their answers and the options they refuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ai/ComputerPlayer.h"
#include "tools/EngineCommands.h"
#include "tools/MatchSelfPlay.h"

namespace lodrin {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Engine(std::vector<std::string> args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunEngine(args, in, out, err);
    return {status, out.str(), err.str()};
}

const std::string Start = "4HPwATDgc/ABMA";

// Every match runs by the rules: each game starts from the score the last
// one left, the Crawford game comes exactly once after a side first reaches
// one point short and has no double, and the match ends as soon as a side
// has the points.
TEST(PlayMatch, EveryGameFollowsTheScoreAndTheCrawfordRule) {
    const auto standard = engine::MakeComputerPlayer(Level::Standard, nullptr);
    const engine::MatchSide side{standard.get(), false};
    int crawfordGames = 0, doubles = 0;
    for (int length : {1, 3, 5, 7}) {
        for (std::uint64_t seed = 1; seed <= 25; ++seed) {
            SCOPED_TRACE(std::to_string(length) + " points, seed " + std::to_string(seed));
            const engine::MatchPlayed m = engine::PlayMatch(side, side, length, seed);
            ASSERT_FALSE(m.games.empty());
            MatchScore score{length, 0, 0, false};
            bool shortSeen = false;
            for (const engine::MatchGameRecord& g : m.games) {
                ASSERT_FALSE(score.Over());
                EXPECT_EQ(g.before, score);
                const bool shortNow = score.human == length - 1 || score.computer == length - 1;
                EXPECT_EQ(g.before.crawford, shortNow && !shortSeen && length > 1);
                shortSeen = shortSeen || shortNow;
                if (g.before.crawford) {
                    ++crawfordGames;
                    EXPECT_FALSE(g.doubled);
                }
                // A 1-point match has nothing for a double to change.
                EXPECT_FALSE(length == 1 && g.doubled);
                doubles += g.doubled;
                EXPECT_GE(g.points, 1);
                score = AfterGame(score, g.winner == 1, g.points);
            }
            EXPECT_TRUE(score.Over());
            EXPECT_EQ(m.final, score);
            EXPECT_EQ(m.winner, score.human >= length ? 1 : 0);
        }
    }
    EXPECT_GT(crawfordGames, 20);
    EXPECT_GT(doubles, 0);
}

TEST(PlayMatches, PairsOfMatchesCountedForTheFirstPlayer) {
    const auto standard = engine::MakeComputerPlayer(Level::Standard, nullptr);
    const engine::MatchSide side{standard.get(), false};
    const engine::MatchTotals one = engine::PlayMatches(side, side, 3, 40, 7, 1);
    const engine::MatchTotals four = engine::PlayMatches(side, side, 3, 40, 7, 4);
    EXPECT_EQ(one.matches, 40);
    // The same player in both seats of a pair with the same dice plays the
    // same match: each pair is one win of two.
    EXPECT_EQ(one.won, 20);
    EXPECT_DOUBLE_EQ(one.standardError, 0.0);
    EXPECT_EQ(four.games, one.games);
    EXPECT_EQ(four.won, one.won);
}

TEST(MatchCommands, SelfPlayReportsMatchesWonWithTheirError) {
    const Outcome r = Engine({"selfplay", "--match", "3", "--games", "6", "--seed", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* line : {"matches 6 to 3 points\n", "Standard against Standard\n",
                             "matches won 3\n", "share 0.5000\n", "standard error "})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

TEST(MatchCommands, GnubgIdAndBestAtAScore) {
    // The parts and a match give the ID with it, read back word for word.
    const Outcome id = Engine({"gnubgid", "--match", "5", "--score", "4-2", "--crawford", Start,
                               "31", "1", "centre", "human"});
    ASSERT_EQ(id.status, 0) << id.err;
    const std::string gnubgId = id.out.substr(0, id.out.size() - 1);
    const Outcome back = Engine({"gnubgid", gnubgId});
    EXPECT_EQ(back.out, Start + " 31 1 centre human match 5 4-2 crawford\n");
    // The money ID of the same parts differs only in its Match ID.
    const Outcome money = Engine({"gnubgid", Start, "31", "1", "centre", "human"});
    EXPECT_EQ(money.out.substr(0, 15), id.out.substr(0, 15));
    EXPECT_NE(money.out, id.out);
    // Batch lines, a refusal among them.
    const Outcome batch = Engine(
        {"gnubgid", "--match", "5", "--score", "4-2", "--crawford"},
        Start + " - 1 centre computer\n" + Start + " - 2 computer computer\n" + Start + " 77\n");
    EXPECT_EQ(batch.status, 2);
    EXPECT_NE(batch.out.find("ERROR nobody may double in the Crawford game\n"), std::string::npos)
        << batch.out;
    EXPECT_NE(
        batch.out.find("ERROR expected a position ID, dice, cube value, cube owner and side\n"),
        std::string::npos);

    // The Standard level's move does not depend on the score.
    const Outcome standard =
        Engine({"best", "--match", "7", "--score", "2-5", "--side", "human", Start, "42"});
    EXPECT_EQ(standard.status, 0) << standard.err;
    EXPECT_EQ(standard.out, Engine({"best", "--side", "human", Start, "42"}).out);
}

// The cube's question and the move of a GNUbg ID, which carries its own
// side on roll, cube and match.
TEST(MatchCommands, TheCubeAndTheMoveOfAGnubgId) {
    const std::string weights = LODRIN_SOURCE_FOLDER "/assets/expert.net";
    const auto idOf = [](std::vector<std::string> args) {
        const Outcome r = Engine(std::move(args));
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out.substr(0, r.out.size() - 1);
    };
    const std::string money = Start + ":cAkAAAAAAAAA";
    EXPECT_EQ(Engine({"cube", money}).out, "no-double take\n");
    // Post-Crawford, the computer two short against one doubles at once.
    const std::string trailer =
        idOf({"gnubgid", "--match", "5", "--score", "3-4", Start, "-", "1", "centre", "computer"});
    const Outcome cube = Engine({"cube", "--level", "expert", "--weights", weights, trailer});
    EXPECT_EQ(cube.status, 0) << cube.err;
    EXPECT_EQ(cube.out.rfind("double ", 0), 0u) << cube.out;
    // In the Crawford game nobody doubles, whatever the level.
    const std::string crawford = idOf({"gnubgid", "--match", "5", "--score", "4-2", "--crawford",
                                       Start, "-", "1", "centre", "human"});
    EXPECT_EQ(
        Engine({"cube", "--level", "expert", "--weights", weights, crawford}).out.substr(0, 10),
        "no-double ");
    const Outcome rolled = Engine({"cube", Start + ":cIkKAAAAAAAA"});
    EXPECT_EQ(rolled.status, 2);
    EXPECT_EQ(rolled.err,
              "lodrin-engine: the cube is turned before the roll: the GNUbg ID has dice\n");
    EXPECT_EQ(Engine({"cube", "--match", "5", money}).status, 2);

    // The move of a GNUbg ID with dice, at its match; a money ID is refused.
    const std::string rolledInMatch =
        idOf({"gnubgid", "--match", "5", "--score", "3-4", Start, "31", "1", "centre", "computer"});
    const Outcome best = Engine({"best", "--match", "5", "--side", "computer", "--level", "expert",
                                 "--weights", weights, rolledInMatch});
    EXPECT_EQ(best.status, 0) << best.err;
    EXPECT_EQ(best.out.rfind("2 ", 0), 0u) << best.out;
    const Outcome moneyBest =
        Engine({"best", "--match", "5", "--side", "computer", "--level", "expert", "--weights",
                weights, "--no-bearoff", Start + ":cIkKAAAAAAAA"});
    EXPECT_EQ(moneyBest.status, 2);
    EXPECT_EQ(moneyBest.err, "lodrin-engine: the GNUbg ID is not of a match\n");
}

// With --chances the cube's answer is followed by what the rule read: the
// doubler's five chances before its roll, the same one roll ahead, and the
// cube's life. A sure win is dropped and a sure gammon played on, both on
// the doubler's last roll (no life left); the opening is even, with the
// cube's full life.
TEST(MatchCommands, TheCubeWithTheChancesItRead) {
    const std::string weights = LODRIN_SOURCE_FOLDER "/assets/expert.net";
    const auto numbersOf = [](const std::string& out, std::string& answer) {
        std::istringstream in(out);
        std::string doubles, takes;
        in >> doubles >> takes;
        answer = doubles + " " + takes;
        std::vector<double> numbers;
        for (double v; in >> v;) numbers.push_back(v);
        return numbers;
    };
    struct Case {
        const char* id;
        const char* answer;  // its first word left out when empty
        double win, winGammon, life;
    };
    const Case cases[] = {
        // One piece on the doubler's ace point against fourteen home and one
        // off: a sure single win (without the bear-off table, the network's
        // hair of a gammon may make the doubler play on).
        {"4P8HAIAAAAAAAA:MAEAAAAAAAAA", " drop", 1.0, 0.0, 0.0},
        // The same against fifteen home: a sure gammon.
        {"4P8PAAABAAAAAA:MAEAAAAAAAAA", "no-double drop", 1.0, 1.0, 0.0},
        {"4HPwATDgc/ABMA:MAEAAAAAAAAA", "no-double take", 0.52, 0.12, 2.0 / 3.0},
    };
    for (const Case& c : cases) {
        const Outcome plain = Engine({"cube", "--level", "expert", "--weights", weights, c.id});
        const Outcome read =
            Engine({"cube", "--level", "expert", "--weights", weights, "--chances", c.id});
        ASSERT_EQ(read.status, 0) << read.err;
        std::string answer;
        const std::vector<double> n = numbersOf(read.out, answer);
        EXPECT_EQ(answer + "\n", plain.out) << c.id;
        const std::string expected = c.answer;
        EXPECT_EQ(answer.substr(answer.size() - std::min(answer.size(), expected.size())), expected)
            << c.id;
        ASSERT_EQ(n.size(), 11u) << read.out;
        for (const std::size_t at : {std::size_t{0}, std::size_t{5}}) {
            EXPECT_NEAR(n[at], c.win, 0.03) << c.id;
            EXPECT_NEAR(n[at + 1], c.winGammon, 0.03) << c.id;
            // A gammon is part of the win, a backgammon part of the gammon.
            EXPECT_LE(n[at + 1], n[at] + 1e-6);
            EXPECT_LE(n[at + 2], n[at + 1] + 1e-6);
            EXPECT_LE(n[at + 4], n[at + 3] + 1e-6);
        }
        EXPECT_NEAR(n[10], c.life, 1e-3) << c.id;
    }
    const Outcome standard = Engine({"cube", "--chances", cases[2].id});
    EXPECT_EQ(standard.status, 2);
    EXPECT_EQ(standard.err, "lodrin-engine: --chances needs the expert level\n");
    const Outcome best = Engine({"best", "--match", "3", "--side", "computer", "--level", "expert",
                                 "--weights", weights, "--chances", Start, "31"});
    EXPECT_EQ(best.status, 2);
    EXPECT_EQ(best.err, "lodrin-engine: --chances is an option of cube alone\n");
}

TEST(MatchCommands, RefusesWhatNoMatchCanBe) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"selfplay", "--match", "26", "--games", "2"}, "--match must be 1 to 25"},
        {{"selfplay", "--match", "0", "--games", "2"}, "--match must be 1 to 25"},
        {{"selfplay", "--match", "5"}, "selfplay --match needs --games"},
        {{"selfplay", "--match", "5", "--games", "2", "--score", "1-1"},
         "--score is not an option of selfplay"},
        {{"selfplay", "--match", "5", "--games", "2", "--against", "expert"},
         "--against needs --level"},
        {{"gnubgid", "--match", "5", "--score", "5-0"}, "a score must be below the match length"},
        {{"gnubgid", "--match", "5", "--score", "2-x"},
         "--score must be the computer's score and the human's, as 2-3"},
        {{"gnubgid", "--match", "5", "--score", "2-3", "--crawford"},
         "a Crawford game needs one side, and only one, a point short of the match"},
        {{"gnubgid", "--match", "1", "--crawford"},
         "a Crawford game needs one side, and only one, a point short of the match"},
        {{"best", "--match", "5", "--side", "computer", "--games", "3"},
         "--games is not an option of best"},
        {{"best", "--match", "5"}, "best needs --side"},
        {{"best", "--match", "5", "--side", "computer", "--ply", "1"},
         "--ply, --weights and --no-bearoff need the expert level"},
        {{"moves", "--match", "5", "--side", "computer"},
         "--match goes with selfplay, best and gnubgid"},
        {{"best", "--match", "5", "--match", "7", "--side", "human"}, "--match is given twice"},
        {{"best", "--match"}, "--match needs a value"},
    };
    for (const Case& c : cases) {
        const Outcome r = Engine(c.args);
        EXPECT_EQ(r.status, 2) << c.error;
        EXPECT_EQ(r.err, std::string("lodrin-engine: ") + c.error + "\n");
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace lodrin
