// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt adapter's tests run under the offscreen platform unless told
// otherwise, so they need no display, and play their sounds through the
// sound library's silent device, so none reaches a speaker; one
// QApplication serves them all.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("ALSOFT_DRIVERS")) setenv("ALSOFT_DRIVERS", "null", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
