// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/MatchEquity.h"
#include "ai/NeuralNet.h"

namespace lodrin::engine {
namespace {

TEST(MatchEquity, SmallScoresWorkedByHand) {
    // Without gammons, a fully live cube and no free drop:
    //  - post-Crawford, 2 short against 1: one game for the match, 0.5; 3
    //    short: two games won in a row, 0.25;
    //  - the Crawford game, 1 short against 2: the leader wins half the
    //    time, and the trailer's win leaves 1-1: 0.5 + 0.5 x 0.5 = 0.75;
    //  - 3 short against 2 (A against B): A's drop of B's double leaves
    //    3 against 1 after the Crawford game, 1 - 0.75 = 0.25; A holding the
    //    cube at 2 wins the match with p at the 4 cube, redoubling at
    //    B's take point 0.75, so A takes at p = 0.25. B holding the cube at
    //    2 gives A 0.75 p (a win of 2 is 1 against 2 in the Crawford game),
    //    which reaches A's cash 2-2 = 0.5 at p = 2/3. At p = 0.5 the line
    //    from (0.25, 0.25) to (2/3, 0.5) gives 0.40.
    const MatchEquityTable plain({0, 0}, 1.0, 0.0);
    struct Row {
        int me, them;
        bool crawford;
        double equity;
    };
    const Row rows[] = {
        {1, 1, false, 0.5}, {2, 1, false, 0.5},  {3, 1, false, 0.25}, {1, 2, true, 0.75},
        {2, 1, true, 0.25}, {2, 2, false, 0.5},  {3, 2, false, 0.40}, {2, 3, false, 0.60},
        {0, 5, false, 1.0}, {5, -1, false, 0.0},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(plain.Equity(r.me, r.them, r.crawford), r.equity, 1e-6)
            << r.me << " against " << r.them << (r.crawford ? " Crawford" : "");

    // A quarter of the wins gammons: the Crawford game, 1 against 2, is
    // 0.5 + 0.5 x 0.75 x 0.5 = 0.6875 (the trailer's gammon wins it all);
    // post-Crawford 3 short is 0.5 x (0.75 x 0.5 + 0.25) = 0.3125. With the
    // trailer's chance 0.024 either side of even when it doubles, the free
    // drop takes 0.012 off the trailer at 2 against 1 and gives it to
    // the leader of the Crawford game at 1 against 3, whose single loss
    // leaves 1 against 2 post-Crawford and whose gammon lost 1-1: 0.5 + 0.5
    // x (0.75 x (1 - 0.488) + 0.25 x 0.5) = 0.7545.
    const MatchEquityTable gammons({0.25, 0}, 1.0, 0.024);
    EXPECT_NEAR(gammons.Equity(1, 2, true), 0.6875, 1e-6);
    EXPECT_NEAR(gammons.PostCrawford(3), 0.3125, 1e-6);
    EXPECT_NEAR(gammons.PostCrawford(2), 0.488, 1e-6);
    EXPECT_NEAR(gammons.Equity(1, 3, true), 0.7545, 1e-6);
}

TEST(MatchEquity, AfterAGameTheCrawfordRuleDecidesTheNextTable) {
    const MatchEquityTable t({0.25, 0.01});
    struct Row {
        int me, them;
        bool crawfordNow;
        int points;
        double equity;
    };
    const Row rows[] = {
        // 3-3, a win of 2 brings me to 1 short for the first time: the
        // Crawford game follows.
        {3, 3, false, 2, t.Equity(1, 3, true)},
        // The Crawford game lost: post-Crawford.
        {1, 3, true, -1, t.Equity(1, 2, false)},
        // Post-Crawford, stays post-Crawford.
        {1, 4, false, -2, t.Equity(1, 2, false)},
        // A gammon beyond what was needed wins all the same.
        {2, 5, false, 4, 1.0},
        {5, 2, false, -6, 0.0},
        // Both far off: a plain score.
        {7, 5, false, 2, t.Equity(5, 5)},
        // The other side reaches 1 short: its Crawford game.
        {4, 3, false, -2, t.Equity(4, 1, true)},
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(t.AfterGame(r.me, r.them, r.crawfordNow, r.points), r.equity)
            << r.me << "-" << r.them << " " << r.points;
}

TEST(MatchEquity, TheTableIsFairAndOrdered) {
    // Both sides alike: the chances of the two sides add to one, and being
    // nearer the end is always better.
    const MatchEquityTable t({0.26, 0.01});
    for (int a = 1; a <= kMostAway; ++a)
        for (int b = 1; b <= kMostAway; ++b) {
            const bool crawford = (a == 1) != (b == 1);
            ASSERT_NEAR(t.Equity(a, b, crawford) + t.Equity(b, a, crawford), 1.0, 1e-9)
                << a << "-" << b;
            if (a > 2 && b > 2) {
                ASSERT_GT(t.Equity(a - 1, b), t.Equity(a, b)) << a << "-" << b;
                ASSERT_LT(t.Equity(a, b - 1), t.Equity(a, b)) << a << "-" << b;
            }
        }
    for (int n = 2; n <= kMostAway; ++n) EXPECT_LE(t.PostCrawford(n), t.PostCrawford(n - 1));
}

// The rows of one table of a GNU Backgammon match equity file ("me" values
// by row), or nothing when the file gives that table by a formula.
std::vector<std::vector<double>> TableRows(const std::string& text, const std::string& tag) {
    std::vector<std::vector<double>> rows;
    const auto start = text.find("<" + tag);
    const auto end = text.find("</" + tag, start);
    if (start == std::string::npos || end == std::string::npos) return rows;
    const std::string body = text.substr(start, end - start);
    if (body.find("explicit") == std::string::npos) return rows;
    for (std::size_t p = 0; (p = body.find("<row>", p)) != std::string::npos;) {
        const auto close = body.find("</row>", p);
        const std::string row = body.substr(p, close - p);
        std::vector<double> values;
        for (std::size_t k = 0; (k = row.find("<me>", k)) != std::string::npos; k += 4)
            values.push_back(std::stod(row.substr(k + 4)));
        rows.push_back(values);
        p = close;
    }
    return rows;
}

TEST(MatchEquity, TheExpertsTableLiesWithinTwoPercentOfGnubgTables) {
    const std::filesystem::path folder = "/usr/share/gnubg/met";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        GTEST_SKIP() << "GNU Backgammon's match equity tables are not installed";
    std::string error;
    const auto net = LoadNet(LODRIN_SOURCE_FOLDER "/assets/expert.net", error);
    ASSERT_TRUE(net) << error;
    const MatchEquityTable table = ExpertMatchEquity(*net);
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".xml") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const auto pre = TableRows(text.str(), "pre-crawford-table");
        const auto post = TableRows(text.str(), "post-crawford-table");
        if (pre.empty() || post.empty()) continue;  // a table by formula
        // Tables for a stronger player against a weaker one are not even
        // at equal scores; ours is for equals.
        if (std::abs(pre[4][4] - 0.5) > 1e-6) continue;
        ++compared;
        const std::string name = entry.path().filename().string();
        // Row a, column b: a short against b; a row or column of one point
        // short is the Crawford game.
        for (std::size_t a = 1; a <= 11 && a <= pre.size(); ++a)
            for (std::size_t b = 1; b <= 11 && b <= pre[a - 1].size(); ++b)
                EXPECT_NEAR(
                    table.Equity(static_cast<int>(a), static_cast<int>(b), (a == 1) != (b == 1)),
                    pre[a - 1][b - 1], 0.02)
                    << name << ", " << a << " against " << b;
        for (std::size_t n = 1; n <= 11 && n <= post[0].size(); ++n)
            EXPECT_NEAR(table.PostCrawford(static_cast<int>(n)), post[0][n - 1], 0.02)
                << name << ", post-Crawford " << n;
    }
    if (compared == 0) GTEST_SKIP() << "no table in " << folder << " is given value by value";
}

TEST(MatchCube, TakePointsAndCashesAtTwoAwayTwoAway) {
    // At 2 against 2 a double makes the game the match's: the taker's
    // chance holding the 2 cube is its p, and the doubler's cash, 1 against
    // 2 in the Crawford game, is the equity 0.6875 (a quarter of the wins
    // gammons). So the taker takes while the doubler's p is at most 0.6875,
    // and the doubler gains from doubling well before.
    const MatchEquityTable t({0.25, 0}, 1.0, 0.0);
    const MatchCube cube(t, {2, 2, false}, {0.25, 0}, {0.25, 0}, 1.0);
    EXPECT_TRUE(cube.MayDouble(1));
    EXPECT_FALSE(cube.MayDouble(2));  // a win of 2 already wins the match
    EXPECT_NEAR(cube.Dropped(1), 0.6875, 1e-9);
    EXPECT_NEAR(cube.Taken(0.68, 1), 0.68, 1e-9);
    EXPECT_LT(cube.Taken(0.70, 1), cube.Dropped(1) + 0.02);
    EXPECT_NEAR(cube.Value(0.5, 1, MatchCubeHolder::Centre), 0.5, 1e-9);
    // In the Crawford game nobody doubles.
    const MatchCube crawford(t, {1, 3, true}, {0.25, 0}, {0.25, 0}, 1.0);
    EXPECT_FALSE(crawford.MayDouble(1));
}

TEST(MatchEquity, AwaysFromTheScore) {
    MatchScore s{5, 1, 3, false};
    const Aways computer = AwaysOf(s, true);
    EXPECT_EQ(computer.me, 2);
    EXPECT_EQ(computer.them, 4);
    const Aways human = AwaysOf(s, false);
    EXPECT_EQ(human.me, 4);
    EXPECT_EQ(human.them, 2);
}

}  // namespace
}  // namespace lodrin::engine
