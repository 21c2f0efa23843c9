// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One writer at a time for a player's files. Two copies of the program
// playing as the same player would append to one record and overwrite each
// other's scores and suspended game; so a copy first takes the player's
// lock file, and holds it for as long as it plays as that player. The lock
// is advisory: readers (the engine's export, the history) never ask for it.

#include <filesystem>
#include <memory>

namespace lodrin {

// A lock this copy holds; dropping it releases the lock and removes its file.
class HeldLock {
public:
    virtual ~HeldLock() = default;
};

class PlayerLocks {
public:
    enum class Outcome {
        // Held by this copy now. A lock left behind by a copy on this machine
        // that no longer runs (it crashed or was killed) is taken over.
        Taken,
        // Held by a copy that still runs, or by one on another machine that
        // shares the folder: nothing here can tell whether that one still runs.
        InUse,
        // No lock file can be made here (a folder that takes no new file, a
        // full disk).
        Unavailable,
    };
    struct Result {
        Outcome outcome = Outcome::Unavailable;
        std::unique_ptr<HeldLock> lock;  // set when Taken
    };

    virtual ~PlayerLocks() = default;

    // Takes the lock file at `path` without waiting for another copy. The
    // caller has made sure that no link, folder or pipe stands in its place.
    virtual Result Take(const std::filesystem::path& path) = 0;
};

}  // namespace lodrin
