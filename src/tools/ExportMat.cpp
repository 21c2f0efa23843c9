// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ExportMat.h"

#include <filesystem>
#include <optional>
#include <ostream>

#include "store/GameRecord.h"
#include "store/MatExport.h"

namespace lodrin {

int RunExportMat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "usage: lodrin-engine export-mat FILE\n";
        return 2;
    }
    const std::filesystem::path path = args[0];
    const std::optional<RecordFileContent> content = ReadRecordFile(path);
    if (!content) {
        err << "lodrin-engine: cannot read " << path.string() << "\n";
        return 2;
    }
    if (content->damaged)
        err << "lodrin-engine: part of " << path.string()
            << " could not be read; the games are exported as far as they could be read\n";
    std::string human;
    for (const GameRecord& g : content->games)
        if (!g.player.empty()) human = g.player;
    if (human.empty()) human = path.stem().string();
    int resumed = 0;
    for (std::size_t i = 0; i < content->games.size(); ++i) {
        const GameRecord& g = content->games[i];
        if (g.resumedAt) {
            ++resumed;
            continue;
        }
        const std::string why = WhyNotExportable(g, &content->lines[i]);
        if (!why.empty())
            err << "lodrin-engine: the game of " << g.started << " on line "
                << content->lines[i].game << " is left out: " << why << "\n";
    }
    if (resumed > 0)
        err << "lodrin-engine: " << resumed << (resumed == 1 ? " game is" : " games are")
            << " left out: resumed from a position, not played from the start\n";
    out << ExportMat(content->games, human, "");
    return 0;
}

}  // namespace lodrin
