// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The games of a user's record that the history window lists, and the match
// file written for the games chosen. The window, its rows and texts and its
// messages are the flow's (flow/History, flow/HistoryText).

#include <cstdint>
#include <filesystem>
#include <optional>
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

// A listed game: what its row shows, and where its lines are, so that the
// game itself is read back only when it is chosen or exported.
struct HistoryEntry {
    std::string started;
    std::optional<RecordResult> result;
    bool suspended = false;
    std::string level;
    int cube = 1;
    int moves = 0;
    // A finished game that can be written as a match game.
    bool exportable = false;
    // The game's match with the score before it (length 0 in money play),
    // and the match's number among the listed ones, counted from the
    // oldest: the games of one match share it. 0 in money play.
    MatchScore match{};
    int matchNumber = 0;
    // The game's key (GameKey), by which its kept analysis is found.
    std::uint64_t key = 0;
    std::uint8_t file = 0;      // in HistoryList::files
    std::uintmax_t offset = 0;  // the byte its "game:" line starts at
};
struct HistoryFile {
    std::filesystem::path path;
    std::optional<std::uintmax_t> limit;  // the bytes of it that are read
};
// The games as ReadHistory lists them, a row each.
struct HistoryList {
    std::vector<HistoryFile> files;
    std::vector<HistoryEntry> games;
    std::vector<std::filesystem::path> damaged;
};
HistoryList ListHistory(const std::filesystem::path& folder, const std::string& user);

// Numbers the listed games' matches, oldest first: a game of a match goes
// on with the match of the game listed before it when that one was of a
// match of the same length and this game's score is where that game left
// it (its score moved on by its result, or the same score when it did not
// finish); any other game of a match begins the next one.
void NumberMatches(std::vector<HistoryEntry>& games);

// The same numbering a game at a time, for games read in turn (oldest
// first) without a list of them.
class MatchNumbering {
public:
    // The number of the match of the next game, 0 for a money game.
    int Next(const MatchScore& match, const std::optional<RecordResult>& result);
    // The matches numbered so far.
    int Matches() const { return number_; }

private:
    int number_ = 0;
    bool any_ = false;  // a game has been numbered
    MatchScore match_;  // the game numbered last, its score before it
    std::optional<RecordResult> result_;
};

// A listed game read back from its file; nullopt when the file cannot be
// read or no longer holds that game where it was listed (the file changed
// since): the game found there must start at that byte with the listed
// "game:" line, moves, cube and result.
std::optional<GameRecord> ReadListedGame(const HistoryList& list, const HistoryEntry& entry);

// What a match file of the listed games (by their places in the list) holds:
// the finished ones are all money games (0) or all games of one match (its
// number); nullopt when they mix matches, or a match and money play, which
// no one match file can hold.
std::optional<int> ListedMatchNumber(const HistoryList& list,
                                     const std::vector<std::size_t>& games);

// Writes the listed games (oldest first) as a match file in place of
// whatever the file held, refusing a link, reading back and writing one game
// at a time; a game that can no longer be read back is left out. The games
// of one match are written as that match, each with the score it was
// played at. The failure, or nothing; `written` is the games written.
std::error_code ExportListedGames(const std::filesystem::path& path, const HistoryList& list,
                                  const std::vector<std::size_t>& games, const std::string& user,
                                  int& written);

// The match file the history suggests for a user.
std::filesystem::path SuggestedMatchFile(const std::filesystem::path& folder,
                                         const std::string& user);

// Writes the games (oldest first) as a match file in place of whatever the
// file held, refusing a link; the failure, or nothing.
std::error_code ExportGames(const std::filesystem::path& path, const std::vector<GameRecord>& games,
                            const std::string& user);

}  // namespace lodrin
