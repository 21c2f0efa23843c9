// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/PlayerLock.h"

#include <filesystem>
#include <system_error>

#include "flow/Context.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "platform/PlayerLocks.h"
#include "store/PlayerProfile.h"
#include "ui/Form.h"

namespace fs = std::filesystem;

namespace lodrin {

namespace {

// Takes the lock file that gives one copy of the program the use of a player, either for the
// session's own player or for another player about to be deleted. TryLock does the shared work and
// sorts the outcome into a Verdict without showing anything; LockPlayer and LockForDeletion turn
// that verdict into a held lock or a message box. Whoever owns the HeldLock pointer holds the
// lock, so success moves it on into the Context or into the returned OtherPlayerLock.
enum class Verdict { Free, InUse, NotAFile };

struct Attempt {
    Verdict verdict = Verdict::Free;
    std::unique_ptr<HeldLock> lock;
    fs::path file;
};

Attempt TryLock(Context& ctx, const std::string& name) {
    Attempt a;
    a.file = PlayerLockFile(ctx.dataFolder, name);
    // A link, a folder or a pipe in place of the lock file is refused as in
    // place of any other file of the player: it is neither followed nor
    // removed, and reading a pipe would wait for ever. A folder that cannot
    // be looked into is left to the lock itself (it cannot be made there).
    std::error_code ec;
    // symlink_status looks at the entry itself, where status would follow a link and report its
    // target. With an error code it does not throw: it gives not_found for no entry and none when
    // the entry cannot be examined.
    const fs::file_type type = fs::symlink_status(a.file, ec).type();
    if (type != fs::file_type::not_found && type != fs::file_type::none &&
        type != fs::file_type::regular) {
        a.verdict = Verdict::NotAFile;
        return a;
    }
    PlayerLocks::Result r = ctx.platform.Locks().Take(a.file);
    // Any outcome but InUse leaves the verdict Free, even with a null lock: the player may then be
    // used without one.
    if (r.outcome == PlayerLocks::Outcome::InUse) a.verdict = Verdict::InUse;
    a.lock = std::move(r.lock);
    return a;
}

std::string InUseText(const std::string& name) {
    return "The player '" + name + "' is in use in another copy of " + AppName + ".";
}

std::string NotAFileText(const std::string& name, const fs::path& file) {
    return "The player '" + name + "' cannot be locked for this copy of " + AppName + ": " +
           file.string() + " is not a plain file.";
}

}  // namespace

bool LockPlayer(Context& ctx) {
    const std::string& name = ctx.g.UserName;
    // The lock held so far is let go first, so that asking again for the same name does not meet
    // this copy's own lock.
    ctx.playerLock.reset();
    Attempt a = TryLock(ctx, name);
    switch (a.verdict) {
        case Verdict::Free:
            ctx.playerLock = std::move(a.lock);
            return true;
        case Verdict::InUse:
            ctx.platform.MessageBox(InUseText(name) +
                                        "\nEnd the game there first, or choose another name."
                                        "\nIf no copy plays as '" +
                                        name +
                                        "' (one on another computer sharing the folder "
                                        "may have stopped), remove " +
                                        a.file.string() + ".",
                                    AppName, MsgIcon::Warning, MsgButtons::OK);
            return false;
        case Verdict::NotAFile:
            ctx.platform.MessageBox(
                NotAFileText(name, a.file) + "\nRemove it, or choose another name.", AppName,
                MsgIcon::Error, MsgButtons::OK);
            return false;
    }
    return false;
}

// Callers tell the outcomes apart by `refused`, not by the pointer: a Free verdict may carry a
// null lock, and the deletion may still go on.
OtherPlayerLock LockForDeletion(Context& ctx, const std::string& name) {
    Attempt a = TryLock(ctx, name);
    OtherPlayerLock result;
    switch (a.verdict) {
        case Verdict::Free:
            result.lock = std::move(a.lock);
            return result;
        case Verdict::InUse:
            ctx.platform.MessageBox("Cannot delete user '" + name + "': " + InUseText(name),
                                    AppName, MsgIcon::Error, MsgButtons::OK);
            break;
        case Verdict::NotAFile:
            ctx.platform.MessageBox(
                "Cannot delete user '" + name + "': " + NotAFileText(name, a.file), AppName,
                MsgIcon::Error, MsgButtons::OK);
            break;
    }
    result.refused = true;
    return result;
}

}  // namespace lodrin
