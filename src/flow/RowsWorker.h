// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rows of text that take a while to work out (the review's best moves,
// looked at two rolls ahead), worked out on a thread of their own so that
// the window opens and steps at once. Only the latest request waits: one
// asked for while another waits takes its place. Each result is handed to
// the window's thread (Platform::RunOnWindowThread) and given to `done`
// there, unless the worker has gone by then. Going waits for the rows
// under way, which the search cannot leave halfway.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace lodrin {

class Platform;

class RowsWorker {
public:
    using Rows = std::vector<std::string>;
    // Works out the rows on the worker's thread: it may read only what it
    // holds itself.
    using Job = std::function<Rows()>;
    using Done = std::function<void(int key, Rows rows)>;

    RowsWorker(Platform& platform, Done done);
    ~RowsWorker();
    RowsWorker(const RowsWorker&) = delete;
    RowsWorker& operator=(const RowsWorker&) = delete;

    // Works out the rows of `key`, in place of any request still waiting.
    void Ask(int key, Job job);

private:
    void Run();

    Platform& platform_;
    Done done_;
    // Cleared when the worker goes; a result that reaches the window's
    // thread later is dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::mutex lock_;
    std::condition_variable wake_;
    std::optional<std::pair<int, Job>> next_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace lodrin
