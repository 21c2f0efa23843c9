// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtPlayerLocks.h"

#include <QFile>
#include <QLockFile>
#include <algorithm>

namespace lodrin::qt {

// Takes a player's lock with one try that does not wait, and hands it out as an object whose
// destructor unlocks the file. The owner lists plain pointers to the locks that are out, so that
// they can be released together; it must therefore outlive the locks it has handed out.
class QtPlayerLocks::Held : public HeldLock {
public:
    Held(QtPlayerLocks& owner, const QString& path) : owner_(owner), file_(path) {
        // Zero: never stale by age, only when its copy is gone.
        file_.setStaleLockTime(0);
    }
    ~Held() override {
        // A lock that was not taken is not in the list: nothing is removed, and unlock() does
        // nothing.
        auto& held = owner_.held_;
        held.erase(std::remove(held.begin(), held.end(), &file_), held.end());
        file_.unlock();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    QLockFile& File() { return file_; }

private:
    QtPlayerLocks& owner_;
    QLockFile file_;
};

QtPlayerLocks::~QtPlayerLocks() = default;

PlayerLocks::Result QtPlayerLocks::Take(const std::filesystem::path& path) {
    auto held = std::make_unique<Held>(*this, QFile::decodeName(path.c_str()));
    if (held->File().tryLock(0)) {
        held_.push_back(&held->File());
        return {Outcome::Taken, std::move(held)};
    }
    if (held->File().error() == QLockFile::LockFailedError) return {Outcome::InUse, nullptr};
    return {Outcome::Unavailable, nullptr};
}

void QtPlayerLocks::ReleaseAll() {
    for (QLockFile* file : held_) file->unlock();
}

}  // namespace lodrin::qt
