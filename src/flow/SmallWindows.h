// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands that open the small windows: the colours and speed dialogs,
// the pip-count window, the splash and About box, and the user manual.

#include <filesystem>
#include <string>

namespace lodrin {

struct Context;
class frmPipCount;

// "&Colors...": the colours dialog, modal. When it closes (OK or Cancel)
// the pieces take the colours of the human's side, the board is redrawn,
// the dice strips cleared and the colours file written.
void ShowColors(Context& ctx);

// "&Speed...": the speed dialog, modal; the speeds change while it is open
// and are stored when it closes.
void ShowSpeed(Context& ctx);

// "&Pip counts": opens `window` beside the main window with both counts and
// disables the menu item until the window is closed.
void OpenPipCounts(Context& ctx, frmPipCount& window);
// Writes both pip counts into the pip-count window while it is open.
void UpdatePipCounts(Context& ctx);

// The splash window, modal: at start-up (it closes itself when its timer
// fires, SplashAtStartup being true meanwhile) and as "&About".
void ShowSplash(Context& ctx, bool atStartup);

// "User &Manual": opens "UserMan.html" of the program folder with the
// desktop's application for it; a failure is explained in a message.
void OpenManual(Context& ctx);
// The explanation of a failed opening's result code; the folder is named
// without a trailing separator.
std::string ManualError(int result, const std::filesystem::path& folder);

}  // namespace lodrin
