// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/History.h"

#include <iterator>

#include "store/BinaryFile.h"
#include "store/MatExport.h"
#include "store/PlayerProfile.h"
#include "store/RecordArchive.h"

namespace lodrin {

HistoryGames ReadHistory(const std::filesystem::path& folder, const std::string& user) {
    HistoryGames h;
    std::vector<GameRecord> archive;
    const std::filesystem::path archiveFile = PlayerFile(folder, user, PlayerFileKind::Archive);
    // While a move of the oldest games stands unfinished the games it was
    // adding to the archive are still in the record: the archive counts up
    // to where the move began.
    if (auto content =
            ReadRecordFile(archiveFile, FinishedArchiveLength(RecordFilesOf(folder, user)))) {
        if (content->damaged || content->cutShort) h.damaged.push_back(archiveFile);
        archive = std::move(content->games);
    }
    std::vector<GameRecord> record;
    const std::filesystem::path recordFile = PlayerFile(folder, user, PlayerFileKind::Record);
    if (auto content = ReadRecordFile(recordFile)) {
        if (content->damaged || content->cutShort) h.damaged.push_back(recordFile);
        record = std::move(content->games);
    }
    h.games = std::move(archive);
    h.games.insert(h.games.end(), std::make_move_iterator(record.begin()),
                   std::make_move_iterator(record.end()));
    return h;
}

std::filesystem::path SuggestedMatchFile(const std::filesystem::path& folder,
                                         const std::string& user) {
    return folder / (user + " games.mat");
}

std::error_code ExportGames(const std::filesystem::path& path, const std::vector<GameRecord>& games,
                            const std::string& user) {
    std::string date = games.empty() ? "" : games.front().started.substr(0, 10);
    for (char& c : date)
        if (c == '-') c = '.';
    return ReplaceFile(path, ExportMat(games, user, date));
}

}  // namespace lodrin
