// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The last player's name in "LastPlayer.TXT". Deleting a player is the
// player profile's (store/PlayerProfile.h).

#include <filesystem>
#include <optional>
#include <string>

namespace lodrin {

// The first line of "LastPlayer.TXT" without its leading spaces; empty when
// the file is missing or unreadable.
std::string ReadLastPlayer(const std::filesystem::path& folder);

// Writes the name as the only line of "LastPlayer.TXT"; the file's path when
// it could not be written, nothing when it was.
std::optional<std::filesystem::path> WriteLastPlayer(const std::filesystem::path& folder,
                                                     const std::string& name);

// The commands that ask for a name and show the outcome are flow/UserData's.

}  // namespace lodrin
