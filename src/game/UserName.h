// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rule for user names. A user's files are named after the user and
// their settings keyed by the name, so the rule keeps every such name inside
// the players' folder and free of the characters the settings give a
// meaning to.

#include <cstddef>
#include <string>

namespace lodrin {

// The longest user name: every file name made from it stays far inside what
// a file system takes, and the paths shown in messages stay readable.
inline constexpr std::size_t MaxUserNameLength = 32;

// A valid user name holds only spaces, digits and the letters A to Z and
// a to z, at most MaxUserNameLength of them and at least one letter or digit,
// so that it names files the program can create and find again (the empty
// name is valid too: it stands for no user).
bool IsValidUserName(const std::string& name);
// Why a name is refused, as the second line of the name dialog's message;
// empty for a valid name.
std::string UserNameRefusal(const std::string& name);

}  // namespace lodrin
