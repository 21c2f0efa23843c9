// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/AnalysisKeeper.h"

#include <algorithm>
#include <set>
#include <utility>

#include "ai/AnalysisBytes.h"
#include "flow/Context.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "store/PlayerProfile.h"
#include "store/RecordTrack.h"

namespace lodrin {

// Runs game analyses one at a time on a worker thread, and reads kept analyses back from the
// player's file for the rest of the program. Keep and KeepListed queue jobs through Add, which
// starts the thread at the first; Run takes them in order, and Analyse asks Proceed between steps
// whether to wait, go on or stop. One mutex guards the queue, the counters and the flags, and one
// condition variable wakes both the worker and the callers that wait for it. A kept entry counts
// only when its check sum and depth match the present judge.
AnalysisKeeper::AnalysisKeeper(const engine::NeuralNet& net, Post post, int plies)
    : net_(net), post_(std::move(post)), plies_(plies), shared_(std::make_shared<Shared>()) {
    shared_->keeper = this;
}

AnalysisKeeper::~AnalysisKeeper() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        ending_ = true;
        jobs_.clear();
    }
    changed_.notify_all();
    // Joined without holding lock_, which the worker needs in order to see ending_ and leave, and
    // while the members it uses still exist.
    if (thread_.joinable()) thread_.join();
    const std::lock_guard<std::mutex> hold(shared_->lock);
    shared_->keeper = nullptr;
}

// The worker and callers on other threads both come here: call_once lets one of them work the sum
// out while the others wait for it.
AnalysisJudge AnalysisKeeper::Judge() {
    std::call_once(judged_, [this] { checksum_ = engine::JudgeChecksum(net_); });
    return {checksum_, plies_};
}

void AnalysisKeeper::Keep(const std::filesystem::path& file, GameRecord game) {
    Job job;
    job.file = file;
    job.game = std::move(game);
    Add(std::move(job));
}

void AnalysisKeeper::KeepListed(const std::filesystem::path& file,
                                std::shared_ptr<const HistoryList> list,
                                std::vector<std::size_t> entries) {
    for (std::size_t e : entries) {
        Job job;
        job.file = file;
        // The jobs share one list, which lives at least until the last of them is gone.
        job.list = list;
        job.entry = e;
        Add(std::move(job));
    }
}

void AnalysisKeeper::Add(Job job) {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (ending_) return;
        jobs_.push_back(std::move(job));
        // Started once: the thread stays joinable until the destructor joins it, even while it has
        // nothing to do.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    changed_.notify_all();
}

// Wakes nobody, since a higher count releases no waiter. A job may still be taken from the queue
// meanwhile, but it stops at its first Proceed.
void AnalysisKeeper::Pause() {
    const std::lock_guard<std::mutex> hold(lock_);
    ++pauses_;
}

void AnalysisKeeper::Resume() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        // A Resume too many is ignored, so it cannot cancel out a later Pause.
        if (pauses_ > 0) --pauses_;
    }
    changed_.notify_all();
}

// The new generation makes the running game out of date, which Proceed notices even during a
// pause. The wait is for the games taken so far: with started_ at 5 and done_ at 4 it ends when
// done_ reaches 5, whatever is queued meanwhile. It must not be called on the worker's own thread,
// from onStep for instance, as it would wait for itself.
void AnalysisKeeper::Cancel() {
    std::unique_lock<std::mutex> hold(lock_);
    jobs_.clear();
    ++generation_;
    changed_.notify_all();
    const std::uint64_t running = started_;
    changed_.wait(hold, [this, running] { return !busy_ || done_ >= running; });
}

void AnalysisKeeper::Forget(const std::filesystem::path& file) {
    std::unique_lock<std::mutex> hold(lock_);
    std::erase_if(jobs_, [&file](const Job& j) { return j.file == file; });
    // runningFile_ keeps its value after a game ends, so it means something only while busy_ is
    // set. A game of another file goes on undisturbed.
    if (!busy_ || runningFile_ != file) return;
    ++generation_;
    changed_.notify_all();
    // The game under analysis ends; the next may begin at once.
    const std::uint64_t running = started_;
    changed_.wait(hold, [this, running] { return done_ >= running; });
}

std::size_t AnalysisKeeper::Pending() {
    const std::lock_guard<std::mutex> hold(lock_);
    // The game under analysis has left the queue, so busy_ stands for it.
    return jobs_.size() + (busy_ ? 1 : 0);
}

bool AnalysisKeeper::WaitIdle(std::chrono::milliseconds most) {
    std::unique_lock<std::mutex> hold(lock_);
    return changed_.wait_for(hold, most, [this] { return jobs_.empty() && !busy_; });
}

// A job leaves the queue and busy_ is set under one hold of the lock, so Pending and WaitIdle
// cannot miss a game between the two. The lock is free during Analyse, which lets others queue,
// pause and cancel.
void AnalysisKeeper::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> hold(lock_);
            changed_.wait(hold, [this] { return ending_ || !jobs_.empty(); });
            if (ending_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            ++started_;
            running_ = generation_;
            runningFile_ = job.file;
        }
        Analyse(job);
        {
            const std::lock_guard<std::mutex> hold(lock_);
            busy_ = false;
            ++done_;
        }
        changed_.notify_all();
    }
}

bool AnalysisKeeper::Proceed() {
    std::unique_lock<std::mutex> hold(lock_);
    // Ending or a new generation breaks the wait as well; otherwise a cancel during a pause would
    // hang until the Resume.
    changed_.wait(hold, [this] { return pauses_ == 0 || ending_ || generation_ != running_; });
    return !ending_ && generation_ == running_;
}

void AnalysisKeeper::Analyse(const Job& job) {
    // Jobs in a row for the same file can share one reading. The worker alone uses the cache, so
    // it takes no lock.
    if (job.file != cachedFile_) {
        cached_ = ReadKeptAnalyses(job.file).games;
        cachedFile_ = job.file;
    }
    std::optional<GameRecord> game = job.game;
    if (!game && job.list && job.entry < job.list->games.size())
        game = ReadListedGame(*job.list, job.list->games[job.entry]);
    // A game that could not be read back, or has no result, is passed over.
    if (!game || !game->result) return;
    const std::uint64_t key = GameKey(*game);
    const AnalysisJudge judge = Judge();
    const auto kept = std::find_if(cached_.begin(), cached_.end(),
                                   [key](const KeptGame& k) { return k.key == key; });
    if (kept != cached_.end() && kept->judge == judge.checksum && kept->plies == judge.plies) {
        // Kept whole, it stands; an entry that no longer reads is made again.
        engine::GameAnalysis read;
        // An entry without decisions still counts as kept when its totals read, so a game that has
        // lost only its decisions is not analysed again.
        if (engine::ReadAnalysisTotals(kept->totals, read) &&
            (kept->decisions.empty() || engine::ReadAnalysisDecisions(kept->decisions, read)))
            return;
    }

    engine::AnalysisOptions options;
    options.plies = plies_;
    options.proceed = [this] {
        // Called with no lock held, and before Proceed, so a pause or cancel made while it runs
        // takes effect at this same step.
        if (onStep) onStep();
        return Proceed();
    };
    const engine::GameAnalysis a = engine::AnalyseGame(net_, TrackOfRecord(*game), options);
    // Asked once more after the last decision, so that a cancel arriving during it still keeps the
    // game out of the file.
    if (a.stopped || !Proceed()) return;

    KeptGame k;
    k.key = key;
    k.judge = judge.checksum;
    k.plies = judge.plies;
    k.started = game->started;
    k.level = game->level;
    k.totals = engine::AnalysisTotalsBytes(a);
    k.decisions = engine::AnalysisDecisionsBytes(a);
    // Nothing has changed cached_ since the search, so the iterator still holds. A game judged
    // anew takes the place of its old entry instead of adding a second.
    if (kept != cached_.end())
        *kept = std::move(k);
    else
        cached_.push_back(std::move(k));
    // Oldest first, as the record: the newest keep their decisions.
    std::stable_sort(cached_.begin(), cached_.end(),
                     [](const KeptGame& x, const KeptGame& y) { return x.started < y.started; });
    // A file that cannot be written leaves the game to be analysed again.
    if (WriteKeptAnalyses(job.file, cached_)) {
        cachedFile_.clear();
        return;
    }
    Told(key);
}

void AnalysisKeeper::Told(std::uint64_t key) {
    if (!post_) return;
    // The task holds the shared block and not the keeper: one that runs after the destructor finds
    // a null pointer there and does nothing.
    post_([shared = shared_, key] {
        AnalysisKeeper* keeper = nullptr;
        {
            const std::lock_guard<std::mutex> hold(shared->lock);
            keeper = shared->keeper;
        }
        if (keeper && keeper->onKept) keeper->onKept(key);
    });
}

// The pointer is remembered, so Resume reaches the same keeper that was paused; that keeper must
// outlive this object.
ThinkingPause::ThinkingPause(Context& ctx) : keeper_(ctx.analysis) {
    if (keeper_) keeper_->Pause();
}

ThinkingPause::~ThinkingPause() {
    if (keeper_) keeper_->Resume();
}

std::unique_ptr<AnalysisKeeper> MakeAnalysisKeeper(Context& ctx, const engine::NeuralNet& net,
                                                   int plies) {
    Platform& platform = ctx.platform;
    auto keeper = std::make_unique<AnalysisKeeper>(
        net,
        [&platform](std::function<void()> task) { platform.RunOnWindowThread(std::move(task)); },
        plies);
    // Looks analysisKept up at each call, so it may be set or changed after the keeper is made.
    // The context and its platform must outlive the keeper, which holds references to both.
    keeper->onKept = [&ctx](std::uint64_t key) {
        if (ctx.analysisKept) ctx.analysisKept(key);
    };
    return keeper;
}

std::filesystem::path AnalysisFileOf(const Context& ctx) {
    return PlayerFile(ctx.dataFolder, ctx.g.UserName, PlayerFileKind::Analysis);
}

void KeepAnalysisOf(Context& ctx, const GameRecord& game) {
    if (!ctx.analysis || !game.result) return;
    ctx.analysis->Keep(AnalysisFileOf(ctx), game);
}

namespace {

bool JudgedBy(const KeptGame& k, const AnalysisJudge& judge) {
    return k.judge == judge.checksum && k.plies == judge.plies;
}

}  // namespace

std::size_t AnalyseListedGames(Context& ctx, std::shared_ptr<const HistoryList> list,
                               ListedGames which) {
    if (!ctx.analysis || !list) return 0;
    const AnalysisJudge judge = ctx.analysis->Judge();
    // A key found in both sets counts as this judge's and is not queued.
    std::set<std::uint64_t> mine, others;
    for (const KeptGame& k : ReadKeptAnalyses(AnalysisFileOf(ctx)).games)
        (JudgedBy(k, judge) ? mine : others).insert(k.key);
    std::vector<std::size_t> entries;
    for (std::size_t i = 0; i < list->games.size(); ++i) {
        const HistoryEntry& e = list->games[i];
        if (!e.result || mine.count(e.key)) continue;
        if (which == ListedGames::JudgedByOthers && !others.count(e.key)) continue;
        entries.push_back(i);
    }
    // The newest first: they are the likeliest to be looked at.
    std::reverse(entries.begin(), entries.end());
    // Counted before the move below gives the entries away. It is the number queued, not the
    // number analysed.
    const std::size_t n = entries.size();
    ctx.analysis->KeepListed(AnalysisFileOf(ctx), std::move(list), std::move(entries));
    return n;
}

std::optional<engine::GameAnalysis> KeptAnalysis(Context& ctx, std::uint64_t key) {
    if (!ctx.analysis) return std::nullopt;
    const AnalysisJudge judge = ctx.analysis->Judge();
    for (const KeptGame& k : ReadKeptAnalyses(AnalysisFileOf(ctx)).games) {
        // An entry whose decisions are gone is passed over here, though KeptTotalsOf still lists
        // it.
        if (k.key != key || !JudgedBy(k, judge) || k.decisions.empty()) continue;
        // Fresh for each entry, so that a damaged one read halfway leaves nothing behind in the
        // next.
        engine::GameAnalysis a;
        if (engine::ReadAnalysisTotals(k.totals, a) &&
            engine::ReadAnalysisDecisions(k.decisions, a))
            return a;
    }
    return std::nullopt;
}

std::vector<KeptTotals> KeptTotalsOf(Context& ctx) {
    std::vector<KeptTotals> all;
    if (!ctx.analysis) return all;
    const AnalysisJudge judge = ctx.analysis->Judge();
    // Not const, so that the strings can be moved out of the list just read.
    for (KeptGame& k : ReadKeptAnalyses(AnalysisFileOf(ctx)).games) {
        if (!JudgedBy(k, judge)) continue;
        KeptTotals t;
        if (!engine::ReadAnalysisTotals(k.totals, t.analysis)) continue;
        t.key = k.key;
        t.started = std::move(k.started);
        t.level = std::move(k.level);
        all.push_back(std::move(t));
    }
    return all;
}

}  // namespace lodrin
