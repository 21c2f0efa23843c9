// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The players' locks as Qt's lock files: the file holds the process id,
// the program's name and the machine's, so a lock whose copy no longer
// runs on this machine is recognised and taken over. A lock never turns
// stale by age (a game may last for hours), and one from another machine
// is never taken over: whether that copy still runs cannot be seen here.

#include <vector>

#include "platform/PlayerLocks.h"

class QLockFile;

namespace lodrin::qt {

class QtPlayerLocks : public lodrin::PlayerLocks {
public:
    QtPlayerLocks() = default;
    ~QtPlayerLocks() override;
    QtPlayerLocks(const QtPlayerLocks&) = delete;
    QtPlayerLocks& operator=(const QtPlayerLocks&) = delete;

    Result Take(const std::filesystem::path& path) override;

    // Releases every lock still held: the program ends at once, without
    // running the destructors that would.
    void ReleaseAll();

private:
    class Held;
    std::vector<QLockFile*> held_;
};

}  // namespace lodrin::qt
