// SPDX-License-Identifier: GPL-3.0-or-later
// lodrin-engine export-mat: a user's record file as a .mat match.
#include <gtest/gtest.h>

#include <sstream>

#include "game/GameSetup.h"
#include "store/GameRecord.h"
#include "store/MatExport.h"
#include "support/FileHelpers.h"
#include "support/RandomGames.h"
#include "support/StoreRig.h"
#include "tools/ExportMat.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

TEST(ExportMat, ExportsTheRecordFileLeavingOutResumedGames) {
    StoreRig rig;
    const fs::path file = rig.folder / "Ann Lee.REC";
    GameRecord resumed = RandomGame(7);
    resumed.resumedAt = StartingPosition();
    WriteText(file, FormatGame(RandomGame(1)) + "\n" + FormatGame(resumed) + "\n" +
                        FormatGame(RandomGame(2)));
    std::ostringstream out, err;
    EXPECT_EQ(RunExportMat({file.string()}, out, err), 0);
    EXPECT_EQ(err.str(),
              "lodrin-engine: 1 game is left out: resumed from a position, not played from the "
              "start\n");
    // The user's name comes from the file's name when the games carry none.
    EXPECT_EQ(out.str(), ExportMat({RandomGame(1), RandomGame(2)}, "Ann Lee", ""));
    const auto match = ParseMat(out.str());
    ASSERT_TRUE(match);
    EXPECT_EQ(match->games.size(), 2u);
}

TEST(ExportMat, RefusesAMissingFileAndAMissingName) {
    StoreRig rig;
    std::ostringstream none, why;
    EXPECT_EQ(RunExportMat({(rig.folder / "Nobody.REC").string()}, none, why), 2);
    EXPECT_NE(why.str().find("cannot read"), std::string::npos);
    std::ostringstream usage;
    EXPECT_EQ(RunExportMat({}, none, usage), 2);
    EXPECT_EQ(usage.str(), "usage: lodrin-engine export-mat FILE\n");
    EXPECT_EQ(none.str(), "");
}

}  // namespace
}  // namespace lodrin::test

namespace lodrin::test {
namespace {

// The player is named as the record names it, whatever the file is called;
// a game that cannot be exported is named with its line and why.
TEST(ExportMat, NamesThePlayerFromTheRecordAndEveryGameLeftOut) {
    StoreRig rig;
    const fs::path file = rig.folder / "Copy of games.REC";
    std::string changed = FormatGame(RandomGame(3));
    // The third move of the game, changed by hand to one that cannot play.
    const std::size_t third = changed.find("\nhuman ", changed.find("\nhuman ") + 1);
    const std::size_t colon = changed.find(": ", third);
    changed = changed.substr(0, colon + 2) + "24/1(2)" + changed.substr(changed.find('\n', colon));
    const std::string first = FormatGame(RandomGame(1));
    WriteText(file, first + "\n" + changed);
    std::size_t gameLine = 1;
    for (char c : first) gameLine += c == '\n';
    gameLine += 1;  // the empty line between
    std::size_t moveLine = gameLine;
    for (std::size_t i = 0; i < third + 1; ++i) moveLine += changed[i] == '\n';
    std::string move = changed.substr(third + 1);
    move = move.substr(0, move.find('\n'));

    std::ostringstream out, err;
    EXPECT_EQ(RunExportMat({file.string()}, out, err), 0);
    EXPECT_EQ(err.str(), "lodrin-engine: the game of " + RandomGame(3).started + " on line " +
                             std::to_string(gameLine) + " is left out: line " +
                             std::to_string(moveLine) + ", \"" + move +
                             "\", cannot be played on the board the game has reached\n");
    EXPECT_NE(out.str().find("; [Player 2 \"Ann Lee\"]\n"), std::string::npos);
    EXPECT_EQ(out.str(), ExportMat({RandomGame(1)}, "Ann Lee", ""));
}

// A 10 MB name in a hand-edited record gives a match file of the usual size.
TEST(ExportMat, AHugeNameInTheRecordIsBounded) {
    StoreRig rig;
    const fs::path file = rig.folder / "Ann.REC";
    GameRecord g = RandomGame(2);
    g.player = std::string(10'000'000, 'x');
    WriteText(file, FormatGame(g));
    std::ostringstream out, err;
    EXPECT_EQ(RunExportMat({file.string()}, out, err), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_LT(out.str().size(), 2 * ExportMat({RandomGame(2)}, "Ann", "").size());
    const auto match = ParseMat(out.str());
    ASSERT_TRUE(match);
    ASSERT_EQ(match->games.size(), 1u);
    EXPECT_EQ(match->games[0].names[1], MatName(g.player));
    EXPECT_LE(match->games[0].names[1].size(), 32u);
}

}  // namespace
}  // namespace lodrin::test
