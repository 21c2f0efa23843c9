// SPDX-License-Identifier: GPL-3.0-or-later
// The move searches: their orders, their storage rules and the steps they
// store, for the computer and for the human's suggestion.

#include <gtest/gtest.h>

#include <sstream>

#include "Reference.h"
#include "ai/Choice.h"
#include "ai/MoveSearch.h"
#include "support/Boards.h"

namespace lodrin {
namespace {

using test::MakeBoard;
using test::SetRoll;

MoveList Steps(std::initializer_list<MoveEntry> entries) {
    MoveList list;
    for (const MoveEntry& e : entries) AppendStep(list, e.From, e.To);
    return list;
}

TEST(SearchMove, EqualScoresGoToTheSecondDiceOrder) {
    // 3-1 from the start makes point 20 with 17 and 19; the two dice orders
    // reach the same position, and the second order (the 3 first) is kept.
    GameState g;
    SetRoll(g, StartingPosition(), 1, 3);
    const MoveList expected = Steps({{17, 20}, {19, 20}});
    EXPECT_EQ(ChooseComputerMove(g).moves, expected);
    EXPECT_EQ(engine::SearchInOrder(ComputerSearch(g), nullptr).moves, expected);
    EXPECT_EQ(reference::SearchMove(g).moves, expected);
    EXPECT_EQ(ChooseComputerMove(g).score, -1);
}

TEST(SearchMove, StepsStoredInTheComputersNumbering) {
    struct Case {
        const char* name;
        Position board;
        int die1, die2;
        bool defeated;
        MoveList expected;
    };
    const Case cases[] = {
        // Two pieces on the bar: both steps enter; the two orders tie and
        // the second (the 5 first) is kept.
        {"two on the bar", MakeBoard({{19, 13, Computer}, {13, 15, Human}}, 2), 3, 5, false,
         Steps({{0, 5}, {0, 3}})},
        // Bearing off from 22 with a 5 is the step 22 -> 27.
        {"bearing off with a higher die", MakeBoard({{22, 1, Computer}, {1, 15, Human}}), 5, 5,
         true, Steps({{22, 27}})},
        // Only the 4 can be played: 10 -> 16 and 14 -> 20 land on human points.
        {"only one die",
         MakeBoard({{10, 1, Computer},
                    {24, 14, Computer},
                    {16, 2, Human},
                    {20, 2, Human},
                    {1, 11, Human}}),
         4, 6, false, Steps({{10, 14}})},
        // Nothing can enter against a closed board.
        {"closed out",
         MakeBoard({{19, 14, Computer},
                    {1, 2, Human},
                    {2, 2, Human},
                    {3, 2, Human},
                    {4, 2, Human},
                    {5, 2, Human},
                    {6, 5, Human}},
                   1),
         2, 5, false, MoveList{}},
    };
    for (const Case& c : cases) {
        GameState g;
        SetRoll(g, c.board, c.die1, c.die2, c.defeated);
        EXPECT_EQ(ChooseComputerMove(g).moves, c.expected) << c.name;
        EXPECT_EQ(reference::ComputerChoice(g).moves, c.expected) << c.name;
    }
}

TEST(SearchMove, ScoresBelowTheStartingBestAreStillStored) {
    // Six lone pieces on 13 to 18 facing the human's closed home board and
    // three pieces on the bar: every candidate scores far below -100, and a
    // two-step move is still chosen.
    Position board = MakeBoard({{1, 9, Computer}}, 0, 3);
    for (int i = 13; i <= 18; ++i) board.Pt(i) = {1, Computer};
    for (int i = 19; i <= 24; ++i) board.Pt(i) = {2, Human};
    board.Off[Computer].Count = 0;
    board.Off[Human].Count = 0;
    GameState g;
    SetRoll(g, board, 6, 6, true);
    const engine::SearchResult r = ChooseComputerMove(g);
    EXPECT_LT(r.score, -100);
    EXPECT_EQ(r.moves.Count, 2);
    EXPECT_EQ(r.moves, reference::SearchMove(g).moves);
    EXPECT_EQ(r.score, reference::SearchMove(g).score);
}

TEST(SearchDoubles, PlaysAsManyStepsAsPossible) {
    // With 6-6 only the piece on 1 can move (2 -> 8 is closed), and only
    // three times: 19 -> 25 would bear off with a piece still on 2.
    const Position board = MakeBoard({{1, 1, Computer},
                                      {2, 1, Computer},
                                      {8, 2, Human},
                                      {14, 2, Human},
                                      {20, 2, Human},
                                      {24, 9, Human}});
    GameState g;
    SetRoll(g, board, 6, 6);
    const MoveList expected = Steps({{1, 7}, {7, 13}, {13, 19}});
    EXPECT_EQ(ChooseComputerMove(g).moves, expected);
    EXPECT_EQ(reference::SearchDoubles(g).moves, expected);
}

TEST(SearchDoubles, LevelOrdersNeverGoBackwards) {
    // One piece moving four times, and two pieces from one point, are tried;
    // a later level never starts below the level before it, apart from the
    // bar.
    const Position board = MakeBoard({{1, 2, Computer}, {24, 13, Computer}, {6, 15, Human}}, 0);
    GameState g;
    SetRoll(g, board, 2, 2);
    bool fourTimes = false;
    bool samePoint = false;
    engine::ForEachCandidate(ComputerSearch(g), [&](const MoveList& steps) {
        for (int i = 2; i <= steps.Count; ++i)
            if (steps.Entry(i).From != 0) {
                EXPECT_GE(steps.Entry(i).From, steps.Entry(i - 1).From);
            }
        if (steps == Steps({{1, 3}, {3, 5}, {5, 7}, {7, 9}})) fourTimes = true;
        if (steps.Count >= 2 && steps.Entry(1).From == 1 && steps.Entry(2).From == 1)
            samePoint = true;
    });
    EXPECT_TRUE(fourTimes);
    EXPECT_TRUE(samePoint);
}

TEST(SearchDoubles, BarPiecesEnterFirstThenEveryPoint) {
    // Two pieces on the bar with 3-3: levels 1 and 2 only enter; level 3 and
    // 4 then move from the points.
    const Position board = MakeBoard({{12, 13, Computer}, {13, 15, Human}}, 2);
    GameState g;
    SetRoll(g, board, 3, 3);
    engine::ForEachCandidate(ComputerSearch(g), [&](const MoveList& steps) {
        EXPECT_EQ(steps.Entry(1), (MoveEntry{0, 3}));
        if (steps.Count >= 2) {
            EXPECT_EQ(steps.Entry(2), (MoveEntry{0, 3}));
        }
        for (int i = 3; i <= steps.Count; ++i) EXPECT_NE(steps.Entry(i).From, 0);
    });
    std::ostringstream log;
    ChooseComputerMove(g, &log);
    EXPECT_EQ(log.str().substr(0, 10), " 0  to  3 ");
}

TEST(SuggestSearch, HumanStepsInTheHumansNumbering) {
    struct Case {
        const char* name;
        Position board;
        int die1, die2;
        bool defeated;
        MoveList expected;
    };
    const Case cases[] = {
        // 3-1 from the start: 8/5 6/5, the second dice order kept.
        {"opening 3-1", StartingPosition(), 1, 3, false, Steps({{8, 5}, {6, 5}})},
        // Bearing off from 3 with a 5 is 3 -> -2.
        {"bearing off", MakeBoard({{3, 1, Human}, {24, 15, Computer}}), 5, 5, true,
         Steps({{3, -2}})},
        // Pieces on the bar enter first, To = 25 - die; the second order
        // (the 4 first) is kept.
        {"two on the bar", MakeBoard({{6, 13, Human}, {12, 15, Computer}}, 0, 2), 2, 4, false,
         Steps({{0, 21}, {0, 23}})},
    };
    for (const Case& c : cases) {
        GameState g;
        SetRoll(g, c.board, c.die1, c.die2, c.defeated);
        EXPECT_EQ(ChooseHumanMove(g).moves, c.expected) << c.name;
        EXPECT_EQ(reference::HumanChoice(g).moves, c.expected) << c.name;
    }
}

TEST(SuggestSearch, OnTheBarEverySequenceStartsWithAnEntry) {
    const Position board = MakeBoard({{6, 14, Human}, {12, 15, Computer}}, 0, 1);
    for (int a = 1; a <= 6; ++a)
        for (int b = a; b <= 6; ++b) {
            GameState g;
            SetRoll(g, board, a, b);
            const MoveList m = ChooseHumanMove(g).moves;
            ASSERT_GT(m.Count, 0);
            EXPECT_EQ(m.Entry(1).From, 0);
            EXPECT_TRUE(m.Entry(1).To == 25 - a || m.Entry(1).To == 25 - b);
        }
}

}  // namespace
}  // namespace lodrin
