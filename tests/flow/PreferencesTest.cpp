// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "display/PointNumbers.h"
#include "flow/Preferences.h"
#include "flow/UserData.h"
#include "support/TestRig.h"
#include "ui/MainLayout.h"
#include "ui/MainWindow.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

// These tests drive the preferences dialog through a fake platform and check the game state,
// window layout, messages and files it leaves behind. A test sets up the rig, queues clicks to be
// played while the dialog is shown, and then reads the results after OK. Files named after the
// user "Ann" in the rig's folder carry saved defaults and suspended games between the steps.
// Loaded defaults must be in place before a showing, because the dialog takes them up when it
// opens.
std::string FileBytes(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The cast is to a reference, so a form of another type throws std::bad_cast instead of yielding a
// null pointer.
frmPreferences& Prefs(Form& f) { return dynamic_cast<frmPreferences&>(f); }

struct PrefsRig : TestRig {
    PrefsRig() { g.UserName = "Ann"; }
    // Shows the dialog; `act` plays the user's clicks, then OK is pressed
    // unless `act` closed it.
    void Show(std::function<void(frmPreferences&)> act = {}) {
        // The action has to be queued before ShowPreferences, which runs the dialog. It holds its
        // own copy of `act`, and an empty `act` means that OK is pressed on the untouched dialog.
        platform.formActions.push_back([act](Form& f) {
            auto& d = Prefs(f);
            if (act) act(d);
            if (!d.Unloaded()) d.cmdDone_Click();
        });
        ShowPreferences(ctx);
    }
};

TEST(Preferences, DialogAsDesigned) {
    PrefsRig rig;
    frmPreferences d;
    // Binding without showing lets the design be read before a click can alter it.
    BindPreferences(rig.ctx, d);
    EXPECT_EQ(d.Name(), "frmPreferences");
    EXPECT_EQ(d.Caption(), "Preferences");
    EXPECT_EQ(d.Label1.Text(), "Select your preferences");
    // The ampersands are part of the expected text: they mark the access keys, as in "Dar&ker" for
    // K.
    const std::pair<Control*, const char*> captions[] = {
        {&d.optBlack, "Dar&ker pieces"},
        {&d.optWhite, "&Lighter pieces"},
        {&d.optClock, "&Clockwise"},
        {&d.optCounter, "Cou&nter-clockwise"},
        {&d.chkDoubling, "&Enabled"},
        {&d.chkDefeatDoubles, "&Defeated"},
        {&d.cmdDone, "&OK"},
        {&d.cmdDefault, "&Make Default"},
        {&d.fraColor, "Color"},
        {&d.fraDirection, "Direction"},
        {&d.fraDoubling, "Doubling cube"},
        {&d.fraDoubles, "Doubles"},
    };
    for (const auto& [c, text] : captions) EXPECT_EQ(c->Text(), text) << c->Name();
    EXPECT_EQ(d.chkDefeatDoubles.ToolTip,
              "When checked, doubles (e.g., two 5's) will not be treated as doubles; i.e., only "
              "two 5's may be taken, not four.");
    EXPECT_EQ(&d.DefaultButton(), &d.cmdDone);
    EXPECT_EQ(d.FrameOf(d.optWhite), &d.fraColor);
    EXPECT_EQ(d.FrameOf(d.optCounter), &d.fraDirection);
    EXPECT_EQ(d.FrameOf(d.chkDoubling), &d.fraDoubling);
    EXPECT_EQ(d.FrameOf(d.chkDefeatDoubles), &d.fraDoubles);
    EXPECT_EQ(d.FrameOf(d.cmdDone), nullptr);
}

TEST(Preferences, WithoutDefaultsOKGivesTheDesignChoices) {
    PrefsRig rig;
    // Each setting starts as the opposite of the dialog's design choice, so the checks after OK
    // can pass only if OK wrote all four and cleared the label in the main window.
    rig.g.HumanLight = 1;
    rig.g.ComputerClockwise = 1;
    rig.g.DoublingEnabled = false;
    rig.g.DoublesDefeated = true;
    rig.main.txtDD.SetText(" Doubles defeated");
    rig.Show([](frmPreferences& d) {
        EXPECT_TRUE(d.optBlack.Checked());
        EXPECT_FALSE(d.optWhite.Checked());
        EXPECT_TRUE(d.optClock.Checked());
        EXPECT_FALSE(d.optCounter.Checked());
        EXPECT_TRUE(d.chkDoubling.Checked());
        EXPECT_TRUE(d.chkDoubling.Enabled());
        EXPECT_FALSE(d.chkDefeatDoubles.Checked());
    });
    EXPECT_EQ(rig.g.HumanLight, 0);
    EXPECT_EQ(rig.g.ComputerClockwise, 0);
    EXPECT_TRUE(rig.g.DoublingEnabled);
    EXPECT_FALSE(rig.g.DoublesDefeated);
    EXPECT_EQ(rig.main.txtDD.Text(), "");
    EXPECT_EQ(rig.g.HumanColour, rig.look.Colours[DarkPieceColour]);
    EXPECT_EQ(rig.g.ComputerColour, rig.look.Colours[LightPieceColour]);
    EXPECT_EQ(rig.platform.modalForms, std::vector<std::string>{"frmPreferences"});
    EXPECT_TRUE(rig.display.log.empty());  // the caller redraws
    // Clockwise: the buttons, bins and cube on the left.
    EXPECT_EQ(rig.main.cmdRollDice.Left(), 256);
    EXPECT_EQ(rig.main.frmLowerBin.Left(), 120);
    EXPECT_EQ(rig.main.picBtmCube.Left(), 496);
}

TEST(Preferences, LighterPiecesCounterClockwiseAndDoublesDefeated) {
    PrefsRig rig;
    // Two distinct colours make a swap between the human's and the computer's pieces visible.
    rig.look.Colours[DarkPieceColour] = RGB(1, 2, 3);
    rig.look.Colours[LightPieceColour] = RGB(4, 5, 6);
    rig.Show([](frmPreferences& d) {
        d.optWhite_Click();
        d.optCounter_Click();
        // A click toggles a check box: doubling goes from its initial on to off, and the doubles
        // rule from off to on.
        d.chkDoubling_Click();
        d.chkDefeatDoubles_Click();
        EXPECT_FALSE(d.optBlack.Checked());
        EXPECT_FALSE(d.optClock.Checked());
    });
    EXPECT_EQ(rig.g.HumanLight, 1);
    EXPECT_EQ(rig.g.HumanColour, RGB(4, 5, 6));
    EXPECT_EQ(rig.g.ComputerColour, RGB(1, 2, 3));
    EXPECT_EQ(rig.g.ComputerClockwise, 1);
    // The roll button was at 256 for the clockwise layout, so 5760 shows that it moved to the
    // other side.
    EXPECT_EQ(rig.main.cmdRollDice.Left(), 5760);
    EXPECT_EQ(rig.main.picTopCube.Left(), 6000);
    EXPECT_FALSE(rig.g.DoublingEnabled);
    EXPECT_TRUE(rig.g.DoublesDefeated);
    EXPECT_EQ(rig.main.txtDD.Text(), " Doubles defeated");
}

// The points' numbers follow a new direction as soon as OK is pressed, not
// only at the next redraw: a message that comes first shows them right.
TEST(Preferences, PointNumbersFollowTheDirectionAtOnce) {
    // Each pass starts in the direction opposite to the one it picks. With `clockwise` true,
    // ComputerClockwise begins at 1 and choosing Clockwise must bring it to 0.
    for (const bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise);
        PrefsRig rig;
        rig.g.ComputerClockwise = clockwise ? 1 : 0;
        // The window is laid out and the numbers are placed for the old direction first, so that
        // labels left unmoved by OK would fail the comparison.
        ApplyDirectionLayout(rig.main, rig.g.ComputerClockwise);
        rig.main.mnuPointNumbers.SetChecked(true);
        PlacePointNumbers(rig.ctx);
        rig.Show([clockwise](frmPreferences& d) {
            if (clockwise)
                d.optClock_Click();
            else
                d.optCounter_Click();
        });
        // The expected places below are computed from this value. Had the direction not changed,
        // the old places would match and the loop would prove nothing.
        ASSERT_EQ(rig.g.ComputerClockwise, clockwise ? 0 : 1);
        for (const int p : {1, 6, 7, 12, 13, 24}) {
            const NumberPlace want = PointNumberPlace(rig.main, rig.g.ComputerClockwise, p);
            const Control& label = rig.main.lblPointNumber(p);
            EXPECT_EQ(label.Left(), want.left) << p;
            EXPECT_EQ(label.Top(), want.top) << p;
            EXPECT_TRUE(label.Visible()) << p;
        }
    }
}

TEST(Preferences, MakeDefaultWritesTheBytesAndTheNextDialogOpensWithThem) {
    PrefsRig rig;
    rig.Show([](frmPreferences& d) {
        d.optWhite_Click();
        d.optCounter_Click();
        d.chkDoubling_Click();
        d.chkDefeatDoubles_Click();
        d.cmdDefault_Click();
        EXPECT_FALSE(d.Unloaded());  // the dialog stays open
        // Changed after Make Default: applies to this game, is not saved.
        d.optBlack_Click();
    });
    // The bytes are lighter pieces 1, counter-clockwise 1, doubling 0 and doubles defeated 1. The
    // explicit length 4 is needed because a plain C string would end at the zero byte, after two.
    EXPECT_EQ(FileBytes(rig.folder / "Ann.DEF"), std::string("\x01\x01\x00\x01", 4));
    EXPECT_EQ(rig.platform.MessageTexts(),
              std::vector<std::string>{"Selected preferences saved as your defaults."});
    EXPECT_EQ(rig.g.HumanLight, 0);

    // The next game: the defaults go into the dialog before it is shown.
    LoadDefaults(rig.ctx);
    rig.Show([](frmPreferences& d) {
        EXPECT_TRUE(d.optWhite.Checked());
        EXPECT_TRUE(d.optCounter.Checked());
        EXPECT_FALSE(d.chkDoubling.Checked());
        EXPECT_TRUE(d.chkDefeatDoubles.Checked());
    });
    EXPECT_EQ(rig.g.HumanLight, 1);
    EXPECT_EQ(rig.g.ComputerClockwise, 1);
}

TEST(Preferences, MakeDefaultThatCannotWriteKeepsTheDialogOpen) {
    PrefsRig rig;
    // A directory occupying the file's name makes opening it for writing fail.
    fs::create_directory(rig.folder / "Ann.DEF");
    rig.g.HumanLight = 0;
    // Capturing the rig by reference works because the action runs inside Show, while the rig is
    // alive.
    rig.Show([&](frmPreferences& d) {
        d.optWhite_Click();
        d.cmdDefault_Click();
        EXPECT_FALSE(d.Unloaded());
        EXPECT_EQ(rig.g.HumanLight, 0);  // nothing applied yet
    });
    EXPECT_EQ(rig.platform.MessageTexts(),
              std::vector<std::string>{"Couldn't write default info to " +
                                       (rig.folder / "Ann.DEF").string()});
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Error);
}

TEST(Preferences, EachShowingStartsAfreshAfterOK) {
    // The defaults read at start-up fill the first showing only.
    PrefsRig rig;
    PreferenceChoices lighter;
    lighter.LighterPieces = true;
    rig.preferences.loaded = lighter;
    rig.Show([](frmPreferences& d) { EXPECT_TRUE(d.optWhite.Checked()); });
    // The showing uses up the loaded choices, so the next one falls back to the design's darker
    // pieces even though lighter ones were just accepted.
    EXPECT_FALSE(rig.preferences.loaded);
    rig.Show([](frmPreferences& d) { EXPECT_TRUE(d.optBlack.Checked()); });
}

TEST(Preferences, ThreeByteDefaultsKeepTheDialogsDoublesRule) {
    PrefsRig rig;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // LoadDefaults reads them. A 2 in the first byte selects lighter pieces, while a 2 in the
    // third leaves doubling off, just as 0 does.
    std::ofstream(rig.folder / "Ann.DEF", std::ios::binary) << std::string("\x02\x00\x02", 3);
    LoadDefaults(rig.ctx);
    rig.Show([](frmPreferences& d) {
        EXPECT_TRUE(d.optWhite.Checked());
        EXPECT_TRUE(d.optClock.Checked());
        EXPECT_FALSE(d.chkDoubling.Checked());
        // With no fourth byte in the file, this box keeps its unchecked design state.
        EXPECT_FALSE(d.chkDefeatDoubles.Checked());
    });
}

TEST(Preferences, SuspendedGameGreysOutDoublingAndTheResumeKeepsItsOwn) {
    PrefsRig rig;
    rig.g.SuspendedGameExists = true;
    rig.Show([](frmPreferences& d) {
        EXPECT_FALSE(d.chkDoubling.Enabled());
        d.chkDoubling_Click();  // cannot be changed
        EXPECT_TRUE(d.chkDoubling.Checked());
    });
    // The greyed box is still checked and OK leaves doubling on, which gives the resume below a
    // value to replace.
    EXPECT_TRUE(rig.g.DoublingEnabled);

    // The suspended game had doubling off: the resume replaces the choice.
    std::string file(62, '\0');
    const int fields[31] = {0, 1, 2, 0,   0, 0, 0, 2,   0, 0,   0, 0, 5, 0, 3,  0,
                            0, 0, 5, 105, 0, 0, 0, 103, 0, 105, 0, 0, 0, 0, 102};
    // Each of the 31 fields takes two bytes, low byte first, which makes up the 62. Only the low
    // byte is set: field 19, with value 105, goes to file[38] and file[39] stays zero.
    for (std::size_t i = 0; i < 31; ++i) file[2 * i] = static_cast<char>(fields[i]);
    std::ofstream(rig.folder / "Ann.BGS", std::ios::binary) << file;
    ResumeSuspendedGame(rig.ctx);
    EXPECT_FALSE(rig.g.DoublingEnabled);

    // The flag is cleared by hand to show that the box is greyed only while a suspended game
    // exists.
    rig.g.SuspendedGameExists = false;
    rig.Show([](frmPreferences& d) { EXPECT_TRUE(d.chkDoubling.Enabled()); });
}

}  // namespace
}  // namespace lodrin::test
