// SPDX-License-Identifier: GPL-3.0-or-later
// The race network's training: the same file from any number of threads, a
// run that goes on from another's file, the positions it learns from, and
// the command's refusals.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ai/ExpertEval.h"
#include "ai/RaceNet.h"
#include "support/StoreRig.h"
#include "tools/EngineCommands.h"
#include "tools/RaceTraining.h"

namespace lodrin {
namespace {

// Exercises race training at two levels: RacePositions and TrainRace are called directly, while
// the refusals go through RunEngine with string streams in place of the console. The direct tests
// share one network, loaded on the first call here and kept for the rest of the process, with the
// race entry cleared from the file set before loading. If loading fails, the expectation records
// the error and a zero network is returned, so the reference stays valid. Tests that write files
// work in a fresh folder and remove it at their end, which a failed ASSERT skips.
const engine::NeuralNet& Player() {
    static const engine::NeuralNet net = [] {
        std::string error, note;
        engine::ExpertFiles files = engine::ExpertFilesIn(LODRIN_PROGRAM_FOLDER);
        files.race.clear();
        auto loaded = engine::LoadExpertNets(files, error, note);
        EXPECT_TRUE(loaded) << error;
        return loaded ? std::move(*loaded) : engine::NeuralNet::Zero(4);
    }();
    return net;
}

// Binary mode keeps newline translation out of the comparison. A file that cannot be opened gives
// an empty string.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RaceTraining, PositionsAreTheRacesOfTheGames) {
    // The last argument is the thread count: 2 here, 1 in the closing comparison.
    const auto positions = engine::RacePositions(Player(), 12, 3, 2);
    ASSERT_FALSE(positions.empty());
    // Two flags, because a sample of one phase alone would pass the check against contact
    // positions without showing that both kinds are collected.
    bool race = false, bearoff = false;
    for (const engine::NetBoard& b : positions) {
        EXPECT_NE(engine::PhaseOf(b), engine::EvalPhase::Contact);
        race = race || engine::PhaseOf(b) == engine::EvalPhase::Race;
        bearoff = bearoff || engine::PhaseOf(b) == engine::EvalPhase::BearOff;
    }
    EXPECT_TRUE(race && bearoff);
    // In the games' order whatever the threads.
    EXPECT_EQ(engine::RacePositions(Player(), 12, 3, 1), positions);
}

// The targets are worked out on several threads and the fit on one, so the
// file is the same bytes from one thread or three; a run from that file
// goes on counting its rounds.
TEST(RaceTraining, TheSameFileFromAnyNumberOfThreads) {
    const auto folder = test::FreshFolder();
    engine::RaceTrainOptions o;
    o.games = 25;
    o.seed = 4;
    o.hidden = 6;
    o.rounds = 2;
    o.epochs = 2;
    std::string files[2];
    for (int threads : {1, 3}) {
        o.threads = threads;
        // Each thread count writes a file of its own: race-1.net, then race-3.net.
        o.output = (folder / ("race-" + std::to_string(threads) + ".net")).string();
        std::ostringstream progress;
        std::string error;
        ASSERT_TRUE(engine::TrainRace(Player(), o, progress, error)) << error;
        EXPECT_NE(progress.str().find("round 2:"), std::string::npos) << progress.str();
        files[threads == 1 ? 0 : 1] = Bytes(o.output);
    }
    EXPECT_EQ(files[0], files[1]);
    std::string error;
    const auto trained = engine::RaceNetFromBytes(files[0], error);
    ASSERT_TRUE(trained) << error;
    EXPECT_EQ(trained->rounds, 2u);
    EXPECT_EQ(trained->hidden, 6);

    // After the loop o.output still names race-3.net, whose bytes were just found equal to those
    // trained was read from, so the two networks can be compared below.
    o.start = o.output;
    o.output = (folder / "more.net").string();
    o.rounds = 1;
    std::ostringstream progress;
    ASSERT_TRUE(engine::TrainRace(Player(), o, progress, error)) << error;
    const auto more = engine::LoadRaceNet(o.output, error);
    ASSERT_TRUE(more) << error;
    // The 2 rounds stored in the starting file plus the 1 run here.
    EXPECT_EQ(more->rounds, 3u);
    // Different weights show that the added round trained, and did not merely raise the count.
    EXPECT_NE(more->w1, trained->w1);

    o.start = (folder / "missing.net").string();
    EXPECT_FALSE(engine::TrainRace(Player(), o, progress, error));
    EXPECT_NE(error.find("the race network file"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

TEST(RaceTraining, TheCommandRefusesWhatItCannotUse) {
    // In turn: no output or an empty one, numbers out of range, an option given twice, one without
    // its value, and one this command does not take.
    const std::vector<std::vector<std::string>> refused = {
        {"train-race"},
        {"train-race", "--games", "10"},
        {"train-race", "--output", ""},
        {"train-race", "--output", "x.net", "--games", "0"},
        {"train-race", "--output", "x.net", "--threads", "65"},
        {"train-race", "--output", "x.net", "--hidden", "513"},
        {"train-race", "--output", "x.net", "--rounds", "-1"},
        {"train-race", "--output", "x.net", "--output", "y.net"},
        {"train-race", "--output", "x.net", "--games"},
        {"train-race", "--output", "x.net", "--ply", "2"},
    };
    for (const auto& args : refused) {
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(RunEngine(args, in, out, err), 2) << args.size();
        EXPECT_NE(err.str().find("usage: lodrin-engine train-race"), std::string::npos);
    }
    // A contact network that cannot be read: said, and no file written.
    const auto folder = test::FreshFolder();
    std::istringstream in;
    std::ostringstream out, err;
    const std::string output = (folder / "x.net").string();
    // These arguments are well formed, so the refusal comes from reading the weights; the folder
    // is new, so none.net cannot exist in it.
    EXPECT_EQ(
        RunEngine({"train-race", "--output", output, "--weights", (folder / "none.net").string()},
                  in, out, err),
        2);
    EXPECT_NE(err.str().find("the weights file"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(output));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lodrin
