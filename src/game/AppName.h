// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's name: the application name of the settings store, the title
// of message boxes and the start of the main window's caption.

namespace lodrin {

inline constexpr const char* AppName = "Lodrin";

}  // namespace lodrin
