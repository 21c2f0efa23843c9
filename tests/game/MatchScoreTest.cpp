// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "game/MatchScore.h"

namespace lodrin {
namespace {

// A score reads as match length, human's points, computer's points, and whether the next game is
// the Crawford game. Length 0 means money play.
struct AfterCase {
    const char* what;
    MatchScore before;
    bool humanWon;
    int points;
    MatchScore after;
    bool postCrawford;
};

// The flag goes up only when a win first brings a side to exactly length minus one: from 2 of 5,
// four points give 4 and set it. At 6 of 7 beforehand, a side was already one short, so the flag
// stays down.
TEST(MatchScore, TheCrawfordGameFollowsTheFirstGameThatBringsASideOneShort) {
    const AfterCase cases[] = {
        {"money play keeps no score", {0, 0, 0, false}, true, 4, {0, 0, 0, false}, false},
        {"a single game, no side short", {5, 0, 0, false}, true, 1, {5, 1, 0, false}, false},
        {"the leader reaches 4 of 5", {5, 3, 2, false}, true, 1, {5, 4, 2, true}, false},
        {"a gammon jumps to one short", {5, 2, 0, false}, false, 4, {5, 2, 4, true}, false},
        {"the trailer wins the Crawford game", {5, 4, 2, true}, false, 1, {5, 4, 3, false}, true},
        {"both short after Crawford", {5, 4, 3, false}, false, 1, {5, 4, 4, false}, true},
        {"the Crawford game wins the match", {5, 4, 2, true}, true, 1, {5, 5, 2, false}, false},
        {"a gammon wins by more than needed", {5, 3, 3, false}, true, 4, {5, 7, 3, false}, false},
        {"a one-point match has no Crawford game",
         {1, 0, 0, false},
         true,
         1,
         {1, 1, 0, false},
         false},
        {"the same side short again is post-Crawford",
         {7, 6, 2, false},
         false,
         2,
         {7, 6, 4, false},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MatchScore after = AfterGame(c.before, c.humanWon, c.points);
        EXPECT_EQ(after, c.after);
        // Post-Crawford needs a side one short, the flag down and the match undecided, so 5 to 2
        // in a match to 5 is not post-Crawford.
        EXPECT_EQ(after.PostCrawford(), c.postCrawford);
    }
}

}  // namespace
}  // namespace lodrin
