// SPDX-License-Identifier: GPL-3.0-or-later
// One copy at a time per player: start-up takes the player's lock before
// anything of theirs is written and asks for another name while another
// copy plays as that player; deleting a user another copy plays as is
// refused. The locks are the fake's (tests/qt has Qt's own).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/PlayerLock.h"
#include "flow/Startup.h"
#include "flow/UserData.h"
#include "store/PlayerProfile.h"
#include "store/UserFiles.h"
#include "support/FileHelpers.h"
#include "support/TestRig.h"
#include "ui/frmUName.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

struct LockRig : TestRig {
    std::vector<std::string> offered;  // the name the dialog offered, each time

    void ChooseName(const std::string& name) {
        platform.formActions.push_back([this, name](Form& f) {
            auto& d = dynamic_cast<frmUName&>(f);
            offered.push_back(d.cmbUName.Text());
            d.cmbUName.SetText(name);
            d.cmdOK_Click();
        });
    }
    void CancelName() {
        platform.formActions.push_back(
            [](Form& f) { dynamic_cast<frmUName&>(f).cmdCancel_Click(); });
    }
    // The name dialogs and the lock's boxes, in the order shown.
    std::vector<std::string> NameAndBoxes() const {
        std::vector<std::string> seen;
        for (const std::string& entry : platform.log) {
            if (entry == "ShowModal(frmUName)") seen.push_back("frmUName");
            if (entry.find("in use in another copy") != std::string::npos) seen.push_back("in use");
        }
        return seen;
    }
    fs::path Lock(const std::string& name) const { return PlayerLockFile(folder, name); }
    // Whether anything at all was written for the player.
    bool AnythingOf(const std::string& name) const {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind(name + ".", 0) == 0) return true;
        for (const auto& [key, value] : settings.values)
            if (std::get<2>(key).rfind(name, 0) == 0 || std::get<1>(key) == name) return true;
        return false;
    }
};

TEST(PlayerLock, TheLockFileIsNoUserOfItsOwn) {
    LockRig rig;
    EXPECT_EQ(rig.Lock("Ann"), rig.folder / "Ann.LCK");
    WriteRaw(rig.folder / "Ann.LCK", {'1'});
    WriteRaw(rig.folder / "Bob.SCR", Int16s({0, 0}));
    EXPECT_EQ(KnownUsers(rig.folder), std::vector<std::string>{"Bob"});
}

// The lock is taken as the name dialog returns: nothing has been written
// for the player by then, not even "LastPlayer.TXT" or the speeds.
TEST(PlayerLock, TakenBeforeAnythingIsWrittenAndHeldWhileThePlayerPlays) {
    LockRig rig;
    bool writtenBefore = true;
    rig.platform.locks.onTake = [&](const fs::path&) {
        writtenBefore = fs::exists(rig.folder / "LastPlayer.TXT") || rig.AnythingOf("Ann");
    };
    rig.ChooseName("Ann");
    RunStartup(rig.ctx, {});
    EXPECT_EQ(rig.platform.locks.taken, std::vector<fs::path>{rig.Lock("Ann")});
    EXPECT_FALSE(writtenBefore);
    EXPECT_EQ(rig.platform.locks.held, std::set<fs::path>{rig.Lock("Ann")});
    EXPECT_EQ(ReadText(rig.folder / "LastPlayer.TXT"), "Ann\r\n");
    rig.ctx.playerLock.reset();
    EXPECT_TRUE(rig.platform.locks.held.empty());
}

TEST(PlayerLock, APlayerInUseElsewhereIsRefusedAndTheNameAskedAgain) {
    LockRig rig;
    WriteText(rig.folder / "LastPlayer.TXT", "Ann\r\n");
    rig.platform.locks.elsewhere.insert(rig.Lock("Ann"));
    rig.ChooseName("Ann");
    rig.ChooseName("Bob");
    RunStartup(rig.ctx, {});

    const auto& box = rig.platform.messages.at(0);
    EXPECT_EQ(box.text,
              "The player 'Ann' is in use in another copy of Lodrin.\n"
              "End the game there first, or choose another name.\n"
              "If no copy plays as 'Ann' (one on another computer sharing the folder "
              "may have stopped), remove " +
                  rig.Lock("Ann").string() + ".");
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    std::vector<std::string> order = rig.NameAndBoxes();
    order.resize(3);
    EXPECT_EQ(order, (std::vector<std::string>{"frmUName", "in use", "frmUName"}));
    // The same name offered again: the other copy's last player.
    EXPECT_EQ(rig.offered, (std::vector<std::string>{"Ann", "Ann"}));
    EXPECT_EQ(rig.g.UserName, "Bob");
    EXPECT_EQ(rig.platform.locks.held, std::set<fs::path>{rig.Lock("Bob")});
    EXPECT_EQ(ReadText(rig.folder / "LastPlayer.TXT"), "Bob\r\n");
    EXPECT_FALSE(rig.AnythingOf("Ann"));
    EXPECT_TRUE(fs::exists(rig.folder / "Bob.SCR"));
}

TEST(PlayerLock, CancellingAfterARefusalSaysGoodbye) {
    LockRig rig;
    rig.platform.locks.elsewhere.insert(rig.Lock("Ann"));
    rig.ChooseName("Ann");
    rig.CancelName();
    EXPECT_THROW(RunStartup(rig.ctx, {}), ProgramEnded);
    EXPECT_EQ(rig.platform.MessageTexts().back(), "Maybe another time, then.\nGoodbye!");
    EXPECT_EQ(rig.platform.messages.size(), 2u);
    EXPECT_FALSE(fs::exists(rig.folder / "LastPlayer.TXT"));
    EXPECT_FALSE(rig.AnythingOf("Ann"));
}

// A link, a folder or a pipe where the lock file goes is refused as in
// place of any other file of the player: not followed, not removed, not
// read, and the lock is not asked for.
TEST(PlayerLock, ALinkFolderOrPipeInPlaceOfTheLockIsRefused) {
    const char* kinds[] = {"link", "dangling link", "folder", "pipe"};
    for (const std::string kind : kinds) {
        LockRig rig;
        const fs::path lock = rig.Lock("Ann");
        const fs::path target = rig.folder / "target";
        if (kind == "link") {
            WriteText(target, "precious");
            fs::create_symlink(target, lock);
        } else if (kind == "dangling link") {
            fs::create_symlink(target, lock);
        } else if (kind == "folder") {
            fs::create_directory(lock);
        } else {
            ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
        }
        const fs::file_type before = fs::symlink_status(lock).type();
        rig.ChooseName("Ann");
        rig.ChooseName("Bob");
        RunStartup(rig.ctx, {});

        const auto& box = rig.platform.messages.at(0);
        EXPECT_EQ(box.text,
                  "The player 'Ann' cannot be locked for this copy of Lodrin: " + lock.string() +
                      " is not a plain file.\nRemove it, or choose another name.")
            << kind;
        EXPECT_EQ(box.icon, MsgIcon::Error);
        EXPECT_EQ(rig.platform.locks.taken, std::vector<fs::path>{rig.Lock("Bob")}) << kind;
        EXPECT_EQ(rig.g.UserName, "Bob");
        EXPECT_EQ(fs::symlink_status(lock).type(), before) << kind;
        if (kind == "link") {
            EXPECT_EQ(ReadText(target), "precious");
        }
        if (kind == "dangling link") {
            EXPECT_FALSE(fs::exists(target));
        }
    }
}

// No lock file can be made (a folder that takes no new file): the player
// plays on without one, as they would without their other files.
TEST(PlayerLock, WhereNoLockCanBeMadeThePlayerPlaysOn) {
    LockRig rig;
    rig.platform.locks.unavailable.insert(rig.Lock("Ann"));
    rig.ChooseName("Ann");
    RunStartup(rig.ctx, {});
    EXPECT_EQ(rig.g.UserName, "Ann");
    EXPECT_EQ(std::count(rig.platform.modalForms.begin(), rig.platform.modalForms.end(),
                         std::string("frmUName")),
              1);
    EXPECT_EQ(rig.platform.messages.front().text.rfind("MY SCORE", 0), 0u);
    EXPECT_EQ(rig.ctx.playerLock, nullptr);
    EXPECT_EQ(ReadText(rig.folder / "LastPlayer.TXT"), "Ann\r\n");
}

// A players' folder that cannot be looked into tells nothing of what
// stands where the lock goes: that is no refusal of the player, the lock
// is asked for as ever.
TEST(PlayerLock, AFolderThatCannotBeSearchedIsLeftToTheLock) {
    if (!PermissionsApply()) GTEST_SKIP() << "the superuser searches every folder";
    LockRig rig;
    rig.platform.locks.unavailable.insert(rig.Lock("Ann"));
    fs::permissions(rig.folder, fs::perms::owner_read | fs::perms::owner_write);
    rig.ChooseName("Ann");
    RunStartup(rig.ctx, {});
    fs::permissions(rig.folder, fs::perms::owner_all);
    EXPECT_EQ(rig.platform.locks.taken, std::vector<fs::path>{rig.Lock("Ann")});
    for (const std::string& text : rig.platform.MessageTexts())
        EXPECT_EQ(text.find("cannot be locked"), std::string::npos) << text;
    EXPECT_EQ(rig.g.UserName, "Ann");
}

struct DeleteLockRig : LockRig {
    DeleteLockRig() { g.UserName = "Me"; }
    void Delete(const std::string& name) {
        ChooseName(name);
        DeleteUser(ctx);
    }
};

TEST(PlayerLock, DeletingAUserInUseElsewhereIsRefused) {
    DeleteLockRig rig;
    WriteRaw(rig.folder / "Ann.SCR", Int16s({3, 4}));
    rig.settings.SaveSetting("Lodrin", "ThreeD", "Ann", "True");
    rig.platform.locks.elsewhere.insert(rig.Lock("Ann"));
    rig.Delete("Ann");
    EXPECT_EQ(rig.platform.MessageTexts(),
              std::vector<std::string>{"Cannot delete user 'Ann': The player 'Ann' is in use in "
                                       "another copy of Lodrin."});
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(ReadRaw(rig.folder / "Ann.SCR"), Int16s({3, 4}));
    EXPECT_TRUE(rig.settings.Has("ThreeD", "Ann"));

    // A folder where the lock goes: refused the same way.
    rig.platform.locks.elsewhere.clear();
    fs::create_directory(rig.Lock("Ann"));
    rig.Delete("Ann");
    EXPECT_EQ(rig.platform.MessageTexts().back(),
              "Cannot delete user 'Ann': The player 'Ann' cannot be locked for this copy of "
              "Lodrin: " +
                  rig.Lock("Ann").string() + " is not a plain file.");
    EXPECT_TRUE(fs::exists(rig.folder / "Ann.SCR"));
}

// A user no copy plays as is deleted with their lock held, so no copy can
// start as them half way; the lock goes with the files.
TEST(PlayerLock, AUserNoCopyPlaysAsIsDeletedUnderTheirLock) {
    DeleteLockRig rig;
    WriteRaw(rig.folder / "Ann.SCR", Int16s({3, 4}));
    bool filesThereAtTheLock = false;
    rig.platform.locks.onTake = [&](const fs::path&) {
        filesThereAtTheLock = fs::exists(rig.folder / "Ann.SCR");
    };
    rig.Delete("Ann");
    EXPECT_EQ(rig.platform.MessageTexts(),
              std::vector<std::string>{"Successfully deleted user 'Ann.'"});
    EXPECT_EQ(rig.platform.locks.taken, std::vector<fs::path>{rig.Lock("Ann")});
    EXPECT_TRUE(filesThereAtTheLock);
    EXPECT_TRUE(rig.platform.locks.held.empty());
    EXPECT_FALSE(fs::exists(rig.folder / "Ann.SCR"));

    // The current user, and names no file can have, ask for no lock.
    rig.Delete("Me");
    rig.Delete("A/B");
    EXPECT_EQ(rig.platform.locks.taken.size(), 1u);
    EXPECT_EQ(rig.platform.MessageTexts()[1], "Cannot delete the current user!");
}

}  // namespace
}  // namespace lodrin::test
