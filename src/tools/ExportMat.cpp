// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ExportMat.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "store/GameRecord.h"
#include "store/History.h"
#include "store/MatExport.h"

namespace lodrin {

namespace {

constexpr const char* kUsage = "usage: lodrin-engine export-mat [--match N] FILE\n";

// A match of the file that the money session leaves out.
struct MatchLeftOut {
    int number = 0;
    int length = 0;
    int games = 0;
    std::string started;  // its first game's
};

}  // namespace

int RunExportMat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int wanted = 0;  // the match to export, 0 for the money games
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--match" && i + 1 < args.size()) {
            const std::string& n = args[++i];
            wanted = -1;
            if (!n.empty() && n.size() <= 6 &&
                n.find_first_not_of("0123456789") == std::string::npos)
                wanted = std::stoi(n);
            if (wanted <= 0) {
                err << "lodrin-engine: --match takes a match's number, 1 for the file's first\n";
                return 2;
            }
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 1 || files[0].starts_with("--")) {
        err << kUsage;
        return 2;
    }
    const std::filesystem::path path = files[0];
    // One pass over the file, a game at a time, so that a record of any
    // length is exported in bounded memory. The match is the player's of
    // the first game that names one: a record holds one player's games.
    std::ifstream in;
    if (!OpenRecordFile(path, in)) {
        err << "lodrin-engine: cannot read " << path.string() << "\n";
        return 2;
    }
    RecordReader reader(in);
    // The games up to the first that names a player, and where their lines are.
    std::vector<std::pair<GameRecord, RecordLines>> ahead;
    std::string human;
    for (std::pair<GameRecord, RecordLines> g; human.empty() && reader.Next(g.first, g.second);) {
        human = g.first.player;
        ahead.push_back(std::move(g));
    }
    if (human.empty()) human = path.stem().string();
    // The games are numbered by match as the history numbers them; the
    // money session is written at once, a match from its first game on,
    // at the length that game names.
    std::optional<MatWriter> writer;
    if (wanted == 0) writer.emplace(out, human, "");
    MatchNumbering numbering;
    std::vector<MatchLeftOut> matches;
    int resumed = 0;
    std::vector<std::string> leftOut;
    const auto add = [&](const GameRecord& g, const RecordLines& lines) {
        const int number = numbering.Next(g.match, g.result);
        if (number != wanted) {
            if (wanted == 0) {
                if (matches.empty() || matches.back().number != number)
                    matches.push_back({number, g.match.length, 0, g.started});
                ++matches.back().games;
            }
            return;
        }
        if (!writer) writer.emplace(out, human, "", g.match.length);
        if (writer->Add(g, g.match.IsMatch() ? &g.match : nullptr)) return;
        if (g.resumedAt) {
            ++resumed;
            return;
        }
        leftOut.push_back("lodrin-engine: the game of " + g.started + " on line " +
                          std::to_string(lines.game) +
                          " is left out: " + WhyNotExportable(g, &lines) + "\n");
    };
    for (const auto& [g, lines] : ahead) add(g, lines);
    GameRecord g;
    RecordLines lines;
    while (reader.Next(g, lines)) add(g, lines);
    if (in.bad()) err << "lodrin-engine: cannot read all of " << path.string() << "\n";
    if (reader.Damaged())
        err << "lodrin-engine: part of " << path.string()
            << " could not be read; the games are exported as far as they could be read\n";
    if (!writer) {
        err << "lodrin-engine: " << path.string() << " holds no match " << wanted
            << (numbering.Matches() == 0 ? std::string(": it holds no match at all")
                : numbering.Matches() == 1
                    ? std::string(": it holds match 1 only")
                    : ": it holds matches 1 to " + std::to_string(numbering.Matches()))
            << "\n";
        return 2;
    }
    for (const std::string& line : leftOut) err << line;
    if (resumed > 0)
        err << "lodrin-engine: " << resumed << (resumed == 1 ? " game is" : " games are")
            << " left out: resumed from a position, not played from the start\n";
    for (const MatchLeftOut& m : matches)
        err << "lodrin-engine: the " << m.length << "-point match " << m.number << " (" << m.games
            << (m.games == 1 ? " game" : " games") << " from " << m.started
            << ") is left out of the money games: --match " << m.number << " exports it\n";
    return 0;
}

}  // namespace lodrin
