// SPDX-License-Identifier: GPL-3.0-or-later
// The models of the colours, speed, pip-count and splash windows: their
// rules, without any window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameState.h"
#include "support/Fakes.h"
#include "ui/frmColors.h"
#include "ui/frmPipCount.h"
#include "ui/frmSpeed.h"
#include "ui/frmSplash.h"

namespace lodrin {
namespace {

// Red is in the lowest byte, then green, then blue, so 0x0100FF reads as 255, 0, 1 and not as the
// usual web order.
TEST(Long2RGBTest, SplitsAColourIntoItsBytes) {
    struct Case {
        Rgb colour;
        int r, g, b;
    };
    for (const Case& c : {Case{0, 0, 0, 0}, Case{RGB(210, 114, 40), 210, 114, 40},
                          Case{0xFFFFFF, 255, 255, 255}, Case{0x0100FF, 255, 0, 1},
                          Case{0xFF00FF80, 128, 255, 0}}) {  // bits above blue are dropped
        // Starting from -1, a value no byte can have, shows up an output left unwritten even in
        // the all-zero case.
        int r = -1, g = -1, b = -1;
        Long2RGB(r, g, b, c.colour);
        EXPECT_EQ(r, c.r) << c.colour;
        EXPECT_EQ(g, c.g) << c.colour;
        EXPECT_EQ(b, c.b) << c.colour;
    }
}

// Counts what the dialog asks of its preview.
struct CountingPreview : ColorsPreview {
    std::vector<std::string> calls;
    void Clear(Rgb) override { calls.push_back("Clear"); }
    void DrawPreviewPoints() override { calls.push_back("Points"); }
    void DrawPreviewPieces(int column, int count, Rgb) override {
        // Column and count go into the text, so two pieces on column 6 are recorded as "Pieces6x2"
        // and a test can look for one exact call.
        calls.push_back("Pieces" + std::to_string(column) + "x" + std::to_string(count));
    }
    void DrawPreviewDice() override { calls.push_back("Dice"); }
};

class ColorsDialogTest : public ::testing::Test {
protected:
    // Must stay declared before the dialog, which is built on it and edits this same table;
    // members are initialised in the order of declaration.
    ColourTable colours = DefaultColours;
    frmColors dialog{colours};
    CountingPreview preview;

    // The preview is attached before Form_Load, so the drawing done while loading is recorded too.
    // Tests that prepare the colours do so before calling this.
    void Load() {
        dialog.SetPreview(&preview);
        dialog.Form_Load();
    }
    // Moves a slider as the user does: the value, then its change event.
    void Slide(int index, int value) {
        dialog.scrColors(index).SetValue(value);
        dialog.scrColors_Change(index);
    }
    // Gathers the sliders in the order red, green, blue, the order in which Long2RGB gives its
    // parts.
    std::array<int, 3> Sliders() {
        return {dialog.scrColors(0).Value(), dialog.scrColors(1).Value(),
                dialog.scrColors(2).Value()};
    }
};

TEST_F(ColorsDialogTest, OpensOnDarkPointsWithTheSlidersOnItsColour) {
    colours[DarkPointColour] = RGB(10, 20, 30);
    Load();
    EXPECT_EQ(dialog.Caption(), "Colors");
    EXPECT_EQ(dialog.SelectedElement(), 0);
    EXPECT_EQ(Sliders(), (std::array<int, 3>{10, 20, 30}));
    // Placing the sliders must not write a half-set colour back: the table holds the same value
    // after loading as before.
    EXPECT_EQ(colours[DarkPointColour], RGB(10, 20, 30));
    // Points first, and the dice last; every slider moved redraws it all.
    ASSERT_FALSE(preview.calls.empty());
    EXPECT_EQ(preview.calls.front(), "Points");
    EXPECT_EQ(preview.calls.back(), "Dice");
    EXPECT_NE(std::find(preview.calls.begin(), preview.calls.end(), "Pieces6x2"),
              preview.calls.end());
}

// One die that differs is enough to leave the box clear. The two dice options are open exactly
// when the box is clear, since matched dice take their colours from the pieces.
TEST_F(ColorsDialogTest, MatchDiceIsSetOnlyWhenBothDiceMatchThePieces) {
    struct Case {
        Rgb darkDice, lightDice;
        bool matched;
    };
    for (const Case& c : {Case{RGB(210, 114, 40), RGB(249, 246, 239), true},
                          Case{RGB(1, 1, 1), RGB(249, 246, 239), false},
                          Case{RGB(210, 114, 40), RGB(2, 2, 2), false}}) {
        ColourTable state = DefaultColours;
        state[DarkDiceColour] = c.darkDice;
        state[LightDiceColour] = c.lightDice;
        frmColors d(state);
        // No preview is attached here, so loading has to work without one.
        d.Form_Load();
        EXPECT_EQ(d.chkDice.Checked(), c.matched);
        EXPECT_EQ(d.optElement(5).Enabled(), !c.matched);
        EXPECT_EQ(d.optElement(6).Enabled(), !c.matched);
    }
}

TEST_F(ColorsDialogTest, EachOptionEditsItsOwnColourAndLeavesTheOthers) {
    colours[DarkDiceColour] = RGB(5, 5, 5);  // not matched: every option open
    Load();
    for (int option = 0; option < frmColors::ElementCount; ++option) {
        SCOPED_TRACE(option);
        // Taken again on each pass, because the edits of earlier options stay in the table.
        const auto before = colours;
        dialog.optElement_Click(option);
        EXPECT_EQ(colours, before);  // choosing changes nothing
        int r, gr, b;
        Long2RGB(r, gr, b, before[frmColors::ElementColour(option)]);
        EXPECT_EQ(Sliders(), (std::array<int, 3>{r, gr, b}));
        // Slider 1 is green, so only the middle part of the chosen colour becomes 77. The whole
        // table is compared, which also catches an edit that spills into another element.
        Slide(1, 77);
        auto expected = before;
        expected[frmColors::ElementColour(option)] = RGB(r, 77, b);
        EXPECT_EQ(colours, expected);
    }
}

TEST_F(ColorsDialogTest, MatchedDiceFollowThePiecesAndEditingADieBreaksTheMatch) {
    Load();
    // The default dice have the colours of the default pieces, so the dialog opens matched; the
    // steps below depend on it.
    ASSERT_TRUE(dialog.chkDice.Checked());
    dialog.optElement_Click(2);  // "Dar&k pieces"
    Slide(0, 12);
    EXPECT_EQ(colours[DarkDiceColour], colours[DarkPieceColour]);
    dialog.optElement_Click(3);
    Slide(2, 34);
    EXPECT_EQ(colours[LightDiceColour], colours[LightPieceColour]);

    // The click handler switches the box itself, so no SetChecked is needed before it.
    dialog.chkDice_Click();  // cleared
    EXPECT_TRUE(dialog.optElement(5).Enabled());
    dialog.optElement_Click(2);
    Slide(0, 99);
    // The dark dice keep the red of 12 copied while matched, and the piece now has 99.
    EXPECT_NE(colours[DarkDiceColour], colours[DarkPieceColour]);

    dialog.chkDice_Click();  // set again: dice copied, back to dark points
    EXPECT_EQ(colours[DarkDiceColour], colours[DarkPieceColour]);
    EXPECT_EQ(dialog.SelectedElement(), 0);
    EXPECT_FALSE(dialog.optElement(5).Enabled());

    dialog.chkDice_Click();
    dialog.optElement_Click(5);  // "Da&rk dice"
    // Sets the box without running its handler, so the dark dice stay the chosen element while the
    // box says matched. The next slider change must then clear the box and still edit the die.
    dialog.chkDice.SetChecked(true);
    Slide(0, 1);
    EXPECT_FALSE(dialog.chkDice.Checked());
    // Red is the low byte, so the mask reads just the part the slider set.
    EXPECT_EQ(colours[DarkDiceColour] & 0xFF, 1u);
}

TEST_F(ColorsDialogTest, CancelRestoresEveryColourAndOKKeepsThem) {
    // A copy made before loading, to compare with what the dialog remembers and with what Cancel
    // puts back.
    const auto opened = colours;
    Load();
    // Options 2 and 3 are the pieces, and the dice are matched here, so these edits change the
    // dice colours as well; Cancel has to restore those too, though no dice option was chosen.
    for (int option : {0, 1, 2, 3, 4}) {
        dialog.optElement_Click(option);
        Slide(0, 3);
        Slide(2, 250);
    }
    ASSERT_NE(colours, opened);
    EXPECT_EQ(dialog.Remembered(), opened);
    bool closed = false;
    // Set before the click, so the closing itself is seen and not just the state after it.
    dialog.OnUnload = [&closed] { closed = true; };
    dialog.cmdQuit_Click();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(dialog.Unloaded());
    EXPECT_EQ(colours, opened);

    ColourTable other = DefaultColours;
    frmColors ok(other);
    ok.Form_Load();
    ok.optElement_Click(4);
    ok.scrColors(0).SetValue(0);
    ok.scrColors_Change(0);
    ok.cmdDone_Click();
    EXPECT_TRUE(ok.Unloaded());
    // Only red was set to 0; green 178 and blue 161 are still those of the default background,
    // which shows that OK keeps the edit and nothing else changed in that colour.
    EXPECT_EQ(other[BackgroundColour], RGB(0, 178, 161));
}

// The slider runs against the stored speed: 1 shows as 10, 7 as 4 and 10 as 1. Taking the value
// from 11 is its own inverse, so the change handlers use the same rule to store it.
TEST(SpeedDialogTest, SlidersShowElevenMinusTheSpeed) {
    GameState g;
    g.SpeedDice = 1;
    g.SpeedPieces = 7;
    g.SpeedOther = 10;
    frmSpeed dialog(g);
    dialog.Form_Load();
    EXPECT_EQ(dialog.Caption(), "Speed");
    EXPECT_EQ(dialog.scrSpeedDice.Value(), 10);
    EXPECT_EQ(dialog.scrSpeedPieces.Value(), 4);
    EXPECT_EQ(dialog.scrSpeedOther.Value(), 1);

    // Pointers to members let one loop drive all three sliders; each row must pair a slider with
    // its own handler and its own speed field.
    struct Case {
        Control frmSpeed::*slider;
        void (frmSpeed::*change)();
        std::int16_t GameState::*speed;
    };
    for (const Case& c :
         {Case{&frmSpeed::scrSpeedDice, &frmSpeed::scrSpeedDice_Change, &GameState::SpeedDice},
          Case{&frmSpeed::scrSpeedPieces, &frmSpeed::scrSpeedPieces_Change,
               &GameState::SpeedPieces},
          Case{&frmSpeed::scrSpeedOther, &frmSpeed::scrSpeedOther_Change,
               &GameState::SpeedOther}}) {
        for (int value : {1, 4, 10}) {
            (dialog.*c.slider).SetValue(value);
            (dialog.*c.change)();
            EXPECT_EQ(g.*c.speed, 11 - value);
        }
    }
    // A speed out of range from an old settings file still gives a slider
    // inside its range.
    EXPECT_EQ(SpeedSliderValue(0), 10);
    // By the rule alone 0 would give 11 and 42 would give -31; the results are held to the ends of
    // the range, 10 and 1.
    EXPECT_EQ(SpeedSliderValue(42), 1);
}

TEST(PipCountWindowTest, ALongNameWidensTheWindowByWhatItExceeds) {
    test::FakePlatform platform;  // 9.75 points: 97.5 twips a character
    frmPipCount window(platform);
    window.Form_Load("Ann");  // "Ann:" is narrower than "Computer:"
    EXPECT_EQ(window.Caption(), "Pip Counts");
    EXPECT_EQ(window.lblOpponent.Text(), "Ann:");
    EXPECT_EQ(window.FormWidth(), 2760);
    EXPECT_EQ(window.lblOppPip.Left(), 1920);

    window.Form_Load("Vozadezer Varadovizu");
    // Measured with the same text, size and weight as the label, colon included, so the expected
    // widths follow the fake platform and aren't fixed numbers.
    const int name = platform.TextWidth("Vozadezer Varadovizu:", 9.75, false);
    EXPECT_EQ(window.lblOpponent.Width(), name);
    // Only what the name needs beyond 1575 is added. At 97.5 twips each, 21 characters take about
    // 2047, so the window grows by about 472.
    EXPECT_EQ(window.FormWidth(), 2760 + name - 1575);
    // Both counts move by the same excess, so they stay in one column although only the opponent's
    // name is long.
    EXPECT_EQ(window.lblCompPip.Left(), 1920 + name - 1575);
    EXPECT_EQ(window.lblOppPip.Left(), 1920 + name - 1575);
    EXPECT_GT(window.lblOppPip.Left(), window.lblOpponent.Left() + name);

    // The next opening starts from the design again.
    window.Form_Load("Bo");
    // Widening is worked out from the design sizes each time, so the long name before it leaves no
    // trace.
    EXPECT_EQ(window.FormWidth(), 2760);
    EXPECT_EQ(window.lblCompPip.Left(), 1920);
}

TEST(PipCountWindowTest, EachCountIsReadWithItsSidesName) {
    test::FakePlatform platform;
    frmPipCount window(platform);
    window.Form_Load("Ann");
    window.SetCounts(102, 123);
    EXPECT_EQ(window.lblCompPip.Accessible().name, "Computer: 102");
    EXPECT_EQ(window.lblOppPip.Accessible().name, "Ann: 123");
    // The accessible name has to be rebuilt with every new count, or a screen reader would go on
    // reading 102.
    window.SetCounts(95, 123);
    EXPECT_EQ(window.lblCompPip.Accessible().name, "Computer: 95");
    // Another player opens it: the new name goes with the count at once.
    window.Form_Load("Bo");
    // SetCounts is not called after this opening: the count of 123 is kept, and Form_Load alone
    // joins it to the new name.
    EXPECT_EQ(window.lblOppPip.Accessible().name, "Bo: 123");
}

TEST(SplashTest, ClosesOnItsTimerOnlyAtStartUp) {
    for (bool atStartup : {true, false}) {
        GameState g;
        g.SplashAtStartup = atStartup;
        frmSplash splash(g);
        splash.Form_Load();
        EXPECT_TRUE(splash.TimerEnabled());
        // The tick is called directly, so the test doesn't wait. The timer is running in both
        // cases, and it is the tick that looks at SplashAtStartup to decide whether to close.
        splash.Timer1_Timer();
        EXPECT_EQ(splash.Unloaded(), atStartup);
    }
    // Shown as the About box: OK, a key or the frame closes it.
    for (void (frmSplash::*close)() :
         {&frmSplash::Command1_Click, &frmSplash::Form_KeyPress, &frmSplash::Frame1_Click}) {
        GameState g;
        frmSplash splash(g);
        splash.Form_Load();
        int closes = 0;
        // Counts the notices instead of setting a flag, since a second unload would otherwise go
        // unseen.
        splash.OnUnload = [&closes] { ++closes; };
        (splash.*close)();
        (splash.*close)();  // a second event on a closing window is ignored
        EXPECT_EQ(closes, 1);
    }
}

TEST(SplashTest, NamesTheProductAndTheBuildDate) {
    GameState g;
    frmSplash splash(g);
    splash.Form_Load();
    EXPECT_EQ(splash.lblProductName.Text(), "Lodrin 3.10");
    EXPECT_EQ(splash.lblPlatform.Text(), "for Linux");
    EXPECT_EQ(splash.lblDate.Text(), "Built " + SplashDate(__DATE__) + ".");
    // SplashDate takes the form of __DATE__, which pads a day below 10 with a space. The day comes
    // out with two digits, the month in capitals and the year as its last two digits, so "Sep  5
    // 2000" gives "05-SEP-00".
    EXPECT_EQ(SplashDate("Dec 20 2026"), "20-DEC-26");
    EXPECT_EQ(SplashDate("Sep  5 2000"), "05-SEP-00");
}

}  // namespace
}  // namespace lodrin
