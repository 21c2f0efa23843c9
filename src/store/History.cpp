// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/History.h"

#include <fstream>
#include <iterator>
#include <ostream>

#include "store/BinaryFile.h"
#include "store/KeptAnalysis.h"
#include "store/MatExport.h"
#include "store/PlayerProfile.h"
#include "store/RecordArchive.h"

namespace lodrin {

// Turns a user's record files into a game history: whole games, a light list of entries, or an
// exported match file. The archive is read before the record, so games run from oldest to newest,
// and match numbering depends on that order. A list entry holds a summary plus the file index and
// byte offset of its game; the moves are read again from there when a game is shown or exported.
// Files are only read here, and the sole output is the export. Damage does not stop a listing: the
// file's path goes into the damaged list and the games that were read stay.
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

namespace {

// Lists one file's games, as far as it could be read.
void ListFile(HistoryList& h, const std::filesystem::path& path,
              std::optional<std::uintmax_t> limit) {
    std::ifstream f;
    if (!OpenRecordFile(path, f)) return;
    // The index is taken only once the file has opened, so with no archive the record gets index
    // 0.
    const auto file = static_cast<std::uint8_t>(h.files.size());
    h.files.push_back({path, limit});
    RecordReader reader(f, limit);
    GameRecord game;
    RecordLines lines;
    while (reader.Next(game, lines)) {
        HistoryEntry e;
        // The key is taken while the game is still whole; the moves below empty its start time and
        // level.
        e.key = GameKey(game);
        e.started = std::move(game.started);
        e.result = game.result;
        e.suspended = game.Suspended();
        e.level = std::move(game.level);
        e.cube = game.FinalCube();
        e.moves = game.MoveCount();
        e.exportable = game.result && ExportableAsMatch(game);
        e.match = game.match;
        e.file = file;
        e.offset = lines.offset;
        h.games.push_back(std::move(e));
    }
    if (reader.Damaged() || reader.CutShort() || f.bad()) h.damaged.push_back(path);
}

// Reads the game listed at `entry` from a stream of its file.
std::optional<GameRecord> ReadEntry(std::ifstream& f, const HistoryList& list,
                                    const HistoryEntry& entry) {
    const HistoryFile& file = list.files[entry.file];
    // Must come before the subtraction below, which is unsigned and would wrap when the offset
    // lies past the limit.
    if (file.limit && *file.limit <= entry.offset) return std::nullopt;
    // The stream may have reached its end on an earlier game, and a seek fails while the fail bit
    // is set.
    f.clear();
    f.seekg(static_cast<std::streamoff>(entry.offset));
    if (!f) return std::nullopt;
    std::optional<std::uintmax_t> left;
    // The reader counts its limit from where the stream stands: a limit of 5000 with a game at
    // 4200 leaves 800 bytes.
    if (file.limit) left = *file.limit - entry.offset;
    RecordReader reader(f, left);
    GameRecord game;
    RecordLines lines;
    if (!reader.Next(game, lines) || f.bad()) return std::nullopt;
    // The game's own first line at that byte, and the same game: a file
    // that changed since it was listed never shows another game's moves.
    if (lines.game != 1 || game.started != entry.started || game.result != entry.result ||
        game.MoveCount() != entry.moves || game.FinalCube() != entry.cube ||
        game.Suspended() != entry.suspended || game.level != entry.level)
        return std::nullopt;
    return game;
}

}  // namespace

// Returns 0 for a money game, else a number shared by successive games whose scores follow on.
// After a 5-point game begun at 0-0 that the human wins for 2 points, a game starting at 2-0 keeps
// the number, while one starting at 0-0 takes the next. Depends on being called once per game, in
// the order played.
int MatchNumbering::Next(const MatchScore& match, const std::optional<RecordResult>& result) {
    int number = 0;
    if (match.IsMatch()) {
        bool goesOn = any_ && match_.length == match.length;
        if (goesOn) {
            MatchScore left = match_;
            // A game without a result leaves the score as it was, so the next game carries on the
            // match if it starts at that same score.
            if (result_) left = AfterGame(match_, result_->winner == Human, result_->points);
            goesOn = !left.Over() && left == match;
        }
        if (!goesOn) ++number_;
        number = number_;
    }
    // Money games are remembered too, so one played between two match games ends the run.
    any_ = true;
    match_ = match;
    result_ = result;
    return number;
}

void NumberMatches(std::vector<HistoryEntry>& games) {
    MatchNumbering numbering;
    for (HistoryEntry& e : games) e.matchNumber = numbering.Next(e.match, e.result);
}

HistoryList ListHistory(const std::filesystem::path& folder, const std::string& user) {
    HistoryList h;
    ListFile(h, PlayerFile(folder, user, PlayerFileKind::Archive),
             FinishedArchiveLength(RecordFilesOf(folder, user)));
    ListFile(h, PlayerFile(folder, user, PlayerFileKind::Record), std::nullopt);
    // Numbered over both files together, so a match split between archive and record keeps one
    // number.
    NumberMatches(h.games);
    return h;
}

std::optional<GameRecord> ReadListedGame(const HistoryList& list, const HistoryEntry& entry) {
    if (entry.file >= list.files.size()) return std::nullopt;
    std::ifstream f;
    if (!OpenRecordFile(list.files[entry.file].path, f)) return std::nullopt;
    return ReadEntry(f, list, entry);
}

// Unfinished games and indexes out of range are passed over. Numbers 2 and 2 give 2, 2 and 0 give
// nullopt, and a selection with no finished game gives 0.
std::optional<int> ListedMatchNumber(const HistoryList& list,
                                     const std::vector<std::size_t>& games) {
    std::optional<int> number;
    for (std::size_t i : games) {
        if (i >= list.games.size() || !list.games[i].result) continue;
        const int n = list.games[i].matchNumber;
        if (number && *number != n) return std::nullopt;
        number = n;
    }
    return number.value_or(0);
}

std::error_code ExportListedGames(const std::filesystem::path& path, const HistoryList& list,
                                  const std::vector<std::size_t>& games, const std::string& user,
                                  int& written) {
    written = 0;
    std::string date;
    if (!games.empty() && games.front() < list.games.size())
        date = list.games[games.front()].started.substr(0, 10);
    for (char& c : date)
        if (c == '-') c = '.';
    std::error_code ec = ReplaceFileWritten(path, [&](std::ostream& out) -> std::error_code {
        // One match's games as that match, anything else as money play.
        int length = 0;
        // A mixed selection counts as 0 here and leaves the length at 0, which means money play.
        if (ListedMatchNumber(list, games).value_or(0) != 0)
            for (std::size_t i : games)
                if (i < list.games.size() && list.games[i].result)
                    length = list.games[i].match.length;
        MatWriter writer(out, user, date, length);
        // One stream a file, read forward game by game.
        std::vector<std::ifstream> files(list.files.size());
        std::vector<bool> open(list.files.size(), false);
        for (std::size_t i = 0; i < list.files.size(); ++i)
            open[i] = OpenRecordFile(list.files[i].path, files[i]);
        for (std::size_t i : games) {
            if (i >= list.games.size()) continue;
            const HistoryEntry& entry = list.games[i];
            if (entry.file >= files.size() || !open[entry.file]) continue;
            // A game whose lines no longer agree with its entry is skipped without an error, so
            // fewer games may be written than were chosen.
            if (const auto game = ReadEntry(files[entry.file], list, entry))
                writer.Add(*game, length > 0 ? &game->match : nullptr);
            if (!out) return StreamError();
        }
        written = writer.Written();
        return {};
    });
    // The count may already be set when replacing the file fails afterwards.
    if (ec) written = 0;
    return ec;
}

std::filesystem::path SuggestedMatchFile(const std::filesystem::path& folder,
                                         const std::string& user) {
    return folder / (user + " games.mat");
}

std::error_code ExportGames(const std::filesystem::path& path, const std::vector<GameRecord>& games,
                            const std::string& user) {
    // The date is the first ten characters of the first game's start, with dots: "2026-12-20
    // 16:21:05" becomes "2026.12.20". Without games it stays empty.
    std::string date = games.empty() ? "" : games.front().started.substr(0, 10);
    for (char& c : date)
        if (c == '-') c = '.';
    return ReplaceFile(path, ExportMat(games, user, date));
}

}  // namespace lodrin
