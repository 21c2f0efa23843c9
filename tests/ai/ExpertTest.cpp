// SPDX-License-Identifier: GPL-3.0-or-later
// The Expert level: the network's forward pass and inputs, its weights file,
// the standard legal moves it chooses from, the symmetry of its evaluation,
// its cube rule on positions whose chances are counted by hand, and whole
// games of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ai/Expert.h"
#include "ai/MoveSearch.h"
#include "ai/NetMoves.h"
#include "ai/NeuralNet.h"
#include "ai/PositionId.h"
#include "ai/SearchBoard.h"
#include "ai/TdLearning.h"
#include "game/GameSetup.h"
#include "game/Rules.h"
#include "support/StoreRig.h"
#include "tools/SelfPlay.h"
#include "tools/Training.h"

namespace lodrin {
namespace {

using engine::Chances;
using engine::NetBoard;

double Logistic(double x) { return 1.0 / (1.0 + std::exp(-x)); }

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

NetBoard BoardOf(std::initializer_list<std::pair<int, int>> onRoll,
                 std::initializer_list<std::pair<int, int>> other) {
    NetBoard b;
    b.side[0] = SideOf(onRoll);
    b.side[1] = SideOf(other);
    return b;
}

TEST(NeuralNet, ForwardPassOfAHandComputedNetwork) {
    // Two hidden units, two inputs set.
    engine::NeuralNet net = engine::NeuralNet::Zero(2);
    std::vector<float> x(engine::kInputs, 0.0f);
    x[0] = 1.0f;
    x[10] = 0.5f;
    net.w1[0 * 2 + 0] = 1.0f;  // input 0 to hidden 0
    net.w1[0 * 2 + 1] = -2.0f;
    net.w1[10 * 2 + 0] = 2.0f;   // input 10 to hidden 0
    net.w1[11 * 2 + 1] = 50.0f;  // input 11 is zero: no part
    net.b1 = {-0.5f, 1.0f};
    // Outputs: win from both units, the others from their biases alone or
    // from one unit.
    net.w2[0 * 2 + 0] = 1.0f;
    net.w2[0 * 2 + 1] = -1.0f;
    net.w2[1 * 2 + 0] = 0.5f;
    net.b2 = {0.25f, -1.0f, -3.0f, -2.0f, -4.0f};
    float hidden[2];
    const Chances c = net.Forward(x.data(), hidden);

    const double h0 = Logistic(1.0 + 2.0 * 0.5 - 0.5);  // sigmoid(1.5)
    const double h1 = Logistic(-2.0 + 1.0);             // sigmoid(-1)
    EXPECT_NEAR(hidden[0], h0, 1e-5);
    EXPECT_NEAR(hidden[1], h1, 1e-5);
    EXPECT_NEAR(c[engine::OutWin], Logistic(0.25 + h0 - h1), 1e-5);
    EXPECT_NEAR(c[engine::OutWinGammon], Logistic(-1.0 + 0.5 * h0), 1e-5);
    EXPECT_NEAR(c[engine::OutWinBackgammon], Logistic(-3.0), 1e-5);
    EXPECT_NEAR(c[engine::OutLoseGammon], Logistic(-2.0), 1e-5);
    EXPECT_NEAR(c[engine::OutLoseBackgammon], Logistic(-4.0), 1e-5);
}

TEST(NeuralNet, SigmoidFollowsTheLogisticFunction) {
    for (double v = -20; v <= 20; v += 0.173)
        EXPECT_NEAR(engine::Sigmoid(static_cast<float>(v)), Logistic(v), 5e-6) << v;
    EXPECT_EQ(engine::Sigmoid(std::numeric_limits<float>::quiet_NaN()), engine::Sigmoid(-100.0f));
}

TEST(NeuralNet, OutputsKeepTheirOrder) {
    // Gammons never likelier than wins, backgammons than gammons.
    engine::NeuralNet net = engine::NeuralNet::Zero(1);
    net.b2 = {-3.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    const Chances c = net.Evaluate(engine::StartingNetBoard());
    EXPECT_LE(c[engine::OutWinGammon], c[engine::OutWin]);
    EXPECT_LE(c[engine::OutWinBackgammon], c[engine::OutWinGammon]);
    EXPECT_LE(c[engine::OutLoseGammon], 1.0f - c[engine::OutWin]);
    EXPECT_LE(c[engine::OutLoseBackgammon], c[engine::OutLoseGammon]);
}

TEST(NeuralNet, InputsOfAPosition) {
    const NetBoard b = BoardOf({{6, 5}, {13, 1}, {25, 2}}, {{1, 1}, {24, 3}});
    std::vector<float> x(engine::kInputs, -1.0f);
    engine::EncodeInputs(b, x.data());
    auto unitsOf = [&](int side, int point) {
        const int at = side * engine::kInputsPerSide + (point - 1) * 4;
        return std::vector<float>(x.begin() + at, x.begin() + at + 4);
    };
    EXPECT_EQ(unitsOf(0, 6), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(unitsOf(0, 13), (std::vector<float>{1, 0, 0, 0}));
    EXPECT_EQ(unitsOf(0, 7), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(unitsOf(1, 24), (std::vector<float>{1, 1, 1, 0}));
    EXPECT_EQ(unitsOf(1, 1), (std::vector<float>{1, 0, 0, 0}));
    const int side0 = 0;
    const int side1 = engine::kInputsPerSide;
    EXPECT_FLOAT_EQ(x[side0 + 96], 1.0f);  // two on the bar
    EXPECT_FLOAT_EQ(x[side0 + 97], 7.0f / 15.0f);
    EXPECT_FLOAT_EQ(x[side0 + 98], (30.0f + 13.0f + 50.0f) / 100.0f);
    EXPECT_FLOAT_EQ(x[side1 + 96], 0.0f);
    EXPECT_FLOAT_EQ(x[side1 + 97], 11.0f / 15.0f);
    EXPECT_FLOAT_EQ(x[side1 + 98], 73.0f / 100.0f);
    EXPECT_FLOAT_EQ(x[engine::kInputs - 1], 0.0f);  // contact
    for (float v : x) EXPECT_GE(v, 0.0f);

    engine::EncodeInputs(BoardOf({{3, 2}}, {{5, 2}}), x.data());
    EXPECT_FLOAT_EQ(x[engine::kInputs - 1], 1.0f);  // a race
}

TEST(NeuralNet, GamePositionsInEachSidesNumbering) {
    const NetBoard fromComputer = engine::NetBoardOf(StartingPosition(), Computer);
    const NetBoard fromHuman = engine::NetBoardOf(StartingPosition(), Human);
    EXPECT_EQ(fromComputer, engine::StartingNetBoard());
    EXPECT_EQ(fromHuman, engine::StartingNetBoard());
    EXPECT_EQ(engine::NetPips(fromComputer, 0), 167);
    EXPECT_EQ(engine::NetPips(fromComputer, 1), 167);
}

// The weights file: what it holds comes back, and every damaged form is
// refused with a sentence.
class WeightsFile : public ::testing::Test {
protected:
    engine::NeuralNet net = engine::RandomNet(3, 5);
    std::string bytes = engine::NetFileBytes(net);

    std::string ErrorOf(const std::string& b) {
        std::string error;
        EXPECT_FALSE(engine::NetFromBytes(b, error).has_value());
        EXPECT_FALSE(error.empty());
        return error;
    }
    // The bytes with the check sum made right again after a change.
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

TEST_F(WeightsFile, RoundTrip) {
    net.gamesTrained = 123456;
    bytes = engine::NetFileBytes(net);
    std::string error;
    const auto back = engine::NetFromBytes(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->hidden, 3);
    EXPECT_EQ(back->w1, net.w1);
    EXPECT_EQ(back->b1, net.b1);
    EXPECT_EQ(back->w2, net.w2);
    EXPECT_EQ(back->b2, net.b2);
    EXPECT_EQ(back->gamesTrained, 123456u);
    EXPECT_EQ(bytes.size(), 32 + 4 * ((engine::kInputs + 5) * 3 + 3 + 5) + 8);
}

TEST_F(WeightsFile, DamagedFilesAreRefused) {
    EXPECT_NE(ErrorOf("").find("too short"), std::string::npos);
    EXPECT_NE(ErrorOf(bytes.substr(0, 20)).find("too short"), std::string::npos);
    EXPECT_NE(ErrorOf(bytes.substr(0, bytes.size() - 1)).find("too short"), std::string::npos);
    EXPECT_NE(ErrorOf(bytes + "x").find("too long"), std::string::npos);

    std::string magic = bytes;
    magic[0] = 'X';
    EXPECT_NE(ErrorOf(magic).find("not a weights file"), std::string::npos);

    std::string version = bytes;
    version[8] = 2;
    EXPECT_NE(ErrorOf(Resealed(version)).find("version 2"), std::string::npos);

    std::string shape = bytes;
    shape[12] = static_cast<char>(shape[12] + 1);  // inputs
    EXPECT_NE(ErrorOf(Resealed(shape)).find("another shape"), std::string::npos);
    std::string noHidden = bytes;
    std::memset(&noHidden[16], 0, 4);
    EXPECT_NE(ErrorOf(Resealed(noHidden)).find("another shape"), std::string::npos);
    std::string huge = bytes;
    std::memset(&huge[16], 0xFF, 4);
    EXPECT_NE(ErrorOf(Resealed(huge)).find("another shape"), std::string::npos);

    std::string flipped = bytes;
    flipped[40] = static_cast<char>(flipped[40] ^ 1);
    EXPECT_NE(ErrorOf(flipped).find("damaged"), std::string::npos);

    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        engine::NeuralNet broken = net;
        broken.w2[4] = bad;
        EXPECT_NE(ErrorOf(engine::NetFileBytes(broken)).find("not a finite number"),
                  std::string::npos);
    }
    // Finite, but far beyond anything training makes: refused, in every
    // part of the network, naming the value and the bound.
    const struct {
        std::vector<float> engine::NeuralNet::*part;
        float value;
        const char* says;
    } beyond[] = {
        {&engine::NeuralNet::w1, 3e38f,
         "a weight of 3e+38, beyond the largest a trained network "
         "has (1000 either way)"},
        {&engine::NeuralNet::b1, -1000.5f, "a weight of -1000.5,"},
        {&engine::NeuralNet::w2, 1001.0f, "a weight of 1001,"},
        {&engine::NeuralNet::b2, -3e38f, "a weight of -3e+38,"},
    };
    for (const auto& c : beyond) {
        engine::NeuralNet broken = net;
        (broken.*c.part).back() = c.value;
        EXPECT_NE(ErrorOf(engine::NetFileBytes(broken)).find(c.says), std::string::npos) << c.says;
    }
    // The bound itself is a weight like any other.
    engine::NeuralNet edge = net;
    edge.w1.front() = engine::kLargestWeight;
    edge.b2.front() = -engine::kLargestWeight;
    std::string error;
    EXPECT_TRUE(engine::NetFromBytes(engine::NetFileBytes(edge), error)) << error;
}

TEST_F(WeightsFile, SavedAndLoaded) {
    const auto folder = test::FreshFolder();
    const std::string path = (folder / "w.net").string();
    std::string error;
    ASSERT_TRUE(engine::SaveNet(net, path, error)) << error;
    const auto back = engine::LoadNet(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->w1, net.w1);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    EXPECT_FALSE(engine::LoadNet((folder / "missing.net").string(), error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
    { std::ofstream(folder / "empty.net"); }
    EXPECT_FALSE(engine::LoadNet((folder / "empty.net").string(), error));
    EXPECT_NE(error.find("too short"), std::string::npos);
    EXPECT_NE(error.find("empty.net"), std::string::npos);
    EXPECT_FALSE(engine::LoadNet(folder.string(), error));  // a folder
    EXPECT_NE(error.find("is a folder, not a plain file"), std::string::npos) << error;

    // A network the reader would refuse is never written: the file saved
    // before stays as it was.
    engine::NeuralNet wild = net;
    wild.w2[1] = 2000.0f;
    EXPECT_FALSE(engine::SaveNet(wild, path, error));
    EXPECT_EQ(error, "the network is not saved to " + path +
                         ": the weights file holds a weight of 2000, beyond the largest a trained "
                         "network has (1000 either way)");
    const auto kept = engine::LoadNet(path, error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->w2, net.w2);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    // The widest network with the most inputs has the longest file read;
    // one byte more is refused before any of it is read.
    const engine::NeuralNet widest =
        engine::NeuralNet::Zero(engine::kMostHidden, engine::kMostInputs);
    const std::uint64_t longest = engine::NetFileSize(engine::kMostHidden, engine::kMostInputs);
    ASSERT_TRUE(engine::SaveNet(widest, path, error)) << error;
    EXPECT_EQ(std::filesystem::file_size(path), longest);
    ASSERT_TRUE(engine::LoadNet(path, error)) << error;
    std::filesystem::resize_file(path, longest + 1);
    EXPECT_FALSE(engine::LoadNet(path, error));
    EXPECT_NE(error.find("is larger than any the program reads"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

TEST(ShippedWeights, Load) {
    std::string error;
    const auto net = engine::LoadNet(LODRIN_SOURCE_FOLDER "/assets/expert.net", error);
    ASSERT_TRUE(net) << error;
    EXPECT_GT(net->gamesTrained, 0u);
}

// Random play through many positions, by the moves of the evaluator's
// generator, with the dice of a seed.
template <typename Visit>
void RandomPositions(std::uint64_t seed, int games, Visit&& visit) {
    engine::DiceGenerator dice(seed);
    std::vector<engine::NetMove> moves;
    for (int game = 0; game < games; ++game) {
        Position board = StartingPosition();
        int onRoll = game % 2 ? Human : Computer;
        for (int turn = 0; turn < 500; ++turn) {
            int d1 = dice.Die(), d2 = dice.Die();
            if (d1 > d2) std::swap(d1, d2);
            visit(board, onRoll, d1, d2);
            engine::LegalMoves(engine::NetBoardOf(board, onRoll), d1, d2, true, moves);
            const engine::NetMove& m = moves[dice.Next() % moves.size()];
            for (int i = 0; i < m.count; ++i) {
                const MoveEntry e = engine::GameStep(m.steps[static_cast<std::size_t>(i)], onRoll);
                ApplyStepOn(board, onRoll, e.From, e.To);
            }
            ASSERT_TRUE(engine::PositionIsSound(board));
            ASSERT_EQ(engine::NetBoardOf(board, onRoll), m.after);
            if (board.Off[onRoll].Count == 15) break;
            onRoll = onRoll == Computer ? Human : Computer;
        }
    }
}

TEST(NetMoves, TheSameResultsAsTheHumansRules) {
    // Every result the human could reach with the most dice it can play,
    // each once, and nothing else.
    int compared = 0;
    RandomPositions(42, 60, [&](const Position& board, int onRoll, int d1, int d2) {
        engine::SearchTask task;
        task.board = onRoll == Computer ? board : engine::Mirrored(board);
        task.die1 = d1;
        task.die2 = d2;
        task.available[d1] = task.available[d2] = true;
        task.forHuman = true;
        task.fourSteps = d1 == d2;
        int longest = 0;
        engine::ForEachCandidate(
            task, [&](const MoveList& s) { longest = std::max<int>(longest, s.Count); });
        std::set<std::string> theirs;
        engine::ForEachCandidate(task, [&](const MoveList& s) {
            if (s.Count != longest) return;
            Position p = task.board;
            for (int i = 1; i <= s.Count; ++i)
                ApplyStepOn(p, Computer, s.Entry(i).From, s.Entry(i).To);
            theirs.insert(engine::PositionId(onRoll == Computer ? p : engine::Mirrored(p), onRoll));
        });
        std::vector<engine::NetMove> moves;
        engine::LegalMoves(engine::NetBoardOf(board, onRoll), d1, d2, true, moves);
        std::set<std::string> mine;
        for (const engine::NetMove& m : moves) {
            Position p = board;
            for (int i = 0; i < m.count; ++i) {
                const MoveEntry e = engine::GameStep(m.steps[static_cast<std::size_t>(i)], onRoll);
                ApplyStepOn(p, onRoll, e.From, e.To);
            }
            mine.insert(engine::PositionId(p, onRoll));
        }
        EXPECT_EQ(mine.size(), moves.size());
        if (longest == 0) {
            EXPECT_EQ(moves.size(), 1u);
            EXPECT_EQ(moves[0].count, 0);
        } else {
            EXPECT_EQ(mine, theirs) << engine::PositionId(board, onRoll) << " " << d1 << d2;
        }
        ++compared;
    });
    EXPECT_GT(compared, 3000);
}

TEST(NetMoves, TheLargerDieWhenOnlyOneCanBePlayed) {
    struct Case {
        const char* what;
        NetBoard board;
        int die1, die2;
        std::vector<std::vector<engine::NetStep>> expected;
    };
    const std::vector<Case> cases = {
        // The piece on the 13 point is the only one free; the other side
        // holds the 7 and 5 points, so the 4 and the 2 each play alone and
        // not together, and with a 6 only the 2 plays.
        {"either alone: the larger",
         BoardOf({{13, 1}, {1, 14}}, {{18, 2}, {20, 2}, {1, 11}}),
         2,
         4,
         {{{13, 9}}}},
        {"only the smaller",
         BoardOf({{13, 1}, {1, 14}}, {{18, 2}, {20, 2}, {1, 11}}),
         2,
         6,
         {{{13, 11}}}},
        // On the bar against five closed points: only the open one enters.
        {"entering",
         BoardOf({{25, 1}, {6, 14}}, {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {13, 5}}),
         1,
         6,
         {{{25, 24}, {24, 18}}}},
        {"closed out",
         BoardOf({{25, 1}, {6, 14}}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {13, 3}}),
         3,
         5,
         {{}}},
        // Bearing off: a higher die only from the rearmost point.
        {"bearing off", BoardOf({{5, 1}, {2, 1}}, {{24, 15}}), 6, 6, {{{5, -1}, {2, -4}}}},
    };
    // Each with the dice either way round: the larger die first or second.
    for (const Case& c : cases)
        for (const auto& [first, second] : {std::pair(c.die1, c.die2), std::pair(c.die2, c.die1)}) {
            std::vector<engine::NetMove> moves;
            engine::LegalMoves(c.board, first, second, true, moves);
            std::vector<std::vector<engine::NetStep>> got;
            for (const engine::NetMove& m : moves)
                got.emplace_back(m.steps.begin(), m.steps.begin() + m.count);
            std::sort(got.begin(), got.end(), [](const auto& a, const auto& b) {
                return std::lexicographical_compare(
                    a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
                        return std::pair(x.from, x.to) < std::pair(y.from, y.to);
                    });
            });
            EXPECT_EQ(got, c.expected) << c.what << " " << first << "-" << second;
        }
}

TEST(NetMoves, DoublesAsTwoStepsWhenDefeated) {
    std::vector<engine::NetMove> moves;
    engine::LegalMoves(engine::StartingNetBoard(), 3, 3, false, moves);
    for (const engine::NetMove& m : moves) EXPECT_EQ(m.count, 2);
    engine::LegalMoves(engine::StartingNetBoard(), 3, 3, true, moves);
    for (const engine::NetMove& m : moves) EXPECT_EQ(m.count, 4);
}

TEST(Expert, EvaluationIsTheSameFromEitherSide) {
    // A position seen by the computer and its mirror seen by the human are
    // one position to the network; the equity of a move is the other side's
    // equity negated.
    const engine::NeuralNet net = engine::RandomNet(16, 77);
    int seen = 0;
    RandomPositions(7, 6, [&](const Position& board, int onRoll, int, int) {
        const int other = onRoll == Computer ? Human : Computer;
        const Chances a = net.Evaluate(engine::NetBoardOf(board, onRoll));
        const Chances b = net.Evaluate(engine::NetBoardOf(engine::Mirrored(board), other));
        EXPECT_EQ(a, b);
        const NetBoard after = engine::NetBoardOf(board, other);
        EXPECT_DOUBLE_EQ(engine::EquityAfter(net, engine::Swapped(after)),
                         -engine::Equity(net.Evaluate(after)));
        ++seen;
    });
    EXPECT_GT(seen, 200);
}

TEST(Expert, ChancesAndEquity) {
    const Chances c{0.6f, 0.2f, 0.05f, 0.1f, 0.01f};
    EXPECT_NEAR(engine::Equity(c), 0.2 + 0.1 + 0.04, 1e-6);
    EXPECT_NEAR(engine::Equity(engine::Flipped(c)), -engine::Equity(c), 1e-6);
    EXPECT_EQ(engine::Flipped(engine::Flipped(c)), c);

    // The finished game scores as the game does.
    EXPECT_EQ(engine::FinalChances(BoardOf({}, {{3, 1}}))[engine::OutWinGammon], 0.0f);
    const Chances gammon = engine::FinalChances(BoardOf({}, {{3, 15}}));
    EXPECT_EQ(gammon[engine::OutWinGammon], 1.0f);
    EXPECT_EQ(gammon[engine::OutWinBackgammon], 0.0f);
    // The loser's farthest piece on its own 18 point, outside the winner's
    // home: a gammon; with one piece off: a single game.
    const Chances eighteen = engine::FinalChances(BoardOf({}, {{3, 14}, {18, 1}}));
    EXPECT_EQ(eighteen[engine::OutWinGammon], 1.0f);
    EXPECT_EQ(eighteen[engine::OutWinBackgammon], 0.0f);
    const Chances oneOff = engine::FinalChances(BoardOf({}, {{3, 13}, {24, 1}}));
    EXPECT_EQ(oneOff[engine::OutWinGammon], 0.0f);
    EXPECT_EQ(oneOff[engine::OutWinBackgammon], 0.0f);
    EXPECT_EQ(oneOff[engine::OutWin], 1.0f);
    const Chances backgammon = engine::FinalChances(BoardOf({}, {{3, 14}, {19, 1}}));
    EXPECT_EQ(backgammon[engine::OutWinBackgammon], 1.0f);
    EXPECT_EQ(engine::FinalChances(BoardOf({}, {{3, 14}, {25, 1}}))[engine::OutWinBackgammon],
              1.0f);
}

// With doubles defeated the look-ahead plays the opponent's doubles twice:
// the opponent, four pieces from home on its six point, then bears them all
// off only with four steps of 6-6, so the mover's outlook is better.
TEST(Expert, TheLookAheadPlaysTheOpponentsDoublesAsTheGameDoes) {
    const engine::NeuralNet net = engine::RandomNet(8, 5);
    const NetBoard board = BoardOf({{6, 5}, {5, 5}, {4, 5}}, {{6, 4}});
    const auto four =
        engine::ChooseExpertMove(net, board, 2, 1, false, engine::ExpertDepth::OnePly, true);
    const auto twice =
        engine::ChooseExpertMove(net, board, 2, 1, false, engine::ExpertDepth::OnePly, false);
    EXPECT_GT(twice.equity, four.equity);
    // Over the 21 rolls only 6-6 differs: four steps of it win at once.
    std::vector<engine::NetMove> moves;
    engine::LegalMoves(engine::Swapped(four.move.after), 6, 6, true, moves);
    EXPECT_TRUE(std::any_of(moves.begin(), moves.end(),
                            [](const engine::NetMove& m) { return engine::HasWon(m.after); }));
    engine::LegalMoves(engine::Swapped(four.move.after), 6, 6, false, moves);
    EXPECT_TRUE(std::none_of(moves.begin(), moves.end(),
                             [](const engine::NetMove& m) { return engine::HasWon(m.after); }));
}

TEST(Expert, ChoosesTheWinningMoveAndPlaysInTheGamesNumbering) {
    // Whatever the weights, bearing off the last pieces wins.
    const engine::NeuralNet net = engine::RandomNet(8, 3);
    const NetBoard board = BoardOf({{2, 1}, {1, 1}}, {{6, 15}});
    for (auto depth : {engine::ExpertDepth::ZeroPly, engine::ExpertDepth::OnePly}) {
        const engine::ExpertChoice c = engine::ChooseExpertMove(net, board, 1, 2, true, depth);
        EXPECT_TRUE(engine::HasWon(c.move.after));
        EXPECT_DOUBLE_EQ(c.equity, 2.0);  // a gammon
    }

    GameState g;
    g.Board = StartingPosition();
    g.Dice(1) = 3;
    g.Dice(2) = 3;
    g.DoublesDefeated = true;
    const MoveList twice = engine::ExpertMoveList(net, g, Computer);
    EXPECT_EQ(twice.Count, 2);
    g.DoublesDefeated = false;
    const MoveList computer = engine::ExpertMoveList(net, g, Computer);
    const MoveList human = engine::ExpertMoveList(net, g, Human);
    EXPECT_EQ(computer.Count, 4);
    ASSERT_EQ(human.Count, 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(computer.Entry(i).To - computer.Entry(i).From, 3);
        EXPECT_EQ(human.Entry(i).From - human.Entry(i).To, 3);
        // The same move in mirror.
        EXPECT_EQ(human.Entry(i).From, 25 - computer.Entry(i).From);
    }
}

TEST(Expert, SeededSelfPlayGamesEnd) {
    const engine::NeuralNet net = engine::RandomNet(16, 11);
    const engine::ExpertGame a = engine::ExpertSelfPlayGame(net, 2026);
    EXPECT_GT(a.turns, 10);
    EXPECT_GE(a.points, 1);
    EXPECT_LE(a.points, 3);
    const engine::ExpertGame b = engine::ExpertSelfPlayGame(net, 2026);
    EXPECT_EQ(a.turns, b.turns);
    EXPECT_EQ(a.points, b.points);

    const engine::MatchResult m = engine::ExpertAgainstStandard(net, 4, 9, 2);
    EXPECT_EQ(m.games, 4);
    EXPECT_LE(std::abs(m.points), 12.0);
}

// The cube rule on bear-offs whose chances are counted by hand: the
// doubler's winning rolls out of 36, no gammons.
Chances Gammonless(double win) { return {static_cast<float>(win), 0, 0, 0, 0}; }

TEST(ExpertCube, LastRollAndTwoRollBearOffs) {
    struct Case {
        const char* what;
        NetBoard board;
        double win;  // counted by hand
        double life;
        bool doubles, takes;
    };
    // The opponent's one piece on its 1 point leaves the doubler one roll.
    const auto last = std::initializer_list<std::pair<int, int>>{{1, 1}};
    const std::vector<Case> cases = {
        // One piece on the 5 point: any 5 or 6 (20), 41 32 42 43 (8), 22 33 44.
        {"one on the 5", BoardOf({{5, 1}}, last), 31.0 / 36, 0, true, false},
        // Two on the 2 point: all but the ten rolls with a single 1.
        {"two on the 2", BoardOf({{2, 2}}, last), 26.0 / 36, 0, true, true},
        // Two on the 3 point: both dice 3 or more (16), and 22.
        {"two on the 3", BoardOf({{3, 2}}, last), 17.0 / 36, 0, false, true},
        // One on the 8 point: eight pips or more, 62 53 63 54 64 65 and
        // 22 to 66.
        {"one on the 8", BoardOf({{8, 1}}, last), 17.0 / 36, 0, false, true},
        // Four on the 1 point finish now with a double, else next time; the
        // opponent's two on its 3 point finish in one roll 17 times.
        {"four on the 1 against two on the 3", BoardOf({{1, 4}}, {{3, 2}}),
         6.0 / 36 + 30.0 / 36 * 19.0 / 36, 0, true, true},
        // Against two on the 6 point, which finish in one roll with 33 to 66.
        {"four on the 1 against two on the 6", BoardOf({{1, 4}}, {{6, 2}}),
         6.0 / 36 + 30.0 / 36 * 32.0 / 36, 0, true, false},
        // Still a long way: the cube has its life; a small lead waits.
        {"a long race", BoardOf({{6, 5}, {5, 5}, {4, 5}}, {{6, 6}, {5, 5}, {4, 4}}), 0.6, 2.0 / 3,
         false, true},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(engine::CubeLife(c.board), c.life) << c.what;
        const Chances chances = Gammonless(c.win);
        EXPECT_EQ(engine::OffersDouble(chances, c.life, false, 1), c.doubles) << c.what;
        EXPECT_EQ(engine::TakesDouble(chances, c.life), c.takes) << c.what;
    }
}

TEST(ExpertCube, GammonsCapAndConcession) {
    // Dead cube, gammonless: the take point is a quarter, a fifth when live.
    EXPECT_TRUE(engine::TakesDouble(Gammonless(0.74), 0));
    EXPECT_FALSE(engine::TakesDouble(Gammonless(0.76), 0));
    EXPECT_TRUE(engine::TakesDouble(Gammonless(0.78), 2.0 / 3));
    EXPECT_FALSE(engine::TakesDouble(Gammonless(0.81), 1));
    // Exactly at the take point the double is taken.
    EXPECT_TRUE(engine::TakesDouble(Gammonless(0.75), 0));
    // The taker's own wins count their backgammons: winning 15 % of games,
    // every one a backgammon, it takes (W = 3, the take point 1/8), where
    // counting its gammons alone (W = 2) would make it 1/6.
    const Chances takerBackgammons{0.85f, 0.0f, 0.0f, 0.15f, 0.15f};
    EXPECT_TRUE(engine::TakesDouble(takerBackgammons, 0));
    const Chances takerGammons{0.85f, 0.0f, 0.0f, 0.15f, 0.0f};
    EXPECT_FALSE(engine::TakesDouble(takerGammons, 0));
    // Gammons for the doubler make the take dearer: at 62 % with half the
    // wins gammons the taker loses 1.5 on average; it needs 40 % dead.
    const Chances gammonish{0.62f, 0.31f, 0.0f, 0.0f, 0.0f};
    EXPECT_FALSE(engine::TakesDouble(gammonish, 0));
    EXPECT_TRUE(engine::TakesDouble(Gammonless(0.62), 0));
    // Too good to double: the opponent would drop, and playing on for the
    // gammon is worth more than the point.
    const Chances tooGood{0.95f, 0.6f, 0.0f, 0.0f, 0.0f};
    EXPECT_GT(engine::Equity(tooGood), 1.0);
    EXPECT_FALSE(engine::OffersDouble(tooGood, 2.0 / 3, false, 1));
    EXPECT_TRUE(engine::OffersDouble(Gammonless(0.95), 2.0 / 3, false, 1));
    // The cube stops at 32; a redouble waits a little longer. With the
    // cube's life a centred cube is turned from about 71.3 % in a
    // gammonless game, an owned one from about 73.3 %.
    EXPECT_TRUE(engine::OffersDouble(Gammonless(0.72), 2.0 / 3, false, 16));
    EXPECT_FALSE(engine::OffersDouble(Gammonless(0.70), 2.0 / 3, false, 1));
    EXPECT_FALSE(engine::OffersDouble(Gammonless(0.95), 2.0 / 3, false, 32));
    EXPECT_FALSE(engine::OffersDouble(Gammonless(0.72), 2.0 / 3, true, 2));
    EXPECT_TRUE(engine::OffersDouble(Gammonless(0.74), 2.0 / 3, true, 2));
    // Conceding only a lost game, and not when playing on may save the
    // gammon the concession gives.
    const Chances lost{0.0f, 0.0f, 0.0f, 0.3f, 0.0f};
    EXPECT_TRUE(engine::Concedes(lost, 1));
    EXPECT_FALSE(engine::Concedes(lost, 2));
    EXPECT_TRUE(engine::Concedes(Chances{0.0f, 0.0f, 0.0f, 1.0f, 0.0f}, 2));
    EXPECT_FALSE(engine::Concedes(Gammonless(0.01), 1));
    // One game in a thousand is a chance worth playing for.
    EXPECT_FALSE(engine::Concedes(Gammonless(0.001), 1));
    EXPECT_TRUE(engine::Concedes(Gammonless(0.0004), 1));
    // The loss expected by playing on counts the tiny winning chance as no
    // win: 2 points given against 1.9995 expected is conceded.
    EXPECT_TRUE(engine::Concedes(Chances{0.0004f, 0.0f, 0.0f, 0.9995f, 0.0f}, 2));
    EXPECT_FALSE(engine::Concedes(Chances{0.0004f, 0.0f, 0.0f, 0.9985f, 0.0f}, 2));
}

// A network that gives every position the same chances to the side on
// roll: one roll ahead, the side that decides has the other side's.
engine::NeuralNet Constant(double win, double loseGammon = 0) {
    engine::NeuralNet net = engine::NeuralNet::Zero(1);
    auto logit = [](double p) { return static_cast<float>(std::log(p / (1 - p))); };
    net.b2 = {logit(win), -30.0f, -30.0f, loseGammon > 0 ? logit(loseGammon) : -30.0f, -30.0f};
    return net;
}

TEST(ExpertCube, OnTheGameState) {
    GameState g;
    g.Board = StartingPosition();
    g.CubeValue = 1;
    EXPECT_TRUE(engine::ExpertOffersDouble(Constant(0.1), g));  // a cash
    EXPECT_FALSE(engine::ExpertOffersDouble(Constant(0.45), g));
    g.CubeValue = 32;
    EXPECT_FALSE(engine::ExpertOffersDouble(Constant(0.1), g));
    g.CubeValue = 2;
    g.CubeOwner = Computer;
    EXPECT_TRUE(engine::ExpertOffersDouble(Constant(0.25), g));
    // The human's double: the human's chances one roll ahead decide.
    EXPECT_TRUE(engine::ExpertTakesDouble(Constant(0.4), g));
    EXPECT_FALSE(engine::ExpertTakesDouble(Constant(0.1), g));

    // A lost race: conceded when it costs a single game, not when the
    // computer has nothing off and the concession would give a gammon.
    Position race;
    race.Pt(24).Count = 5;
    race.Pt(24).Owner = Computer;
    race.Off[Computer].Count = 10;
    race.Pt(1).Count = 1;
    race.Pt(1).Owner = Human;
    race.Off[Human].Count = 14;
    g.Board = race;
    EXPECT_TRUE(engine::ExpertConcedes(Constant(0.0001), g));
    race.Off[Computer].Count = 0;
    race.Pt(24).Count = 15;
    g.Board = race;
    EXPECT_FALSE(engine::ExpertConcedes(Constant(0.0001), g));
    EXPECT_TRUE(engine::ExpertConcedes(Constant(0.0001, 0.9999), g));
    EXPECT_FALSE(engine::ExpertConcedes(Constant(0.1), g));
}

// The chances the cube rule reads, one roll ahead: four pieces on the six
// point finish with 66 alone, and only when a double is played four times;
// every other roll leaves the opponent on roll with the network's chances.
TEST(ExpertCube, TheChancesOneRollAhead) {
    const NetBoard board = BoardOf({{6, 4}}, {{6, 15}});
    const engine::NeuralNet net = Constant(0.3);
    const Chances four = engine::RollAheadChances(net, board, true);
    const Chances twice = engine::RollAheadChances(net, board, false);
    EXPECT_NEAR(four[engine::OutWin], 1.0 / 36 + 35.0 / 36 * 0.7, 1e-3);
    // 66 played four times is a gammon: the opponent has nothing off.
    EXPECT_NEAR(four[engine::OutWinGammon], 1.0 / 36, 1e-3);
    EXPECT_NEAR(twice[engine::OutWin], 0.7, 1e-3);
    EXPECT_NEAR(twice[engine::OutWinGammon], 0.0, 1e-3);
}

// The human offers to resign: the Expert takes a stake at least what it
// expects from playing on, the human's chances before its roll deciding.
TEST(ExpertResignation, TakesWhatItExpectsOrMore) {
    struct Case {
        const char* what;
        Chances human;  // the human's, on roll
        bool single, gammon, backgammon;
    };
    const Case cases[] = {
        // The computer expects 0.4: any stake is more.
        {"a plain lead", Gammonless(0.3), true, true, true},
        // 0.9 with its gammons: a single game is still more.
        {"gammons to win", {0.3f, 0.0f, 0.0f, 0.5f, 0.0f}, true, true, true},
        // 1.5: a single game is too little, a gammon enough.
        {"a likely gammon", {0.05f, 0.0f, 0.0f, 0.6f, 0.0f}, false, true, true},
        // 2.6 with every game a gammon and six in ten backgammons.
        {"a likely backgammon", {0.0f, 0.0f, 0.0f, 1.0f, 0.6f}, false, false, true},
        // Exactly a gammon's worth is taken as a gammon.
        {"exactly two", {0.0f, 0.0f, 0.0f, 1.0f, 0.0f}, false, true, true},
        // Behind, the computer takes any resignation.
        {"the computer behind", Gammonless(0.7), true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::AcceptsResignation(c.human, 1), c.single) << c.what;
        EXPECT_EQ(engine::AcceptsResignation(c.human, 2), c.gammon) << c.what;
        EXPECT_EQ(engine::AcceptsResignation(c.human, 3), c.backgammon) << c.what;
    }
    // On the game state the network evaluates the human's side on roll: a
    // network that gives the side on roll 90 % leaves the computer -0.8.
    GameState g;
    g.Board = StartingPosition();
    EXPECT_TRUE(engine::ExpertAcceptsResignation(Constant(0.9), g, 1));
    EXPECT_FALSE(engine::ExpertAcceptsResignation(Constant(0.01, 0.99), g, 1));
    EXPECT_TRUE(engine::ExpertAcceptsResignation(Constant(0.01, 0.99), g, 2));
}

// A network that tells the sides apart: the side on roll wins with
// `ahead` when it has borne off more pieces than the other side, with
// `behind` when fewer. No gammons.
engine::NeuralNet ByPiecesOff(double ahead, double behind) {
    engine::NeuralNet net = engine::NeuralNet::Zero(1);
    auto logit = [](double p) { return static_cast<float>(std::log(p / (1 - p))); };
    net.w1[97] = 60.0f;                            // the side on roll's pieces off
    net.w1[engine::kInputsPerSide + 97] = -60.0f;  // the other side's
    net.b2 = {logit(behind), -30.0f, -30.0f, -30.0f, -30.0f};
    net.w2[0] = logit(ahead) - logit(behind);
    return net;
}

// A race of five pieces against twelve, far from its last rolls (the cube
// has its life); `computerAhead` gives the computer the more pieces off.
GameState Race(bool computerAhead) {
    GameState g;
    Position& p = g.Board;
    const int ahead = computerAhead ? Computer : Human;
    const int behind = computerAhead ? Human : Computer;
    auto put = [&](int player, int ownPoint, int count) {
        const int point = player == Computer ? 25 - ownPoint : ownPoint;
        p.Pt(point).Count = static_cast<std::int16_t>(count);
        p.Pt(point).Owner = player;
    };
    put(ahead, 6, 2);
    put(ahead, 5, 2);
    put(ahead, 4, 1);
    p.Off[ahead].Count = 10;
    put(behind, 6, 4);
    put(behind, 5, 4);
    put(behind, 4, 2);
    put(behind, 3, 2);
    p.Off[behind].Count = 3;
    g.CubeValue = 1;
    g.DoublingEnabled = true;
    return g;
}

// The cube on the game state is judged from the side that decides: the
// computer's offer and concession with the computer on roll, its answer to
// the human's double with the human on roll; each threshold is met from
// both sides (a centred cube wants an equity of 0.427 here, 0.64 of the
// cube's life, an owned one 0.467, and the taker needs 3/14). The rule
// reads the chances one roll ahead: after any move of the side that
// decides, the other side is on roll with fewer pieces off, so the decider
// has 1 - `behind`.
TEST(ExpertCube, EachDecisionFromItsOwnSide) {
    {
        const NetBoard b = engine::NetBoardOf(Race(true).Board, Computer);
        ASSERT_DOUBLE_EQ(engine::CubeLife(b), 2.0 / 3);
        ASSERT_NEAR(ByPiecesOff(0.9, 0.1).Evaluate(b)[engine::OutWin], 0.9, 1e-3);
        ASSERT_NEAR(ByPiecesOff(0.9, 0.1).Evaluate(engine::Swapped(b))[engine::OutWin], 0.1, 1e-3);
    }
    struct Offer {
        double ahead, behind;
        int cubeValue, owner;
        bool offers;
    };
    const Offer offers[] = {
        {0.5, 0.28, 1, Nobody, true},
        {0.5, 0.30, 1, Nobody, false},
        {0.5, 0.28, 2, Computer, false},
        {0.5, 0.26, 2, Computer, true},
        {0.5, 0.1, 1, Nobody, true},  // a cash: the human would drop
        {0.5, 0.1, 16, Computer, true},
        {0.5, 0.1, 32, Computer, false},
        // Judged from the human's side these would be doubles.
        {0.1, 0.9, 1, Nobody, false},
        {0.26, 0.75, 2, Computer, false},
    };
    for (const Offer& o : offers) {
        GameState g = Race(true);
        g.CubeValue = static_cast<std::int16_t>(o.cubeValue);
        g.CubeOwner = static_cast<std::int16_t>(o.owner);
        EXPECT_EQ(engine::ExpertOffersDouble(ByPiecesOff(o.ahead, o.behind), g), o.offers)
            << o.ahead << " " << o.behind << " cube " << o.cubeValue;
    }
    struct Take {
        double ahead, behind;
        bool takes;
    };
    // The human ahead doubles: one roll ahead the computer has `behind`.
    const Take takes[] = {
        {0.5, 0.23, true},
        {0.5, 0.20, false},
        {0.95, 0.20, false},
        {0.1, 0.5, true},
    };
    for (const Take& t : takes) {
        GameState g = Race(false);
        EXPECT_EQ(engine::ExpertTakesDouble(ByPiecesOff(t.ahead, t.behind), g), t.takes)
            << t.ahead << " " << t.behind;
    }
    // The computer behind concedes a single game it has no chance in; the
    // human behind would not be asked.
    GameState lost = Race(false);
    EXPECT_TRUE(engine::ExpertConcedes(ByPiecesOff(0.5, 0.0001), lost));
    EXPECT_FALSE(engine::ExpertConcedes(ByPiecesOff(0.0001, 0.5), lost));
    EXPECT_FALSE(engine::ExpertConcedes(ByPiecesOff(0.9999, 0.01), lost));
}

// The look-ahead worked out in full here: each candidate's equity over the
// opponent's 36 rolls with its best reply to each, taken again for the
// best four candidates at 0-ply that lie within 0.16 of the best.
double OnePlyByHand(const engine::NeuralNet& net, const NetBoard& after) {
    if (engine::HasWon(after)) return engine::Equity(engine::FinalChances(after));
    const NetBoard opponent = engine::Swapped(after);
    std::vector<engine::NetMove> replies;
    double sum = 0;
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b) {
            engine::LegalMoves(opponent, a, b, true, replies);
            double best = -1e9;
            for (const engine::NetMove& r : replies)
                best = std::max(best, engine::EquityAfter(net, r.after));
            sum += best;
        }
    return -sum / 36;
}

TEST(Expert, OnePlyChoosesAsTheLookAheadWorkedOutInFull) {
    // Weights large enough that the candidates' equities spread out.
    engine::NeuralNet net = engine::RandomNet(12, 404);
    for (float& w : net.w1) w *= 12.0f;
    for (float& w : net.w2) w *= 12.0f;
    int positions = 0, changed = 0, fromThirdOrFourth = 0, fromWideOfTheWindow = 0;
    RandomPositions(31, 3, [&](const Position& position, int onRoll, int d1, int d2) {
        if (positions >= 120) return;
        const NetBoard board = engine::NetBoardOf(position, onRoll);
        std::vector<engine::NetMove> moves;
        engine::LegalMoves(board, d1, d2, true, moves);
        if (moves.size() < 2) return;
        ++positions;
        std::vector<std::pair<double, std::size_t>> ranked;
        for (std::size_t i = 0; i < moves.size(); ++i)
            ranked.emplace_back(engine::EquityAfter(net, moves[i].after), i);
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& x, const auto& y) { return x.first > y.first; });
        double best = -1e9;
        std::size_t choice = 0, rank = 0;
        for (std::size_t r = 0; r < 4 && r < ranked.size(); ++r) {
            if (ranked[r].first < ranked[0].first - 0.16) break;
            const double e = OnePlyByHand(net, moves[ranked[r].second].after);
            if (e > best) {
                best = e;
                choice = ranked[r].second;
                rank = r;
            }
        }
        const engine::ExpertChoice c =
            engine::ChooseExpertMove(net, board, d1, d2, true, engine::ExpertDepth::OnePly);
        EXPECT_NEAR(c.equity, best, 1e-9) << positions;
        EXPECT_EQ(c.move.after, moves[choice].after) << positions;
        changed += rank > 0;
        fromThirdOrFourth += rank >= 2;
        fromWideOfTheWindow += ranked[0].first - ranked[rank].first > 0.016;
    });
    EXPECT_EQ(positions, 120);
    // The look-ahead changed the choice, took a third or fourth candidate,
    // and one more than 0.016 behind the best, often enough to be seen.
    EXPECT_GT(changed, 10);
    EXPECT_GT(fromThirdOrFourth, 2);
    EXPECT_GT(fromWideOfTheWindow, 2);
}

TEST(Level, Names) {
    EXPECT_STREQ(engine::LevelName(engine::Level::Standard), "Standard");
    EXPECT_STREQ(engine::LevelName(engine::Level::Expert), "Expert");
}

}  // namespace
}  // namespace lodrin

namespace lodrin {
namespace {

// One game of the learning: the steps lower the network's cross-entropy
// against the game's targets over its positions, the game is counted, and
// the steps reach the shared weights.
TEST(TdLearning, OneGameLowersTheErrorOnItsPositions) {
    for (std::uint64_t seed : {3u, 8u, 21u}) {
        SCOPED_TRACE(seed);
        engine::TdShared shared;
        shared.net = engine::RandomNet(8, seed);
        const engine::NeuralNet before = shared.net;
        // The same game as the learner will play: its dice and its moves at
        // 0-ply with the weights it starts from.
        engine::DiceGenerator dice(seed * 7);
        int d1, d2;
        bool first;
        engine::OpeningRoll(dice, d1, d2, first);
        std::vector<NetBoard> positions;
        NetBoard board = engine::StartingNetBoard();
        NetBoard finished{};
        for (int turn = 0; turn < 10'000; ++turn) {
            positions.push_back(board);
            const engine::ExpertChoice c = engine::ChooseExpertMove(before, board, d1, d2, true);
            if (engine::HasWon(c.move.after)) {
                finished = c.move.after;
                break;
            }
            board = engine::Swapped(c.move.after);
            engine::Roll(dice, d1, d2);
        }
        ASSERT_TRUE(engine::HasWon(finished));
        const Chances outcome = engine::FinalChances(finished);
        // With lambda 1 every target is the outcome from its side; with 0
        // the next position's chances before the learning, turned round
        // (the last one's the outcome).
        auto error = [&](const engine::NeuralNet& net, double lambda) {
            double sum = 0;
            for (std::size_t t = 0; t < positions.size(); ++t) {
                const bool winner = (positions.size() - 1 - t) % 2 == 0;
                Chances target = winner ? outcome : engine::Flipped(outcome);
                if (lambda == 0 && t + 1 < positions.size())
                    target = engine::Flipped(before.Evaluate(positions[t + 1]));
                const Chances y = net.Evaluate(positions[t]);
                for (std::size_t k = 0; k < static_cast<std::size_t>(engine::kOutputs); ++k) {
                    const double p = std::clamp(static_cast<double>(y[k]), 1e-6, 1 - 1e-6);
                    sum -= target[k] * std::log(p) + (1 - target[k]) * std::log(1 - p);
                }
            }
            return sum;
        };

        for (double lambda : {1.0, 0.0}) {
            shared.net = before;
            shared.finished = 0;
            engine::TdLearner learner(shared, seed * 7, lambda);
            EXPECT_EQ(learner.PlayAndLearn(0.01), 1);
            EXPECT_EQ(shared.net.gamesTrained, before.gamesTrained + 1);
            EXPECT_NE(shared.net.w1, before.w1);
            EXPECT_LT(error(shared.net, lambda), error(before, lambda) - 0.01) << lambda;
        }
    }
}

}  // namespace
}  // namespace lodrin
