// SPDX-License-Identifier: GPL-3.0-or-later
// The contact features on positions counted by hand, against the legal
// moves over the bench set, and as the contact network reads them.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "ai/ContactFeatures.h"
#include "ai/NeuralNet.h"
#include "ai/TdLearning.h"
#include "game/StandardMoves.h"
#include "tools/SelfPlay.h"

namespace lodrin {
namespace {

using engine::NetBoard;

// A side's pieces by point ({point, count}, 25 the bar); the rest are off.
std::array<std::int8_t, 26> SideOf(std::initializer_list<std::pair<int, int>> points) {
    std::array<std::int8_t, 26> s{};
    int on = 0;
    for (const auto& [point, count] : points) {
        s[static_cast<std::size_t>(point)] = static_cast<std::int8_t>(count);
        on += count;
    }
    s[0] = static_cast<std::int8_t>(15 - on);
    return s;
}

NetBoard BoardOf(std::initializer_list<std::pair<int, int>> side0,
                 std::initializer_list<std::pair<int, int>> side1) {
    NetBoard b;
    b.side[0] = SideOf(side0);
    b.side[1] = SideOf(side1);
    return b;
}

// The rolls of 36 on which some legal move of side 1 - s puts a piece of
// side s on the bar.
int LegalHitRolls(const NetBoard& board, int s) {
    const NetBoard hitter = s == 0 ? engine::Swapped(board) : board;
    std::vector<StandardMove> moves;
    int rolls = 0;
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b) {
            StandardMoves(hitter, a, b, true, moves);
            for (const StandardMove& m : moves)
                if (m.after.side[1][25] > hitter.side[1][25]) {
                    ++rolls;
                    break;
                }
        }
    return rolls;
}

TEST(ContactFeatures, ShotsCountedByHand) {
    // Side 0's blot on its 10 point is side 1's 15 point; side 1's hitter
    // stands on its own 21 point (side 0's 4), six pips away, and passes
    // side 0's 5 to 9 points on the way, unless told otherwise.
    struct Case {
        const char* what;
        NetBoard board;
        int shots;
    };
    const Case cases[] = {
        {"no blot", BoardOf({{6, 5}, {8, 3}, {13, 5}, {24, 2}}, {{21, 1}}), 0},
        {"a direct six: every six, 5-1, 4-2, 3-3 and 2-2", BoardOf({{10, 1}, {1, 14}}, {{21, 1}}),
         17},
        {"a direct six past a five-point prime: the sixes alone",
         BoardOf({{10, 1}, {5, 4}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {11, 2}}, {{21, 1}}), 11},
        {"two, three and four pips on made: 5-1 still hits",
         BoardOf({{10, 1}, {6, 2}, {7, 2}, {8, 2}, {1, 8}}, {{21, 1}}), 13},
        {"a direct one: every one and nothing else", BoardOf({{10, 1}, {1, 14}}, {{16, 1}}), 11},
        {"eight away: 6-2 and 5-3, the point four pips on blocking 4-4 and 2-2",
         BoardOf({{10, 1}, {6, 2}, {1, 12}}, {{23, 1}}), 4},
        {"two hitters six and one away: the six's 17 and the one's 1-1, 2-1, 3-1, 4-1",
         BoardOf({{10, 1}, {1, 14}}, {{21, 1}, {16, 1}}), 24},
        // Side 1 on the bar enters on side 0's home board; a blot on side
        // 0's 3 point is its 22 point: every three, 2-1 and 1-1.
        {"from the bar", BoardOf({{3, 1}, {6, 14}}, {{25, 1}, {2, 14}}), 14},
        // Two on the bar: the threes entering on it, and 1-1, whose two
        // steps after the entries go on from the 24 point.
        {"two on the bar", BoardOf({{3, 1}, {6, 14}}, {{25, 2}, {2, 13}}), 12},
        {"two on the bar, side 0's 2 point in the way of 1-1",
         BoardOf({{3, 1}, {6, 8}, {2, 2}, {4, 2}, {5, 2}}, {{25, 2}, {1, 13}}), 11},
        {"entered with one die, another piece hits with the other",
         BoardOf({{3, 1}, {6, 14}}, {{25, 1}, {23, 1}, {1, 13}}), 18},
        {"a blot on the bar cannot be hit", BoardOf({{25, 1}, {6, 14}}, {{21, 1}}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::HitRolls(c.board, 0), c.shots);
        EXPECT_EQ(engine::FeaturesOf(c.board, 0).shots, c.shots);
        EXPECT_EQ(LegalHitRolls(c.board, 0), c.shots);
    }
}

TEST(ContactFeatures, ShotsAgreeWithTheLegalMoves) {
    // A roll the count calls a hit may be one the rules forbid, when the
    // hit leaves a die unplayed that another play uses; nothing else
    // differs, so the count is never below the legal moves' and equal on
    // nearly every position.
    int differ = 0, positions = 0;
    for (const engine::TurnRecord& t : engine::BenchSet(1500)) {
        const NetBoard board = engine::NetBoardOf(t.board, t.onRoll);
        for (int s = 0; s < 2; ++s) {
            const int legal = LegalHitRolls(board, s);
            const int counted = engine::HitRolls(board, s);
            ASSERT_GE(counted, legal) << engine::NetPips(board, 0) << " side " << s;
            if (counted != legal) ++differ;
            ++positions;
        }
    }
    EXPECT_LE(differ * 100, positions) << differ << " of " << positions;
}

TEST(ContactFeatures, PrimesAnchorsAndTheBoardAgainstTheBar) {
    // A full prime from side 0's 7 to its 12 point with two of side 1's
    // pieces behind it (on its 20 and 24 points: side 0's 5 and 1) and one
    // on the bar; the piece on side 1's 10 point is past it, and the blot
    // on side 0's 6 point makes no part of the prime.
    const NetBoard primed =
        BoardOf({{7, 2}, {8, 2}, {9, 2}, {10, 2}, {11, 2}, {12, 2}, {6, 1}, {4, 1}, {3, 1}},
                {{20, 1}, {24, 1}, {25, 1}, {10, 1}, {6, 11}});
    engine::SideFeatures f = engine::FeaturesOf(primed, 0);
    EXPECT_EQ(f.primeLength, 6);
    EXPECT_EQ(f.primeRear, 12);
    EXPECT_EQ(f.trapped, 3);
    EXPECT_EQ(f.anchors, 0);
    EXPECT_EQ(f.timing, 2 * (1 + 2 + 3 + 4 + 5 + 6));
    // Side 1's pieces behind the prime have no way past it.
    EXPECT_EQ(engine::EscapeRolls(primed, 1, 24), 0);
    EXPECT_EQ(engine::FeaturesOf(primed, 1).escapes, 0);

    // A closed board against a piece on the bar: nothing enters, every
    // home point is counted, and the network is told the piece stays.
    const NetBoard closed =
        BoardOf({{25, 1}, {13, 14}}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {8, 2}});
    f = engine::FeaturesOf(closed, 0);
    EXPECT_EQ(f.closedAgainst, 6);
    EXPECT_EQ(f.escapes, 0);
    EXPECT_EQ(engine::FeaturesOf(closed, 1).primeLength, 6);
    EXPECT_EQ(engine::FeaturesOf(closed, 1).primeRear, 6);
    EXPECT_EQ(engine::FeaturesOf(closed, 1).trapped, 1);
    EXPECT_EQ(engine::FeaturesOf(closed, 1).wastage, 2 * 3 + 2 * 2 + 2);
    float x[engine::kFeatures];
    engine::EncodeFeatures(closed, x);
    EXPECT_FLOAT_EQ(x[7], 1.0f);  // six points closed
    EXPECT_FLOAT_EQ(x[8], 1.0f);  // the piece stays on the bar
    EXPECT_FLOAT_EQ(x[4], 0.0f);  // no escape
    // Half the board closed: a piece on the bar stays on a quarter of the
    // rolls.
    engine::EncodeFeatures(BoardOf({{25, 1}, {13, 14}}, {{1, 2}, {3, 2}, {5, 2}, {8, 9}}), x);
    EXPECT_FLOAT_EQ(x[7], 0.5f);
    EXPECT_FLOAT_EQ(x[8], 0.25f);

    // Anchors on side 1's 5 and 1 points (side 0's 20 and 24) and a point
    // in its outfield (side 0's 14) that is no anchor.
    const NetBoard anchored = BoardOf({{20, 2}, {24, 2}, {14, 2}, {6, 9}}, {{6, 5}, {8, 10}});
    f = engine::FeaturesOf(anchored, 0);
    EXPECT_EQ(f.anchors, 2);
    EXPECT_EQ(f.frontAnchor, 5);
    EXPECT_EQ(f.primeLength, 1);
    EXPECT_EQ(f.primeRear, 24);
    EXPECT_EQ(f.trapped, 0);
}

TEST(ContactFeatures, EscapesOfABackPiece) {
    struct Case {
        const char* what;
        NetBoard board;
        int point;
        int escapes;
    };
    // Side 0's piece on its 24 point; side 1's points named in side 0's
    // numbering through `Their`.
    const Case cases[] = {
        {"nothing ahead: every roll", BoardOf({{24, 1}, {6, 14}}, {{24, 15}}), 24, 36},
        // Side 1's points 3 to 7 are side 0's 22 to 18: only 6-1 leaps,
        // the one first.
        {"a five-point prime: 6-1 alone",
         BoardOf({{24, 1}, {6, 14}}, {{3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {24, 5}}), 24, 2},
        {"a six-point prime: nothing",
         BoardOf({{24, 1}, {6, 14}}, {{3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {24, 3}}), 24,
         0},
        // One point on side 1's 8 (side 0's 17), seven pips ahead: past it
        // with eight pips or more, no die alone: 6-2, 6-3, 6-4, 6-5, 5-3,
        // 5-4 and every double but 1-1.
        {"one point seven pips ahead", BoardOf({{24, 1}, {6, 14}}, {{8, 2}, {24, 13}}), 24,
         2 * 6 + 5},
        // From the bar past the same point: nine pips or more, 6-3, 6-4,
        // 6-5, 5-4, 3-3, 5-5 and 6-6; 4-4 lands on the point.
        {"from the bar", BoardOf({{25, 1}, {6, 14}}, {{8, 2}, {24, 13}}), 25, 2 * 4 + 3},
        // Twelve pips ahead, side 0's 12 point: past it on 5-5 alone; 3-3,
        // 4-4 and 6-6 land on it.
        {"a point twelve pips ahead", BoardOf({{24, 1}, {6, 14}}, {{13, 2}, {24, 13}}), 24, 1},
        {"a point more than twelve pips ahead is not counted",
         BoardOf({{24, 1}, {6, 14}}, {{14, 2}, {24, 13}}), 24, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::EscapeRolls(c.board, 0, c.point), c.escapes);
    }
}

TEST(ContactFeatures, EachSideSeenFromItself) {
    // Side 1's features are side 0's on the board turned round.
    for (const engine::TurnRecord& t : engine::BenchSet(600)) {
        const NetBoard board = engine::NetBoardOf(t.board, t.onRoll);
        ASSERT_EQ(engine::FeaturesOf(board, 1), engine::FeaturesOf(engine::Swapped(board), 0));
        float x[engine::kFeatures], y[engine::kFeatures];
        engine::EncodeFeatures(board, x);
        engine::EncodeFeatures(engine::Swapped(board), y);
        for (int i = 0; i < engine::kFeaturesPerSide; ++i) {
            ASSERT_EQ(x[i], y[engine::kFeaturesPerSide + i]);
            ASSERT_GE(x[i], 0.0f);
            ASSERT_LE(x[i], 3.0f);
        }
    }
}

TEST(ContactNet, WidenedEvaluatesAsBeforeAndTheFeaturesCount) {
    const engine::NeuralNet raw = engine::RandomNet(8, 5);
    engine::NeuralNet wide = engine::WithContactInputs(raw);
    ASSERT_EQ(wide.inputs, engine::kContactInputs);
    const auto positions = engine::BenchSet(200);
    for (const engine::TurnRecord& t : positions) {
        const NetBoard board = engine::NetBoardOf(t.board, t.onRoll);
        ASSERT_EQ(wide.Evaluate(board), raw.Evaluate(board));
    }
    // A weight on the shots of the side on roll moves only the positions
    // where it leaves one.
    for (int j = 0; j < wide.hidden; ++j)
        wide.w1[static_cast<std::size_t>(engine::kInputs * wide.hidden + j)] = 1.0f;
    int moved = 0, shots = 0;
    for (const engine::TurnRecord& t : positions) {
        const NetBoard board = engine::NetBoardOf(t.board, t.onRoll);
        const bool leaves = engine::HitRolls(board, 0) > 0;
        shots += leaves ? 1 : 0;
        if (wide.Evaluate(board) != raw.Evaluate(board)) ++moved;
        if (!leaves) {
            ASSERT_EQ(wide.Evaluate(board), raw.Evaluate(board));
        }
    }
    EXPECT_EQ(moved, shots);
    EXPECT_GT(shots, 0);
}

TEST(ContactNet, TheWeightsFileKeepsTheInputs) {
    engine::NeuralNet net = engine::RandomNet(3, 7, engine::kContactInputs);
    net.gamesTrained = 42;
    const std::string bytes = engine::NetFileBytes(net);
    EXPECT_EQ(bytes.size(), engine::NetFileSize(3, engine::kContactInputs));
    std::string error;
    const auto back = engine::NetFromBytes(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->inputs, engine::kContactInputs);
    EXPECT_EQ(back->w1, net.w1);
    const NetBoard board = engine::NetBoardOf(engine::BenchSet(1).front().board, Computer);
    EXPECT_EQ(back->Evaluate(board), net.Evaluate(board));

    // The header names the inputs: a raw network's weights under the
    // contact network's count are too few, and a count of neither kind is
    // another shape. The check sum is made right again after each change.
    auto resealed = [](std::string b, int inputs) {
        b.resize(b.size() - 8);
        for (int i = 0; i < 4; ++i)
            b[static_cast<std::size_t>(12 + i)] = static_cast<char>((inputs >> (8 * i)) & 0xFF);
        std::uint64_t hash = 1469598103934665603ull;
        for (char ch : b) {
            hash ^= static_cast<unsigned char>(ch);
            hash *= 1099511628211ull;
        }
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<char>((hash >> (8 * i)) & 0xFF));
        return b;
    };
    const std::string raw = engine::NetFileBytes(engine::RandomNet(3, 7));
    ASSERT_TRUE(engine::NetFromBytes(resealed(raw, engine::kInputs), error)) << error;
    EXPECT_FALSE(engine::NetFromBytes(resealed(raw, engine::kContactInputs), error));
    EXPECT_EQ(error, "the weights file is too short");
    EXPECT_FALSE(engine::NetFromBytes(resealed(bytes, engine::kInputs), error));
    EXPECT_EQ(error, "the weights file is too long");
    EXPECT_FALSE(engine::NetFromBytes(resealed(bytes, engine::kContactInputs + 1), error));
    EXPECT_EQ(error, "the weights file is for a network of another shape");
}

}  // namespace
}  // namespace lodrin
