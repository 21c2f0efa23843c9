// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player's files have one writer: the copy of the program that holds the
// player's lock (platform/PlayerLocks.h). Start-up takes it as soon as the
// name is chosen, before anything is written for that player, and keeps it
// in the Context until the program ends; deleting another user holds that
// user's lock while the files go.

#include <memory>
#include <string>

namespace lodrin {

struct Context;
class HeldLock;

// Takes the lock of `ctx.g.UserName` into `ctx.playerLock`. False, after a
// box that says why, when another copy plays as that player or something
// other than a plain file stands where the lock file goes: the caller asks
// for a name again. Where no lock file can be made at all (a folder that
// takes no new file) the game goes on without one: nothing can be written
// there for the player either.
bool LockPlayer(Context& ctx);

// The lock of another player, for deleting their files; null, after a box
// that says why, when the player is in use in another copy (or the lock
// file is not a plain file). The lock is released, and its file removed,
// when the result is dropped.
struct OtherPlayerLock {
    bool refused = false;
    std::unique_ptr<HeldLock> lock;
};
OtherPlayerLock LockForDeletion(Context& ctx, const std::string& name);

}  // namespace lodrin
