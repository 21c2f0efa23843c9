// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis of the finished games on its own thread: each game kept once
// by its judge, what the window's thread hears of it, a damaged or foreign
// file made good again, and the analysis held and stopped part way.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "ai/AnalysisBytes.h"
#include "flow/AnalysisKeeper.h"
#include "flow/History.h"
#include "flow/Review.h"
#include "store/KeptAnalysis.h"
#include "store/PlayerProfile.h"
#include "store/RecordTrack.h"
#include "support/FileHelpers.h"
#include "support/RandomGames.h"
#include "support/TestRig.h"
#include "ui/frmHistory.h"

namespace lodrin::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A small network of fixed weights: every position has its own chances.
engine::NeuralNet SmallNet(float shift = 0) {
    engine::NeuralNet net = engine::NeuralNet::Zero(8);
    for (std::size_t i = 0; i < net.w1.size(); ++i)
        net.w1[i] = static_cast<float>(static_cast<int>(i * 37 % 19) - 9) / 40.0f;
    for (std::size_t i = 0; i < net.w2.size(); ++i)
        net.w2[i] = static_cast<float>(static_cast<int>(i * 11 % 7) - 3) / 5.0f + shift;
    return net;
}

struct KeeperRig : TestRig {
    explicit KeeperRig(const engine::NeuralNet& net, int plies = 0)
        : owned(MakeAnalysisKeeper(ctx, net, plies)), keeper(*owned) {
        g.UserName = "Ann";
        ctx.analysis = owned.get();
        ctx.analysisKept = [this](std::uint64_t key) { told.push_back(key); };
    }
    fs::path File() const { return PlayerFile(folder, "Ann", PlayerFileKind::Analysis); }
    std::unique_ptr<AnalysisKeeper> owned;
    AnalysisKeeper& keeper;
    std::vector<std::uint64_t> told;
};

GameRecord Finished(std::uint32_t seed) {
    GameRecord g = RandomGame(seed, {.cube = true, .allowDrop = false});
    EXPECT_TRUE(g.result);
    return g;
}

TEST(AnalysisKeeper, AFinishedGameIsKeptOnceByItsJudge) {
    const engine::NeuralNet net = SmallNet();
    KeeperRig rig(net);
    const GameRecord game = Finished(7);
    const std::uint64_t key = GameKey(game);
    EXPECT_FALSE(KeptAnalysis(rig.ctx, key));
    KeepAnalysisOf(rig.ctx, game);
    ASSERT_TRUE(rig.keeper.WaitIdle(60s));
    // The window's thread hears of it when its events run, not before.
    EXPECT_TRUE(rig.told.empty());
    EXPECT_EQ(rig.platform.RunWindowTasks(), 1);
    EXPECT_EQ(rig.told, std::vector<std::uint64_t>{key});

    // What is kept is the game's analysis by this network and depth.
    engine::AnalysisOptions options;
    options.plies = 0;
    const engine::GameAnalysis direct = engine::AnalyseGame(net, TrackOfRecord(game), options);
    const std::optional<engine::GameAnalysis> kept = KeptAnalysis(rig.ctx, key);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->decisions.size(), direct.decisions.size());
    EXPECT_TRUE(kept->finished);
    EXPECT_DOUBLE_EQ(kept->sides[Human].ErrorRate(), direct.sides[Human].ErrorRate());
    EXPECT_DOUBLE_EQ(kept->sides[Computer].luck, direct.sides[Computer].luck);
    const KeptAnalyses file = ReadKeptAnalyses(rig.File());
    ASSERT_EQ(file.games.size(), 1u);
    EXPECT_EQ(file.games[0].judge, engine::JudgeChecksum(net));
    EXPECT_EQ(file.games[0].plies, 0);
    EXPECT_EQ(file.games[0].started, game.started);
    const std::vector<KeptTotals> totals = KeptTotalsOf(rig.ctx);
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_EQ(totals[0].key, key);
    EXPECT_TRUE(totals[0].analysis.decisions.empty());

    // The review reads the kept analysis first: without the Expert's
    // network it could make none of its own.
    ASSERT_EQ(rig.ctx.expert, nullptr);
    EXPECT_FALSE(AnalysisForReview(rig.ctx, TrackOfRecord(game)));
    const std::optional<engine::GameAnalysis> reviewed = AnalysisForReview(rig.ctx, game);
    ASSERT_TRUE(reviewed);
    EXPECT_EQ(reviewed->decisions.size(), direct.decisions.size());

    // Given again, it is not analysed again.
    std::atomic<int> steps = 0;
    rig.keeper.onStep = [&] { ++steps; };
    KeepAnalysisOf(rig.ctx, game);
    ASSERT_TRUE(rig.keeper.WaitIdle(60s));
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(rig.platform.RunWindowTasks(), 0);
    // An unfinished game is not analysed at all.
    GameRecord unfinished = Finished(8);
    unfinished.result.reset();
    KeepAnalysisOf(rig.ctx, unfinished);
    ASSERT_TRUE(rig.keeper.WaitIdle(60s));
    EXPECT_EQ(steps, 0);
}

// A game judged by other weights, or at another depth, is not this judge's:
// it shows as not analysed, and is analysed again in its place.
TEST(AnalysisKeeper, AnotherJudgesGameIsAnalysedAgain) {
    const engine::NeuralNet older = SmallNet(0.05f);
    const engine::NeuralNet newer = SmallNet();
    const GameRecord game = Finished(11);
    const std::uint64_t key = GameKey(game);
    for (const auto& [net, plies] : {std::pair{&older, 0}, {&newer, 1}}) {
        KeeperRig before(*net, plies);
        KeepAnalysisOf(before.ctx, game);
        ASSERT_TRUE(before.keeper.WaitIdle(60s));
        KeepAnalysisOf(before.ctx, Finished(12));
        ASSERT_TRUE(before.keeper.WaitIdle(60s));
        const KeptAnalyses kept = ReadKeptAnalyses(before.File());
        ASSERT_EQ(kept.games.size(), 2u);

        KeeperRig rig(newer);
        fs::copy_file(before.File(), rig.File());
        EXPECT_FALSE(KeptAnalysis(rig.ctx, key)) << plies;
        EXPECT_TRUE(KeptTotalsOf(rig.ctx).empty()) << plies;
        KeepAnalysisOf(rig.ctx, game);
        ASSERT_TRUE(rig.keeper.WaitIdle(60s));
        EXPECT_TRUE(KeptAnalysis(rig.ctx, key)) << plies;
        // In the older one's place; the other game stays as it was judged.
        const KeptAnalyses after = ReadKeptAnalyses(rig.File());
        ASSERT_EQ(after.games.size(), 2u) << plies;
        EXPECT_EQ(KeptTotalsOf(rig.ctx).size(), 1u) << plies;
    }
}

// Whatever the file holds, the keeper writes it good again with the game.
TEST(AnalysisKeeper, ADamagedFileIsMadeGoodAgain) {
    const engine::NeuralNet net = SmallNet();
    const GameRecord game = Finished(13);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"garbage", "not an analysis file at all"},
        {"cut short", KeptAnalysesBytes({KeptGame{GameKey(game), engine::JudgeChecksum(net), 0,
                                                  game.started, "Standard", "x", "y"}})
                          .substr(0, 30)},
        {"the game's entry holding bytes that are no analysis",
         KeptAnalysesBytes({KeptGame{GameKey(game), engine::JudgeChecksum(net), 0, game.started,
                                     "Standard", "x", "y"}})},
    };
    for (const auto& c : cases) {
        KeeperRig rig(net);
        WriteText(rig.File(), c.bytes);
        EXPECT_FALSE(KeptAnalysis(rig.ctx, GameKey(game))) << c.what;
        EXPECT_TRUE(KeptTotalsOf(rig.ctx).empty()) << c.what;
        rig.keeper.Cancel();
        KeepAnalysisOf(rig.ctx, game);
        ASSERT_TRUE(rig.keeper.WaitIdle(60s));
        const KeptAnalyses k = ReadKeptAnalyses(rig.File());
        EXPECT_FALSE(k.damaged) << c.what;
        EXPECT_TRUE(KeptAnalysis(rig.ctx, GameKey(game))) << c.what;
    }
}

// Held while the computer thinks: the analysis waits at its next decision
// and goes on when the thinking is over.
TEST(AnalysisKeeper, HeldWhileTheComputerThinks) {
    const engine::NeuralNet net = SmallNet();
    KeeperRig rig(net);
    std::atomic<int> steps = 0;
    rig.keeper.onStep = [&] { ++steps; };
    std::optional<ThinkingPause> thinking;
    thinking.emplace(rig.ctx);
    const GameRecord game = Finished(17);
    KeepAnalysisOf(rig.ctx, game);
    while (steps == 0) std::this_thread::yield();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(rig.keeper.Pending(), 1u);
    {
        // A pause inside the pause holds until both are over.
        const ThinkingPause again(rig.ctx);
    }
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(steps, 1);
    thinking.reset();
    ASSERT_TRUE(rig.keeper.WaitIdle(60s));
    EXPECT_GT(steps, 10);
    EXPECT_TRUE(KeptAnalysis(rig.ctx, GameKey(game)));
}

// Stopped in the middle of a game, by the program's end or another
// player's turn: nothing of it is kept, nothing is told, and the games
// waiting are dropped.
TEST(AnalysisKeeper, CancelledInTheMiddleOfAGame) {
    const engine::NeuralNet net = SmallNet();
    for (const bool destroy : {false, true}) {
        auto rig = std::make_unique<KeeperRig>(net);
        std::atomic<int> steps = 0;
        AnalysisKeeper& keeper = *rig->owned;
        // The keeper holds itself at its tenth decision, so the test
        // stops it there.
        keeper.onStep = [&] {
            if (++steps == 10) keeper.Pause();
        };
        KeepAnalysisOf(rig->ctx, Finished(19));
        KeepAnalysisOf(rig->ctx, Finished(20));
        while (steps < 10) std::this_thread::yield();
        const fs::path file = rig->File();
        const fs::path folder = rig->folder;
        if (destroy) {
            // As the program's end does: the keeper goes with the game.
            rig->owned.reset();
            rig->ctx.analysis = nullptr;
        } else {
            keeper.Cancel();
            EXPECT_EQ(keeper.Pending(), 0u);
        }
        EXPECT_EQ(steps, 10) << destroy;
        EXPECT_FALSE(fs::exists(file)) << destroy;
        EXPECT_FALSE(fs::exists(TemporaryFileFor(file))) << destroy;
        EXPECT_EQ(rig->platform.RunWindowTasks(), 0) << destroy;
        if (!destroy) {
            // Games given afterwards are analysed as ever.
            keeper.Resume();
            keeper.onStep = nullptr;
            KeepAnalysisOf(rig->ctx, Finished(21));
            ASSERT_TRUE(keeper.WaitIdle(60s));
            EXPECT_EQ(ReadKeptAnalyses(file).games.size(), 1u);
        }
    }
}

// A player's games stop being analysed before the player's files go.
TEST(AnalysisKeeper, APlayerForgottenLosesOnlyTheirGames) {
    const engine::NeuralNet net = SmallNet();
    KeeperRig rig(net);
    std::atomic<int> steps = 0;
    const ThinkingPause held(rig.ctx);
    rig.keeper.onStep = [&] { ++steps; };
    const fs::path bob = PlayerFile(rig.folder, "Bob", PlayerFileKind::Analysis);
    rig.keeper.Keep(bob, Finished(23));
    rig.keeper.Keep(rig.File(), Finished(24));
    while (steps == 0) std::this_thread::yield();
    rig.keeper.Forget(bob);
    EXPECT_EQ(rig.keeper.Pending(), 1u);
    rig.keeper.Resume();
    ASSERT_TRUE(rig.keeper.WaitIdle(60s));
    rig.keeper.Pause();
    EXPECT_FALSE(fs::exists(bob));
    EXPECT_EQ(ReadKeptAnalyses(rig.File()).games.size(), 1u);
}

// The history shows each analysed game's error rate and luck, charts them,
// and takes the rest to the analysis when asked; each game kept while it
// shows joins its rows and chart.
TEST(AnalysisKeeper, TheHistoryShowsTheKeptAnalyses) {
    const engine::NeuralNet net = SmallNet();
    KeeperRig rig(net);
    std::vector<GameRecord> games;
    std::string record;
    for (std::uint32_t seed : {31u, 32u, 33u}) {
        games.push_back(Finished(seed));
        games.back().player = "Ann";
        games.back().started = "2026-12-2" + std::to_string(seed - 30) + " 10:00:00";
        // The middle one against the Expert.
        if (seed == 32) games.back().level = "Expert";
        record += FormatGame(games.back());
    }
    WriteText(PlayerFile(rig.folder, "Ann", PlayerFileKind::Record), record);
    // The oldest analysed already.
    KeepAnalysisOf(rig.ctx, games[0]);
    ASSERT_TRUE(rig.keeper.WaitIdle(60s));
    rig.platform.RunWindowTasks();
    const std::optional<engine::GameAnalysis> first = KeptAnalysis(rig.ctx, GameKey(games[0]));
    ASSERT_TRUE(first);

    std::vector<std::string> rates, lucks, after;
    std::string trendBefore, trendAfter;
    std::size_t dotsBefore = 0, dotsAfter = 0;
    rig.platform.formActions.push_back([&](Form& form) {
        auto& f = dynamic_cast<frmHistory&>(form);
        FakeCanvas chart;
        f.picTrend.canvas = &chart;
        f.RedrawTrend();
        dotsBefore = chart.Of(DrawCall::Circle).size();
        for (int r = 0; r < f.RowCount(); ++r) {
            rates.push_back(f.Row(r).errorRate);
            lucks.push_back(f.Row(r).luck);
        }
        trendBefore = f.lblTrend.Text();
        EXPECT_TRUE(f.cmdAnalyse.Visible());
        ASSERT_TRUE(f.cmdAnalyse.Enabled());
        f.cmdAnalyse_Click();
        EXPECT_FALSE(f.cmdAnalyse.Enabled());
        ASSERT_TRUE(rig.keeper.WaitIdle(60s));
        // The window's events run while it shows.
        const int value = f.lstGames.Value();
        EXPECT_EQ(rig.platform.RunWindowTasks(), 2);
        EXPECT_GT(f.lstGames.Value(), value);
        for (int r = 0; r < f.RowCount(); ++r) after.push_back(f.Row(r).errorRate);
        trendAfter = f.lblTrend.Text();
        // The dots of the chart as it was last drawn.
        for (const DrawCall& c : chart.calls) {
            if (c.kind == DrawCall::Background) dotsAfter = 0;
            if (c.kind == DrawCall::Circle) ++dotsAfter;
        }
        f.picTrend.canvas = nullptr;
    });
    ShowHistory(rig.ctx);
    // Newest first: only the oldest has figures.
    char rate[32], luck[32];
    std::snprintf(rate, sizeof rate, "%.1f", first->sides[Human].ErrorRate());
    std::snprintf(luck, sizeof luck, "%+.2f", first->sides[Human].luck);
    EXPECT_EQ(rates, (std::vector<std::string>{"", "", rate}));
    EXPECT_EQ(lucks, (std::vector<std::string>{"", "", luck}));
    EXPECT_EQ(dotsBefore, 1u);
    EXPECT_NE(trendBefore.find("Standard (blue): 1 game, the last 1 averaging"), std::string::npos)
        << trendBefore;
    ASSERT_EQ(after.size(), 3u);
    for (const std::string& r : after) EXPECT_FALSE(r.empty());
    EXPECT_EQ(dotsAfter, 3u);
    EXPECT_NE(trendAfter.find("Standard (blue): 2 games, the last 2"), std::string::npos)
        << trendAfter;
    EXPECT_NE(trendAfter.find("Expert (orange): 1 game, the last 1"), std::string::npos)
        << trendAfter;
    // Closed, the window hears of nothing more.
    EXPECT_FALSE(rig.ctx.analysisKept);
    EXPECT_EQ(rig.told.size(), 1u);
}

}  // namespace
}  // namespace lodrin::test
