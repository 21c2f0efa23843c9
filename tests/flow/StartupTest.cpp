// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "flow/CommandTable.h"
#include "flow/Phase.h"
#include "flow/Preferences.h"
#include "flow/Startup.h"
#include "flow/UserData.h"
#include "game/GameSetup.h"
#include "support/TestRig.h"
#include "ui/AreaSizes.h"
#include "ui/Assets.h"
#include "ui/MainWindow.h"
#include "ui/Sounds.h"
#include "ui/ToolbarLayout.h"
#include "ui/frmSplash.h"
#include "ui/frmUName.h"

namespace lodrin {
namespace {

using test::TestRig;

// A start-up run through the fakes: the user types a name (or cancels) in
// the user-name dialog, and each step of interest leaves a mark in the
// platform's log.
class StartupTest : public ::testing::Test {
protected:
    // The rig holds the fakes and the game state that a run changes. GoogleTest builds a new
    // fixture for each test, so nothing carries over from one to the next.
    TestRig rig;

    // Only queues the typing; it happens later, when the start-up opens the dialog. The name is
    // captured by value because the action outlives this call. The cast is unchecked, so actions
    // must be queued before Run() and in the order in which the dialogs open: name first,
    // preferences second.
    void TypeUserName(const std::string& name) {
        rig.platform.formActions.push_back([name](Form& f) {
            auto& dialog = static_cast<frmUName&>(f);
            dialog.cmbUName.SetText(name);
            dialog.cmdOK_Click();
        });
    }
    void CancelUserName() {
        rig.platform.formActions.push_back(
            [](Form& f) { static_cast<frmUName&>(f).cmdCancel_Click(); });
    }
    // The optional callback runs before the click on Done, so whatever it ticks is already in the
    // controls when the dialog is accepted. An empty std::function tests false and is skipped.
    void PressPreferencesOK(std::function<void(frmPreferences&)> choose = {}) {
        rig.platform.formActions.push_back([choose](Form& f) {
            auto& dialog = static_cast<frmPreferences&>(f);
            if (choose) choose(dialog);
            dialog.cmdDone_Click();
        });
    }
    // The callback writes into the same log as the fake platform, so the moment the window is
    // shown can be placed among the dialogs and message boxes.
    void Run() {
        RunStartup(rig.ctx, [this] { rig.platform.log.push_back("ShowMainWindow"); });
    }
    // The position of the first log entry that starts with `prefix`, or -1.
    int IndexOf(const std::string& prefix) const {
        const auto& log = rig.platform.log;
        // Calling rfind with position 0 can match only at the start of the entry, which makes it a
        // prefix test. "MessageBox(Lodrin|" therefore finds the box whatever text follows the
        // title.
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(StartupTest, RunsItsStepsInOrderAndLeavesTheFirstTurnReady) {
    // Three values are set wrong on purpose, so the checks below pass only if the start-up
    // overwrites them: the direction must become 1, the background RGB(200, 178, 161) and the
    // selected count 0.
    rig.g.ComputerClockwise = 0;
    rig.look.Colours[BackgroundColour] = RGB(1, 2, 3);
    rig.ctx.input.SelectedCount[7] = 3;
    // The expectations inside a queued action are skipped without a failure if its dialog never
    // opens. These flags, checked after the run, prove that both actions were reached.
    bool checkedAtName = false;
    bool splashAtStartup = false;
    // The splash has its own queue, apart from the other dialogs. Its flag is copied while the
    // splash is open, because it is already false again when the name dialog appears.
    rig.platform.splashActions.push_back([&](Form& f) {
        // The splash comes once the window is up, knowing it is the
        // start-up's, and closes itself when its timer fires.
        splashAtStartup = rig.g.SplashAtStartup;
        static_cast<frmSplash&>(f).Timer1_Timer();
        EXPECT_TRUE(static_cast<frmSplash&>(f).Unloaded());
    });
    rig.platform.formActions.push_back([&](Form& f) {
        // The window is up and empty, the defaults are in, the human's turn.
        EXPECT_EQ(rig.g.Turn, 2);
        EXPECT_EQ(rig.g.ComputerClockwise, 1);
        EXPECT_EQ(rig.look.Colours[BackgroundColour], RGB(200, 178, 161));
        EXPECT_EQ(rig.g.HumanColour, RGB(255, 255, 255));
        EXPECT_FALSE(rig.g.DoublingEnabled);
        // The toolbar reads 0 here and 13 when the preferences open, so it must be built between
        // the two dialogs, once the user and their saved layout are known.
        EXPECT_EQ(rig.main.Toolbar1.Value(), 0);
        EXPECT_FALSE(rig.g.SplashAtStartup);
        checkedAtName = true;
        auto& dialog = static_cast<frmUName&>(f);
        dialog.cmbUName.SetText("Ann");
        dialog.cmdOK_Click();
    });
    PressPreferencesOK([&](frmPreferences&) {
        // Before the preferences: speeds, toolbar, caption, 3-D setting.
        EXPECT_EQ(rig.main.Toolbar1.Value(), 13);
        EXPECT_EQ(rig.main.Caption(), "Lodrin [Ann]");
        EXPECT_TRUE(rig.main.mnuThreeD.Checked());
        EXPECT_TRUE(rig.settings.Has("Speed", "Ann.Dice"));
    });
    Run();

    EXPECT_TRUE(checkedAtName);
    EXPECT_TRUE(splashAtStartup);
    // These are prefixes in the order the steps must happen. Each is judged by its first
    // appearance in the log.
    const std::vector<std::string> order = {"ShowMainWindow", "ShowModal(frmSplash)",
                                            "ShowModal(frmUName)", "MessageBox(Lodrin|",
                                            "ShowModal(frmPreferences)"};
    // Starting at -1 lets the first step sit at index 0. The ASSERT in the loop stops the test at
    // a missing step, so that step's -1 never becomes the position the next one is compared with.
    int last = -1;
    for (const std::string& step : order) {
        const int at = IndexOf(step);
        ASSERT_GE(at, 0) << step;
        EXPECT_GT(at, last) << step;
        last = at;
    }
    EXPECT_NE(rig.platform.messages.front().text.find("Shall we play?"), std::string::npos);
    EXPECT_EQ(rig.platform.randomizeCalls, 1);
    EXPECT_EQ(rig.g.UserName, "Ann");
    EXPECT_TRUE(std::filesystem::exists(rig.folder / "LastPlayer.TXT"));
    // One redraw of the board set up, before the opening roll begins.
    const auto roll = std::find_if(rig.display.log.begin(), rig.display.log.end(),
                                   [](const std::string& s) { return s.rfind("DrawDie", 0) == 0; });
    // Counts only the entries before the first DrawDie, so redraws made by the opening roll don't
    // matter. If no die had been drawn, find_if would return the end and the whole log would be
    // counted.
    EXPECT_EQ(std::count(rig.display.log.begin(), roll, "RedrawBoard"), 1);
    EXPECT_EQ(rig.g.Board.Points, StartingPosition().Points);
    EXPECT_TRUE(std::all_of(rig.ctx.input.SelectedCount.begin(), rig.ctx.input.SelectedCount.end(),
                            [](int n) { return n == 0; }));
    EXPECT_EQ(rig.look.EasingTable[0], 0);
    EXPECT_EQ(rig.look.EasingTable[50], 52);
    EXPECT_EQ(rig.look.EasingTable[100], 100);
    EXPECT_FALSE(rig.g.TestMode);
    EXPECT_FALSE(SuggestShowing(rig.ctx));
    EXPECT_EQ(rig.main.txtDD.Text(), "");
}

TEST_F(StartupTest, EasingTableRisesFromNothingToTheWholePath) {
    BuildEasingTable(rig.look);
    const auto& t = rig.look.EasingTable;
    // Equal neighbours count as sorted, and the table has some: entry 97 is already 100 and so is
    // entry 100, so all entries from 97 on hold the full path.
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    // Slow start, even middle, slow finish.
    EXPECT_EQ(t[10], 3);
    // The samples show the shape: 12 is covered in the first 25 entries, 79 in the next 50 (12 to
    // 91), and only 8 in the 21 entries from 75 to 96.
    EXPECT_EQ(t[25], 12);
    EXPECT_EQ(t[75], 91);
    EXPECT_EQ(t[96], 99);
    EXPECT_EQ(t[97], 100);
}

TEST_F(StartupTest, CancellingTheNameSaysGoodbyeAndEndsBeforeTheToolbar) {
    CancelUserName();
    // Ending the program reaches the test as a ProgramEnded exception. It unwinds RunStartup, so
    // no later step runs and the rig can still be inspected.
    EXPECT_THROW(Run(), ProgramEnded);

    // An ASSERT rather than an EXPECT, because the next line indexes the first message.
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    const auto& box = rig.platform.messages[0];
    EXPECT_EQ(box.text, "Maybe another time, then.\nGoodbye!");
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(box.buttons, MsgButtons::OK);
    EXPECT_TRUE(box.title.empty() || box.title == "Lodrin");
    EXPECT_EQ(rig.main.Toolbar1.Value(), 0);
    // An empty store shows that the cancel comes before the speeds are written, unlike a refusal
    // at the later question, which leaves them behind.
    EXPECT_TRUE(rig.settings.values.empty());
    EXPECT_FALSE(std::filesystem::exists(rig.folder / "LastPlayer.TXT"));
    EXPECT_EQ(rig.platform.log.back(), "EndProgram");
}

TEST_F(StartupTest, DecliningToPlayEndsWithTheSpeedsAlreadyWritten) {
    TypeUserName("Bob");
    // Answers the "Shall we play?" box. Tests that queue no answer get past that question, so only
    // a refusal has to be queued.
    rig.platform.messageAnswers.push_back(MsgAnswer::No);
    EXPECT_THROW(Run(), ProgramEnded);

    // The speeds are stored when the name is accepted, before the question is asked. Each key
    // joins the user's name and the speed's name, so players share one section without clashing.
    EXPECT_EQ(rig.settings.Get("Speed", "Bob.Dice"), "5");
    EXPECT_EQ(rig.settings.Get("Speed", "Bob.Other"), "5");
    EXPECT_EQ(rig.settings.Get("Speed", "Bob.Pieces"), "5");
    EXPECT_EQ(rig.main.Toolbar1.Value(), 13);
    EXPECT_EQ(IndexOf("ShowModal(frmPreferences)"), -1);
    EXPECT_TRUE(rig.display.log.empty());
}

TEST_F(StartupTest, DoublesDefeatedShowsOnTheToolbar) {
    TypeUserName("Ann");
    // The box is ticked before Done is pressed. Without the tick the toolbar text stays empty, as
    // the full start-up test checks.
    PressPreferencesOK([](frmPreferences& p) { p.chkDefeatDoubles.SetChecked(true); });
    Run();
    EXPECT_TRUE(rig.g.DoublesDefeated);
    EXPECT_EQ(rig.main.txtDD.Text(), " Doubles defeated");
}

TEST_F(StartupTest, RestoresTheUsersToolbarLayoutAndIgnoresAnUnreadableOne) {
    // A readable layout names each number from 1 to 13 once, in any order, and a number may carry
    // a minus sign. The last case below has thirteen numbers too, but is refused because 1 appears
    // twice and 2 is missing.
    const std::string own = "2,1,-3,4,5,6,7,8,9,10,11,-12,13";
    const struct {
        std::string saved;
        std::string shown;
    } cases[] = {
        {own, own},
        {"", FormatToolbarLayout(DefaultToolbarLayout())},
        {"1,2,3", FormatToolbarLayout(DefaultToolbarLayout())},
        {"garbage", FormatToolbarLayout(DefaultToolbarLayout())},
        {"1,1,3,4,5,6,7,8,9,10,11,12,13", FormatToolbarLayout(DefaultToolbarLayout())},
    };
    for (const auto& c : cases) {
        // Each case gets its own rig, since a start-up leaves settings, a built toolbar and a user
        // name behind.
        TestRig r;
        r.settings.values[{"Lodrin", "Ann", "Toolbar1"}] = c.saved;
        r.platform.formActions.push_back([](Form& f) {
            auto& dialog = static_cast<frmUName&>(f);
            dialog.cmbUName.SetText("Ann");
            dialog.cmdOK_Click();
        });
        // An empty callback will do, as this test doesn't look at the moment the window is shown.
        RunStartup(r.ctx, {});
        EXPECT_EQ(r.main.Toolbar1.Text(), c.shown) << c.saved;
    }
}

TEST_F(StartupTest, TakesTheUsersBoardSizeWhenItIsOneOnOffer) {
    // Both ends, 100 and 300, are accepted and their outer neighbours are not. "150%" shows that
    // the whole text must be a number, not just its beginning. A value of 0 means that no stored
    // size was taken.
    const struct {
        const char* stored;
        int value;
    } cases[] = {{"200", 200}, {"100", 100}, {"300", 300}, {"301", 0},
                 {"99", 0},    {"abc", 0},   {"150%", 0},  {"", 0}};
    for (const auto& c : cases) {
        TestRig r;
        r.g.UserName = "Ann";
        // A case without text stores nothing and so checks a missing setting. The value is put in
        // the user's own section, whereas SaveBoardSize writes "Ann.BoardSize" under "Players";
        // loading has to find it in either place.
        if (*c.stored) r.settings.values[{"Lodrin", "Ann", "BoardSize"}] = c.stored;
        LoadBoardSize(r.ctx);
        EXPECT_EQ(r.main.mnuBoardSize.Value(), c.value) << c.stored;
    }
}

TEST_F(StartupTest, AChosenBoardSizeIsStoredForTheUser) {
    rig.g.UserName = "Ann";
    SaveBoardSize(rig.ctx, 250);
    EXPECT_EQ(rig.main.mnuBoardSize.Value(), 250);
    EXPECT_EQ(rig.settings.Get("Players", "Ann.BoardSize"), "250");
}

TEST_F(StartupTest, SoundIsOnUnlessTheUserTurnedItOff) {
    // Only the exact text "False" turns sound off. The comparison is case-sensitive, so "false"
    // counts as on, and so does anything missing.
    const struct {
        const char* stored;  // nullptr: nothing stored
        bool on;
    } cases[] = {{nullptr, true}, {"True", true}, {"False", false}, {"false", true}, {"", true}};
    for (const auto& c : cases) {
        TestRig r;
        r.g.UserName = "Ann";
        // The menu starts in the opposite state, so the check fails if LoadSound leaves it
        // untouched.
        r.main.mnuSound.SetChecked(!c.on);
        if (c.stored) r.settings.values[{"Lodrin", "Ann", "Sound"}] = c.stored;
        LoadSound(r.ctx);
        EXPECT_EQ(r.main.mnuSound.Checked(), c.on) << (c.stored ? c.stored : "nothing");
        // The sound device is told, so that it closes for a player without sounds.
        EXPECT_EQ(r.platform.soundOn, std::optional<bool>(c.on));
    }
}

// Turned off, the sound playing stops and no other starts; turned on again,
// they play. Each choice is stored for the user.
TEST_F(StartupTest, TheSoundSwitchSilencesTheGameAndIsStored) {
    rig.g.UserName = "Ann";
    // ToggleSound flips the current state, so everything below depends on the sound being on at
    // the start.
    ASSERT_TRUE(rig.main.mnuSound.Checked());
    PlaySoundFile(rig.ctx, asset::RollSound);
    ToggleSound(rig.ctx);
    EXPECT_FALSE(rig.main.mnuSound.Checked());
    EXPECT_EQ(rig.settings.Get("Players", "Ann.Sound"), "False");
    // StopSound must be the last thing logged, so a toggle that logged anything after it would
    // fail here.
    EXPECT_EQ(rig.platform.log.back(), "StopSound");
    EXPECT_EQ(rig.platform.soundOn, std::optional<bool>(false));
    PlaySoundFile(rig.ctx, asset::MoveSound);
    PlayLandingSound(rig.ctx, 5, PointSlot{});
    ToggleSound(rig.ctx);
    EXPECT_TRUE(rig.main.mnuSound.Checked());
    EXPECT_EQ(rig.settings.Get("Players", "Ann.Sound"), "True");
    EXPECT_EQ(rig.platform.soundOn, std::optional<bool>(true));
    PlaySoundFile(rig.ctx, asset::BarSound);
    // Four sounds were asked for; the two requested while the switch was off never reached the
    // platform and were not held back for later either.
    EXPECT_EQ(rig.platform.sounds, (std::vector<std::string>{"RollSnd.wav", "BarSnd.wav"}));
}

// A layout this program cannot read, however long, leaves the built one.
TEST_F(StartupTest, AnUnreadableToolbarLayoutLeavesTheBuiltOne) {
    ToolbarLayout hidden = DefaultToolbarLayout();
    for (ToolbarSlot& slot : hidden) slot.visible = false;
    // A complete layout of thirteen entries. Adding ",1" below makes a fourteenth, which alone has
    // to be enough for a refusal.
    const std::string longest = FormatToolbarLayout(hidden);
    std::string huge;
    // Counts 1 to 13 over and over: i = 12 gives 13 and i = 13 gives 1 again. The text therefore
    // begins like a readable layout and fails only by going on.
    for (int i = 0; i < 100000; ++i) huge.append(i ? "," : "").append(std::to_string(i % 13 + 1));
    for (const std::string& saved : {huge, longest + ",1", std::string(100000, ','),
                                     std::string("1,2,3,4,5,6,7,8,9,10,11,12,99999")}) {
        TestRig r;
        r.g.UserName = "Ann";
        // The toolbar has to be built first, because a refused layout is expected to leave
        // standing what is already there.
        BuildToolbar(r.main);
        r.settings.SaveSetting("Lodrin", "Ann", "Toolbar1", saved);
        RestoreToolbarLayout(r.ctx);
        EXPECT_EQ(r.main.Toolbar1.Text(), FormatToolbarLayout(DefaultToolbarLayout()));
    }
}

TEST_F(StartupTest, TheToolbarLayoutIsSavedUnderTheUsersNameAndTheToolbarsValueName) {
    rig.g.UserName = "Ann";
    rig.main.Toolbar1.SetText("-1,2,3,4,5,6,7,8,9,10,11,12,13");
    SaveToolbarLayout(rig.ctx);
    EXPECT_EQ(rig.settings.Get("Ann", "Toolbar1"), "-1,2,3,4,5,6,7,8,9,10,11,12,13");
    // A user named after a section of the store keeps it in the players'
    // own section, and gets it back.
    rig.g.UserName = "ThreeD";
    SaveToolbarLayout(rig.ctx);
    EXPECT_FALSE(rig.settings.Has("ThreeD", "Toolbar1"));
    EXPECT_EQ(rig.settings.Get("Players", "ThreeD.Toolbar1"), "-1,2,3,4,5,6,7,8,9,10,11,12,13");
    // Clearing and rebuilding the toolbar removes the saved text from the control, so what is read
    // back can only come from the store.
    rig.main.Toolbar1.SetText("");
    BuildToolbar(rig.main);
    RestoreToolbarLayout(rig.ctx);
    EXPECT_EQ(rig.main.Toolbar1.Text(), "-1,2,3,4,5,6,7,8,9,10,11,12,13");
}

TEST_F(StartupTest, PointNumbersAreOffUntilChosenAndKeptForTheUser) {
    rig.g.UserName = "Ann";
    LoadPointNumbers(rig.ctx);
    EXPECT_FALSE(rig.main.mnuPointNumbers.Checked());
    for (int p = 1; p <= 24; ++p) EXPECT_FALSE(rig.main.lblPointNumber(p).Visible()) << p;

    TogglePointNumbers(rig.ctx);
    EXPECT_TRUE(rig.main.mnuPointNumbers.Checked());
    EXPECT_TRUE(rig.main.lblPointNumber(7).Visible());
    EXPECT_EQ(rig.settings.Get("Players", "Ann.PointNumbers"), "True");

    // The next start shows them again.
    rig.main.mnuPointNumbers.SetChecked(false);
    // The menu mark was cleared by hand to stand for a new start, and the stored "True" has to
    // bring it back.
    LoadPointNumbers(rig.ctx);
    EXPECT_TRUE(rig.main.mnuPointNumbers.Checked());
    EXPECT_TRUE(rig.main.lblPointNumber(20).Visible());

    TogglePointNumbers(rig.ctx);
    EXPECT_EQ(rig.settings.Get("Players", "Ann.PointNumbers"), "False");
    EXPECT_FALSE(rig.main.lblPointNumber(7).Visible());
    // Another user's choice is their own.
    rig.g.UserName = "Bob";
    // The menu is unchecked after Ann's last toggle, so this one turns the numbers on and stores
    // that for Bob. Loading for Ann must then clear the mark again.
    TogglePointNumbers(rig.ctx);
    rig.g.UserName = "Ann";
    LoadPointNumbers(rig.ctx);
    EXPECT_FALSE(rig.main.mnuPointNumbers.Checked());
}

// Fading the played dice is off until chosen, kept for each user, and
// shows the dice again as it is switched.
TEST_F(StartupTest, DimmingThePlayedDiceIsOffUntilChosenAndKeptForTheUser) {
    rig.g.UserName = "Ann";
    // LoadPointNumbers also loads the dice option, which is why this test calls it too.
    LoadPointNumbers(rig.ctx);
    EXPECT_FALSE(rig.main.mnuDimUsedDice.Checked());
    rig.g.Turn = Human;
    SetPhase(rig.ctx, TurnPhase::Stepping);
    // Forgets any dice drawn while the turn was being set up, so the list holds only what the
    // switching draws.
    rig.display.diceLeftShown.clear();
    RunCommand(rig.ctx, CommandId::mnuDimUsedDice, CommandSource::Menu);
    EXPECT_TRUE(rig.main.mnuDimUsedDice.Checked());
    EXPECT_EQ(rig.display.diceLeftShown, std::vector<bool>{true});
    EXPECT_EQ(rig.settings.Get("Players", "Ann.DimUsedDice"), "True");
    rig.main.mnuDimUsedDice.SetChecked(false);
    LoadPointNumbers(rig.ctx);
    EXPECT_TRUE(rig.main.mnuDimUsedDice.Checked());
    rig.g.UserName = "Bob";
    LoadPointNumbers(rig.ctx);
    EXPECT_FALSE(rig.main.mnuDimUsedDice.Checked());
    RunCommand(rig.ctx, CommandId::mnuDimUsedDice, CommandSource::Menu);
    RunCommand(rig.ctx, CommandId::mnuDimUsedDice, CommandSource::Menu);
    EXPECT_EQ(rig.settings.Get("Players", "Bob.DimUsedDice"), "False");
    // One entry for Ann's switch and two for Bob's, on and off again. The loads in between add
    // none.
    EXPECT_EQ(rig.display.diceLeftShown, (std::vector<bool>{true, true, false}));
}

// The toolbar with its n-th entry hidden.
ToolbarLayout Hiding(int n) {
    ToolbarLayout layout = DefaultToolbarLayout();
    // The index counts from 0 and wraps, so Hiding(0) and Hiding(13) both hide the first entry.
    layout[static_cast<std::size_t>(n % 13)].visible = false;
    return layout;
}

// Players named after the sections of the store, each switching every
// option through the menus, find their own choices at their next start and
// leave everyone else's as they were.
TEST_F(StartupTest, PlayersNamedAfterTheStoresSectionsKeepTheirOwnChoices) {
    const std::vector<std::string> names = {"Speed",        "ThreeD", "Toolbar1", "Level",
                                            "PointNumbers", "Sound",  "Players",  "Ann"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        rig.g.UserName = names[i];
        // Both menus are put back for every name, because the toggles flip what they find. Without
        // this the second player would switch sound on again and point numbers off.
        rig.main.mnuSound.SetChecked(true);
        rig.main.mnuPointNumbers.SetChecked(false);
        ToggleSound(rig.ctx);
        TogglePointNumbers(rig.ctx);
        // The size, the hidden toolbar entry and the dice speed depend on the index, so a value
        // landing under another player's name can be noticed. The modulo keeps the index inside
        // the table of sizes.
        SaveBoardSize(rig.ctx, BoardSizes[i % BoardSizes.size()]);
        rig.main.Toolbar1.SetText(FormatToolbarLayout(Hiding(static_cast<int>(i))));
        SaveToolbarLayout(rig.ctx);
        rig.g.SpeedDice = static_cast<std::int16_t>(i + 1);
        SaveSpeeds(rig.ctx);
        rig.look.ThreeDPieces = false;
        // This save also ends the program, so it comes last for each name.
        EXPECT_THROW(SaveThreeDAndEnd(rig.ctx), ProgramEnded);
    }
    // Loading starts only after every name has saved; a later player who overwrote an earlier
    // one's setting would otherwise go unseen.
    for (std::size_t i = 0; i < names.size(); ++i) {
        TestRig r;
        // Only the store is carried over to the new rig, as between two runs of the program.
        r.settings.values = rig.settings.values;
        r.g.UserName = names[i];
        LoadSound(r.ctx);
        LoadPointNumbers(r.ctx);
        LoadBoardSize(r.ctx);
        BuildToolbar(r.main);
        RestoreToolbarLayout(r.ctx);
        LoadSpeeds(r.ctx);
        LoadThreeD(r.ctx);
        EXPECT_FALSE(r.main.mnuSound.Checked()) << names[i];
        EXPECT_TRUE(r.main.mnuPointNumbers.Checked()) << names[i];
        EXPECT_EQ(r.main.mnuBoardSize.Value(), BoardSizes[i % BoardSizes.size()]) << names[i];
        EXPECT_EQ(r.main.Toolbar1.Text(), FormatToolbarLayout(Hiding(static_cast<int>(i))))
            << names[i];
        EXPECT_EQ(r.g.SpeedDice, static_cast<std::int16_t>(i + 1)) << names[i];
        EXPECT_FALSE(r.look.ThreeDPieces) << names[i];
    }
}

}  // namespace
}  // namespace lodrin
