// SPDX-License-Identifier: GPL-3.0-or-later
// Symbolic links in place of the user's files: nothing is ever created,
// opened for writing or truncated through one, and nothing is read through
// one. A link is a file that cannot be opened, with the usual message of the
// operation where it has one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "flow/UserData.h"
#include "game/GameSetup.h"
#include "store/Players.h"
#include "store/Scores.h"
#include "store/SuspendedGame.h"
#include "store/UserFiles.h"
#include "store/UserSettings.h"
#include "support/FileHelpers.h"
#include "support/TestRig.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

// A program folder beside a folder the program must never touch.
struct LinkRig : TestRig {
    LinkRig() {
        g.UserName = "Alice";
        SetUpNewGame(g);
        fs::create_directory(outside);
    }
    ~LinkRig() {
        std::error_code ec;
        fs::remove_all(outside, ec);
    }
    // `name` in the program folder becomes a link to the same name outside.
    fs::path LinkOut(const std::string& name) {
        fs::create_symlink(outside / name, folder / name);
        return outside / name;
    }
    fs::path outside = folder.string() + "-outside";
};

struct WriterCase {
    const char* what;
    const char* file;
    std::function<void(Context&)> write;
    std::string message;  // "{}" stands for the program folder; empty: no message
};

std::vector<WriterCase> Writers() {
    return {
        {"scores at start", "Alice.SCR", [](Context& c) { ShowScoresAtStart(c); }, ""},
        {"scores display", "Alice.SCR", [](Context& c) { DisplayScores(c); }, ""},
        {"game points", "Alice.SCR",
         [](Context& c) { AddGamePoints(c.dataFolder, c.g.UserName, Human, 2); }, ""},
        {"reset", "Alice.SCR", [](Context& c) { ResetScores(c); },
         "Failed to reset scores. Please contact the author  as outlined in the user manual for "
         "assistance."},
        {"suspend", "Alice.BGS", [](Context& c) { SaveSuspendedGame(c); },
         "Could not write to {}Alice.BGS."},
        {"make default", "Alice.DEF", [](Context& c) { SaveDefaults(c, PreferenceChoices{}); },
         "Couldn't write default info to {}Alice.DEF"},
        {"colours", "Alice.BGC", [](Context& c) { SaveConfig(c); },
         "Could not write to {}Alice.BGC."},
        {"last player", "LastPlayer.TXT", [](Context& c) { SaveLastPlayer(c); },
         "Couldn't write Player info to {}LastPlayer.TXT"},
    };
}

std::string WithFolder(std::string text, const fs::path& folder) {
    const auto at = text.find("{}");
    if (at != std::string::npos) text.replace(at, 2, (folder / "").string());
    return text;
}

// The messages of a writer, without the start-up question and the scores box
// that some of them show in any case.
std::vector<std::string> ErrorTexts(const FakePlatform& platform) {
    std::vector<std::string> texts;
    for (const auto& m : platform.messages)
        if (m.icon == MsgIcon::Error) texts.push_back(m.text);
    return texts;
}

TEST(Links, NoWriterCreatesAFileThroughADanglingLink) {
    for (const WriterCase& c : Writers()) {
        SCOPED_TRACE(c.what);
        LinkRig rig;
        const fs::path target = rig.LinkOut(c.file);
        EXPECT_NO_THROW(c.write(rig.ctx));  // the game goes on
        EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
        EXPECT_TRUE(FilesIn(rig.outside).empty());
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(rig.folder / c.file)));
        EXPECT_EQ(FilesIn(rig.folder), std::vector<std::string>{c.file});
        if (c.message.empty())
            EXPECT_TRUE(ErrorTexts(rig.platform).empty());
        else
            EXPECT_EQ(ErrorTexts(rig.platform),
                      std::vector<std::string>{WithFolder(c.message, rig.folder)});
    }
}

TEST(Links, NoWriterChangesTheFileALinkPointsTo) {
    const Bytes old = {40, 0, 50, 0, 'x', 'y', 'z'};
    for (const WriterCase& c : Writers()) {
        SCOPED_TRACE(c.what);
        LinkRig rig;
        const fs::path target = rig.LinkOut(c.file);
        WriteRaw(target, old);
        EXPECT_NO_THROW(c.write(rig.ctx));
        EXPECT_EQ(ReadRaw(target), old);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(rig.folder / c.file)));
        EXPECT_EQ(FilesIn(rig.folder), std::vector<std::string>{c.file});
    }
}

TEST(Links, NothingIsReadThroughALink) {
    LinkRig rig;
    // Good files outside, each linked from the program folder.
    WriteRaw(rig.LinkOut("Alice.SCR"), Int16s({40, 50}));
    GameState game;
    SetUpNewGame(game);
    game.CubeValue = 2;
    game.CubeOwner = Human;
    WriteRaw(rig.LinkOut("Alice.BGS"), EncodeSuspendedGame(game));
    WriteRaw(rig.LinkOut("Alice.DEF"), Bytes{1, 1, 1, 1});
    WriteRaw(rig.LinkOut("Alice.BGC"), Bytes(21, 7));
    WriteText(rig.LinkOut("LastPlayer.TXT"), "Bob\r\n");
    WriteRaw(rig.outside / "Carl.SCR", {});
    fs::create_symlink(rig.outside / "Carl.SCR", rig.folder / "Carl.SCR");

    EXPECT_EQ(ReadScores(rig.ctx.dataFolder, rig.g.UserName), (Scores{0, 0}));
    CheckSuspendedGame(rig.ctx);
    EXPECT_FALSE(rig.g.SuspendedGameExists);
    const auto colours = rig.look.Colours;
    LoadColours(rig.ctx);
    EXPECT_EQ(rig.look.Colours, colours);
    EXPECT_EQ(ReadLastPlayer(rig.folder), "");
    std::vector<std::string> users = KnownUsers(rig.folder);
    std::sort(users.begin(), users.end());
    EXPECT_EQ(users, std::vector<std::string>{});
    EXPECT_TRUE(rig.platform.messages.empty());
}

}  // namespace
}  // namespace lodrin::test
