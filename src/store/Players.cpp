#include "store/Players.h"

#include "game/GameState.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "store/BinaryFile.h"
#include "store/Startup.h"
#include "store/UserFiles.h"
#include "ui/Env.h"
#include "ui/frmUName.h"

namespace fs = std::filesystem;

namespace lodrin {

namespace {

// Longer than any name; the rest of a damaged file is not read.
constexpr std::size_t kLastPlayerLimit = 4096;

// A value the program never stores, to tell an absent setting from a set one.
constexpr const char* kAbsent = "\x01(absent)";

void ShowDeleteError(Env& ctx, const std::string& name, const std::error_code& ec) {
    ctx.platform.MessageBox("An error (#" + std::to_string(ec.value()) +
                                ") occurred while deleting user '" + name + "' (" + ec.message() +
                                "). Contact the author for assistance.",
                            AppName, MsgIcon::Error, MsgButtons::OK);
}

// Deletes the user's files; fails when none exists or one cannot be deleted.
bool DeleteFiles(Env& ctx, const std::string& name) {
    bool any = false;
    bool failed = false;
    for (const char* ext :
         {ScoresExt, SuspendedExt, DefaultsExt, ColoursExt, LogExt, RecordExt, RecordArchiveExt}) {
        const fs::path path = UserFile(ctx.dataFolder, name, ext);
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
            ShowDeleteError(ctx, name, ec);
        }
    }
    // A temporary file a crash left behind while writing goes too.
    for (const char* ext : {ScoresExt, SuspendedExt, DefaultsExt, ColoursExt, RecordExt}) {
        const fs::path temp = TemporaryFileFor(UserFile(ctx.dataFolder, name, ext));
        std::error_code ignored;
        if (fs::is_regular_file(temp, ignored)) fs::remove(temp, ignored);
    }
    return any && !failed;
}

// Removes one setting; fails silently when it is not there.
bool DeleteSetting(Env& ctx, const char* section, const std::string& key) {
    if (ctx.settings.GetSetting(AppName, section, key, kAbsent) == kAbsent) return false;
    ctx.settings.DeleteSetting(AppName, section, key);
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

void AskUserName(Env& ctx) {
    frmUName dialog(ctx.platform, KnownUsers(ctx.dataFolder), ReadLastPlayer(ctx.dataFolder));
    dialog.Form_Load();
    ctx.platform.ShowModal(dialog);
    ctx.g.UserName = dialog.Result();
}

void SaveLastPlayer(Env& ctx) {
    const fs::path path = ctx.dataFolder / LastPlayerFile;
    if (ReplaceFile(path, ctx.g.UserName + "\r\n"))
        ctx.platform.MessageBox("Couldn't write Player info to " + path.string(), AppName,
                                MsgIcon::Error, MsgButtons::OK);
}

void DeleteUser(Env& ctx) {
    frmUName dialog(ctx.platform, KnownUsers(ctx.dataFolder), ReadLastPlayer(ctx.dataFolder));
    dialog.Label1.SetText("Delete which user?");
    dialog.Form_Load();
    ctx.platform.ShowModal(dialog);
    const std::string name = dialog.Result();
    if (name.empty()) return;
    DeleteUserNamed(ctx, name);
}

void DeleteUserNamed(Env& ctx, const std::string& name) {
    if (name == ctx.g.UserName) {
        ctx.platform.MessageBox("Cannot delete the current user!", AppName, MsgIcon::Error,
                                MsgButtons::OK);
        return;
    }
    // Only a name the dialog accepts can name files, so nothing outside the
    // players' folder is ever touched.
    int failures = 5;
    if (!name.empty() && IsValidUserName(name)) {
        failures = 0;
        failures += !DeleteFiles(ctx, name);
        failures += !DeleteSetting(ctx, SpeedSection, name + ".Dice");
        failures += !DeleteSetting(ctx, SpeedSection, name + ".Other");
        failures += !DeleteSetting(ctx, SpeedSection, name + ".Pieces");
        failures += !DeleteSetting(ctx, ThreeDSection, name);
    }
    if (failures == 5)
        ctx.platform.MessageBox("'" + name + "' is not a known user.", AppName, MsgIcon::Error,
                                MsgButtons::OK);
    else
        ctx.platform.MessageBox("Successfully deleted user '" + name + ".'", AppName,
                                MsgIcon::Information, MsgButtons::OK);
}

}  // namespace lodrin
