#include "store/UserFiles.h"

#include "game/Context.h"
#include "game/GameState.h"

namespace fs = std::filesystem;

namespace lodrin {

std::string UserNameRefusal(const std::string& name) {
    if (name.empty()) return {};
    bool letterOrDigit = false;
    for (const char ch : name) {
        const bool alnum =
            (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        if (!alnum && ch != ' ') return "Use only letters, numbers and spaces.";
        letterOrDigit = letterOrDigit || alnum;
    }
    if (name.size() > MaxUserNameLength)
        return "Use at most " + std::to_string(MaxUserNameLength) + " letters, numbers and spaces.";
    if (!letterOrDigit) return "Use at least one letter or number.";
    return {};
}

bool IsValidUserName(const std::string& name) { return UserNameRefusal(name).empty(); }

fs::path UserFile(const fs::path& folder, const std::string& name, const char* ext) {
    return folder / (name + ext);
}

fs::path UserFile(const Context& ctx, const char* ext) {
    return UserFile(ctx.folder, ctx.g.UserName, ext);
}

std::vector<std::string> KnownUsers(const fs::path& folder) {
    std::vector<std::string> users;
    const std::string ext = ScoresExt;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // A link in place of a scores file is no user's file.
        std::error_code typeEc;
        if (!fs::is_regular_file(it->symlink_status(typeEc))) continue;
        const std::string file = it->path().filename().string();
        if (file.size() < ext.size() ||
            file.compare(file.size() - ext.size(), ext.size(), ext) != 0)
            continue;
        users.push_back(file.substr(0, file.find('.')));
    }
    return users;
}

}  // namespace lodrin
