// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/History.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "flow/Context.h"
#include "flow/HistoryText.h"
#include "flow/UserData.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "store/GameRecord.h"
#include "store/GameRecorder.h"
#include "store/History.h"
#include "store/PlayerProfile.h"
#include "ui/Form.h"
#include "ui/frmHistory.h"

namespace lodrin {

void LoadHistoryForm(frmHistory& form, const HistoryList& list, const std::string& user) {
    // The rows are newest first, the list oldest first.
    const auto entryOf = [&list](int row) -> const HistoryEntry& {
        return list.games[list.games.size() - 1 - static_cast<std::size_t>(row)];
    };
    form.RowText = [&list, user, entryOf](int row) {
        const HistoryEntry& entry = entryOf(row);
        if (const auto game = ReadListedGame(list, entry)) return GameAsText(*game, user);
        return ChangedGameText(entry);
    };
    form.Form_Load(static_cast<int>(list.games.size()),
                   [entryOf](int row) { return HistoryRowOf(entryOf(row)); });
}

void ShowHistory(Context& ctx) {
    const std::string user = ctx.g.UserName;
    // The rows first; a game's moves are read back when it is chosen,
    // copied or exported.
    const HistoryList list = ListHistory(ctx.dataFolder, user);
    for (const std::filesystem::path& file : list.damaged)
        ctx.platform.MessageBox(UnreadableRecordMessage(file), AppName, MsgIcon::Warning,
                                MsgButtons::OK);
    const std::vector<HistoryEntry>& games = list.games;
    frmHistory form;
    LoadHistoryForm(form, list, user);
    form.OnCopy = [&](const std::string& text) { ctx.platform.SetClipboardText(text); };
    form.OnExport = [&](const std::vector<int>& rows) {
        // The rows are newest first; the match is written oldest first.
        std::vector<std::size_t> chosen;
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            chosen.push_back(games.size() - 1 - static_cast<std::size_t>(*it));
        if (chosen.empty()) return;
        if (!ListedMatchNumber(list, chosen)) {
            ctx.platform.MessageBox(
                "These games are of more than one match, or of a match and money play, and a "
                "match file holds one match.\nChoose the games of one match, or money games "
                "only.",
                AppName, MsgIcon::Information, MsgButtons::OK);
            return;
        }
        // In the folder the player last exported to, else the documents.
        PlayerProfile profile = UserProfile(ctx);
        std::filesystem::path folder = profile.ReadExportFolder();
        std::error_code gone;
        if (folder.empty() || !std::filesystem::is_directory(folder, gone))
            folder = ctx.platform.DocumentsFolder();
        if (folder.empty()) folder = ctx.dataFolder;
        const auto name =
            ctx.platform.SaveFileName("Export games", SuggestedMatchFile(folder, user).string());
        if (!name || name->empty()) return;
        int written = 0;
        if (std::error_code ec = ExportListedGames(*name, list, chosen, user, written)) {
            ctx.platform.MessageBox("Could not write to " + *name + " (" + ec.message() + ").",
                                    AppName, MsgIcon::Error, MsgButtons::OK);
            return;
        }
        profile.WriteExportFolder(std::filesystem::path(*name).parent_path().string());
        // A game whose record changed since the list was read is left out.
        const auto n = static_cast<std::size_t>(written);
        ctx.platform.MessageBox(
            "Exported " + std::to_string(n) + (n == 1 ? " game" : " games") + " to " + *name + ".",
            AppName, MsgIcon::Information, MsgButtons::OK);
    };
    ctx.platform.ShowModal(form);
}

}  // namespace lodrin
