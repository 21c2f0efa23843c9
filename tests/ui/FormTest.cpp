// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>

#include "support/WindowRig.h"
#include "ui/MainWindow.h"
#include "ui/Sounds.h"

namespace lodrin {
namespace {

// The setters that are called twice pass the same value both times, so the second call must be
// silent. The comparison is of the exact list, so a missing notice, an extra one or a wrong order
// all fail.
TEST(Form, EveryRealChangeNotifiesTheListenerOnce) {
    frmMain main;
    std::vector<std::string> seen;
    // A null control stands for the form itself, which is how the caption change further down
    // arrives, so it has to be tested before Name() is called.
    main.SetListener([&](const Control* c) { seen.push_back(c ? c->Name() : "<form>"); });

    main.cmdCommit.SetEnabled(false);
    main.cmdCommit.SetEnabled(false);  // no change, no notice
    main.txtStatus.SetText(" My turn!");
    main.txtStatus.SetText(" My turn!");
    main.cmdRollDice.Move(256, 2036);
    main.cmdRollDice.Move(256, 2036);
    // Both ends move in one call and must give one notice, not one for each end.
    main.Line1.SetX(1336, 1336);
    // The item starts checked in the design state, so clearing it is a real change.
    main.mnuThreeD.SetChecked(false);
    main.SetCaption("Lodrin [Ann]");
    main.SetCaption("Lodrin [Ann]");

    EXPECT_EQ(seen, (std::vector<std::string>{"cmdCommit", "txtStatus", "cmdRollDice", "Line1",
                                              "mnuThreeD", "<form>"}));
    EXPECT_EQ(main.cmdRollDice.Left(), 256);
    EXPECT_EQ(main.cmdRollDice.Width(), 972);  // sizes stay when only moved
    EXPECT_EQ(main.Line1.X1(), 1336);
    // SetX touches only the horizontal ends; the line's Y values stay as designed.
    EXPECT_EQ(main.Line1.Y2(), 3180);
}

// While a passing text is shown, Text() gives that text and Passing() is true. Setting the settled
// text again must therefore give a notice even though it equals the last settled one: a setter
// that compared only with that would leave the listener showing the blanks.
TEST(Form, APassingTextIsToldAndTheSettledOneComesBack) {
    frmMain main;
    std::vector<std::pair<std::string, bool>> seen;
    main.SetListener([&](const Control* c) {
        if (c) seen.emplace_back(c->Text(), c->Passing());
    });
    main.txtStatus.SetText(" My turn!");
    main.txtStatus.ShowPassingText("   ");
    main.txtStatus.ShowPassingText("   ");  // no change, no notice
    main.txtStatus.SetText(" My turn!");    // the same text, settled again
    main.txtStatus.SetText(" My turn!");
    // Five calls give three notices: the settled text, the blanks, and the settled text again. The
    // second and the last call change neither the text nor the passing flag.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{
                        {" My turn!", false}, {"   ", true}, {" My turn!", false}}));
}

// Reads a newly built form on which no handler has run, so these are the values any later enabling
// or checking of menus starts from.
TEST(frmMain, DesignStateOfMenusAndToolbar) {
    frmMain main;
    EXPECT_EQ(main.Caption(), "Lodrin");
    EXPECT_TRUE(main.mnuThreeD.Checked());
    EXPECT_FALSE(main.mnuDevelopment.Visible());
    EXPECT_FALSE(main.mnuDevelopment.Enabled());
    EXPECT_FALSE(main.mnuLog.Enabled());
    EXPECT_FALSE(main.mnuTest.Enabled());
    EXPECT_FALSE(main.mnuTutor.Enabled());
    EXPECT_FALSE(main.mnuTutor.Checked());

    // Buttons are numbered from 1, so slot 0 is a null filler that keeps the index here equal to
    // the button number. An empty key marks a separator: 3, 6, 8, 11 and 13.
    const char* keys[14] = {nullptr,  "suspend", "concede", "",         "shoscore", "reset",   "",
                            "double", "",        "colors",  "setspeed", "",         "suggest", ""};
    const char* tips[14] = {nullptr,
                            "Suspend Game",
                            "Concede Game",
                            "",
                            "Display Scores",
                            "Reset Scores",
                            "",
                            "Double Stakes",
                            "",
                            "Change Colors",
                            "Adjust Speed",
                            "",
                            "Suggest Move",
                            ""};
    for (int i = 1; i <= 13; ++i) {
        // The assertion ends the test on a missing button, before the lines below read through the
        // pointer.
        ASSERT_NE(main.Button(i), nullptr);
        EXPECT_EQ(main.Button(i)->Key, keys[i]) << i;
        EXPECT_EQ(main.Button(i)->ToolTip, tips[i]) << i;
        // The first character of the key decides the expected kind: for button 3 it is the
        // terminating zero, so a separator; for button 7 it is 'd', so a real button.
        EXPECT_EQ(main.Button(i)->Kind(),
                  *keys[i] ? ControlKind::ToolButton : ControlKind::ToolSeparator)
            << i;
    }
    // Numbers just outside 1 to 13 give null, which a caller has to check for.
    EXPECT_EQ(main.Button(0), nullptr);
    EXPECT_EQ(main.Button(14), nullptr);
    EXPECT_EQ(main.ButtonByKey("double"), main.Button(7));
    // Five separators have an empty key, so a plain search for "" would find button 3; the lookup
    // must give null instead.
    EXPECT_EQ(main.ButtonByKey(""), nullptr);
    EXPECT_EQ(main.ButtonByKey("nothing"), nullptr);
    EXPECT_EQ(main.Find("mnuReplay"), &main.mnuReplay);
}

TEST(PlaySoundFile, PlaysFromTheProgramFolder) {
    test::WindowRig rig;
    PlaySoundFile(rig.env, "RollSnd.wav");
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(rig.platform.soundPaths.size(), 1u);
    // The caller passes a bare file name, and the path that reaches the platform is that name
    // joined to the program folder.
    EXPECT_EQ(rig.platform.soundPaths[0], (rig.folder / "RollSnd.wav").string());
}

// Each command is carried by the menu item or button of its own name, the
// toolbar's buttons by the commands of the menu items they stand for, and
// nothing else carries one.
TEST(frmMain, EachCommandHasItsItemAndItsToolbarButton) {
    frmMain main;
    const struct {
        CommandId id;
        const char* carrier;
        int button;  // its toolbar button, 0 for none
    } commands[] = {
        {CommandId::cmdRollDice, "cmdRollDice", 0},
        {CommandId::cmdAbort, "cmdAbort", 0},
        {CommandId::cmdCommit, "cmdCommit", 0},
        {CommandId::mnuSuspend, "mnuSuspend", 1},
        {CommandId::mnuDouble, "mnuDouble", 7},
        {CommandId::mnuConcede, "mnuConcede", 2},
        {CommandId::mnuResign, "mnuResign", 0},
        {CommandId::mnuColors, "mnuColors", 9},
        {CommandId::mnuSuggest, "mnuSuggest", 12},
        {CommandId::mnuReplay, "mnuReplay", 0},
        {CommandId::mnuTypeMove, "mnuTypeMove", 0},
        {CommandId::mnuHint, "mnuHint", 0},
        {CommandId::mnuCopyPosition, "mnuCopyPosition", 0},
        {CommandId::mnuPastePosition, "mnuPastePosition", 0},
        {CommandId::mnuMoves, "mnuMoves", 0},
        {CommandId::mnuDisplay, "mnuDisplay", 4},
        {CommandId::mnuReset, "mnuReset", 5},
        {CommandId::mnuMatchScores, "mnuMatchScores", 0},
        {CommandId::mnuHistory, "mnuHistory", 0},
        {CommandId::mnuReviewLast, "mnuReviewLast", 0},
        {CommandId::mnuSpeed, "mnuSpeed", 10},
        {CommandId::mnuThreeD, "mnuThreeD", 0},
        {CommandId::mnuSound, "mnuSound", 0},
        {CommandId::mnuBoardSize, "mnuBoardSize", 0},
        {CommandId::mnuPointNumbers, "mnuPointNumbers", 0},
        {CommandId::mnuDimUsedDice, "mnuDimUsedDice", 0},
        {CommandId::mnuTutor, "mnuTutor", 0},
        {CommandId::mnuDelUser, "mnuDelUser", 0},
        {CommandId::mnuPip, "mnuPip", 0},
        {CommandId::mnuAbout, "mnuAbout", 0},
        {CommandId::mnuManual, "mnuManual", 0},
        {CommandId::mnuLog, "mnuLog", 0},
        {CommandId::mnuTest, "mnuTest", 0},
    };
    // Ties the table to the enumeration: a command added to CommandId without a row here fails at
    // this line, before the loop can pass without it.
    ASSERT_EQ(std::size(commands), static_cast<std::size_t>(CommandCount));
    std::size_t carriers = 0;
    for (const auto& c : commands) {
        // The order matters, because Carriers is compared as a list: the command's own item comes
        // first, then its toolbar button if it has one. CarrierOf must return that first entry.
        std::vector<Control*> expected{main.Find(c.carrier)};
        if (c.button) expected.push_back(main.Button(c.button));
        EXPECT_EQ(main.Carriers(c.id), expected) << c.carrier;
        EXPECT_EQ(&main.CarrierOf(c.id), expected.front()) << c.carrier;
        // CommandOf gives a pointer, null for a control without a command, so it is checked before
        // the next line reads through it.
        ASSERT_NE(frmMain::CommandOf(*expected.front()), nullptr) << c.carrier;
        EXPECT_EQ(*frmMain::CommandOf(*expected.front()), c.id) << c.carrier;
        carriers += expected.size();
    }
    // Counts from the other side, over every control of the window. The table expects 33 items and
    // 8 toolbar buttons, 41 carriers; a stray control with a command, such as a separator, would
    // make this total larger.
    std::size_t carrying = 0;
    for (const Control* c : main.Controls()) carrying += frmMain::CommandOf(*c) != nullptr;
    EXPECT_EQ(carrying, carriers);
}

// The menu tree and the frames: each item under its menu, each area in its
// frame; the menus and the plain controls stand in the window itself.
TEST(frmMain, EachControlKnowsWhereItStands) {
    frmMain main;
    // Members of a control array are looked up by name and index, as in "mnuSep(1)". A toolbar
    // button is found by its key, as in "Toolbar1.suspend", and a separator, having no key, by its
    // number, as in "Toolbar1.13".
    const std::pair<const char*, const char*> parents[] = {
        {"mnuSuspend", "mnuGame"},        {"mnuSep(1)", "mnuGame"},
        {"mnuTypeMove", "mnuGame"},       {"mnuCopyPosition", "mnuGame"},
        {"mnuPastePosition", "mnuGame"},  {"mnuTutor", "mnuOptions"},
        {"mnuHistory", "mnuScores"},      {"mnuReviewLast", "mnuScores"},
        {"mnuDouble", "mnuStakes"},       {"mnuBoardSize", "mnuOptions"},
        {"mnuPip", "mnuOptions"},         {"mnuSuggest", "mnuHelp"},
        {"mnuDevelopment", "mnuHelp"},    {"mnuHint", "mnuHelp"},
        {"mnuLog", "mnuDevelopment"},     {"mnuTest", "mnuDevelopment"},
        {"picDice1", "frmLeftBoard"},     {"picUpperLeftBoard", "frmLeftBoard"},
        {"picDice2", "frmRightBoard"},    {"picLowerRightBoard", "frmRightBoard"},
        {"picUpperBin", "frmUpperBin"},   {"picLowerBin", "frmLowerBin"},
        {"lblTopCube", "picTopCube"},     {"lblBtmCube", "picBtmCube"},
        {"Toolbar1.suspend", "Toolbar1"}, {"Toolbar1.13", "Toolbar1"},
    };
    for (const auto& [name, parent] : parents) {
        const Control* c = main.Find(name);
        ASSERT_NE(c, nullptr) << name;
        // Compares addresses, so the parent must be the very control the form finds by that name,
        // not one that merely looks like it.
        EXPECT_EQ(c->Parent(), main.Find(parent)) << name;
    }
    for (const char* name : {"mnuGame", "mnuHelp", "cmdRollDice", "frmLeftBoard", "picUpperBar",
                             "txtDD", "Toolbar1", "lblPointNumber(3)"})
        EXPECT_EQ(main.Find(name)->Parent(), nullptr) << name;
    EXPECT_EQ(main.mnuTypeMove.Shortcut, "Ctrl+M");
    EXPECT_EQ(main.mnuCopyPosition.Shortcut, "Ctrl+C");
    EXPECT_EQ(main.mnuPastePosition.Shortcut, "Ctrl+V");
    EXPECT_EQ(main.mnuMoves.Shortcut, "Ctrl+L");
    EXPECT_EQ(main.mnuHint.Shortcut, "Ctrl+H");
}

// A key gives one command: two items with the same key would leave which
// one runs to the toolkit.
TEST(frmMain, NoTwoCommandsShareAKey) {
    frmMain main;
    // Maps each shortcut to the name of the first control found with it.
    std::map<std::string, std::string> taken;
    for (const Control* c : main.Controls()) {
        // An empty shortcut means no key; without this skip, all such controls would count as
        // sharing one.
        if (c->Shortcut.empty()) continue;
        // emplace leaves an existing entry alone, so on a repeated key fresh is false and the
        // iterator points at the earlier holder, which lets the message name both controls.
        const auto [it, fresh] = taken.emplace(c->Shortcut, c->Name());
        EXPECT_TRUE(fresh) << c->Shortcut << ": " << c->Name() << " and " << it->second;
    }
    // Keeps the test from passing on nothing: if the form listed no shortcuts, the loop above
    // would have no key to compare.
    EXPECT_GE(taken.size(), 3u);
}

}  // namespace
}  // namespace lodrin
