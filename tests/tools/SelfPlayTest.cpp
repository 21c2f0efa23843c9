// SPDX-License-Identifier: GPL-3.0-or-later
// Self-play: whole games end with a winner, keep the position sound, and
// come out the same from the same seed.

#include <gtest/gtest.h>

#include "support/Boards.h"
#include "tools/SelfPlay.h"

namespace lodrin {
namespace {

TEST(SelfPlay, GamesEndSoundlyAndRepeatFromTheirSeed) {
    const engine::SelfPlayTotals t = engine::SelfPlay(200, 42);
    EXPECT_TRUE(t.violation.empty()) << t.violation;
    EXPECT_EQ(t.games, 200);
    EXPECT_EQ(t.wins[Computer] + t.wins[Human], 200);
    EXPECT_GT(t.wins[Computer], 0);
    EXPECT_GT(t.wins[Human], 0);
    EXPECT_LE(t.backgammons, t.gammons);
    EXPECT_GT(t.turns, 200 * 20);

    const engine::SelfPlayTotals again = engine::SelfPlay(200, 42);
    EXPECT_EQ(again.turns, t.turns);
    EXPECT_EQ(again.wins[Computer], t.wins[Computer]);
    EXPECT_EQ(again.gammons, t.gammons);
}

// The games shared among threads are the same games: game k from seed + k
// whatever thread plays it, so the totals are those of one thread.
TEST(SelfPlay, ThreadsPlayTheSameGames) {
    const engine::SelfPlayTotals one = engine::SelfPlay(60, 7);
    for (int threads : {1, 3, 8}) {
        const engine::SelfPlayTotals many = engine::SelfPlayOnThreads(60, 7, threads);
        EXPECT_EQ(many.games, 60) << threads;
        EXPECT_EQ(many.turns, one.turns) << threads;
        EXPECT_EQ(many.wins[Computer], one.wins[Computer]) << threads;
        EXPECT_EQ(many.gammons, one.gammons) << threads;
        EXPECT_EQ(many.backgammons, one.backgammons) << threads;
        EXPECT_TRUE(many.violation.empty());
    }
    // Game k is the game of seed + k played alone.
    std::int64_t turns = 0;
    for (std::uint64_t k = 0; k < 60; ++k) turns += engine::SelfPlay(1, 7 + k).turns;
    EXPECT_EQ(turns, one.turns);
}

TEST(SelfPlay, EveryTurnSeenIsSound) {
    int turns = 0;
    engine::SelfPlay(20, 9, [&](const engine::TurnRecord& r) {
        ASSERT_TRUE(engine::PositionIsSound(r.board));
        ASSERT_LE(r.die1, r.die2);
        ++turns;
    });
    EXPECT_GT(turns, 400);
}

TEST(PositionIsSound, FindsBrokenPositions) {
    EXPECT_TRUE(engine::PositionIsSound(StartingPosition()));
    Position sixteen = StartingPosition();
    sixteen.Pt(1).Count = 3;
    EXPECT_FALSE(engine::PositionIsSound(sixteen));
    Position negative = test::MakeBoard({{1, 15, Computer}, {24, 15, Human}});
    negative.Off[Human].Count = -1;
    negative.Pt(24).Count = 16;
    EXPECT_FALSE(engine::PositionIsSound(negative));
    Position beyond = StartingPosition();
    beyond.Pt(19).Count = 4;
    beyond.Pt(26).Count = 1;
    EXPECT_FALSE(engine::PositionIsSound(beyond));
    Position ownerless = StartingPosition();
    ownerless.Pt(1).Owner = 0;
    EXPECT_FALSE(engine::PositionIsSound(ownerless));
}

}  // namespace
}  // namespace lodrin
