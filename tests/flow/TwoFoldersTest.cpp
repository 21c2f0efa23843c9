// SPDX-License-Identifier: GPL-3.0-or-later
// The installed layout: the program's own files in one folder, the players'
// in another. Everything a player owns goes to the players' folder; the
// pictures, sounds and manual come from the program's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "flow/SmallWindows.h"
#include "flow/UserData.h"
#include "store/Players.h"
#include "store/Scores.h"
#include "store/UserSettings.h"
#include "support/TestRig.h"
#include "ui/Sounds.h"
#include "ui/frmSplash.h"
#include "ui/frmUName.h"

namespace lodrin {
namespace {

namespace fs = std::filesystem;

// Runs file-handling code with the context's two folders set to different places, then checks the
// file system and the rig's records to see which one was used. The fixture makes both folders
// under the rig's own and points the context at them before each test body. A test queues its form
// actions first, because they run inside the call that opens the form.
struct TwoFolders : ::testing::Test {
    test::TestRig rig;
    // Built from rig.folder, so rig must stay declared above both paths: members are initialized
    // in order of declaration.
    fs::path program = rig.folder / "share";
    fs::path players = rig.folder / "players";

    TwoFolders() {
        fs::create_directories(program);
        fs::create_directories(players);
        rig.ctx.folder = program;
        rig.ctx.dataFolder = players;
    }
    // Only the name matters to these tests; the content is a single "x".
    void Touch(const fs::path& path) { std::ofstream(path) << "x"; }
};

TEST_F(TwoFolders, PlayersFilesGoToThePlayersFolder) {
    Touch(players / "Ann.SCR");
    Touch(program / "Stray.SCR");  // a file beside the program is no player
    std::vector<std::string> offered;
    // Answers the name dialog from within AskUserName; offered is captured by reference so the
    // list can be checked after the form is gone.
    rig.platform.formActions.push_back([&offered](Form& f) {
        auto& dialog = static_cast<frmUName&>(f);
        offered = dialog.List;
        dialog.cmbUName.SetText("Bob");
        dialog.cmdOK_Click();
    });
    AskUserName(rig.ctx);
    EXPECT_EQ(offered, std::vector<std::string>{"Ann"});
    ASSERT_EQ(rig.g.UserName, "Bob");

    SaveLastPlayer(rig.ctx);
    SaveConfig(rig.ctx);
    SaveDefaults(rig.ctx, PreferenceChoices{});
    // This call takes the folder itself rather than the context, so the players' folder is passed
    // by hand.
    AddGamePoints(rig.ctx.dataFolder, rig.g.UserName, Human, 1);
    for (const char* name : {"LastPlayer.TXT", "Bob.BGC", "Bob.DEF", "Bob.SCR"}) {
        EXPECT_TRUE(fs::exists(players / name)) << name;
        EXPECT_FALSE(fs::exists(program / name)) << name;
    }
    EXPECT_EQ(rig.platform.MessageTexts(),
              std::vector<std::string>{"Selected preferences saved as your defaults."});
    // Stray.SCR is the one entry expected, so a file written here under a name not in the list
    // above fails too.
    EXPECT_EQ(std::distance(fs::directory_iterator(program), fs::directory_iterator()), 1);
}

TEST_F(TwoFolders, ProgramFilesComeFromTheProgramFolder) {
    PlaySoundFile(rig.ctx, "RollSnd.wav");
    EXPECT_EQ(rig.platform.soundPaths,
              std::vector<std::string>{(program / "RollSnd.wav").string()});
    OpenManual(rig.ctx);
    EXPECT_EQ(rig.platform.documents,
              std::vector<std::string>{(program / "UserMan.html").string()});
    // A result of 2 makes the second OpenManual report a message, which must name the program
    // folder in parentheses.
    rig.platform.documentResult = 2;
    OpenManual(rig.ctx);
    EXPECT_NE(rig.platform.MessageTexts().at(0).find(
                  std::string("(").append(program.string()).append(")")),
              std::string::npos);
    rig.platform.splashActions.push_back([this](Form& f) {
        EXPECT_EQ(static_cast<frmSplash&>(f).ImagePath, (program / "splash.bmp").string());
    });
    ShowSplash(rig.ctx, false);
}

TEST_F(TwoFolders, DeletingAUserTouchesOnlyThePlayersFolder) {
    // The current player is someone other than the one deleted.
    rig.g.UserName = "Me";
    for (const char* ext : {".SCR", ".BGC"}) {
        Touch(players / (std::string("Ann") + ext));
        // The same names in both folders show which copy the deletion reaches.
        Touch(program / (std::string("Ann") + ext));
    }
    DeleteUserNamed(rig.ctx, "Ann");
    EXPECT_FALSE(fs::exists(players / "Ann.SCR"));
    EXPECT_FALSE(fs::exists(players / "Ann.BGC"));
    EXPECT_TRUE(fs::exists(program / "Ann.SCR"));
}

}  // namespace
}  // namespace lodrin
