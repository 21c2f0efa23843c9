// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The games of a user's record that the history window lists, and the match
// file written for the games chosen. The window, its rows and texts and its
// messages are the flow's (flow/History, flow/HistoryText).

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "store/GameRecord.h"

namespace lodrin {

// The games the history lists, the archive's oldest games first and then the
// record's, as far as each file could be read; `damaged` names each file of
// which a part could not be.
struct HistoryGames {
    std::vector<GameRecord> games;
    std::vector<std::filesystem::path> damaged;
};
HistoryGames ReadHistory(const std::filesystem::path& folder, const std::string& user);

// The match file the history suggests for a user.
std::filesystem::path SuggestedMatchFile(const std::filesystem::path& folder,
                                         const std::string& user);

// Writes the games (oldest first) as a match file in place of whatever the
// file held, refusing a link; the failure, or nothing.
std::error_code ExportGames(const std::filesystem::path& path, const std::vector<GameRecord>& games,
                            const std::string& user);

}  // namespace lodrin
