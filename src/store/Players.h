// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The players: the last player's name in "LastPlayer.TXT" and the command
// that deletes another user's files and settings.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace lodrin {

class SettingsStore;

// The first line of "LastPlayer.TXT" without its leading spaces; empty when
// the file is missing or unreadable.
std::string ReadLastPlayer(const std::filesystem::path& folder);

// Writes the name as the only line of "LastPlayer.TXT"; the file's path when
// it could not be written, nothing when it was.
std::optional<std::filesystem::path> WriteLastPlayer(const std::filesystem::path& folder,
                                                     const std::string& name);

// What deleting a user did: refused for the current user, nothing found
// under the name, or something deleted; with every file that could not be
// deleted, in the order they were met.
struct UserDeletion {
    enum Outcome { CurrentUser, NotKnown, Deleted } outcome = NotKnown;
    std::vector<std::error_code> errors;
};
// The five deletion steps for a name: the user's files (with the
// temporary files a crash left), the three speeds and the 3-D switch; the
// Expert totals and the levels go with the files and settings.
UserDeletion DeleteUserData(const std::filesystem::path& folder, SettingsStore& settings,
                            const std::string& name, const std::string& currentUser);

// The commands that ask for a name and show the outcome are flow/UserData's.

}  // namespace lodrin
