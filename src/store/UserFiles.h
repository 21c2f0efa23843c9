// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The known users: the names of the scores files in the players' folder.
// Every other file of a player is named by the player profile
// (store/PlayerProfile.h).

#include <filesystem>
#include <string>
#include <vector>

namespace lodrin {

inline constexpr const char* LastPlayerFile = "LastPlayer.TXT";

// The names of the known users: every plain file of the folder whose name
// ends in ".SCR", up to its first ".", in the order the folder lists them,
// without sorting or removing duplicates.
std::vector<std::string> KnownUsers(const std::filesystem::path& folder);

}  // namespace lodrin
