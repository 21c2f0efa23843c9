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
