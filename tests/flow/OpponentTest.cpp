// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's level in the game: the Opponent frame of the preferences
// dialog, the level kept in the settings store beside the unchanged
// defaults and suspended-game files, the totals per level, the caption and
// the level shown in the window, and the Expert's part in the computer's
// turn.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "ai/BearoffDb.h"
#include "ai/Expert.h"
#include "ai/NeuralNet.h"
#include "ai/RaceNet.h"
#include "ai/TdLearning.h"
#include "flow/ComputerTurn.h"
#include "flow/Opponent.h"
#include "flow/Preferences.h"
#include "flow/UserData.h"
#include "game/GameSetup.h"
#include "store/Scores.h"
#include "store/UserFiles.h"
#include "support/FileHelpers.h"
#include "support/TestRig.h"
#include "ui/MainWindow.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

frmPreferences& Prefs(Form& f) { return dynamic_cast<frmPreferences&>(f); }

struct LevelRig : TestRig {
    engine::NeuralNet net = engine::RandomNet(8, 4);
    LevelRig() {
        g.UserName = "Ann";
        ctx.expertError =
            "the weights file " + (folder / "expert.net").string() + " cannot be read";
    }
    void WithExpert() {
        ctx.expert = &net;
        ctx.expertError.clear();
    }
    // Shows the dialog; `act` clicks, then OK.
    void Show(std::function<void(frmPreferences&)> act = {}) {
        platform.formActions.push_back([act](Form& f) {
            auto& d = Prefs(f);
            if (act) act(d);
            if (!d.Unloaded()) d.cmdDone_Click();
        });
        ShowPreferences(ctx);
    }
};

TEST(Opponent, TheFifthFrame) {
    frmPreferences d;
    EXPECT_EQ(d.fraOpponent.Text(), "Opponent");
    EXPECT_EQ(d.optStandard.Text(), "&Standard");
    EXPECT_EQ(d.optExpert.Text(), "E&xpert");
    EXPECT_EQ(d.FrameOf(d.optStandard), &d.fraOpponent);
    EXPECT_EQ(d.FrameOf(d.optExpert), &d.fraOpponent);
    EXPECT_TRUE(d.optStandard.Checked());
    EXPECT_FALSE(d.optExpert.Checked());
    // No two controls share a mnemonic.
    std::set<char> keys;
    for (const Control* c : d.Controls()) {
        const std::string& t = c->Text();
        const auto at = t.find('&');
        if (at == std::string::npos || at + 1 >= t.size()) continue;
        const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(t[at + 1])));
        EXPECT_TRUE(keys.insert(key).second) << c->Name() << " repeats &" << key;
    }
    // The match choice sits in the frame under the levels.
    for (const Control* c : {&d.lblMatch, &d.cmbMatch}) {
        EXPECT_EQ(d.FrameOf(*c), &d.fraOpponent) << c->Name();
        EXPECT_GT(c->Top(), d.optExpert.Top() + d.optExpert.Height()) << c->Name();
        EXPECT_LT(c->Top() + c->Height(), d.fraOpponent.Height()) << c->Name();
        EXPECT_LT(c->Left() + c->Width(), d.fraOpponent.Width()) << c->Name();
    }
    // The dialog grew by the frame; the buttons sit below it, inside.
    EXPECT_EQ(frmPreferences::FormHeight, 3795 + 1245);
    EXPECT_GT(d.cmdDone.Top(), d.fraOpponent.Top() + d.fraOpponent.Height());
    EXPECT_LT(d.cmdDone.Top() + d.cmdDone.Height(), frmPreferences::FormHeight);
    EXPECT_LE(d.fraOpponent.Left() + d.fraOpponent.Width(), frmPreferences::FormWidth);
}

TEST(Opponent, ExpertChosenPlaysAndNamesItselfInTheCaption) {
    LevelRig rig;
    rig.WithExpert();
    rig.Show([](frmPreferences& d) {
        EXPECT_TRUE(d.optExpert.Enabled());
        d.optExpert_Click();
        EXPECT_FALSE(d.optStandard.Checked());
    });
    EXPECT_EQ(rig.g.Level, Level::Expert);
    EXPECT_TRUE(ExpertPlays(rig.ctx));
    EXPECT_EQ(rig.main.Caption(), "Lodrin [Ann] Expert");
    // The window names the level too, for desktops without a title bar.
    EXPECT_EQ(rig.main.lblLevel.Text(), "Expert");
    EXPECT_EQ(rig.main.lblLevel.Accessible(), (AccessibleText{"Computer's level", "Expert"}));

    // The next game at the Standard level has the caption as before, and
    // the window says which level it is.
    rig.Show([](frmPreferences& d) { d.optStandard_Click(); });
    EXPECT_EQ(rig.g.Level, Level::Standard);
    EXPECT_EQ(rig.main.Caption(), "Lodrin [Ann]");
    EXPECT_EQ(rig.main.lblLevel.Text(), "Standard");
    EXPECT_EQ(rig.main.lblLevel.Accessible(), (AccessibleText{"Computer's level", "Standard"}));
}

TEST(Opponent, WithoutWeightsExpertIsNotOffered) {
    LevelRig rig;
    rig.settings.SaveSetting("Lodrin", "Level", "Ann", "Expert");
    LoadDefaults(rig.ctx);
    rig.Show([](frmPreferences& d) {
        EXPECT_FALSE(d.optExpert.Enabled());
        EXPECT_TRUE(d.optStandard.Checked());
        EXPECT_NE(d.optExpert.ToolTip.find("cannot be read"), std::string::npos);
        d.optExpert_Click();  // greyed out: nothing happens
        EXPECT_FALSE(d.optExpert.Checked());
    });
    EXPECT_EQ(rig.g.Level, Level::Standard);
    EXPECT_EQ(rig.main.Caption(), "Lodrin [Ann]");
    EXPECT_EQ(rig.main.lblLevel.Text(), "Standard");
    // The user whose level was Expert is told why, once.
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    EXPECT_NE(rig.platform.messages[0].text.find("The Expert level is not available"),
              std::string::npos);
    LoadDefaults(rig.ctx);
    rig.Show();
    EXPECT_EQ(rig.platform.messages.size(), 1u);

    // A damaged weights file in the program folder: the same.
    WriteRaw(rig.folder / "expert.net", {'L', 'D', 'R'});
    std::optional<engine::NeuralNet> net;
    LoadExpert(rig.ctx, net);
    EXPECT_EQ(rig.ctx.expert, nullptr);
    EXPECT_NE(rig.ctx.expertError.find("too short"), std::string::npos);

    // A named pipe in its place neither holds up the start nor half-loads.
    fs::remove(rig.folder / "expert.net");
    ASSERT_EQ(::mkfifo((rig.folder / "expert.net").c_str(), 0600), 0);
    rig.WithExpert();
    LoadExpert(rig.ctx, net);
    EXPECT_FALSE(net);
    EXPECT_EQ(rig.ctx.expert, nullptr);
    EXPECT_NE(rig.ctx.expertError.find("is not a plain file"), std::string::npos);
}

// The Expert's networks load as one set: with the contact network sound and
// the race network missing, damaged or of another kind, the Expert is not
// available at all rather than playing its races by the wrong network.
TEST(Opponent, TheExpertPlaysWithBothNetworksOrNotAtAll) {
    LevelRig rig;
    std::string error;
    ASSERT_TRUE(engine::SaveNet(rig.net, (rig.folder / "expert.net").string(), error)) << error;
    const std::string race = engine::RaceNetFileBytes(engine::RandomRaceNet(8, 3));
    struct Case {
        const char* name;
        std::string bytes;  // none: no file
        const char* error;
    };
    std::string damaged = race;
    damaged[40] = static_cast<char>(damaged[40] ^ 1);
    const std::string weights = engine::NetFileBytes(rig.net);
    const Case cases[] = {
        {"missing", "", "cannot be read"},
        {"damaged", damaged, "damaged"},
        {"the contact network's file", weights, "not a race network file"},
    };
    std::optional<engine::NeuralNet> net;
    for (const Case& c : cases) {
        fs::remove(rig.folder / "race.net");
        if (!c.bytes.empty())
            WriteRaw(rig.folder / "race.net", Bytes(c.bytes.begin(), c.bytes.end()));
        rig.WithExpert();
        LoadExpert(rig.ctx, net);
        EXPECT_FALSE(net) << c.name;
        EXPECT_EQ(rig.ctx.expert, nullptr) << c.name;
        EXPECT_NE(rig.ctx.expertError.find("race network file"), std::string::npos) << c.name;
        EXPECT_NE(rig.ctx.expertError.find(c.error), std::string::npos)
            << c.name << ": " << rig.ctx.expertError;
    }
    WriteRaw(rig.folder / "race.net", Bytes(race.begin(), race.end()));
    LoadExpert(rig.ctx, net);
    ASSERT_NE(rig.ctx.expert, nullptr) << rig.ctx.expertError;
    EXPECT_NE(rig.ctx.expert->race, nullptr);
}

// Without its bear-off table the Expert still plays, its bear-offs by its
// race network, and the Expert option's tip says why; with it, the network
// carries it.
TEST(Opponent, TheExpertWithoutItsBearoffTablePlaysOnAndSaysSo) {
    LevelRig rig;
    std::string error;
    ASSERT_TRUE(engine::SaveNet(rig.net, (rig.folder / "expert.net").string(), error)) << error;
    ASSERT_TRUE(
        engine::SaveRaceNet(engine::RandomRaceNet(8, 3), (rig.folder / "race.net").string(), error))
        << error;
    std::optional<engine::NeuralNet> net;
    LoadExpert(rig.ctx, net);
    ASSERT_NE(rig.ctx.expert, nullptr);
    EXPECT_EQ(rig.ctx.expert->bearoff, nullptr);
    EXPECT_NE(rig.ctx.expert->race, nullptr);
    EXPECT_NE(rig.ctx.expertNote.find("bear-off table"), std::string::npos);
    EXPECT_NE(rig.ctx.expertNote.find("cannot be read"), std::string::npos);
    rig.Show([](frmPreferences& d) {
        EXPECT_TRUE(d.optExpert.Enabled());
        EXPECT_NE(d.optExpert.ToolTip.find("by its race network"), std::string::npos);
    });
    EXPECT_TRUE(rig.platform.messages.empty());

    WriteRaw(rig.folder / "bearoff.db", {'L', 'D', 'R', 'N'});
    LoadExpert(rig.ctx, net);
    EXPECT_NE(rig.ctx.expertNote.find("too short"), std::string::npos);

    const std::string table = engine::BearoffFileBytes(engine::BearoffDb::Generate());
    WriteRaw(rig.folder / "bearoff.db", Bytes(table.begin(), table.end()));
    LoadExpert(rig.ctx, net);
    ASSERT_NE(rig.ctx.expert, nullptr);
    EXPECT_NE(rig.ctx.expert->bearoff, nullptr);
    EXPECT_TRUE(rig.ctx.expertNote.empty());
}

TEST(Opponent, MakeDefaultKeepsTheDefaultsFileAndStoresTheLevel) {
    LevelRig rig;
    rig.WithExpert();
    rig.Show([](frmPreferences& d) {
        d.optExpert_Click();
        d.cmdDefault_Click();
    });
    const fs::path defaults = rig.folder / "Ann.DEF";
    EXPECT_EQ(ReadRaw(defaults), (Bytes{0, 0, 1, 0}));  // four bytes, as before
    EXPECT_EQ(rig.settings.Get("Players", "Ann.Level"), "Expert");

    // Read back into the next showing.
    LoadDefaults(rig.ctx);
    rig.Show([](frmPreferences& d) { EXPECT_TRUE(d.optExpert.Checked()); });
    EXPECT_EQ(rig.g.Level, Level::Expert);

    // An old user, with a defaults file and no level: Standard.
    LevelRig old;
    old.WithExpert();
    WriteRaw(old.folder / "Ann.DEF", {1, 1, 1, 1});
    LoadDefaults(old.ctx);
    old.Show([](frmPreferences& d) {
        EXPECT_TRUE(d.optWhite.Checked());
        EXPECT_TRUE(d.optStandard.Checked());
    });
    EXPECT_EQ(old.g.Level, Level::Standard);
}

TEST(Opponent, SuspendedGameKeepsItsLevelBesideTheFile) {
    Bytes standardFile;
    for (const Level level : {Level::Standard, Level::Expert}) {
        LevelRig rig;
        rig.WithExpert();
        SetUpNewGame(rig.g);
        rig.g.Level = level;
        EXPECT_THROW(SaveSuspendedGame(rig.ctx), ProgramEnded);
        const Bytes file = ReadRaw(rig.folder / "Ann.BGS");
        EXPECT_EQ(file.size(), 62u);
        if (level == Level::Standard) standardFile = file;
        EXPECT_EQ(file, standardFile);  // the level is not in the file
        EXPECT_EQ(rig.settings.Get("Players", "Ann.SuspendedLevel"), LevelName(level));

        // Resumed at its level, whatever the defaults say; the dialog shows
        // it greyed out.
        LevelRig next;
        next.WithExpert();
        WriteRaw(next.folder / "Ann.BGS", file);
        next.settings.SaveSetting("Lodrin", "SuspendedLevel", "Ann", LevelName(level));
        CheckSuspendedGame(next.ctx);
        next.Show([level](frmPreferences& d) {
            EXPECT_FALSE(d.optStandard.Enabled());
            EXPECT_FALSE(d.optExpert.Enabled());
            EXPECT_EQ(d.optExpert.Checked(), level == Level::Expert);
        });
        ResumeSuspendedGame(next.ctx);
        EXPECT_EQ(next.g.Level, level);
        EXPECT_FALSE(next.settings.Has("SuspendedLevel", "Ann"));
        EXPECT_EQ(next.main.Caption(),
                  level == Level::Expert ? "Lodrin [Ann] Expert" : "Lodrin [Ann]");
        EXPECT_EQ(next.main.lblLevel.Text(), LevelName(level));
    }
    // A game suspended before the levels resumes at Standard.
    LevelRig old;
    old.WithExpert();
    WriteRaw(old.folder / "Ann.BGS", standardFile);
    ResumeSuspendedGame(old.ctx);
    EXPECT_EQ(old.g.Level, Level::Standard);
    EXPECT_EQ(old.main.lblLevel.Text(), "Standard");
}

TEST(Opponent, TotalsPerLevel) {
    LevelRig rig;
    rig.WithExpert();
    WriteRaw(rig.folder / "Ann.SCR", {3, 0, 4, 0});
    AddGamePoints(rig.folder, "Ann", Human, 2, Level::Expert);
    AddGamePoints(rig.folder, "Ann", Computer, 1, Level::Expert);
    EXPECT_EQ(ReadRaw(rig.folder / "Ann.SCR"), (Bytes{3, 0, 4, 0}));
    EXPECT_EQ(ReadRaw(rig.folder / "Ann.EXS"), (Bytes{1, 0, 2, 0}));
    // The Expert file names no user.
    EXPECT_EQ(KnownUsers(rig.folder), std::vector<std::string>{"Ann"});

    // The start-up message shows the default level's totals.
    ShowScoresAtStart(rig.ctx);
    rig.settings.SaveSetting("Lodrin", "Level", "Ann", "Expert");
    ShowScoresAtStart(rig.ctx);
    ASSERT_EQ(rig.platform.messages.size(), 2u);
    EXPECT_EQ(rig.platform.messages[0].text, "MY SCORE: 3\nYOUR SCORE: 4\n\nShall we play?");
    EXPECT_EQ(rig.platform.messages[1].text, "MY SCORE: 1\nYOUR SCORE: 2\n\nShall we play?");

    // Display and reset act on the level of the game being played.
    rig.g.Level = Level::Expert;
    DisplayScores(rig.ctx);
    EXPECT_EQ(rig.platform.messages.back().text, "MY SCORE: 1\nYOUR SCORE: 2");
    ResetScores(rig.ctx);
    EXPECT_EQ(ReadRaw(rig.folder / "Ann.EXS"), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(ReadRaw(rig.folder / "Ann.SCR"), (Bytes{3, 0, 4, 0}));
}

TEST(Opponent, DeleteUserRemovesTheExpertTotalsAndLevels) {
    LevelRig rig;
    rig.g.UserName = "Me";
    WriteRaw(rig.folder / "Ann.SCR", {1, 0, 0, 0});
    WriteRaw(rig.folder / "Ann.EXS", {1, 0, 0, 0});
    WriteRaw(rig.folder / "Me.EXS", {1, 0, 0, 0});
    rig.settings.SaveSetting("Lodrin", "Level", "Ann", "Expert");
    rig.settings.SaveSetting("Lodrin", "SuspendedLevel", "Ann", "Expert");
    rig.settings.SaveSetting("Lodrin", "Level", "Me", "Expert");
    DeleteUserNamed(rig.ctx, "Ann");
    EXPECT_EQ(rig.platform.MessageTexts(),
              std::vector<std::string>{"Successfully deleted user 'Ann.'"});
    EXPECT_FALSE(fs::exists(rig.folder / "Ann.EXS"));
    EXPECT_FALSE(fs::exists(rig.folder / "Ann.SCR"));
    EXPECT_TRUE(fs::exists(rig.folder / "Me.EXS"));
    EXPECT_FALSE(rig.settings.Has("Level", "Ann"));
    EXPECT_FALSE(rig.settings.Has("SuspendedLevel", "Ann"));
    EXPECT_TRUE(rig.settings.Has("Level", "Me"));
}

TEST(Opponent, TheExpertPlaysTheComputersTurn) {
    LevelRig rig;
    rig.WithExpert();
    rig.g.Level = Level::Expert;
    SetUpNewGame(rig.g);
    rig.g.Turn = Computer;
    rig.g.Dice(1) = 3;
    rig.g.Dice(2) = 5;
    FillDiceToPlay(rig.g);
    ClearMoveList(rig.g);
    const MoveList expected =
        engine::ExpertMoveList(rig.net, rig.g, Computer, engine::ExpertDepth::TwoPly);
    SearchMove(rig.ctx);
    ASSERT_EQ(rig.g.LastMoveList.Count, 2);
    EXPECT_EQ(rig.g.LastMoveList, expected);

    // Its cube: sure of winning one roll ahead (a network that gives the
    // side on roll no chance, the human after the computer's roll), it
    // doubles; one draw of the random numbers is made either way.
    engine::NeuralNet sure = engine::NeuralNet::Zero(1);
    sure.b2 = {-4.0f, -20.0f, -20.0f, -20.0f, -20.0f};
    rig.ctx.expert = &sure;
    SetUpNewGame(rig.g);
    rig.platform.randomValues = {0.99, 0.99};
    EXPECT_TRUE(WantDouble(rig.ctx));
    EXPECT_EQ(rig.platform.randomValues.size(), 1u);
    rig.g.Level = Level::Standard;
    EXPECT_FALSE(WantDouble(rig.ctx));  // the game's own rule at the start
    EXPECT_TRUE(rig.platform.randomValues.empty());
}

}  // namespace
}  // namespace lodrin::test
