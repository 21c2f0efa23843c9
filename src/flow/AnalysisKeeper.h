// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every finished game of the player analysed once, on a thread of its own,
// and kept in the player's analysis file (store/KeptAnalysis.h) with what
// judged it: the Expert's weights' check sum and the depth. The window never
// waits on it: the games wait their turn in a queue, each is analysed while
// the window goes on, and the window's thread hears of each game kept
// through the platform (Platform::RunOnWindowThread). The analysis holds
// while the computer thinks (ThinkingPause), so the two never share the
// cores, and stops within one decision when cancelled: at the program's
// end, at another player, or when the keeper goes.
//
// A game judged by other weights or at another depth is not this judge's:
// it is analysed again when asked, and until then it counts as not
// analysed, so that figures of two judges are never mixed.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ai/Analysis.h"
#include "store/GameRecord.h"
#include "store/History.h"
#include "store/KeptAnalysis.h"

namespace lodrin {

struct Context;

// What judged an analysis.
struct AnalysisJudge {
    std::uint64_t checksum = 0;
    int plies = 1;
    bool operator==(const AnalysisJudge&) const = default;
};

// A kept game's totals, without its decisions: what the history's rows and
// trends show.
struct KeptTotals {
    std::uint64_t key = 0;
    std::string started;
    std::string level;
    engine::GameAnalysis analysis;  // its decisions left out
};

class AnalysisKeeper {
public:
    // `post` hands a task to the window's thread.
    using Post = std::function<void(std::function<void()>)>;
    AnalysisKeeper(const engine::NeuralNet& net, Post post, int plies = 1);
    ~AnalysisKeeper();
    AnalysisKeeper(const AnalysisKeeper&) = delete;
    AnalysisKeeper& operator=(const AnalysisKeeper&) = delete;

    // The weights' check sum (worked out the first time it is asked) and
    // the depth.
    AnalysisJudge Judge();

    // Analyses a finished game of the player whose analysis file is `file`,
    // unless this judge has kept it already.
    void Keep(const std::filesystem::path& file, GameRecord game);
    // The same for listed games, read back from the record as their turn
    // comes (a game the record no longer holds where it was listed is
    // passed over).
    void KeepListed(const std::filesystem::path& file, std::shared_ptr<const HistoryList> list,
                    std::vector<std::size_t> entries);

    // Holds the analysis at its next decision until as many Resume as Pause
    // have been called.
    void Pause();
    void Resume();
    // Drops every game waiting and stops the one under analysis (nothing of
    // it is kept); returns once the thread is idle. Games may be given again
    // afterwards.
    void Cancel();
    // The same for the games of one analysis file alone.
    void Forget(const std::filesystem::path& file);

    // Told on the window's thread of each game kept, with its key.
    std::function<void(std::uint64_t key)> onKept;

    // Games waiting or under analysis.
    std::size_t Pending();
    // Waits until nothing is waiting or under analysis; false when that
    // takes longer than `most`.
    bool WaitIdle(std::chrono::milliseconds most);
    // Called on the analysing thread before each event of a game (for the
    // tests); set before the first game is given.
    std::function<void()> onStep;

private:
    struct Job {
        std::filesystem::path file;
        std::optional<GameRecord> game;
        std::shared_ptr<const HistoryList> list;
        std::size_t entry = 0;
    };
    // What outlives the keeper until the window's thread has run every task
    // handed to it.
    struct Shared {
        std::mutex lock;
        AnalysisKeeper* keeper = nullptr;
    };

    void Add(Job job);
    void Run();
    void Analyse(const Job& job);
    bool Proceed();
    void Told(std::uint64_t key);

    const engine::NeuralNet& net_;
    Post post_;
    int plies_;
    std::once_flag judged_;
    std::uint64_t checksum_ = 0;

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool cancelling_ = false;
    bool ending_ = false;
    int pauses_ = 0;
    std::uint64_t generation_ = 0;
    std::uint64_t running_ = 0;  // the generation of the game under analysis
    std::filesystem::path runningFile_;
    // The games taken from the queue, and those of them finished.
    std::uint64_t started_ = 0;
    std::uint64_t done_ = 0;
    std::thread thread_;
    std::shared_ptr<Shared> shared_;

    // The thread's own: the file last read, as it stands.
    std::filesystem::path cachedFile_;
    std::vector<KeptGame> cached_;
};

// Holds the analysis while the computer thinks; nothing without a keeper.
class ThinkingPause {
public:
    explicit ThinkingPause(Context& ctx);
    ~ThinkingPause();
    ThinkingPause(const ThinkingPause&) = delete;
    ThinkingPause& operator=(const ThinkingPause&) = delete;

private:
    AnalysisKeeper* keeper_;
};

// The game's keeper: it hands its news to the window's thread through the
// platform, and tells ctx.analysisKept there of each game kept.
std::unique_ptr<AnalysisKeeper> MakeAnalysisKeeper(Context& ctx, const engine::NeuralNet& net,
                                                   int plies = 1);

// The user's analysis file.
std::filesystem::path AnalysisFileOf(const Context& ctx);

// Gives the keeper the game just finished.
void KeepAnalysisOf(Context& ctx, const GameRecord& game);
// Gives it the listed finished games this judge has not kept: all of them,
// or only those kept by another judge (which were analysed before and are
// analysed again); how many.
enum class ListedGames { NotAnalysed, JudgedByOthers };
std::size_t AnalyseListedGames(Context& ctx, std::shared_ptr<const HistoryList> list,
                               ListedGames which);

// The kept analysis of the user's game with this key (GameKey), judged by
// the game's own judge; nullopt when none is (not analysed yet, judged by
// other weights, its decisions no longer kept, or its entry damaged).
std::optional<engine::GameAnalysis> KeptAnalysis(Context& ctx, std::uint64_t key);
// The totals of every game of the user kept by the game's own judge, in
// the file's order (oldest first), by key.
std::vector<KeptTotals> KeptTotalsOf(Context& ctx);

}  // namespace lodrin
