// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ExportMat.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "store/GameRecord.h"
#include "store/MatExport.h"

namespace lodrin {

int RunExportMat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "usage: lodrin-engine export-mat FILE\n";
        return 2;
    }
    const std::filesystem::path path = args[0];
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
    MatWriter writer(out, human, "");
    int resumed = 0;
    std::vector<std::string> leftOut;
    const auto add = [&](const GameRecord& g, const RecordLines& lines) {
        if (writer.Add(g)) return;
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
    for (const std::string& line : leftOut) err << line;
    if (resumed > 0)
        err << "lodrin-engine: " << resumed << (resumed == 1 ? " game is" : " games are")
            << " left out: resumed from a position, not played from the start\n";
    return 0;
}

}  // namespace lodrin
