// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Players.h"

#include "game/GameState.h"
#include "platform/SettingsStore.h"
#include "store/BinaryFile.h"
#include "store/UserFiles.h"
#include "ui/SettingsKeys.h"
#include "ui/frmUName.h"

namespace fs = std::filesystem;

namespace lodrin {

namespace {

// Longer than any name; the rest of a damaged file is not read.
constexpr std::size_t kLastPlayerLimit = 4096;

// A value the program never stores, to tell an absent setting from a set one.
constexpr const char* kAbsent = "\x01(absent)";

// Deletes the user's files; fails when none exists or one cannot be deleted.
bool DeleteFiles(const fs::path& folder, const std::string& name,
                 std::vector<std::error_code>& errors) {
    bool any = false;
    bool failed = false;
    for (const char* ext : PlayerFileExtensions) {
        const fs::path path = UserFile(folder, name, ext);
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(path, ec);
        if (!fs::exists(st)) continue;
        any = true;
        if (fs::is_directory(st))
            ec = std::make_error_code(std::errc::is_a_directory);
        else
            fs::remove(path, ec);
        if (ec) {
            failed = true;
            errors.push_back(ec);
        }
    }
    // A temporary file a crash left behind while writing goes too.
    for (const char* ext : {ScoresExt, SuspendedExt, DefaultsExt, ColoursExt, RecordExt,
                            RecordMoveExt, ExpertScoresExt}) {
        const fs::path temp = TemporaryFileFor(UserFile(folder, name, ext));
        std::error_code ignored;
        if (fs::is_regular_file(temp, ignored)) fs::remove(temp, ignored);
    }
    return any && !failed;
}

// Removes one setting; fails silently when it is not there.
bool DeleteSetting(SettingsStore& settings, const char* section, const std::string& key) {
    if (settings.GetSetting(AppName, section, key, kAbsent) == kAbsent) return false;
    settings.DeleteSetting(AppName, section, key);
    return true;
}

}  // namespace

std::string ReadLastPlayer(const fs::path& folder) {
    auto bytes = ReadFileStart(folder / LastPlayerFile, kLastPlayerLimit);
    if (!bytes) return {};
    std::string line(bytes->begin(), bytes->end());
    line = line.substr(0, line.find_first_of("\r\n"));
    const auto first = line.find_first_not_of(' ');
    line = first == std::string::npos ? std::string() : line.substr(first);
    // A name the dialog would refuse is offered as no name at all.
    return IsValidUserName(line) ? line : std::string();
}

std::optional<fs::path> WriteLastPlayer(const fs::path& folder, const std::string& name) {
    const fs::path path = folder / LastPlayerFile;
    if (ReplaceFile(path, name + "\r\n")) return path;
    return std::nullopt;
}

UserDeletion DeleteUserData(const fs::path& folder, SettingsStore& settings,
                            const std::string& name, const std::string& currentUser) {
    UserDeletion result;
    if (name == currentUser) {
        result.outcome = UserDeletion::CurrentUser;
        return result;
    }
    // Only a name the dialog accepts can name files, so nothing outside the
    // players' folder is ever touched.
    int failures = 5;
    if (!name.empty() && IsValidUserName(name)) {
        failures = 0;
        failures += !DeleteFiles(folder, name, result.errors);
        failures += !DeleteSetting(settings, SpeedSection, name + DiceSpeedSuffix);
        failures += !DeleteSetting(settings, SpeedSection, name + OtherSpeedSuffix);
        failures += !DeleteSetting(settings, SpeedSection, name + PiecesSpeedSuffix);
        failures += !DeleteSetting(settings, ThreeDSection, name);
        // The levels go with the rest; they do not make a name known.
        DeleteSetting(settings, LevelSection, name);
        DeleteSetting(settings, SuspendedLevelSection, name);
    }
    result.outcome = failures == 5 ? UserDeletion::NotKnown : UserDeletion::Deleted;
    return result;
}

}  // namespace lodrin
