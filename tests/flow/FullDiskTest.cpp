// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the program writes, written when the disk runs out of room
// part way: the failure is reported with the writer's own message, the old
// file stays byte for byte, no half-written file is left where the next
// start would take it for a good one, and the game goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flow/GameEnd.h"
#include "flow/UserData.h"
#include "game/GameSetup.h"
#include "store/Players.h"
#include "store/Scores.h"
#include "store/SuspendedGame.h"
#include "store/UserSettings.h"
#include "support/FileHelpers.h"
#include "support/TestRig.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

struct FullDiskCase {
    const char* what;
    const char* file;          // in the program folder
    std::optional<Bytes> old;  // the file before the write, or none
    rlim_t room;               // bytes a file may grow to
    std::function<void(Context&)> write;
    std::string message;  // after the folder's path
};

std::vector<FullDiskCase> Cases() {
    const Bytes colours15 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    return {
        {"reset over old totals", "Ann.SCR", Int16s({40, 50}), 2,
         [](Context& c) { ResetScores(c); }, ""},
        {"reset of a new user", "Ann.SCR", std::nullopt, 2, [](Context& c) { ResetScores(c); }, ""},
        {"suspend", "Ann.BGS", std::nullopt, 30, [](Context& c) { SaveSuspendedGame(c); },
         "Could not write to {}Ann.BGS."},
        {"make default over a 3-byte file", "Ann.DEF", Bytes{1, 1, 1}, 2,
         [](Context& c) { SaveDefaults(c, PreferenceChoices{}); },
         "Couldn't write default info to {}Ann.DEF"},
        {"make default, new file", "Ann.DEF", std::nullopt, 2,
         [](Context& c) { SaveDefaults(c, PreferenceChoices{}); },
         "Couldn't write default info to {}Ann.DEF"},
        {"colours over a 15-byte file", "Ann.BGC", colours15, 10, [](Context& c) { SaveConfig(c); },
         "Could not write to {}Ann.BGC."},
        {"last player", "LastPlayer.TXT", Bytes{'A', 'n', 'n', 'a', 'b', 'e', 'l', '\r', '\n'}, 3,
         [](Context& c) { SaveLastPlayer(c); }, "Couldn't write Player info to {}LastPlayer.TXT"},
    };
}

std::string WithFolder(std::string text, const fs::path& folder) {
    const auto at = text.find("{}");
    if (at != std::string::npos) text.replace(at, 2, (folder / "").string());
    return text;
}

TEST(FullDisk, EveryWriterReportsAndKeepsTheOldFile) {
    for (const FullDiskCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        TestRig rig;
        rig.g.UserName = "Ann";
        SetUpNewGame(rig.g);
        const fs::path path = rig.folder / c.file;
        if (c.old) WriteRaw(path, *c.old);
        {
            FileSizeLimit limit(c.room);
            ASSERT_TRUE(limit.Applied());
            EXPECT_NO_THROW(c.write(rig.ctx));  // the program is not ended
        }
        ASSERT_EQ(rig.platform.messages.size(), 1u);
        EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Error);
        if (c.message.empty())
            EXPECT_EQ(rig.platform.messages[0].text,
                      "Failed to reset scores. Please contact the author  as outlined in the user "
                      "manual for assistance.");
        else
            EXPECT_EQ(rig.platform.messages[0].text, WithFolder(c.message, rig.folder));
        if (c.old) {
            EXPECT_EQ(ReadRaw(path), *c.old);
            EXPECT_EQ(FilesIn(rig.folder), std::vector<std::string>{c.file});
        } else {
            EXPECT_TRUE(FilesIn(rig.folder).empty());
        }
    }
}

TEST(FullDisk, ASuspensionThatRanOutOfRoomIsNotOfferedNextTime) {
    TestRig rig;
    rig.g.UserName = "Ann";
    SetUpNewGame(rig.g);
    {
        FileSizeLimit limit(30);
        ASSERT_TRUE(limit.Applied());
        SaveSuspendedGame(rig.ctx);
    }
    CheckSuspendedGame(rig.ctx);
    EXPECT_FALSE(rig.g.SuspendedGameExists);
    EXPECT_FALSE(rig.settings.Has("ThreeD", "Ann"));  // SaveThreeDAndEnd never ran
}

TEST(FullDisk, GamePointsThatCannotBeWrittenLeaveTheTotals) {
    TestRig rig;
    rig.g.UserName = "Ann";
    WriteRaw(rig.folder / "Ann.SCR", Int16s({40, 50}));
    {
        FileSizeLimit limit(2);
        ASSERT_TRUE(limit.Applied());
        AddGamePoints(rig.ctx.dataFolder, rig.g.UserName, Human, 4);
    }
    EXPECT_EQ(ReadRaw(rig.folder / "Ann.SCR"), Int16s({40, 50}));
    EXPECT_EQ(FilesIn(rig.folder), std::vector<std::string>{"Ann.SCR"});
}

// The result box shows the totals the file keeps. On a full disk the safe
// replace finds no room for its temporary file, but the file's own four
// bytes need none and are written where they stand; when even that fails,
// the box says the points could not be saved, naming the file, with the
// totals it still holds. Simulated as in the cases above: a file may grow
// to `room` bytes, so a copy of a file with a tail past it fails while its
// first four bytes can still be written. (A limit inside the four bytes
// would tear the write in place, which a full disk cannot: that needs no
// new room. The box would then still show what the file holds.)
TEST(FullDisk, TheResultBoxShowsTheTotalsKept) {
    const Bytes tail = {7, 7, 7, 7, 7, 7};
    auto withTail = [&tail](Bytes b) {
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };
    const struct {
        const char* what;
        std::optional<Bytes> old;  // Ann.SCR before the game's end; none: a folder in its place
        rlim_t room;
        std::optional<Bytes> after;  // Ann.SCR afterwards, when it is a file
        std::string shown;           // what the box shows after the result line
    } cases[] = {
        {"room for the replace", Int16s({10, 20}), 1000, Int16s({13, 20}),
         "\n\nMY SCORE: 13\nYOUR SCORE: 20\n\nPlay again?"},
        {"no room for the replace, the bytes written in place", withTail(Int16s({10, 20})), 6,
         withTail(Int16s({13, 20})), "\n\nMY SCORE: 13\nYOUR SCORE: 20\n\nPlay again?"},
        {"no room at all", Int16s({10, 20}), 0, Int16s({10, 20}),
         "\n\nThe points of this game could not be saved in {}Ann.SCR. The totals kept "
         "are:\nMY SCORE: 10\nYOUR SCORE: 20\n\nPlay again?"},
        {"a file too short to take the bytes in place", Bytes{10, 0}, 2, Bytes{10, 0},
         "\n\nThe points of this game could not be saved in {}Ann.SCR. The totals kept "
         "are:\nMY SCORE: 10\nYOUR SCORE: 0\n\nPlay again?"},
        {"totals that cannot be read", std::nullopt, 1000, std::nullopt,
         "\n\nThe points of this game could not be saved in {}Ann.SCR, which cannot be "
         "read.\n\nPlay again?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestRig rig;
        rig.g.UserName = "Ann";
        SetUpNewGame(rig.g);
        const fs::path path = rig.folder / "Ann.SCR";
        if (c.old)
            WriteRaw(path, *c.old);
        else
            fs::create_directory(path);
        rig.platform.messageAnswers = {MsgAnswer::No};  // "Play again?"
        {
            FileSizeLimit limit(c.room);
            ASSERT_TRUE(limit.Applied());
            EXPECT_THROW(HumanConcedes(rig.ctx), ProgramEnded);
        }
        ASSERT_EQ(rig.platform.messages.size(), 1u);
        const std::string& text = rig.platform.messages[0].text;
        const std::string shown = WithFolder(c.shown, rig.folder);
        ASSERT_GE(text.size(), shown.size());
        EXPECT_EQ(text.substr(text.size() - shown.size()), shown);
        if (c.after) {
            EXPECT_EQ(ReadRaw(path), *c.after);
        }
        EXPECT_EQ(FilesIn(rig.folder), std::vector<std::string>{"Ann.SCR"});
    }
}

}  // namespace
}  // namespace lodrin::test
