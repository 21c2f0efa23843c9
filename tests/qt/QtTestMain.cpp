// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt adapter's tests run under the offscreen platform unless told
// otherwise, so they need no display, and play their sounds through the
// sound library's silent device, so none reaches a speaker; one
// QApplication serves them all.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qt/QtPlayerLocks.h"

// Run as `lodrin_qt_tests --hold-player-lock FILE` the binary plays another
// copy of the program for the lock tests (QtPlayerLocksTest): it takes the
// lock, prints the outcome's number and holds the lock until its standard
// input closes, or until it is killed.
int HoldPlayerLock(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    lodrin::qt::QtPlayerLocks locks;
    const auto taken = locks.Take(argv[2]);
    std::printf("%d\n", static_cast<int>(taken.outcome));
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--hold-player-lock") == 0)
        return HoldPlayerLock(argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("ALSOFT_DRIVERS")) setenv("ALSOFT_DRIVERS", "null", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
