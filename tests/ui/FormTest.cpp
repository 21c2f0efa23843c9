// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/WindowRig.h"
#include "ui/MainWindow.h"
#include "ui/Sounds.h"

namespace lodrin {
namespace {

TEST(Form, EveryRealChangeNotifiesTheListenerOnce) {
    frmMain main;
    std::vector<std::string> seen;
    main.SetListener([&](const Control* c) { seen.push_back(c ? c->Name() : "<form>"); });

    main.cmdCommit.SetEnabled(false);
    main.cmdCommit.SetEnabled(false);  // no change, no notice
    main.txtStatus.SetText(" My turn!");
    main.txtStatus.SetText(" My turn!");
    main.cmdRollDice.Move(256, 2036);
    main.cmdRollDice.Move(256, 2036);
    main.Line1.SetX(1336, 1336);
    main.mnuThreeD.SetChecked(false);
    main.SetCaption("Lodrin [Ann]");
    main.SetCaption("Lodrin [Ann]");

    EXPECT_EQ(seen, (std::vector<std::string>{"cmdCommit", "txtStatus", "cmdRollDice", "Line1",
                                              "mnuThreeD", "<form>"}));
    EXPECT_EQ(main.cmdRollDice.Left(), 256);
    EXPECT_EQ(main.cmdRollDice.Width(), 972);  // sizes stay when only moved
    EXPECT_EQ(main.Line1.X1(), 1336);
    EXPECT_EQ(main.Line1.Y2(), 3180);
}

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
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{
                        {" My turn!", false}, {"   ", true}, {" My turn!", false}}));
}

TEST(frmMain, DesignStateOfMenusAndToolbar) {
    frmMain main;
    EXPECT_EQ(main.Caption(), "Lodrin");
    EXPECT_TRUE(main.mnuThreeD.Checked());
    EXPECT_FALSE(main.mnuDevelopment.Visible());
    EXPECT_FALSE(main.mnuDevelopment.Enabled());
    EXPECT_FALSE(main.mnuLog.Enabled());
    EXPECT_FALSE(main.mnuTest.Enabled());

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
        ASSERT_NE(main.Button(i), nullptr);
        EXPECT_EQ(main.Button(i)->Key, keys[i]) << i;
        EXPECT_EQ(main.Button(i)->ToolTip, tips[i]) << i;
        EXPECT_EQ(main.Button(i)->Kind(),
                  *keys[i] ? ControlKind::ToolButton : ControlKind::ToolSeparator)
            << i;
    }
    EXPECT_EQ(main.Button(0), nullptr);
    EXPECT_EQ(main.Button(14), nullptr);
    EXPECT_EQ(main.ButtonByKey("double"), main.Button(7));
    EXPECT_EQ(main.ButtonByKey(""), nullptr);
    EXPECT_EQ(main.ButtonByKey("nothing"), nullptr);
    EXPECT_EQ(main.Find("mnuReplay"), &main.mnuReplay);
}

TEST(PlaySoundFile, PlaysFromTheProgramFolder) {
    test::WindowRig rig;
    PlaySoundFile(rig.env, "RollSnd.wav");
    ASSERT_EQ(rig.platform.soundPaths.size(), 1u);
    EXPECT_EQ(rig.platform.soundPaths[0], (rig.folder / "RollSnd.wav").string());
}

}  // namespace
}  // namespace lodrin
