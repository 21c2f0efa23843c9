// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a QApplication with its command line and writes, one a line, the
// words Qt left of it: the test of the options that pass through to Qt
// compares them with what the game's command line passes over.
#include <QApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList left = QApplication::arguments();
    for (qsizetype i = 1; i < left.size(); ++i) std::printf("%s\n", qPrintable(left[i]));
    return 0;
}
