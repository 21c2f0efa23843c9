// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a document with the desktop's application for it, through
// xdg-open, and reading its verdict: QDesktopServices only says whether
// xdg-open could be started, so a desktop with no web browser would open
// nothing and say nothing.

#include <QString>
#include <chrono>

namespace lodrin::qt {

// The results of the manual command: above 32 opened, 2 the file is
// missing, 31 nothing on this desktop opens it.
inline constexpr int DocumentOpened = 33;
inline constexpr int DocumentMissing = 2;
inline constexpr int NoAssociation = 31;

// Runs xdg-open on the file and waits for its exit, at most `verdictWait`,
// with the window's events running meanwhile. xdg-open ends at once when
// the desktop hands the file on, or when it finds no way to open it (exit
// 3, or 4 when the way it found failed); on some desktops it runs the
// browser itself and stays until the browser closes. Still running at the
// end of the wait therefore means opened, and it is left to run.
int OpenWithDesktop(const QString& file, std::chrono::milliseconds verdictWait);

}  // namespace lodrin::qt
