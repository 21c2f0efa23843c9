// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/RowsWorker.h"

#include "platform/Platform.h"

namespace lodrin {

// Ask leaves a job in the single slot next_, Run takes it out and works it on thread_, and the
// rows go back through the platform to done_; lock_ guards next_ and stop_.
RowsWorker::RowsWorker(Platform& platform, Done done)
    : platform_(platform), done_(std::move(done)) {}

// alive_ is a plain bool read without the lock, so the destructor must run on the window's thread,
// where results check it.
RowsWorker::~RowsWorker() {
    *alive_ = false;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
        next_.reset();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void RowsWorker::Ask(int key, Job job) {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        // If key 2 is being worked out and 3 then 4 are asked for, 3 is never run, but 2 is still
        // delivered.
        next_.emplace(key, std::move(job));
    }
    // The thread starts with the first request.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_all();
}

void RowsWorker::Run() {
    for (;;) {
        std::pair<int, Job> request;
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] { return stop_ || next_.has_value(); });
            if (stop_) return;
            request = std::move(*next_);
            next_.reset();
        }
        // Runs with the lock released, so Ask doesn't block the window meanwhile.
        Rows rows = request.second();
        platform_.RunOnWindowThread(
            [alive = alive_, done = done_, key = request.first, rows = std::move(rows)]() mutable {
                // Uses only captured copies, since the worker itself may be gone.
                if (*alive) done(key, std::move(rows));
            });
    }
}

}  // namespace lodrin
