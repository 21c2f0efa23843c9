// SPDX-License-Identifier: GPL-3.0-or-later
// The Expert's evaluation by phase: which evaluator answers where, the set
// of networks loaded all or nothing, the race network's file checks, the
// race targets on races worked out by hand, and the shipped race network
// against the bear-off table and those races.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/BearoffDb.h"
#include "ai/Dice.h"
#include "ai/ExpertEval.h"
#include "ai/NeuralNet.h"
#include "ai/RaceEval.h"
#include "ai/RaceNet.h"
#include "support/StoreRig.h"
#include "tools/RaceTraining.h"

namespace lodrin {
namespace {

using engine::Chances;
using engine::EvalPhase;
using engine::NetBoard;

// A side from (point, pieces) pairs in its own numbering; the rest are off.
std::array<std::int8_t, 26> SideOf(std::initializer_list<std::pair<int, int>> pieces) {
    std::array<std::int8_t, 26> side{};
    int on = 0;
    for (const auto& [point, n] : pieces) {
        side[static_cast<std::size_t>(point)] = static_cast<std::int8_t>(n);
        on += n;
    }
    side[0] = static_cast<std::int8_t>(15 - on);
    return side;
}

NetBoard BoardOf(std::initializer_list<std::pair<int, int>> onRoll,
                 std::initializer_list<std::pair<int, int>> other) {
    NetBoard b;
    b.side[0] = SideOf(onRoll);
    b.side[1] = SideOf(other);
    return b;
}

const engine::BearoffDb& Table() {
    static const engine::BearoffDb db = [] {
        std::string error;
        auto loaded = engine::LoadBearoffDb(LODRIN_PROGRAM_FOLDER "/bearoff.db", error);
        EXPECT_TRUE(loaded) << error;
        return loaded ? std::move(*loaded) : engine::BearoffDb::Generate();
    }();
    return db;
}

const engine::NeuralNet& ShippedSet() {
    static const engine::NeuralNet net = [] {
        std::string error, note;
        auto loaded =
            engine::LoadExpertNets(engine::ExpertFilesIn(LODRIN_PROGRAM_FOLDER), error, note);
        EXPECT_TRUE(loaded && note.empty()) << error << note;
        return loaded ? std::move(*loaded) : engine::NeuralNet::Zero(4);
    }();
    return net;
}

TEST(ExpertEval, ThePhaseOfAPosition) {
    const struct {
        const char* name;
        NetBoard board;
        EvalPhase phase;
    } cases[] = {
        {"the start", engine::StartingNetBoard(), EvalPhase::Contact},
        // Side 1's piece on its 24 point stands on side 0's 1 point, behind
        // side 0's pieces.
        {"a piece left behind", BoardOf({{6, 14}, {2, 1}}, {{24, 1}, {6, 14}}), EvalPhase::Contact},
        {"a piece on the bar", BoardOf({{6, 14}, {25, 1}}, {{3, 15}}), EvalPhase::Contact},
        // Side 0's 13 against side 1's 12 (side 0's 13): they meet there.
        {"pieces on the same point", BoardOf({{13, 15}}, {{12, 15}}), EvalPhase::Contact},
        {"just past each other", BoardOf({{13, 15}}, {{11, 15}}), EvalPhase::Race},
        {"one piece outside", BoardOf({{7, 1}, {6, 14}}, {{1, 2}}), EvalPhase::Race},
        {"the other's piece outside", BoardOf({{1, 2}}, {{6, 10}, {9, 1}}), EvalPhase::Race},
        {"a straggler in the other's home", BoardOf({{20, 1}, {1, 14}}, {{1, 2}}), EvalPhase::Race},
        {"both home", BoardOf({{6, 5}, {5, 5}}, {{6, 5}, {1, 1}}), EvalPhase::BearOff},
        {"one side done", BoardOf({}, {{1, 2}}), EvalPhase::BearOff},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::PhaseOf(c.board), c.phase) << c.name;
}

// Each phase asks its own evaluator: three that cannot be mistaken for one
// another (the contact network says even, the race network 88 %, the table
// the truth), and the fall-backs when the set lacks one.
TEST(ExpertEval, EachPhaseHasItsEvaluator) {
    engine::NeuralNet net = engine::NeuralNet::Zero(4);  // every chance one half
    engine::RaceNet race = engine::RaceNet::Zero(4);
    race.b2[engine::OutWin] = 2.0f;
    const float raceWin = engine::Sigmoid(2.0f);
    const NetBoard contact = engine::StartingNetBoard();
    const NetBoard running = BoardOf({{7, 1}, {6, 14}}, {{1, 2}});
    // The last roll: 6-5 or doubles of three or more (see RaceEval's tests).
    const NetBoard home = BoardOf({{6, 1}, {5, 1}}, {{1, 1}});
    auto win = [&](const NetBoard& b) { return engine::ExpertChances(net, b)[engine::OutWin]; };

    EXPECT_FLOAT_EQ(win(contact), 0.5f);
    EXPECT_FLOAT_EQ(win(running), 0.5f);
    EXPECT_FLOAT_EQ(win(home), 0.5f);
    net.race = std::make_shared<const engine::RaceNet>(race);
    EXPECT_FLOAT_EQ(win(contact), 0.5f);
    EXPECT_FLOAT_EQ(win(running), raceWin);
    EXPECT_FLOAT_EQ(win(home), raceWin);  // no table: the race network
    net.bearoff = std::make_shared<const engine::BearoffDb>(Table());
    EXPECT_FLOAT_EQ(win(contact), 0.5f);
    EXPECT_FLOAT_EQ(win(running), raceWin);
    EXPECT_NEAR(win(home), 6.0 / 36, 1e-6);
}

struct SetFolder : ::testing::Test {
    std::filesystem::path folder = test::FreshFolder();
    engine::ExpertFiles files = engine::ExpertFilesIn(folder);
    std::string error, note;
    void SetUp() override {
        ASSERT_TRUE(engine::SaveNet(engine::NeuralNet::Zero(3), files.contact, error)) << error;
        ASSERT_TRUE(engine::SaveRaceNet(engine::RandomRaceNet(3, 1), files.race, error)) << error;
        std::filesystem::copy_file(LODRIN_PROGRAM_FOLDER "/bearoff.db", files.bearoff);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(SetFolder, TheWholeSetLoads) {
    EXPECT_EQ(files.contact, (folder / "expert.net").string());
    EXPECT_EQ(files.race, (folder / "race.net").string());
    EXPECT_EQ(files.bearoff, (folder / "bearoff.db").string());
    const auto net = engine::LoadExpertNets(files, error, note);
    ASSERT_TRUE(net) << error;
    EXPECT_TRUE(note.empty());
    EXPECT_NE(net->race, nullptr);
    EXPECT_NE(net->bearoff, nullptr);
}

TEST_F(SetFolder, ANetworkThatCannotBeUsedLeavesNoExpert) {
    const struct {
        const char* name;
        std::string engine::ExpertFiles::*file;
        std::string bytes;  // empty: the file is removed
        const char* says;
    } cases[] = {
        {"no race network", &engine::ExpertFiles::race, "", "the race network file"},
        {"a short race network", &engine::ExpertFiles::race, "LDRNRACE", "too short"},
        {"weights in the race network's place", &engine::ExpertFiles::race,
         engine::NetFileBytes(engine::NeuralNet::Zero(3)), "not a race network file"},
        {"a race network in the weights' place", &engine::ExpertFiles::contact,
         engine::RaceNetFileBytes(engine::RaceNet::Zero(3)), "not a weights file"},
        {"no contact network", &engine::ExpertFiles::contact, "", "the weights file"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SetUp();
        const std::string path = files.*c.file;
        std::filesystem::remove(path);
        if (!c.bytes.empty()) std::ofstream(path, std::ios::binary) << c.bytes;
        note = "left from before";
        EXPECT_FALSE(engine::LoadExpertNets(files, error, note)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(SetFolder, WithoutTheTableTheSetPlaysOnAndSaysWhy) {
    std::filesystem::remove(files.bearoff);
    auto net = engine::LoadExpertNets(files, error, note);
    ASSERT_TRUE(net) << error;
    EXPECT_EQ(net->bearoff, nullptr);
    EXPECT_NE(net->race, nullptr);
    EXPECT_NE(note.find("the bear-off table"), std::string::npos) << note;
    // Named as none (the engine's --no-bearoff and --no-race-net): no note.
    files.bearoff.clear();
    files.race.clear();
    net = engine::LoadExpertNets(files, error, note);
    ASSERT_TRUE(net) << error;
    EXPECT_TRUE(note.empty());
    EXPECT_EQ(net->race, nullptr);
}

struct RaceFile : ::testing::Test {
    engine::RaceNet net = engine::RandomRaceNet(3, 5);
    std::string bytes = engine::RaceNetFileBytes(net);

    std::string ErrorOf(const std::string& b) {
        std::string error;
        EXPECT_FALSE(engine::RaceNetFromBytes(b, error).has_value());
        EXPECT_FALSE(error.empty());
        return error;
    }
    static std::string Resealed(std::string b) {
        b.resize(b.size() - 8);
        std::uint64_t hash = 1469598103934665603ull;
        for (char ch : b) {
            hash ^= static_cast<unsigned char>(ch);
            hash *= 1099511628211ull;
        }
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<char>((hash >> (8 * i)) & 0xFF));
        return b;
    }
};

TEST_F(RaceFile, RoundTrip) {
    net.rounds = 7;
    bytes = engine::RaceNetFileBytes(net);
    std::string error;
    const auto back = engine::RaceNetFromBytes(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->hidden, 3);
    EXPECT_EQ(back->w1, net.w1);
    EXPECT_EQ(back->b1, net.b1);
    EXPECT_EQ(back->w2, net.w2);
    EXPECT_EQ(back->b2, net.b2);
    EXPECT_EQ(back->rounds, 7u);
    EXPECT_EQ(bytes.size(), engine::RaceNetFileSize(3));
    EXPECT_EQ(bytes.size(), 32 + 4 * ((engine::kRaceInputs + 5) * 3 + 3 + 5) + 8);
}

TEST_F(RaceFile, DamagedFilesAreRefused) {
    auto with = [&](std::size_t at, std::uint8_t value, int count = 1) {
        std::string b = bytes;
        std::memset(&b[at], value, static_cast<std::size_t>(count));
        return Resealed(b);
    };
    std::string flipped = bytes;
    flipped[40] = static_cast<char>(flipped[40] ^ 1);
    std::string magic = bytes;
    magic[4] = 'X';
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "too short"},
        {"a header", bytes.substr(0, 20), "too short"},
        {"a byte short", bytes.substr(0, bytes.size() - 1), "too short"},
        {"a byte long", bytes + "x", "too long"},
        {"another kind", magic, "not a race network file"},
        {"another version", with(8, 2), "version 2, expected 1"},
        {"other inputs", with(12, 7), "another shape"},
        {"no hidden units", with(16, 0, 4), "another shape"},
        {"too many hidden units", with(16, 0xFF, 4), "another shape"},
        {"other outputs", with(20, 4), "another shape"},
        {"a changed weight", flipped, "damaged"},
    };
    for (const auto& c : cases)
        EXPECT_NE(ErrorOf(c.bytes).find(c.says), std::string::npos) << c.name;

    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        engine::RaceNet broken = net;
        broken.b1[1] = bad;
        EXPECT_NE(ErrorOf(engine::RaceNetFileBytes(broken)).find("not a finite number"),
                  std::string::npos);
    }
    for (std::vector<float> engine::RaceNet::*part :
         {&engine::RaceNet::w1, &engine::RaceNet::b1, &engine::RaceNet::w2, &engine::RaceNet::b2}) {
        engine::RaceNet broken = net;
        (broken.*part).back() = -1000.5f;
        EXPECT_NE(ErrorOf(engine::RaceNetFileBytes(broken)).find("a weight of -1000.5, beyond"),
                  std::string::npos);
    }
    engine::RaceNet edge = net;
    edge.w2.front() = engine::kLargestWeight;
    std::string error;
    EXPECT_TRUE(engine::RaceNetFromBytes(engine::RaceNetFileBytes(edge), error)) << error;
}

TEST_F(RaceFile, SavedAndLoaded) {
    const auto folder = test::FreshFolder();
    const std::string path = (folder / "race.net").string();
    std::string error;
    ASSERT_TRUE(engine::SaveRaceNet(net, path, error)) << error;
    const auto back = engine::LoadRaceNet(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->w1, net.w1);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    EXPECT_FALSE(engine::LoadRaceNet((folder / "missing.net").string(), error));
    EXPECT_NE(error.find("the race network file"), std::string::npos) << error;
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    EXPECT_FALSE(engine::LoadRaceNet(folder.string(), error));
    EXPECT_NE(error.find("is a folder, not a plain file"), std::string::npos) << error;

    // What the reader would refuse is not written, and the file before stays.
    engine::RaceNet wild = net;
    wild.w1[2] = 5000.0f;
    EXPECT_FALSE(engine::SaveRaceNet(wild, path, error));
    EXPECT_NE(error.find("is not saved to " + path), std::string::npos) << error;
    const auto kept = engine::LoadRaceNet(path, error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->w1, net.w1);

    // The widest network's file is the longest read.
    std::filesystem::resize_file(path, engine::RaceNetFileSize(engine::kMostRaceHidden) + 1);
    EXPECT_FALSE(engine::LoadRaceNet(path, error));
    EXPECT_NE(error.find("is larger than any the program reads"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

// Races a roll from their end, worked out by hand. Side 0's piece on its
// seven point comes home with any roll and is off in the same roll when the
// dice add up to seven or more (18 rolls without doubles, and 2-2 to 6-6):
// 23 in 36. With fourteen on its six point as well, side 0 saves the gammon
// when it brings the piece home and bears one off: with any six (11 rolls),
// 5-2 and 4-3 (4), 2-2 and 3-3: 17 in 36.
struct HandRace {
    const char* name;
    NetBoard board;
    double win, winGammon, loseGammon;
};
const HandRace kHandRaces[] = {
    {"off in one roll or lost", BoardOf({{7, 1}}, {{1, 1}}), 23.0 / 36, 0, 0},
    {"a gammon in one roll", BoardOf({{7, 1}}, {{1, 15}}), 1, 23.0 / 36, 0},
    {"a gammon to save", BoardOf({{7, 1}, {6, 14}}, {{1, 1}}), 0, 0, 19.0 / 36},
};

TEST(RaceTarget, ARollAheadOfRacesWorkedOutByHand) {
    engine::NeuralNet leaves = engine::NeuralNet::Zero(4);
    leaves.bearoff = std::make_shared<const engine::BearoffDb>(Table());
    // Where a move leaves a piece outside, the other side is sure to win a
    // gammon at its roll: a race network that says so of the side on roll.
    engine::RaceNet sure = engine::RaceNet::Zero(2);
    sure.b2 = {40.0f, 40.0f, -40.0f, -40.0f, -40.0f};
    leaves.race = std::make_shared<const engine::RaceNet>(sure);
    std::vector<engine::NetMove> moves;
    for (const HandRace& c : kHandRaces) {
        ASSERT_EQ(engine::PhaseOf(c.board), EvalPhase::Race) << c.name;
        const Chances t = engine::RaceTarget(leaves, c.board, moves);
        EXPECT_NEAR(t[engine::OutWin], c.win, 1e-5) << c.name;
        EXPECT_NEAR(t[engine::OutWinGammon], c.winGammon, 1e-5) << c.name;
        EXPECT_NEAR(t[engine::OutLoseGammon], c.loseGammon, 1e-5) << c.name;
        EXPECT_NEAR(t[engine::OutWinBackgammon] + t[engine::OutLoseBackgammon], 0, 1e-5) << c.name;
    }
    // A bear-off's target is the table's own value.
    const NetBoard home = BoardOf({{6, 1}, {5, 1}}, {{1, 1}});
    EXPECT_EQ(engine::RaceTarget(leaves, home, moves), *engine::RaceChances(Table(), home));
}

// The shipped race network where the table knows the answer: random
// bear-offs of both sides, every count of pieces. It never rules there (the
// table does), but its neighbours a piece outside are its own, and a
// network that disagreed at home would misjudge them.
TEST(ShippedRaceNet, AgreesWithTheTableWhereBothApply) {
    const engine::NeuralNet& set = ShippedSet();
    ASSERT_NE(set.race, nullptr);
    engine::DiceGenerator random(26);
    auto side = [&] {
        std::array<std::int8_t, 26> s{};
        const int pieces = 1 + static_cast<int>(random.Next() % 15);
        for (int i = 0; i < pieces; ++i) ++s[1 + random.Next() % 6];
        s[0] = static_cast<std::int8_t>(15 - pieces);
        return s;
    };
    double sum = 0, worst = 0;
    const int positions = 2000;
    for (int i = 0; i < positions; ++i) {
        NetBoard b;
        b.side[0] = side();
        b.side[1] = side();
        const double miss = std::fabs(engine::Equity(set.race->Evaluate(b)) -
                                      engine::Equity(*engine::RaceChances(Table(), b)));
        sum += miss;
        worst = std::max(worst, miss);
    }
    EXPECT_LT(sum / positions, 0.02);
    EXPECT_LT(worst, 0.2);
}

// And on the races worked out by hand, gammons among them: the shapes are
// the rarest of races (one piece against one, fifteen on an ace point), so
// a network's estimate may be a tenth off; the look-ahead, whose leaves are
// all in the table, plays them exactly. A network that never met such races
// in training (one trained on games' races alone was a third off) or with
// its gammon outputs swapped fails.
TEST(ShippedRaceNet, KnowsTheRacesWorkedOutByHand) {
    const engine::NeuralNet& set = ShippedSet();
    ASSERT_NE(set.race, nullptr);
    for (const HandRace& c : kHandRaces) {
        const Chances e = engine::ExpertChances(set, c.board);
        EXPECT_NEAR(e[engine::OutWin], c.win, 0.15) << c.name;
        EXPECT_NEAR(e[engine::OutWinGammon], c.winGammon, 0.15) << c.name;
        EXPECT_NEAR(e[engine::OutLoseGammon], c.loseGammon, 0.15) << c.name;
    }
}

}  // namespace
}  // namespace lodrin
