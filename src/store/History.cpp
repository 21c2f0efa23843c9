// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/History.h"

#include <iterator>

#include "game/GameResult.h"
#include "store/BinaryFile.h"
#include "store/MatExport.h"
#include "store/PlayerProfile.h"
#include "store/RecordArchive.h"

namespace lodrin {

namespace {

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '.' || s.back() == '!')) s.pop_back();
    return s;
}

std::string DiceText(const RecordEvent& e) {
    return std::to_string(e.die1) + "-" + std::to_string(e.die2);
}

}  // namespace

std::string ResultText(const GameRecord& game) {
    if (game.result) return Trimmed(ResultLine(game.result->winner, game.result->kind));
    return game.Suspended() ? "Suspended" : "Not finished";
}

std::string GameAsText(const GameRecord& game, const std::string& human) {
    const auto name = [&](int player) {
        return player == Computer ? std::string(ComputerMatName) : human;
    };
    std::string t = human + " against " + ComputerMatName + ", " + game.started + "\n";
    t += "Level " + game.level + ", " + (game.clockwise ? "clockwise" : "counter-clockwise") +
         "\nDoubling " + (game.doubling ? "on" : "off") + ", doubles defeated " +
         (game.doublesDefeated ? "on" : "off") + "\n";
    if (game.resumedAt)
        t += "Taken up from a game suspended before games were recorded: it cannot be exported "
             "as a match.\n";
    else if (const std::string why = WhyNotExportable(game); !why.empty())
        t += "It cannot be exported as a match: " + why + ".\n";
    if (game.damaged) t += "Part of this game's record could not be read.\n";
    t += "\n";
    int n = 0;
    for (const RecordEvent& e : game.events) {
        const std::string who = name(e.player);
        switch (e.kind) {
            case RecordEventKind::Opening:
                t += "Opening roll: " + std::string(ComputerMatName) + " " +
                     std::to_string(e.die1) + ", " + human + " " + std::to_string(e.die2) + "\n";
                break;
            case RecordEventKind::Move:
                t += std::to_string(++n) + ". " + who + " " + DiceText(e) + ": " +
                     FormatMove(e.steps) + "\n";
                break;
            case RecordEventKind::CannotMove:
                t += std::to_string(++n) + ". " + who + " " + DiceText(e) + ": cannot move\n";
                break;
            case RecordEventKind::ClosedOut:
                t += std::to_string(++n) + ". " + who + ": closed out, does not roll\n";
                break;
            case RecordEventKind::Double:
                t += who + " doubles\n";
                break;
            case RecordEventKind::Take:
                t += who + " takes, the cube at " + std::to_string(e.cubeValue) + "\n";
                break;
            case RecordEventKind::Drop:
                t += who + " drops\n";
                break;
            case RecordEventKind::Concede:
                t += who + " concedes\n";
                break;
            case RecordEventKind::Suspend:
                t += "The game is suspended\n";
                break;
            case RecordEventKind::Resume:
                t += "The game is resumed\n";
                break;
        }
    }
    if (game.result) {
        const int p = game.result->points;
        t += '\n';
        t += ResultText(game);
        t += ": " + std::to_string(p) + (p == 1 ? " point" : " points") + "\n";
    } else {
        t += '\n';
        t += ResultText(game);
        t += '\n';
    }
    return t;
}

std::vector<HistoryRow> HistoryRows(const std::vector<GameRecord>& games,
                                    const std::string& human) {
    std::vector<HistoryRow> rows;
    for (auto it = games.rbegin(); it != games.rend(); ++it) {
        HistoryRow r;
        r.date = it->started;
        r.result = ResultText(*it);
        r.points = it->result ? it->result->points : 0;
        r.cube = it->FinalCube();
        r.moves = it->MoveCount();
        r.text = GameAsText(*it, human);
        r.exportable = ExportableAsMatch(*it);
        rows.push_back(std::move(r));
    }
    return rows;
}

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
