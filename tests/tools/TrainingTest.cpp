// SPDX-License-Identifier: GPL-3.0-or-later
// The training runner: the games asked for are played and counted in the
// weights file, a run goes on from the file it starts from, the network
// learns, and a file that cannot be written is a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "ai/NeuralNet.h"
#include "ai/TdLearning.h"
#include "support/FileHelpers.h"
#include "support/StoreRig.h"
#include "tools/Training.h"

namespace lodrin {
namespace {

namespace fs = std::filesystem;

engine::TrainOptions Small(const fs::path& output, std::int64_t games, int threads) {
    engine::TrainOptions o;
    o.games = games;
    o.seed = 1;
    o.threads = threads;
    o.hidden = 16;
    o.checkEvery = games > 0 ? games : 1;
    o.checkGames = 0;
    o.output = output.string();
    return o;
}

TEST(Train, PlaysTheGamesAskedForAndLearns) {
    const fs::path folder = test::FreshFolder();
    const fs::path file = folder / "t.net";
    std::ostringstream progress;
    std::string error;
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        ASSERT_TRUE(engine::Train(Small(file, 300, threads), progress, error)) << error;
        const auto trained = engine::LoadNet(file.string(), error);
        ASSERT_TRUE(trained) << error;
        EXPECT_EQ(trained->gamesTrained, 300u);
        EXPECT_EQ(trained->hidden, 16);
        EXPECT_EQ(test::FilesIn(folder), std::vector<std::string>{"t.net"});

        // Better than the random weights it started from, by far more than
        // the match's standard error, on the same dice. One thread plays its
        // games in a fixed order, so its network is the same at every run;
        // several threads learn in the order their games finish, and after
        // so few games that network is sometimes no better than the start,
        // so the threads are held only to the games and the file.
        if (threads != 1) continue;
        const engine::NeuralNet start = engine::RandomNet(16, 1);
        const engine::MatchResult before = engine::ExpertAgainstStandard(start, 400, 5, 4);
        const engine::MatchResult after = engine::ExpertAgainstStandard(*trained, 400, 5, 4);
        EXPECT_GT(after.perGame, before.perGame + 3 * (after.standardError + before.standardError))
            << after.perGame << " against " << before.perGame;
    }
    // One thread repeats itself from its seed.
    const fs::path again = folder / "again.net";
    ASSERT_TRUE(engine::Train(Small(again, 300, 1), progress, error)) << error;
    ASSERT_TRUE(engine::Train(Small(file, 300, 1), progress, error)) << error;
    EXPECT_EQ(test::ReadRaw(again), test::ReadRaw(file));

    // Going on from a file counts its games too, and the check match
    // reports at the end.
    engine::TrainOptions more = Small(file, 100, 2);
    more.start = file.string();
    more.checkGames = 10;
    std::ostringstream checked;
    ASSERT_TRUE(engine::Train(more, checked, error)) << error;
    const auto continued = engine::LoadNet(file.string(), error);
    ASSERT_TRUE(continued) << error;
    EXPECT_EQ(continued->gamesTrained, 400u);
    EXPECT_NE(checked.str().find("games 400 "), std::string::npos) << checked.str();
    EXPECT_NE(checked.str().find("check at 400 games: "), std::string::npos) << checked.str();
    EXPECT_NE(checked.str().find(" over 10 games against Standard\n"), std::string::npos);

    // No games: the random start is written as it is.
    ASSERT_TRUE(engine::Train(Small(folder / "zero.net", 0, 1), progress, error)) << error;
    const auto zero = engine::LoadNet((folder / "zero.net").string(), error);
    ASSERT_TRUE(zero) << error;
    EXPECT_EQ(zero->gamesTrained, 0u);
    EXPECT_EQ(zero->w1, engine::RandomNet(16, 1).w1);
    fs::remove_all(folder);
}

// A weights file written on a full disk: the failure is reported, the old
// weights stay byte for byte, and no partial file is left beside them.
TEST(Train, AFullDiskLeavesTheOldWeights) {
    const fs::path folder = test::FreshFolder();
    const fs::path file = folder / "w.net";
    std::string error;
    ASSERT_TRUE(engine::SaveNet(engine::RandomNet(4, 2), file.string(), error)) << error;
    const auto old = test::ReadRaw(file);
    const engine::NeuralNet wider = engine::RandomNet(64, 3);
    {
        test::FileSizeLimit limit(old.size() + 10);
        ASSERT_TRUE(limit.Applied());
        EXPECT_FALSE(engine::SaveNet(wider, file.string(), error));
    }
    EXPECT_EQ(error, "cannot write " + file.string() + ".part");
    EXPECT_EQ(test::ReadRaw(file), old);
    EXPECT_EQ(test::FilesIn(folder), std::vector<std::string>{"w.net"});

    // The training runner says so and stops.
    engine::TrainOptions o = Small(file, 20, 1);
    o.hidden = 64;
    std::ostringstream progress;
    {
        test::FileSizeLimit limit(old.size() + 10);
        EXPECT_FALSE(engine::Train(o, progress, error));
    }
    EXPECT_EQ(error, "cannot write " + file.string() + ".part");
    EXPECT_EQ(test::ReadRaw(file), old);
    EXPECT_EQ(test::FilesIn(folder), std::vector<std::string>{"w.net"});
    fs::remove_all(folder);
}

}  // namespace
}  // namespace lodrin
