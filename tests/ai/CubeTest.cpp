// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ai/Cube.h"
#include "game/GameSetup.h"
#include "support/Boards.h"

namespace lodrin {
namespace {

using test::MakeBoard;

TEST(EstimatePosition, StartAndBearOff) {
    // Worked by hand from the pip counts (c the computer's, h the human's):
    // a = h / c - 0.5, the progress p = 1 - min(c, h) / 167, a pulled
    // towards 0.5 by p, then the bar, the points and the bear-off.
    struct Row {
        const char* what;
        Position board;
        double progress;
        double win;
    };
    const Row rows[] = {
        // 167 pips each: a = 0.5, p = 0, the points weigh the same.
        {"start", StartingPosition(), 0.0, 0.5},
        // c = 5 (10 off), h = 6 (9 off): a = 0.7, p = 162/167 = 0.970060,
        // a = 0.2 p + 0.5 = 0.694012. At two pieces a turn the human is off
        // first (11, 12, 13, 14, 15), so a = (a + 1 - p) / 2 = 0.361976.
        {"bear-off race", MakeBoard({{24, 5, Computer}, {1, 6, Human}}), 0.970060, 0.361976},
        // The computer on the bar with 14 on 24 (c = 25 + 14 = 39) against
        // the human's points 1, 2 and 3 made and 9 on 7 (h = 2 + 4 + 6 + 63
        // = 75): a = 75 / 39 - 0.5 = 1.423077, p = 128/167 = 0.766467,
        // a = 0.923077 p + 0.5 = 1.207508; three of the six home points
        // closed take 3/6 p = 0.383234 off: 0.824275. No race, so the points
        // count: the computer's 14 weigh 2, the human's three 2-piece points
        // 3 each and the 9 weigh 2, a = 0.824275 + 2/25 x 0.2 - 11/25 x 0.2
        // = 0.752275.
        {"computer on the bar",
         MakeBoard({{24, 14, Computer}, {1, 2, Human}, {2, 2, Human}, {3, 2, Human}, {7, 9, Human}},
                   1),
         0.766467, 0.752275},
        // A blot of the computer's on 5 against the human's two on 20: c = 20
        // + 14 = 34, h = 40 + 13 = 53, a = 53 / 34 - 0.5, p = 133/167 =
        // 0.796407, a = 0.945051. The blot weighs -2 and the 14 weigh 2; the
        // human's 2 weigh 3 and its 13 weigh 2: a = 0.945051 - 5/25 x 0.2.
        {"a blot",
         MakeBoard({{5, 1, Computer}, {24, 14, Computer}, {20, 2, Human}, {1, 13, Human}}),
         0.796407, 0.905051},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Estimate e = EstimatePosition(r.board);
        EXPECT_NEAR(e.Progress, r.progress, 1e-6);
        EXPECT_NEAR(e.WinEstimate, r.win, 1e-6);
    }
}

}  // namespace
}  // namespace lodrin
