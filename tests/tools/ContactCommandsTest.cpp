// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's commands of the contact network: the features of a position,
// and the training of a network that reads them, from random weights or
// from a network without them.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ai/Expert.h"
#include "ai/NeuralNet.h"
#include "ai/TdLearning.h"
#include "support/FileHelpers.h"
#include "support/StoreRig.h"
#include "tools/EngineCommands.h"
#include "tools/SelfPlay.h"
#include "tools/Sharpen.h"
#include "tools/Training.h"

namespace lodrin {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Engine(std::vector<std::string> args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunEngine(args, in, out, err);
    return {status, out.str(), err.str()};
}

TEST(ContactCommands, FeaturesOfAPosition) {
    // The starting position: each side's back pieces make its one anchor
    // and no prime, nothing is hit, and the midpoint twelve pips ahead
    // holds them.
    const std::string start =
        "shots 0 prime 1 rear 24 trapped 0 escapes 0 anchors 1 front 1 closed 1 timing 77 "
        "wastage 0\n";
    const Outcome one = Engine({"features", "4HPwATDgc/ABMA"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, "on roll: " + start + "other: " + start);
    // A line each from the input; a bad one is reported and fails the run
    // at the end.
    const Outcome batch = Engine({"features"}, "4HPwATDgc/ABMA\nnonsense\n4HPwATDgc/ABMA\n");
    EXPECT_EQ(batch.status, 2);
    EXPECT_EQ(batch.out, one.out + one.out);
    EXPECT_NE(batch.err.find("lodrin-engine: "), std::string::npos);
    EXPECT_EQ(Engine({"features", "a", "b"}).status, 2);
}

TEST(ContactCommands, TrainingOptionsAreChecked) {
    const std::string out = (test::FreshFolder() / "c.net").string();
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"train-contact", "--games", "10"}, "--games and --output are needed"},
        {{"train-contact", "--output", out}, "--games and --output are needed"},
        {{"train-contact", "--games", "10", "--output", out, "--games", "3"},
         "--games is given twice"},
        {{"train-contact", "--games", "-1", "--output", out}, "bad value for --games: -1"},
        {{"train-contact", "--games", "10", "--threads", "0", "--output", out},
         "bad value for --threads: 0"},
        {{"train-contact", "--games", "10", "--alpha", "2", "--output", out},
         "bad value for --alpha: 2"},
        {{"train-contact", "--games", "10", "--ply", "1", "--output", out}, "unknown option --ply"},
        {{"train-contact", "--games", "10", "--output"}, "--output needs a value"},
    };
    for (const Case& c : cases) {
        const Outcome o = Engine(c.args);
        EXPECT_EQ(o.status, 2) << c.err;
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err.substr(0, o.err.find('\n') + 1), "lodrin-engine: " + c.err + "\n");
        EXPECT_FALSE(std::filesystem::exists(out)) << c.err;
    }
    std::filesystem::remove_all(std::filesystem::path(out).parent_path());
}

TEST(ContactCommands, TrainsANetworkThatReadsTheFeatures) {
    const std::filesystem::path folder = test::FreshFolder();
    const std::string file = (folder / "c.net").string();
    const Outcome trained = Engine({"train-contact", "--games", "300", "--hidden", "16",
                                    "--check-games", "0", "--output", file});
    ASSERT_EQ(trained.status, 0) << trained.err;
    EXPECT_NE(trained.out.find("games 300 "), std::string::npos) << trained.out;
    std::string error;
    const auto net = engine::LoadNet(file, error);
    ASSERT_TRUE(net) << error;
    EXPECT_EQ(net->inputs, engine::kContactInputs);
    EXPECT_EQ(net->gamesTrained, 300u);
    // One thread learns the same network from its seed every time, and it
    // plays far better than the random weights it began from.
    const engine::NeuralNet start = engine::RandomNet(16, 1, engine::kContactInputs);
    const engine::MatchResult before = engine::ExpertAgainstStandard(start, 400, 5, 4);
    const engine::MatchResult after = engine::ExpertAgainstStandard(*net, 400, 5, 4);
    EXPECT_GT(after.perGame, before.perGame + 3 * (after.standardError + before.standardError))
        << after.perGame << " against " << before.perGame;

    // From a network without the features: they join with no weight, so
    // the network starts out evaluating as before.
    const std::string raw = (folder / "raw.net").string();
    ASSERT_TRUE(engine::SaveNet(engine::RandomNet(16, 9), raw, error)) << error;
    const std::string widened = (folder / "wide.net").string();
    const Outcome wide =
        Engine({"train-contact", "--games", "0", "--start", raw, "--output", widened});
    ASSERT_EQ(wide.status, 0) << wide.err;
    const auto before2 = engine::LoadNet(raw, error);
    const auto after2 = engine::LoadNet(widened, error);
    ASSERT_TRUE(before2 && after2) << error;
    EXPECT_EQ(after2->inputs, engine::kContactInputs);
    for (const engine::TurnRecord& t : engine::BenchSet(100)) {
        const engine::NetBoard board = engine::NetBoardOf(t.board, t.onRoll);
        ASSERT_EQ(after2->Evaluate(board), before2->Evaluate(board));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lodrin

namespace lodrin {
namespace {

TEST(Sharpen, TheLookAheadIsTheExpertsOnePly) {
    // The chances one roll ahead carry the equity of the Expert's own 1-ply
    // search from the other side's chair.
    const engine::NeuralNet net = engine::RandomNet(8, 3, engine::kContactInputs);
    std::vector<engine::NetMove> scratch;
    for (const engine::TurnRecord& t : engine::BenchSet(40)) {
        const engine::NetBoard board = engine::NetBoardOf(t.board, t.onRoll);
        const engine::Chances c = engine::OnePlyChances(net, board);
        EXPECT_NEAR(engine::Equity(c),
                    -engine::OnePlyEquity(net, engine::Swapped(board), true, scratch), 1e-5);
        EXPECT_LE(c[engine::OutWinGammon], c[engine::OutWin] + 1e-6f);
    }
    // Only positions with contact are taken, from the start of each game.
    const auto positions = engine::ContactPositions(net, 3, 7, 2);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.front(), engine::StartingNetBoard());
    for (const engine::NetBoard& b : positions) ASSERT_FALSE(engine::NoContact(b));
    EXPECT_EQ(engine::ContactPositions(net, 3, 7, 1), positions);
}

// Two rolls ahead is the 1-ply choice of each roll valued one roll
// further: the value of the Expert's own 2-ply look at a position.
TEST(Sharpen, TwoRollsAheadAreTheOnePlyChoicesValuedOneRollFurther) {
    const engine::NeuralNet net = engine::RandomNet(8, 5, engine::kContactInputs);
    for (const engine::TurnRecord& t : engine::BenchSet(6)) {
        const engine::NetBoard board = engine::NetBoardOf(t.board, t.onRoll);
        double sum = 0;
        for (int a = 1; a <= 6; ++a)
            for (int b = 1; b <= 6; ++b) {
                const engine::ExpertChoice c =
                    engine::ChooseExpertMove(net, board, a, b, true, engine::ExpertDepth::OnePly);
                sum += engine::HasWon(c.move.after)
                           ? engine::Equity(engine::FinalChances(c.move.after))
                           : -engine::Equity(
                                 engine::OnePlyChances(net, engine::Swapped(c.move.after)));
            }
        const engine::Chances two = engine::TwoPlyChances(net, board);
        EXPECT_NEAR(engine::Equity(two), sum / 36, 1e-5);
        EXPECT_LE(two[engine::OutWinGammon], two[engine::OutWin] + 1e-6f);
    }
}

TEST(Sharpen, LearnsItsLookAheadWithTheSameBytesOnAnyThreads) {
    const std::filesystem::path folder = test::FreshFolder();
    const std::string start = (folder / "start.net").string();
    std::string error;
    ASSERT_TRUE(engine::SaveNet(engine::RandomNet(8, 4, engine::kContactInputs), start, error));
    std::vector<std::string> outputs;
    for (const std::string threads : {"1", "3"}) {
        const std::string file = (folder / ("s" + threads + ".net")).string();
        const Outcome o = Engine({"sharpen", "--start", start, "--output", file, "--games", "30",
                                  "--epochs", "3", "--alpha", "0.01", "--threads", threads});
        ASSERT_EQ(o.status, 0) << o.err;
        // The held-out positions' error falls from the start.
        const auto at = [&](const std::string& epoch) {
            const std::size_t line = o.out.find(epoch);
            const std::size_t value = o.out.find("held-out equity error ", line);
            return std::stod(o.out.substr(value + 22, 6));
        };
        EXPECT_LT(at("epoch 3 "), at("epoch 0 ")) << o.out;
        outputs.push_back(test::ReadText(file));
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    // Targets two rolls ahead: the same bytes from any threads too, and
    // another network than one roll ahead gives.
    std::vector<std::string> deeper;
    for (const std::string threads : {"1", "3"}) {
        const std::string file = (folder / ("d" + threads + ".net")).string();
        const Outcome o =
            Engine({"sharpen", "--start", start, "--output", file, "--games", "4", "--epochs", "2",
                    "--alpha", "0.01", "--threads", threads, "--ply", "2"});
        ASSERT_EQ(o.status, 0) << o.err;
        deeper.push_back(test::ReadText(file));
    }
    EXPECT_EQ(deeper[0], deeper[1]);
    const std::string shallow = (folder / "shallow.net").string();
    ASSERT_EQ(Engine({"sharpen", "--start", start, "--output", shallow, "--games", "4", "--epochs",
                      "2", "--alpha", "0.01", "--ply", "1"})
                  .status,
              0);
    EXPECT_NE(test::ReadText(shallow), deeper[0]);
    const Outcome three = Engine({"sharpen", "--start", start, "--output", shallow, "--ply", "3"});
    EXPECT_EQ(three.status, 2);
    EXPECT_EQ(three.err.substr(0, three.err.find('\n')), "lodrin-engine: bad value for --ply: 3");
    const Outcome missing = Engine({"sharpen", "--output", (folder / "x.net").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err.substr(0, missing.err.find('\n')),
              "lodrin-engine: --start and --output are needed");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lodrin
