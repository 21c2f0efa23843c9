// SPDX-License-Identifier: GPL-3.0-or-later
// The players' locks as Qt's lock files, between two lock objects and
// between two processes: a lock that is held is in use, a lock whose copy
// was killed is taken over, a lock from another machine is never taken
// over, a lock is never stale by its age alone, and ending the program
// releases it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "qt/QtPlatform.h"
#include "qt/QtPlayerLocks.h"
#include "support/Fakes.h"

namespace lodrin::qt {
namespace {

namespace fs = std::filesystem;
using Outcome = PlayerLocks::Outcome;

class QtPlayerLocksTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    fs::path Lock(const char* name = "Ann.LCK") const {
        return fs::path(dir.path().toStdString()) / name;
    }
};

// Another copy of the program: the test binary in its lock-holding mode.
class OtherCopy {
public:
    explicit OtherCopy(const fs::path& lock) {
        process_.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--hold-player-lock"), QString::fromStdString(lock)});
        process_.waitForStarted(10000);
        process_.waitForReadyRead(10000);
        outcome_ = process_.readLine().trimmed().toInt();
    }
    ~OtherCopy() {
        if (process_.state() != QProcess::NotRunning) Kill();
    }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;
    Outcome Took() const { return static_cast<Outcome>(outcome_); }
    // Ends the copy as a crash would: nothing of its own runs.
    void Kill() {
        process_.kill();
        process_.waitForFinished(10000);
    }
    // Ends it as the program ends: the lock is released.
    void Quit() {
        process_.closeWriteChannel();
        process_.waitForFinished(10000);
    }

private:
    QProcess process_;
    int outcome_ = -1;
};

TEST_F(QtPlayerLocksTest, OneHolderAtATimeBetweenTwoLockObjects) {
    QtPlayerLocks first, second;
    auto a = first.Take(Lock());
    ASSERT_EQ(a.outcome, Outcome::Taken);
    EXPECT_TRUE(fs::is_regular_file(Lock()));
    // This process is alive, so its lock is not stale to anyone.
    auto b = second.Take(Lock());
    EXPECT_EQ(b.outcome, Outcome::InUse);
    EXPECT_EQ(b.lock, nullptr);
    // Another player's lock is another file.
    EXPECT_EQ(second.Take(Lock("Bob.LCK")).outcome, Outcome::Taken);

    a.lock.reset();
    EXPECT_FALSE(fs::exists(Lock()));  // released, and its file removed
    EXPECT_EQ(second.Take(Lock()).outcome, Outcome::Taken);
}

TEST_F(QtPlayerLocksTest, ALiveCopyHoldsTheLockAndAKilledOnesIsTakenOver) {
    QtPlayerLocks locks;
    {
        OtherCopy other(Lock());
        ASSERT_EQ(other.Took(), Outcome::Taken);
        EXPECT_EQ(locks.Take(Lock()).outcome, Outcome::InUse);
        // However old the lock, a copy that still runs keeps it: a game
        // may be left waiting for hours.
        const std::time_t hourAgo = std::time(nullptr) - 3600;
        const utimbuf times{hourAgo, hourAgo};
        ASSERT_EQ(::utime(Lock().c_str(), &times), 0);
        EXPECT_EQ(locks.Take(Lock()).outcome, Outcome::InUse);

        other.Kill();
        EXPECT_TRUE(fs::exists(Lock()));  // left behind
    }
    auto taken = locks.Take(Lock());
    EXPECT_EQ(taken.outcome, Outcome::Taken);
    std::ifstream in(Lock());
    std::string pid;
    std::getline(in, pid);
    EXPECT_EQ(pid, std::to_string(QCoreApplication::applicationPid()));
}

TEST_F(QtPlayerLocksTest, ACopyThatEndsReleasesItsLock) {
    OtherCopy other(Lock());
    ASSERT_EQ(other.Took(), Outcome::Taken);
    other.Quit();
    EXPECT_FALSE(fs::exists(Lock()));
}

// A lock written on another machine sharing the folder: whether that copy
// still runs cannot be seen from here, so it is in use, even when its
// process number is free here and the lock is hours old.
TEST_F(QtPlayerLocksTest, ALockFromAnotherMachineIsNeverTakenOver) {
    {
        std::ofstream out(Lock());
        out << "999999\nlodrin\nanother-machine\n"
            << "0123456789abcdef0123456789abcdef\n"
            << "fedcba98-7654-3210-fedc-ba9876543210\n";
    }
    const std::time_t hoursAgo = std::time(nullptr) - 5 * 3600;
    const utimbuf times{hoursAgo, hoursAgo};
    ASSERT_EQ(::utime(Lock().c_str(), &times), 0);
    ASSERT_NE(QSysInfo::machineUniqueId(), QByteArray("0123456789abcdef0123456789abcdef"));
    QtPlayerLocks locks;
    EXPECT_EQ(locks.Take(Lock()).outcome, Outcome::InUse);
    EXPECT_TRUE(fs::exists(Lock()));
}

TEST_F(QtPlayerLocksTest, NoLockWhereNoFileCanBeMade) {
    QtPlayerLocks locks;
    EXPECT_EQ(locks.Take(Lock() / "in-a-missing-folder.LCK").outcome, Outcome::Unavailable);
}

TEST_F(QtPlayerLocksTest, EndingTheProgramReleasesThePlayersLock) {
    test::FakeSettings settings;
    QtPlatform platform(settings);
    platform.terminate = [] { throw ProgramEnded{}; };
    auto held = platform.Locks().Take(Lock());
    ASSERT_EQ(held.outcome, Outcome::Taken);
    EXPECT_THROW(platform.EndProgram(), ProgramEnded);
    EXPECT_FALSE(fs::exists(Lock()));
    QtPlayerLocks other;
    EXPECT_EQ(other.Take(Lock()).outcome, Outcome::Taken);
}

}  // namespace
}  // namespace lodrin::qt
