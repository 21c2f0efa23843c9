// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that open the small windows: what happens around each window
// and after it closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "flow/SmallWindows.h"
#include "flow/TurnCycle.h"
#include "game/GameSetup.h"
#include "support/Boards.h"
#include "support/Rolls.h"
#include "support/TestRig.h"
#include "ui/frmColors.h"
#include "ui/frmPipCount.h"
#include "ui/frmSpeed.h"
#include "ui/frmSplash.h"

namespace lodrin {
namespace {

using test::TestRig;

// Reads in binary mode, so the bytes come back as they were written. A file that cannot be opened
// gives an empty vector, which a size check then reports. As unsigned char, a byte of 200 compares
// as 200 and not as a negative number.
std::vector<unsigned char> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The parameter is true when the dialog is left by Cancel and false when it is left by OK.
class ColorsCommandTest : public ::testing::TestWithParam<bool> {};

// OK keeps the edited colours, Cancel restores them; either way the pieces
// take the colours of their side, the board is redrawn, the dice cleared
// and the colours file written with the colours the dialog ends with.
TEST_P(ColorsCommandTest, ClosingAppliesRedrawsAndWritesTheFile) {
    const bool cancel = GetParam();
    // Each side of the piece colours gets a rig of its own, so the second round starts from
    // unedited colours and empty logs.
    for (int humanLight : {0, 1}) {
        TestRig rig;
        rig.g.UserName = "Ann";
        rig.g.HumanLight = humanLight;
        // A copy, not a reference: it must still hold the colours from before the dialog when the
        // Cancel case compares against it.
        const auto opened = rig.look.Colours;
        // Queued before ShowColors, because the modal dialog runs this action while it is open and
        // the call returns only after that.
        rig.platform.formActions.push_back([cancel](Form& f) {
            auto& dialog = static_cast<frmColors&>(f);
            EXPECT_EQ(dialog.SelectedElement(), 0);  // already loaded
            // Three elements are edited so that Cancel has more than one change to undo. Each gets
            // 9 in scroll bar 1 only, which is why the background is expected as 200, 9, 161, with
            // its first and third parts untouched.
            for (int option : {2, 3, 4}) {
                dialog.optElement_Click(option);
                dialog.scrColors(1).SetValue(9);
                dialog.scrColors_Change(1);
            }
            cancel ? dialog.cmdQuit_Click() : dialog.cmdDone_Click();
        });
        ShowColors(rig.ctx);

        EXPECT_EQ(rig.platform.modalForms, std::vector<std::string>{"frmColors"});
        const auto& c = rig.look.Colours;
        if (cancel)
            EXPECT_EQ(c, opened);
        else
            EXPECT_EQ(c[BackgroundColour], RGB(200, 9, 161));
        // With HumanLight 1 the human takes the light colour and the computer the dark one; with 0
        // they swap. Both are compared with the colours after the dialog, so stale piece colours
        // fail here.
        EXPECT_EQ(rig.g.HumanColour, c[humanLight ? LightPieceColour : DarkPieceColour]);
        EXPECT_EQ(rig.g.ComputerColour, c[humanLight ? DarkPieceColour : LightPieceColour]);
        // The exact list also fixes the order and rules out a second redraw, on Cancel as on OK.
        EXPECT_EQ(rig.display.log, (std::vector<std::string>{"RedrawBoard", "ClearDice"}));
        const auto file = Bytes(rig.folder / "Ann.BGC");
        ASSERT_EQ(file.size(), 21u);
        EXPECT_EQ(file[0], 200);  // the background comes first
        // Byte 1 is the middle part of the background. On Cancel it must be 178, the value before
        // editing, so the file is written from the restored colours.
        EXPECT_EQ(file[1], cancel ? 178 : 9);
    }
}

INSTANTIATE_TEST_SUITE_P(OKAndCancel, ColorsCommandTest, ::testing::Values(false, true));

// The slider runs against the stored speed: speed 5 shows as 6 and slider 10 gives speed 1, so the
// two add up to 11. Scrolling changes the game state at once, while the settings are written only
// after the dialog closes.
TEST(SpeedCommandTest, SpeedsChangeInTheDialogAndAreStoredWhenItCloses) {
    TestRig rig;
    rig.g.UserName = "Ann";
    rig.g.SpeedDice = 5;
    rig.platform.formActions.push_back([&rig](Form& f) {
        auto& dialog = static_cast<frmSpeed&>(f);
        EXPECT_EQ(dialog.scrSpeedDice.Value(), 6);  // loaded before it shows
        dialog.scrSpeedDice.SetValue(10);           // the right end: fastest
        dialog.scrSpeedDice_Change();
        EXPECT_EQ(rig.g.SpeedDice, 1);
        EXPECT_FALSE(rig.settings.Has("Speed", "Ann.Dice"));  // not yet
    });
    ShowSpeed(rig.ctx);
    EXPECT_EQ(rig.settings.Get("Speed", "Ann.Dice"), "1");
    // The speeds nobody touched are stored as well, with the values they had.
    EXPECT_EQ(rig.settings.Get("Speed", "Ann.Pieces"), "5");
    EXPECT_EQ(rig.settings.Get("Speed", "Ann.Other"), "5");

    // Opened again, the slider stands at the right end.
    rig.platform.formActions.push_back(
        [](Form& f) { EXPECT_EQ(static_cast<frmSpeed&>(f).scrSpeedDice.Value(), 10); });
    ShowSpeed(rig.ctx);
}

TEST(PipCountCommandTest, OpensWithBothCountsAndFollowsTheBoardUntilClosed) {
    TestRig rig;
    rig.g.UserName = "Ann";
    SetUpNewGame(rig.g);
    frmPipCount window(rig.platform);
    UpdatePipCounts(rig.ctx);  // nothing open: nothing to do
    // The window is modeless, so this call returns with it still open and the test can go on
    // changing the board.
    OpenPipCounts(rig.ctx, window);
    ASSERT_EQ(rig.platform.modelessForms, std::vector<Form*>{&window});
    EXPECT_EQ(rig.main.PipCountWindow, &window);
    EXPECT_FALSE(rig.main.mnuPip.Enabled());
    EXPECT_EQ(window.lblOpponent.Text(), "Ann:");
    // The starting position counts 2 pieces on 24, 5 on 13, 3 on 8 and 5 on 6: 48 + 65 + 24 + 30 =
    // 167 for each side.
    EXPECT_EQ(window.lblCompPip.Text(), "167");
    EXPECT_EQ(window.lblOppPip.Text(), "167");

    // A step of the human's 24 -> 21 leaves 164.
    rig.g.Board.Pt(24).Count -= 1;
    rig.g.Board.Pt(21) = {1, Human};
    UpdatePipCounts(rig.ctx);
    EXPECT_EQ(window.lblOppPip.Text(), "164");
    EXPECT_EQ(window.lblCompPip.Text(), "167");

    // Closing must clear the main window's pointer, since the window is not owned by it and an
    // update through a stale pointer would reach a closed form.
    window.Form_QueryUnload();
    EXPECT_TRUE(rig.main.mnuPip.Enabled());
    EXPECT_EQ(rig.main.PipCountWindow, nullptr);
    // The starting board would count 167 again, so a label still at 164 proves that the update did
    // not reach the closed window.
    rig.g.Board = StartingPosition();
    UpdatePipCounts(rig.ctx);
    EXPECT_EQ(window.lblOppPip.Text(), "164");  // closed: left alone
}

TEST(PipCountCommandTest, TheCountsFollowEachSideOfATurn) {
    // The human's 24 -> 21 is committed: while the computer thinks the
    // window shows it, and after the computer's 1-3 its move as well.
    TestRig rig;
    rig.g.UserName = "Ann";
    SetUpNewGame(rig.g);
    frmPipCount window(rig.platform);
    OpenPipCounts(rig.ctx, window);
    test::SetRoll(rig.g, StartingPosition(), 3, 1);
    rig.g.Board.Pt(24).Count -= 1;
    rig.g.Board.Pt(21) = {1, Human};
    // Both dice are marked used although only the 3 was moved by hand, so the human's count is 167
    // - 3 = 164.
    for (int i = 1; i <= 2; ++i) rig.g.DiceToPlay.Slot(i).Used = true;
    rig.g.Turn = Human;
    std::vector<std::string> during;
    rig.platform.onPause = [&](int) {
        // Only the first pause after the commit is kept; a later one could already show the
        // computer's move and hide a late update.
        if (during.empty()) during.push_back(window.lblOppPip.Text());
    };
    // The 0.0 is the draw for the double, which the computer does not offer, and the roll of 1 and
    // 3 follows it.
    rig.platform.randomValues = test::OfferDrawThenRoll(0.0, 1, 3);
    Commit(rig.ctx);
    EXPECT_EQ(during, std::vector<std::string>{"164"});
    EXPECT_EQ(window.lblOppPip.Text(), "164");
    // The computer plays both dice: 167 - 1 - 3 = 163.
    EXPECT_EQ(window.lblCompPip.Text(), "163");
}

TEST(SplashCommandTest, TheAboutBoxWaitsForTheUser) {
    TestRig rig;
    // Starts false and is checked after the call, so the test also fails if the box never opened.
    bool stayed = false;
    rig.platform.splashActions.push_back([&](Form& f) {
        auto& splash = static_cast<frmSplash&>(f);
        EXPECT_FALSE(rig.g.SplashAtStartup);
        EXPECT_EQ(splash.ImagePath, (rig.folder / "splash.bmp").string());
        EXPECT_EQ(splash.lblProductName.Text(), "Lodrin 3.10");
        // The timer fires first and must leave the box open; only the button closes it.
        splash.Timer1_Timer();
        stayed = !splash.Unloaded();
        splash.Command1_Click();
    });
    ShowSplash(rig.ctx, false);
    EXPECT_TRUE(stayed);
}

TEST(ManualCommandTest, OpensTheManualOfTheProgramFolder) {
    TestRig rig;
    OpenManual(rig.ctx);
    EXPECT_EQ(rig.platform.documents,
              std::vector<std::string>{(rig.folder / "UserMan.html").string()});
    EXPECT_TRUE(rig.platform.messages.empty());
}

TEST(ManualCommandTest, ExplainsEachFailureNamingTheFolderWithoutATrailingSeparator) {
    struct Case {
        int result;
        const char* text;
    };
    const Case cases[] = {
        {0, "Error 0: Out of memory."},
        {2, "Error 2: Couldn't find 'UserMan.html' in the program folder (/opt/lodrin)."},
        {3, "Error 3: Invalid path to 'UserMan.html' (/opt/lodrin)."},
        {11, "Error 11: Bad executable format."},
        {31, "Error 31: No file association registered for 'UserMan.html.'"},
        {5, "Error 5: Unexpected error."},
    };
    // Each text must come out the same with and without the slash at the end of the folder. Code 5
    // stands for the results that have no text of their own.
    for (const Case& c : cases) {
        EXPECT_EQ(ManualError(c.result, "/opt/lodrin/"), c.text);
        EXPECT_EQ(ManualError(c.result, "/opt/lodrin"), c.text);
    }

    TestRig rig;
    rig.platform.documentResult = 2;
    OpenManual(rig.ctx);
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    EXPECT_EQ(rig.platform.messages[0].text, ManualError(2, rig.folder));
    // The expected text above comes from ManualError itself, so the folder is looked for
    // separately in the message.
    EXPECT_NE(rig.platform.messages[0].text.find("(" + rig.folder.string() + ")"),
              std::string::npos);
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(rig.platform.messages[0].title, "Lodrin");
    rig.platform.documentResult = 32;  // 32 and above are success
    OpenManual(rig.ctx);
    // Still the one message of the failed opening: the successful one added none.
    EXPECT_EQ(rig.platform.messages.size(), 1u);
}

}  // namespace
}  // namespace lodrin
