// SPDX-License-Identifier: GPL-3.0-or-later
// The Expert's bear-off table against exhaustive counting over the engine's
// own legal moves, its file's checks, and the race evaluation on positions
// worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ai/BearoffDb.h"
#include "ai/Expert.h"
#include "ai/ExpertEval.h"
#include "ai/NetMoves.h"
#include "ai/NeuralNet.h"
#include "ai/RaceEval.h"
#include "support/StoreRig.h"

namespace lodrin {
namespace {

using engine::BearoffDb;
using engine::HomeBoard;
using engine::NetBoard;

const BearoffDb& ShippedTable() {
    static const BearoffDb db = [] {
        std::string error;
        auto loaded = engine::LoadBearoffDb(LODRIN_PROGRAM_FOLDER "/bearoff.db", error);
        EXPECT_TRUE(loaded) << error;
        return loaded ? std::move(*loaded) : BearoffDb::Generate();
    }();
    return db;
}

// Side 0 with the home pieces, side 1 out of its way on side 0's 19 to 24.
NetBoard BearoffBoard(const HomeBoard& home) {
    NetBoard b;
    int on = 0;
    for (std::size_t p = 0; p < 6; ++p) {
        b.side[0][p + 1] = static_cast<std::int8_t>(home[p]);
        on += home[p];
    }
    b.side[0][0] = static_cast<std::int8_t>(15 - on);
    b.side[1][1] = 15;
    return b;
}

// The fewest rolls on average, counted over every roll and every legal move
// of the engine's move generator: to bear off all pieces, or (`firstOnly`)
// the first of fifteen.
class Counting {
public:
    explicit Counting(bool firstOnly) : firstOnly_(firstOnly) {}
    double Mean(const NetBoard& b) {
        if (b.side[0][0] == 15 || (firstOnly_ && b.side[0][0] > 0)) return 0.0;
        const auto known = memo_.find(b.side[0]);
        if (known != memo_.end()) return known->second;
        double sum = 0;
        std::vector<engine::NetMove> moves;
        for (int a = 1; a <= 6; ++a)
            for (int c = a; c <= 6; ++c) {
                engine::LegalMoves(b, a, c, true, moves);
                double best = 1e9;
                const std::vector<engine::NetMove> these = moves;
                for (const engine::NetMove& m : these) best = std::min(best, Mean(m.after));
                sum += (a == c ? 1.0 : 2.0) * best;
            }
        const double mean = 1.0 + sum / 36.0;
        memo_[b.side[0]] = mean;
        return mean;
    }

private:
    bool firstOnly_;
    std::map<std::array<std::int8_t, 26>, double> memo_;
};

TEST(BearoffDb, IndexesEveryPositionOnce) {
    std::set<int> seen;
    for (int index = 0; index < engine::kBearoffPositions; ++index) {
        const HomeBoard h = engine::BearoffPosition(index);
        int pieces = 0;
        for (int n : h) {
            ASSERT_GE(n, 0);
            pieces += n;
        }
        ASSERT_LE(pieces, 15);
        ASSERT_EQ(engine::BearoffIndex(h), index);
        seen.insert(engine::BearoffIndex(h));
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(engine::kBearoffPositions));
    EXPECT_EQ(engine::BearoffIndex({}), 0);
    EXPECT_EQ(engine::BearoffIndex({15, 0, 0, 0, 0, 0}), engine::kBearoffPositions - 1);
}

TEST(BearoffDb, AverageRollsAreThoseOfExhaustiveCounting) {
    const BearoffDb& db = ShippedTable();
    Counting all(false);
    int compared = 0;
    for (int index = 0; index < engine::kBearoffPositions; ++index) {
        const HomeBoard h = engine::BearoffPosition(index);
        int pieces = 0;
        for (int n : h) pieces += n;
        if (pieces > 5) continue;
        ++compared;
        EXPECT_NEAR(db.Finish(index).Mean(), all.Mean(BearoffBoard(h)), 2e-5)
            << "position " << index;
    }
    EXPECT_EQ(compared, 462);  // C(11, 6): up to five pieces
    // Some larger ones, and the first piece of fifteen.
    Counting first(true);
    for (const HomeBoard& h : {HomeBoard{3, 2, 2, 1, 0, 0}, HomeBoard{0, 0, 2, 2, 2, 2},
                               HomeBoard{15, 0, 0, 0, 0, 0}, HomeBoard{0, 0, 0, 0, 0, 15},
                               HomeBoard{3, 3, 3, 2, 2, 2}, HomeBoard{0, 0, 0, 0, 5, 10}}) {
        const int index = engine::BearoffIndex(h);
        int pieces = 0;
        for (int n : h) pieces += n;
        if (pieces <= 8) {
            EXPECT_NEAR(db.Finish(index).Mean(), all.Mean(BearoffBoard(h)), 2e-5);
        }
        EXPECT_NEAR(db.FirstOff(index).Mean(), first.Mean(BearoffBoard(h)), 2e-5);
    }
}

TEST(BearoffDb, DistributionsCountedByHand) {
    const BearoffDb& db = ShippedTable();
    struct Case {
        HomeBoard home;
        std::vector<std::pair<int, double>> rolls;  // {rolls, chance}
    };
    const Case cases[] = {
        {{}, {{0, 1.0}}},
        {{1, 0, 0, 0, 0, 0}, {{1, 1.0}}},
        // Four on the ace point: doubles take them in one roll.
        {{4, 0, 0, 0, 0, 0}, {{1, 6.0 / 36}, {2, 30.0 / 36}}},
        // One on the six and one on the five: 6-5 and doubles from 3-3 in
        // one roll.
        {{0, 0, 0, 0, 1, 1}, {{1, 6.0 / 36}}},
        // Three on the ace point: doubles or any two dice, two rolls at most.
        {{3, 0, 0, 0, 0, 0}, {{1, 6.0 / 36}, {2, 30.0 / 36}}},
    };
    for (const Case& c : cases) {
        const auto& d = db.Finish(engine::BearoffIndex(c.home));
        double sum = 0;
        for (const auto& [n, p] : c.rolls) {
            EXPECT_NEAR(d.AtLeast(n) - d.AtLeast(n + 1), p, 1e-6) << n;
            sum += p;
        }
        if (c.rolls.size() > 1) {
            EXPECT_NEAR(sum, 1.0, 1e-9);
        }
    }
    // Fifteen on the ace point lose one at the first roll. With fourteen
    // on the six point as well, the ace piece needs a 1 and the six-point
    // pieces a 6, 4-2, 3-3 or 2-2: 24 rolls in 36.
    EXPECT_NEAR(db.FirstOff(engine::BearoffIndex({15, 0, 0, 0, 0, 0})).AtLeast(2), 0.0, 1e-9);
    EXPECT_NEAR(db.FirstOff(engine::BearoffIndex({1, 0, 0, 0, 0, 14})).AtLeast(2), 1.0 / 3, 1e-6);
    EXPECT_NEAR(db.FirstOff(engine::BearoffIndex({1, 0, 0, 0, 0, 13})).Mean(), 0.0, 1e-9);
}

TEST(BearoffDb, TheShippedFileIsTheGeneratedTable) {
    const BearoffDb generated = BearoffDb::Generate();
    EXPECT_TRUE(generated == ShippedTable());
    std::string error;
    const std::string bytes = engine::BearoffFileBytes(generated);
    const auto back = engine::BearoffFromBytes(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(*back == generated);
}

// A hash over the bytes before the last eight, as the file keeps it.
void Rehash(std::string& bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= 1099511628211ull;
    }
    for (std::size_t i = 0; i < 8; ++i)
        bytes[bytes.size() - 8 + i] = static_cast<char>((hash >> (8 * i)) & 0xFF);
}

TEST(BearoffDb, RefusesFilesThatAreNotSoundTables) {
    const std::string good = engine::BearoffFileBytes(ShippedTable());
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", "", "too short"});
    cases.push_back({"header only", good.substr(0, 24), "too short"});
    cases.push_back({"cut short", good.substr(0, good.size() - 100), "check sum"});
    cases.push_back({"one byte more", good + "x", "check sum"});
    std::string flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
    cases.push_back({"a flipped bit", flipped, "check sum"});
    std::string foreign = good;
    foreign[4] = 'X';
    cases.push_back({"another magic", foreign, "not a bear-off table"});
    std::string version = good;
    version[8] = 2;
    cases.push_back({"another version", version, "version 2"});
    std::string board = good;
    board[16] = 14;  // fourteen pieces
    cases.push_back({"another board", board, "another board"});
    // Sound check sums over unsound content.
    std::string longer = good.substr(0, good.size() - 8) + std::string(3, '\0') + "12345678";
    Rehash(longer);
    cases.push_back({"bytes after the table", longer, "too long"});
    std::string cut = good.substr(0, good.size() - 20) + "12345678";
    Rehash(cut);
    cases.push_back({"a table cut short", cut, "not sound"});
    std::string notChance = good;
    // The first position's one chance (no pieces, no rolls) made 2.
    const float two = 2.0f;
    std::memcpy(&notChance[24 + 2], &two, 4);
    Rehash(notChance);
    cases.push_back({"a chance above one", notChance, "not sound"});
    std::string tooMany = good;
    tooMany[24 + 1] = static_cast<char>(engine::kBearoffMostRolls + 5);
    Rehash(tooMany);
    cases.push_back({"too many rolls", tooMany, "not sound"});
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::BearoffFromBytes(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }

    const std::filesystem::path folder = test::FreshFolder();
    std::string error;
    EXPECT_FALSE(engine::LoadBearoffDb((folder / "missing.db").string(), error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    std::ofstream(folder / "bad.db") << "LDRNBOFF";
    EXPECT_FALSE(engine::LoadBearoffDb((folder / "bad.db").string(), error));
    EXPECT_NE(error.find((folder / "bad.db").string()), std::string::npos) << error;
    EXPECT_FALSE(engine::LoadBearoffDb(folder.string(), error));  // a folder
    EXPECT_NE(error.find("not a plain file"), std::string::npos) << error;
}

// A side's pieces by point ({point, count}); the rest are off.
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

NetBoard BoardOf(std::initializer_list<std::pair<int, int>> onRoll,
                 std::initializer_list<std::pair<int, int>> other) {
    NetBoard b;
    b.side[0] = SideOf(onRoll);
    b.side[1] = SideOf(other);
    return b;
}

TEST(RaceEval, ChancesWorkedOutByHand) {
    const BearoffDb& db = ShippedTable();
    struct Case {
        const char* name;
        NetBoard board;
        double win, winGammon, loseGammon;
    };
    const Case cases[] = {
        // The last roll: 6-5 or doubles of three or more, else the other
        // side's ace-point piece is off.
        {"a last roll", BoardOf({{6, 1}, {5, 1}}, {{1, 1}}), 6.0 / 36, 0, 0},
        // Two rolls: four and three on the ace points; doubles finish at once.
        {"two rolls", BoardOf({{1, 4}}, {{1, 3}}), 1.0 / 6 + 25.0 / 36, 0, 0},
        // The other side, all fifteen on its ace point, takes its first off
        // at its first roll and needs four rolls for all: a gammon only when
        // both six-point pieces go at once (6-6, 5-5, 4-4 or 3-3).
        {"a gammon in one roll", BoardOf({{6, 2}}, {{1, 15}}), 1.0, 4.0 / 36, 0},
        // The side on roll has all fifteen on its six point: it saves the
        // gammon only if its first roll takes one off (a six, five and one,
        // four and two, or 6-6, 3-3, 2-2: 17 rolls in 36), and the other
        // side finishes at its next roll surely.
        {"a gammon lost", BoardOf({{6, 15}}, {{1, 1}}), 0.0, 0.0, 19.0 / 36},
        // A side with a piece off has saved the gammon already.
        {"a gammon saved", BoardOf({{6, 14}}, {{1, 1}}), 0.0, 0.0, 0.0},
        {"no gammon to win", BoardOf({{6, 2}}, {{1, 14}}), 1.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const auto chances = engine::RaceChances(db, c.board);
        ASSERT_TRUE(chances) << c.name;
        EXPECT_NEAR((*chances)[engine::OutWin], c.win, 1e-6) << c.name;
        EXPECT_NEAR((*chances)[engine::OutWinGammon], c.winGammon, 1e-6) << c.name;
        EXPECT_NEAR((*chances)[engine::OutLoseGammon], c.loseGammon, 1e-6) << c.name;
        EXPECT_EQ((*chances)[engine::OutWinBackgammon], 0.0f) << c.name;
        EXPECT_EQ((*chances)[engine::OutLoseBackgammon], 0.0f) << c.name;
    }
}

TEST(RaceEval, AppliesOnlyToTheBearoffOfBothSides) {
    const BearoffDb& db = ShippedTable();
    EXPECT_FALSE(engine::RaceChances(db, engine::StartingNetBoard()));
    // Pieces that can still meet.
    EXPECT_FALSE(engine::RaceChances(db, BoardOf({{13, 15}}, {{13, 15}})));
    // A race with a piece outside either home is the network's.
    EXPECT_FALSE(engine::RaceChances(db, BoardOf({{7, 1}, {6, 10}}, {{6, 10}})));
    EXPECT_FALSE(engine::RaceChances(db, BoardOf({{6, 10}}, {{6, 10}, {9, 1}})));
    // A straggler in the other side's home could still be backgammoned.
    EXPECT_FALSE(engine::RaceChances(db, BoardOf({{20, 1}, {1, 14}}, {{1, 2}})));
    // A finished game.
    EXPECT_FALSE(engine::RaceChances(db, BoardOf({}, {{1, 2}})));
    // Both at home: the side on roll, a roll ahead, is the favourite, and the
    // chances are those of the table's distributions.
    const auto even = engine::RaceChances(db, BoardOf({{6, 5}, {5, 5}}, {{6, 5}, {5, 5}}));
    ASSERT_TRUE(even);
    EXPECT_GT((*even)[engine::OutWin], 0.5f);
    const engine::RaceSide side = engine::RaceSideOf(db, BoardOf({{6, 5}, {5, 5}}, {}), 0);
    const auto& table = db.Finish(engine::BearoffIndex({0, 0, 0, 0, 5, 5}));
    EXPECT_DOUBLE_EQ(side.finish[static_cast<std::size_t>(table.first)], table.chance[0]);

    // The Expert's evaluation uses the table when the network carries it.
    engine::NeuralNet net = engine::NeuralNet::Zero(4);
    const NetBoard last = BoardOf({{6, 1}, {5, 1}}, {{1, 1}});
    EXPECT_NEAR(engine::ExpertChances(net, last)[engine::OutWin], 0.5f, 1e-6);  // all zero
    net.bearoff = std::make_shared<const BearoffDb>(db);
    EXPECT_NEAR(engine::ExpertChances(net, last)[engine::OutWin], 6.0 / 36, 1e-6);
    EXPECT_NEAR(engine::ExpertChances(net, engine::StartingNetBoard())[engine::OutWin], 0.5f, 1e-6);
}

}  // namespace
}  // namespace lodrin
