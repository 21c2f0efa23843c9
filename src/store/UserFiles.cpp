// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/UserFiles.h"

#include "store/PlayerProfile.h"

namespace fs = std::filesystem;

namespace lodrin {

// Walks the folder once and cuts each matching file name at its first dot; a folder that cannot be
// opened gives an empty list, and a failed step ends the walk with the names found so far.
std::vector<std::string> KnownUsers(const fs::path& folder) {
    std::vector<std::string> users;
    const std::string ext = PlayerFileExtension(PlayerFileKind::Scores);
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // A link in place of a scores file is no user's file.
        std::error_code typeEc;
        if (!fs::is_regular_file(it->symlink_status(typeEc))) continue;
        const std::string file = it->path().filename().string();
        // Checked first because the unsigned subtraction below would wrap for a shorter name.
        if (file.size() < ext.size() ||
            file.compare(file.size() - ext.size(), ext.size(), ext) != 0)
            continue;
        users.push_back(file.substr(0, file.find('.')));
    }
    return users;
}

}  // namespace lodrin
