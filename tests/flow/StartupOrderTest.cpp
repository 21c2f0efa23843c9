// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up steps from the user name to the preferences, played in their
// order through the fakes with the real operations.
#include <gtest/gtest.h>

#include "flow/Preferences.h"
#include "flow/UserData.h"
#include "game/GameSetup.h"
#include "store/SuspendedGame.h"
#include "support/FileHelpers.h"
#include "support/TestRig.h"
#include "ui/MainWindow.h"
#include "ui/frmUName.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

// The steps of start-up that belong to the players and their files, as the
// main window's load event runs them; false when the user cancelled.
bool RunStartupSteps(Context& ctx) {
    // The name comes first because the later steps find the player's files and settings by it. An
    // empty name means the dialog was cancelled, and returning here keeps anything from being
    // stored.
    AskUserName(ctx);
    if (ctx.g.UserName.empty()) return false;
    SaveLastPlayer(ctx);
    LoadSpeeds(ctx);
    if (LoadColours(ctx)) {
        ctx.display.RedrawBoard();
        ctx.display.ClearDice();
    }
    // The defaults are loaded before the preferences open, so the dialog can show them.
    LoadDefaults(ctx);
    LoadThreeD(ctx);
    ShowScoresAtStart(ctx);
    // Looked up before the preferences, which grey the doubling box when a suspended game waits.
    // The game itself is resumed only after the dialog, so its own doubling choice has the last
    // word.
    CheckSuspendedGame(ctx);
    ShowPreferences(ctx);
    if (ctx.g.SuspendedGameExists)
        ResumeSuspendedGame(ctx);
    else
        SetUpNewGame(ctx.g);
    return true;
}

// The dialog actions are queued in advance and used up in order, so a test must queue them in the
// order the dialogs open. The dynamic_cast to a reference throws if a different form turns up.
struct StartRig : TestRig {
    std::vector<std::string> seen;  // what the user saw in the dialogs

    void ChooseName(const std::string& name) {
        // The name is captured by value because the action runs later, after this method has
        // returned.
        platform.formActions.push_back([this, name](Form& f) {
            auto& d = dynamic_cast<frmUName&>(f);
            // Read before the new name is set, so it records what the dialog offered.
            seen.push_back("name offered: " + d.cmbUName.Text());
            d.cmbUName.SetText(name);
            d.cmdOK_Click();
        });
    }
    void PressOKInPreferences() {
        platform.formActions.push_back([this](Form& f) {
            auto& d = dynamic_cast<frmPreferences&>(f);
            seen.push_back(std::string("doubling ") +
                           (d.chkDoubling.Enabled() ? "enabled" : "greyed") +
                           (d.optWhite.Checked() ? ", lighter" : ", darker"));
            d.cmdDone_Click();
        });
    }
};

TEST(StartupOrder, NewUserFromTheNameToThePreferences) {
    StartRig rig;
    WriteText(rig.folder / "LastPlayer.TXT", "Bob\r\n");
    rig.ChooseName("Ann");
    rig.PressOKInPreferences();
    ASSERT_TRUE(RunStartupSteps(rig.ctx));

    // The whole log is compared, so an extra box, a missing one or a changed order fails.
    EXPECT_EQ(
        rig.platform.log,
        (std::vector<std::string>{"ShowModal(frmUName)",
                                  "MessageBox(Lodrin|MY SCORE: 0\nYOUR SCORE: 0\n\nShall we play?)",
                                  "ShowModal(frmPreferences)"}));
    // Bob comes from the file written above; the darker pieces and the open doubling box are what
    // a player without a defaults file gets.
    EXPECT_EQ(rig.seen,
              (std::vector<std::string>{"name offered: Bob", "doubling enabled, darker"}));
    EXPECT_EQ(ReadText(rig.folder / "LastPlayer.TXT"), "Ann\r\n");
    EXPECT_EQ(rig.settings.Get("Speed", "Ann.Dice"), "5");
    EXPECT_EQ(rig.settings.Get("Speed", "Ann.Other"), "5");
    EXPECT_EQ(rig.settings.Get("Speed", "Ann.Pieces"), "5");
    EXPECT_TRUE(rig.look.ThreeDPieces);
    EXPECT_TRUE(rig.main.mnuThreeD.Checked());
    EXPECT_TRUE(fs::exists(rig.folder / "Ann.SCR"));  // Ann is a known user now
    EXPECT_FALSE(rig.g.SuspendedGameExists);
    EXPECT_EQ(rig.g.Board, StartingPosition());
    EXPECT_TRUE(rig.g.DoublingEnabled);
}

TEST(StartupOrder, ReturningUserWithDefaultsColoursAndASuspendedGame) {
    StartRig rig;
    WriteRaw(rig.folder / "Ann.DEF", {1, 0, 0, 0});
    WriteRaw(rig.folder / "Ann.BGC", Bytes(21, 7));
    WriteRaw(rig.folder / "Ann.SCR", Int16s({12, 9}));
    // One speed stored under the bare name: it must turn up as the dice speed 3, and the old key
    // must be gone afterwards.
    rig.settings.SaveSetting("Lodrin", "Speed", "Ann", "3");
    rig.settings.SaveSetting("Lodrin", "ThreeD", "Ann", "False");
    // A state of its own, passed on only through the file, so the cube of 2 owned by the human can
    // reach the rig only by resuming.
    GameState suspended;
    SetUpNewGame(suspended);
    suspended.CubeValue = 2;
    suspended.CubeOwner = Human;
    suspended.DoublingEnabled = true;
    WriteRaw(rig.folder / "Ann.BGS", EncodeSuspendedGame(suspended));

    rig.ChooseName("Ann");
    rig.PressOKInPreferences();
    ASSERT_TRUE(RunStartupSteps(rig.ctx));

    EXPECT_EQ(rig.platform.log,
              (std::vector<std::string>{
                  "ShowModal(frmUName)",
                  "MessageBox(Lodrin|MY SCORE: 12\nYOUR SCORE: 9\n\nShall we play?)",
                  "ShowModal(frmPreferences)",
                  "MessageBox(Lodrin|Let's resume the game you suspended.)"}));
    // No last-player file exists here, so the name offered is empty.
    EXPECT_EQ(rig.seen, (std::vector<std::string>{"name offered: ", "doubling greyed, lighter"}));
    EXPECT_EQ(rig.display.log, (std::vector<std::string>{"RedrawBoard", "ClearDice"}));
    EXPECT_EQ(rig.look.Colours[BackgroundColour], RGB(7, 7, 7));
    EXPECT_EQ(rig.g.SpeedDice, 3);
    EXPECT_FALSE(rig.settings.Has("Speed", "Ann"));
    EXPECT_FALSE(rig.look.ThreeDPieces);
    EXPECT_EQ(rig.look.PieceRadius, 130);
    EXPECT_EQ(rig.g.HumanLight, 1);
    // The doubling choice of the suspended game wins over the greyed box.
    EXPECT_TRUE(rig.g.DoublingEnabled);
    EXPECT_EQ(rig.g.CubeValue, 2);
    EXPECT_EQ(rig.g.CubeOwner, Human);
    // The flag stays set after resuming although the file has been removed.
    EXPECT_TRUE(rig.g.SuspendedGameExists);
    EXPECT_FALSE(fs::exists(rig.folder / "Ann.BGS"));
}

// The answer No throws out of the scores step, so the steps after it do not run. No preferences
// action is queued, and the list of modal forms shows that the dialog was not opened.
TEST(StartupOrder, NoToTheScoresQuestionEndsBeforeThePreferences) {
    StartRig rig;
    rig.ChooseName("Ann");
    rig.platform.messageAnswers = {MsgAnswer::No};
    EXPECT_THROW(RunStartupSteps(rig.ctx), ProgramEnded);
    EXPECT_EQ(rig.platform.modalForms, std::vector<std::string>{"frmUName"});
    // What was already written stays: the last player and the speeds.
    EXPECT_EQ(ReadText(rig.folder / "LastPlayer.TXT"), "Ann\r\n");
    EXPECT_TRUE(rig.settings.Has("Speed", "Ann.Dice"));
}

TEST(StartupOrder, CancelledNameStopsBeforeAnythingIsWritten) {
    StartRig rig;
    rig.platform.formActions.push_back(
        [](Form& f) { dynamic_cast<frmUName&>(f).cmdCancel_Click(); });
    // Cancelling is an ordinary false return, not an exception, unlike the No to the scores
    // question.
    EXPECT_FALSE(RunStartupSteps(rig.ctx));
    EXPECT_EQ(rig.g.UserName, "");
    // Both stores are checked, the folder and the settings, as the steps write to each of them.
    EXPECT_TRUE(FilesIn(rig.folder).empty());
    EXPECT_TRUE(rig.settings.values.empty());
}

}  // namespace
}  // namespace lodrin::test
