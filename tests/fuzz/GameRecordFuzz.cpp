// SPDX-License-Identifier: GPL-3.0-or-later
// The game record file and the match file read back: any text gives games
// that are written out and read again to the same games, and whose match
// file our own reader takes; the match reader takes any text.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "store/GameRecord.h"
#include "store/MatExport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lodrin;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const RecordFileContent read = ParseRecords(text);
    std::vector<GameRecord> whole;
    for (const GameRecord& g : read.games) {
        if (g.damaged || g.started.find('\n') != std::string::npos) continue;
        const RecordFileContent again = ParseRecords(FormatGame(g));
        fuzz::Check(again.games.size() == 1 && again.games[0] == g,
                    "a game written out reads back differently");
        whole.push_back(g);
    }
    const std::string mat = ExportMat(whole, "Ann", "2026.12.20");
    fuzz::Check(ParseMat(mat).has_value(), "our own match file is not read back");
    (void)ParseMat(text);
    return 0;
}
