// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/HistoryText.h"

#include <optional>

#include "flow/MoveText.h"
#include "game/GameResult.h"
#include "store/MatExport.h"

namespace lodrin {

namespace {

// Takes off every full stop and exclamation mark at the end, so "You won!" becomes "You won" and
// can stand in a cell or be followed by a colon.
std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '.' || s.back() == '!')) s.pop_back();
    return s;
}

// A result outranks the suspended flag, which only decides the wording of a game without one.
// Taking the two values apart lets full records and listed entries share the wording.
std::string ResultText(const std::optional<RecordResult>& result, bool suspended) {
    if (result) return Trimmed(ResultLine(result->winner, result->kind));
    return suspended ? "Suspended" : "Not finished";
}

}  // namespace

std::string ResultText(const GameRecord& game) { return ResultText(game.result, game.Suspended()); }

// Built from top to bottom: heading, rules, match score, notes on export and damage, the moves,
// the result. Each optional line brings its own line break, so leaving one out leaves no gap.
std::string GameAsText(const GameRecord& game, const std::string& human) {
    std::string t = human + " against " + ComputerMatName + ", " + game.started + "\n";
    t += "Level " + game.level + ", " + (game.clockwise ? "clockwise" : "counter-clockwise") +
         "\nDoubling " + (game.doubling ? "on" : "off") + ", doubles defeated " +
         (game.doublesDefeated ? "on" : "off") + "\n";
    // The human's score comes first: length 5, human 2 and computer 3 read "A game of a match to 5
    // points at 2-3".
    if (game.match.IsMatch()) {
        const MatchScore& m = game.match;
        t += "A game of a match to " + std::to_string(m.length) +
             (m.length == 1 ? " point" : " points") + " at " + std::to_string(m.human) + "-" +
             std::to_string(m.computer) + (m.crawford ? ", the Crawford game" : "") + "\n";
    }
    // At most one reason is given: for a resumed game this one stands, and WhyNotExportable isn't
    // asked.
    if (game.resumedAt)
        t += "Taken up from a game suspended before games were recorded: it cannot be exported "
             "as a match.\n";
    else if (const std::string why = WhyNotExportable(game); !why.empty())
        t += "It cannot be exported as a match: " + why + ".\n";
    // Only a notice; the events the record does hold are still written below.
    if (game.damaged) t += "Part of this game's record could not be read.\n";
    t += "\n";
    t += RecordEventLines(game, human);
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

// Works from whole records and makes each game's text at once, where HistoryRowOf works from a
// listed entry and leaves the text out. The match cell is not filled here.
std::vector<HistoryRow> HistoryRows(const std::vector<GameRecord>& games,
                                    const std::string& human) {
    std::vector<HistoryRow> rows;
    for (auto it = games.rbegin(); it != games.rend(); ++it) {
        HistoryRow r;
        r.date = it->started;
        r.result = ResultText(*it);
        // An unfinished game has no result to read, so it shows 0 points.
        r.points = it->result ? it->result->points : 0;
        r.cube = it->FinalCube();
        r.moves = it->MoveCount();
        r.level = it->level;
        r.text = GameAsText(*it, human);
        // A game still under way, or suspended, is no game of a match yet.
        r.exportable = it->result && ExportableAsMatch(*it);
        rows.push_back(std::move(r));
    }
    return rows;
}

// The human's score stands before the computer's, as in GameAsText.
std::string MatchCell(const MatchScore& m, int number) {
    if (!m.IsMatch()) return {};
    std::string s = std::to_string(number) + ": " + std::to_string(m.human) + "-" +
                    std::to_string(m.computer) + "/" + std::to_string(m.length);
    if (m.crawford) s += " Crawford";
    return s;
}

// Copies only what the entry already holds and reads no record, so it is cheap enough to call
// whenever a row is wanted. Whether the game can be exported is taken from the entry, not worked
// out again.
HistoryRow HistoryRowOf(const HistoryEntry& game) {
    HistoryRow r;
    r.date = game.started;
    r.result = ResultText(game.result, game.suspended);
    r.points = game.result ? game.result->points : 0;
    r.cube = game.cube;
    r.moves = game.moves;
    r.level = game.level;
    r.match = MatchCell(game.match, game.matchNumber);
    r.exportable = game.exportable;
    return r;
}

// Needs nothing but the start time kept in the entry, so it can be written when the record itself
// gives no game.
std::string ChangedGameText(const HistoryEntry& game) {
    return "The game of " + game.started +
           " can no longer be read where it was recorded: its record has changed since the "
           "history was opened. Close the history and open it again.\n";
}

}  // namespace lodrin
