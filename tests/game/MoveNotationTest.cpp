// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "game/GameSetup.h"
#include "game/MoveNotation.h"
#include "game/StandardMoves.h"
#include "game/StandardPlays.h"
#include "support/RandomGames.h"

namespace lodrin::test {
namespace {

// A board built from the human's side: {point, count, owner}.
struct Piece {
    int point, count, owner;
};
Position Board(std::initializer_list<Piece> pieces, int humanBar = 0, int computerBar = 0) {
    Position p = StartingPosition();
    for (int i = 1; i <= 24; ++i) p.Pt(i) = {};
    int human = humanBar, computer = computerBar;
    for (const Piece& x : pieces) {
        p.Pt(x.point) = {static_cast<std::int16_t>(x.count), x.owner};
        (x.owner == Human ? human : computer) += x.count;
    }
    p.Bar[Human].Count = static_cast<std::int16_t>(humanBar);
    p.Bar[Computer].Count = static_cast<std::int16_t>(computerBar);
    p.Off[Human].Count = static_cast<std::int16_t>(15 - human);
    p.Off[Computer].Count = static_cast<std::int16_t>(15 - computer);
    return p;
}

MoveList List(std::initializer_list<MoveEntry> entries) {
    MoveList l;
    for (const MoveEntry& e : entries) AppendStep(l, e.From, e.To);
    return l;
}

TEST(MoveNotation, BothFormsOfAMove) {
    struct Case {
        std::vector<PlayedStep> steps;
        const char* standard;
        const char* match;
    } cases[] = {
        {{{8, 5}, {6, 5}}, "8/5 6/5", "8/5 6/5"},
        {{{25, 22, true}}, "bar/22*", "25/22*"},
        {{{6, 0}, {5, 0}}, "6/off 5/off", "6/0 5/0"},
        {{{13, 7}, {13, 7}}, "13/7(2)", "13/7 13/7"},
        {{{25, 22, true}, {13, 8}, {13, 8}}, "bar/22* 13/8(2)", "25/22* 13/8 13/8"},
        {{{13, 7}, {13, 7}, {8, 2}, {8, 2}}, "13/7(2) 8/2(2)", "13/7 13/7 8/2 8/2"},
        // A record may hold more of one step than a turn plays; the count
        // is written no higher than it is read.
        {{{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}, "1/off(4) 1/off", "1/0 1/0 1/0 1/0 1/0"},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMove(c.steps), c.standard);
        EXPECT_EQ(FormatMatMove(c.steps), c.match);
        if (c.steps.empty()) continue;
        EXPECT_EQ(ParseMove(c.standard), c.steps) << c.standard;
        EXPECT_EQ(ParseMove(c.match), c.steps) << c.match;
    }
}

TEST(MoveNotation, ReadsChainsAndRefusesWhatIsNoMove) {
    EXPECT_EQ(ParseMove("24/18*/13"), (std::vector<PlayedStep>{{24, 18, true}, {18, 13}}));
    EXPECT_EQ(ParseMove("BAR/20 OFF"), std::nullopt);
    EXPECT_EQ(ParseMove("Bar/20"), (std::vector<PlayedStep>{{25, 20}}));
    for (const char* bad : {"", "13", "13/", "/7", "7/13", "13/7(5)", "13/7(2", "26/20", "off/3",
                            "3/bar", "a/b", "13-7", "13/7 x", "1/0(4) 2/0(4) 3/0"})
        EXPECT_EQ(ParseMove(bad), std::nullopt) << bad;
}

TEST(MoveNotation, StepsOfTheHumansMoveAsTheBoardEndedWithThem) {
    // The human enters hitting on 22, then plays 13/8 twice: the board's
    // list notes the hit as {22, 0} for Undo, before the step that hits.
    const Position before =
        Board({{22, 1, Computer}, {13, 5, Human}, {6, 9, Human}}, /*humanBar=*/1);
    const MoveList list = List({{22, 0}, {0, 22}, {13, 8}, {13, 8}});
    EXPECT_EQ(FormatMatMove(StepsOfMove(before, Human, list)), "25/22* 13/8 13/8");
    // Bearing off is recorded below point 1.
    const Position home = Board({{6, 2, Human}, {2, 3, Human}, {19, 15, Computer}});
    EXPECT_EQ(FormatMove(StepsOfMove(home, Human, List({{6, -1}, {2, -3}}))), "6/off 2/off");
}

TEST(MoveNotation, StepsOfTheComputersMoveFromItsOwnSide) {
    // The computer moves up the board: its 24-point is point 1, its bar
    // From 0, bearing off beyond 24; a hit is found on the board.
    const Position before =
        Board({{1, 2, Computer}, {7, 1, Human}, {20, 3, Computer}}, 0, /*computerBar=*/1);
    const MoveList list = List({{20, 25}, {0, 3}, {1, 7}});
    EXPECT_EQ(FormatMove(StepsOfMove(before, Computer, list)), "bar/22 24/18* 5/off");
    // Sorted from the highest point down, they play again on the board.
    Position after = before;
    EXPECT_TRUE(PlaySteps(after, Computer, StepsOfMove(before, Computer, list)));
    EXPECT_EQ(after.Bar[Human].Count, 1);
    EXPECT_EQ(after.Off[Computer].Count, before.Off[Computer].Count + 1);
    EXPECT_EQ(after.Pt(3).Owner, Computer);
}

TEST(MoveNotation, PlayingRefusesAMissingPieceOrAClosedPoint) {
    const Position start = StartingPosition();
    Position p = start;
    EXPECT_FALSE(PlaySteps(p, Human, {{25, 20}}));  // nothing on the bar
    p = start;
    EXPECT_FALSE(PlaySteps(p, Human, {{13, 12}}));  // the computer holds 12
    p = start;
    EXPECT_FALSE(PlaySteps(p, Human, {{9, 3}}));  // no piece on 9
    p = start;
    EXPECT_FALSE(PlaySteps(p, Human, {{13, 13}}));  // a step that goes nowhere
    EXPECT_FALSE(PlaySteps(p, Human, {{13, 15}}));  // backwards
    p = start;
    EXPECT_TRUE(PlaySteps(p, Computer, {{24, 18}, {13, 10}}));
    EXPECT_EQ(p.Pt(7).Owner, Computer);
    EXPECT_EQ(p.Pt(15).Count, 1);
}

TEST(StandardPlays, TheRulesTheGameItselfDoesNotKeep) {
    // 6-1 with a piece on the 13 and one on the 7, the 6 blocked from 7
    // (point 1 closed): the 6 can be played from 13, so the 1 alone is not a
    // standard play; the 6 alone is not either while both can be played.
    const Position p = Board({{13, 1, Human}, {7, 1, Human}, {1, 2, Computer}, {6, 13, Human}});
    EXPECT_TRUE(IsStandardPlay(p, Human, 6, 1, {{13, 7}, {7, 6}}));
    EXPECT_FALSE(IsStandardPlay(p, Human, 6, 1, {{7, 6}}));
    // Only one die can be played: the larger must be.
    const Position q = Board({{8, 1, Human},
                              {6, 14, Human},
                              {2, 2, Computer},
                              {3, 2, Computer},
                              {1, 2, Computer},
                              {4, 2, Computer}});
    EXPECT_FALSE(IsStandardPlay(q, Human, 5, 3, {{8, 3}}));  // 3 is closed
    EXPECT_TRUE(IsStandardPlay(q, Human, 5, 2, {{8, 6}}));
    // A double is played four times when it can be.
    const Position s = StartingPosition();
    EXPECT_FALSE(IsStandardPlay(s, Human, 6, 6, {{24, 18}, {24, 18}}));
    EXPECT_TRUE(IsStandardPlay(s, Human, 6, 6, {{24, 18}, {24, 18}, {13, 7}, {13, 7}}));
    // Bearing off with a larger die only from the highest point.
    const Position b = Board({{5, 1, Human}, {2, 14, Human}, {20, 15, Computer}});
    EXPECT_TRUE(IsStandardPlay(b, Human, 6, 1, {{5, 0}, {2, 1}}));
    EXPECT_FALSE(IsStandardPlay(b, Human, 6, 1, {{2, 0}, {5, 4}}));
    // A piece on the six point keeps the 6 from bearing off the five.
    const Position c = Board({{6, 2, Human}, {5, 1, Human}, {2, 12, Human}, {20, 15, Computer}});
    EXPECT_TRUE(IsStandardPlay(c, Human, 6, 1, {{6, 0}, {2, 1}}));
    EXPECT_FALSE(IsStandardPlay(c, Human, 6, 1, {{5, 0}, {2, 1}}));
}

// The check of a recorded play judges every play as the whole list of
// standard plays does (its end is where one of them ends), over the
// positions of random games: each standard play, the same steps in the
// other order (a piece moved before the one on the bar enters, a bear-off
// before the pieces behind come home), a double played twice, and steps
// made up from the dice and their neighbours, any number of them.
TEST(StandardPlays, TheCheckOfAPlayAgreesWithTheListOfPlays) {
    std::mt19937 rng(7);
    int agreed[2] = {0, 0};
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        const GameRecord game = RandomGame(seed);
        Position board = StartingPosition();
        for (const RecordEvent& e : game.events) {
            if (e.kind != RecordEventKind::Move && e.kind != RecordEventKind::CannotMove) continue;
            std::vector<std::vector<PlayedStep>> tried =
                StandardPlays(board, e.player, e.die1, e.die2);
            for (std::size_t i = 0, n = tried.size(); i < n; ++i) {
                std::vector<PlayedStep> turned(tried[i].rbegin(), tried[i].rend());
                tried.push_back(turned);
                if (tried[i].size() == 4) tried.push_back({tried[i][0], tried[i][1]});
            }
            const SideBoard mine = SideBoardOf(board, e.player);
            std::vector<int> from;
            for (int k = 1; k <= 25; ++k)
                if (mine.side[0][static_cast<std::size_t>(k)] > 0) from.push_back(k);
            for (int t = 0; t < 12; ++t) {
                std::vector<PlayedStep> steps;
                const int count = static_cast<int>(rng() % 5);
                for (int i = 0; i < count; ++i) {
                    const int die = (rng() % 2 ? e.die1 : e.die2) +
                                    static_cast<int>(rng() % 5 == 0 ? rng() % 3 : 1) - 1;
                    const int f = from[rng() % from.size()];
                    steps.push_back({f, std::max(0, f - std::max(die, 1)), false});
                }
                tried.push_back(steps);
            }
            // Where the standard plays end: the same pieces where they stand
            // (an emptied point may keep its owner).
            std::vector<SideBoard> ends;
            for (const auto& play : StandardPlays(board, e.player, e.die1, e.die2)) {
                Position end = board;
                PlaySteps(end, e.player, play);
                ends.push_back(SideBoardOf(end, e.player));
            }
            for (const std::vector<PlayedStep>& steps : tried) {
                Position after = board;
                const bool expected =
                    PlaySteps(after, e.player, steps) &&
                    std::find(ends.begin(), ends.end(), SideBoardOf(after, e.player)) != ends.end();
                ASSERT_EQ(IsStandardPlay(board, e.player, e.die1, e.die2, steps), expected)
                    << "game " << seed << ", " << e.die1 << "-" << e.die2 << ": "
                    << FormatMove(steps);
                ++agreed[expected];
            }
            PlaySteps(board, e.player, e.steps);
        }
    }
    // Both answers came up often.
    EXPECT_GT(agreed[0], 10000);
    EXPECT_GT(agreed[1], 10000);
}

// Every play of the roll, each as its steps in the mover's numbering with
// its hits marked, one play for each position it ends in.
TEST(StandardPlays, EachPlayWithItsHits) {
    // The human's two pieces on 9 and 8 against the computer's blot on 5:
    // 4-3 hits it from 9 or 8, or plays 9/5 with the 3 from 8.
    const Position p =
        Board({{9, 1, Human}, {8, 1, Human}, {6, 13, Human}, {5, 1, Computer}, {24, 14, Computer}});
    const auto plays = StandardPlays(p, Human, 4, 3);
    auto has = [&](const std::vector<PlayedStep>& play) {
        return std::find(plays.begin(), plays.end(), play) != plays.end();
    };
    EXPECT_TRUE(has({{9, 5, true}, {8, 5, false}}) || has({{8, 5, true}, {9, 5, false}}));
    EXPECT_TRUE(has({{9, 5, true}, {6, 3, false}}) || has({{6, 3, false}, {9, 5, true}}));
    EXPECT_TRUE(has({{9, 6, false}, {6, 2, false}}) || has({{6, 2, false}, {9, 6, false}}));
    for (const auto& play : plays) {
        ASSERT_EQ(play.size(), 2u);
        Position after = p;
        EXPECT_TRUE(PlaySteps(after, Human, play));
        // A hit is marked where the blot stood, once, when the play hits.
        int marked = 0;
        for (const PlayedStep& s : play)
            if (s.hit) {
                ++marked;
                EXPECT_EQ(s.to, 5);
            }
        EXPECT_EQ(marked, after.Bar[Computer].Count);
    }
    // One play for each end position.
    std::set<std::vector<int>> ends;
    for (const auto& play : plays) {
        Position after = p;
        PlaySteps(after, Human, play);
        std::vector<int> key;
        for (int i = 1; i <= 24; ++i)
            key.push_back(after.Pt(i).Count * (after.Pt(i).Owner == Human ? 1 : -1));
        key.push_back(after.Bar[Computer].Count);
        ends.insert(key);
    }
    EXPECT_EQ(ends.size(), plays.size());
}

TEST(StandardPlays, ClosedOutOnTheBarNothingPlays) {
    const Position p = Board({{19, 2, Computer},
                              {20, 2, Computer},
                              {21, 2, Computer},
                              {22, 2, Computer},
                              {23, 2, Computer},
                              {24, 2, Computer},
                              {6, 14, Human}},
                             /*humanBar=*/1);
    EXPECT_TRUE(CannotPlay(p, Human, 6, 6));
    EXPECT_FALSE(CannotPlay(p, Computer, 6, 6));
    EXPECT_TRUE(IsStandardPlay(p, Human, 3, 1, {}));
}

}  // namespace
}  // namespace lodrin::test

namespace lodrin::test {
namespace {

TEST(MoveNotation, ABearOffWrittenAsZeroIsNoHit) {
    // 6/off noted as {6, 0} (the engine's own numbering of an exact bear-off)
    // beside a hit noted {5, 0} before the step that hits there.
    Position p = StartingPosition();
    for (int i = 1; i <= 24; ++i) p.Pt(i) = {};
    p.Pt(6) = {2, Human};
    p.Pt(8) = {1, Human};
    p.Pt(5) = {1, Computer};
    p.Pt(20) = {14, Computer};
    p.Off[Human].Count = 12;
    MoveList l;
    AppendStep(l, 6, 0);
    AppendStep(l, 5, 0);
    AppendStep(l, 8, 5);
    EXPECT_EQ(FormatMove(StepsOfMove(p, Human, l)), "8/5* 6/off");
}

}  // namespace
}  // namespace lodrin::test
