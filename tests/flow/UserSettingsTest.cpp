// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "flow/UserData.h"
#include "store/UserSettings.h"
#include "support/FileHelpers.h"
#include "support/TestRig.h"
#include "ui/MainWindow.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

// Checks how one user's preferences survive between runs: two small files in the data folder, for
// default choices and board colours, and keys in the settings store for speeds and the 3-D switch.
// Each test builds its own rig, usually plants a file or key for the user, calls a load or save
// function on the rig's context, then checks the values, messages, bytes or keys that result. The
// user name is set in the constructor because file names and keys are built from it, so it must be
// in place before any of those calls.
struct SettingsRig : TestRig {
    SettingsRig() { g.UserName = "Ann"; }
    // The name here must match UserName above, or the tests would look at a different file from
    // the one the code uses. The extension is passed with its dot.
    fs::path File(const char* ext) const { return folder / (std::string("Ann") + ext); }
};

// The colours file for seven distinct colours, built by hand in file order:
// background, dark piece, dark point, light piece, light point, dark dice,
// light dice.
const Bytes kSevenColours = {10, 11, 12, 20, 21, 22, 30, 31, 32, 40, 41,
                             42, 50, 51, 52, 60, 61, 62, 70, 71, 72};

TEST(DefaultsFile, MakeDefaultBytesAndMessages) {
    SettingsRig rig;
    EXPECT_TRUE(SaveDefaults(rig.ctx, {true, true, false, true}));
    EXPECT_EQ(ReadRaw(rig.File(".DEF")), (Bytes{1, 1, 0, 1}));
    EXPECT_EQ(rig.platform.messages.at(0).text, "Selected preferences saved as your defaults.");
    EXPECT_EQ(rig.platform.messages.at(0).icon, MsgIcon::Information);

    // A directory with the file's name makes the next save fail. Messages pile up in the rig, so
    // the failure is at index 1.
    fs::remove(rig.File(".DEF"));
    fs::create_directory(rig.File(".DEF"));
    EXPECT_FALSE(SaveDefaults(rig.ctx, {}));
    EXPECT_EQ(rig.platform.messages.at(1).text,
              "Couldn't write default info to " + rig.File(".DEF").string());
    EXPECT_EQ(rig.platform.messages.at(1).icon, MsgIcon::Error);
}

TEST(DefaultsFile, LoadDefaultsFillsTheDialogOnlyWhenThereIsAFile) {
    SettingsRig rig;
    LoadDefaults(rig.ctx);
    EXPECT_FALSE(rig.preferences.loaded);

    // Three bytes are enough for a load. The 2 reads as false, and the fourth choice, which has no
    // byte here, comes out false too.
    WriteRaw(rig.File(".DEF"), {1, 0, 2});
    LoadDefaults(rig.ctx);
    EXPECT_EQ(rig.preferences.loaded, (PreferenceChoices{true, false, false, false}));
    EXPECT_TRUE(rig.platform.messages.empty());
}

TEST(ColoursFile, ShortAndLongFiles) {
    const BoardLook fresh;
    // The sizes lie on both sides of the two limits: 15 bytes are five colours of three bytes, 21
    // are all seven.
    for (std::size_t size : {0u, 1u, 14u, 15u, 18u, 20u, 21u, 30u}) {
        SCOPED_TRACE(size);
        SettingsRig rig;
        Bytes file = kSevenColours;
        // Cuts the 21 bytes short, or pads them with 99 at size 30, where the surplus must not
        // disturb any colour.
        file.resize(size, 99);
        WriteRaw(rig.File(".BGC"), file);
        EXPECT_EQ(LoadColours(rig.ctx), size >= 15);
        if (size < 15) {
            EXPECT_EQ(rig.look.Colours, fresh.Colours);
            continue;
        }
        EXPECT_EQ(rig.look.Colours[BackgroundColour], RGB(10, 11, 12));
        EXPECT_EQ(rig.look.Colours[LightPointColour], RGB(50, 51, 52));
        // The dice colours are taken together or not at all: 18 bytes hold a whole dark dice
        // colour, yet both dice keep their built-in ones.
        const bool dice = size >= 21;
        EXPECT_EQ(rig.look.Colours[DarkDiceColour],
                  dice ? RGB(60, 61, 62) : fresh.Colours[DarkDiceColour]);
        EXPECT_EQ(rig.look.Colours[LightDiceColour],
                  dice ? RGB(70, 71, 72) : fresh.Colours[LightDiceColour]);
    }
}

TEST(ColoursFile, MissingFileKeepsTheBuiltInColoursSilently) {
    SettingsRig rig;
    EXPECT_FALSE(LoadColours(rig.ctx));
    EXPECT_EQ(rig.look.Colours, DefaultColours);
    EXPECT_TRUE(rig.platform.messages.empty());
}

TEST(ColoursFile, SavingOverAFifteenByteFileExtendsItAndKeepsALongerTail) {
    SettingsRig rig;
    DecodeColours(kSevenColours, rig.look.Colours);
    WriteRaw(rig.File(".BGC"), Bytes(15, 0));
    EXPECT_TRUE(SaveConfig(rig.ctx));
    EXPECT_EQ(ReadRaw(rig.File(".BGC")), kSevenColours);

    // A save replaces the first 21 bytes and leaves the rest, so of these 25 the last four stay
    // 0xEE.
    Bytes longer(25, 0xEE);
    WriteRaw(rig.File(".BGC"), longer);
    EXPECT_TRUE(SaveConfig(rig.ctx));
    Bytes expected = kSevenColours;
    expected.insert(expected.end(), 4, 0xEE);
    EXPECT_EQ(ReadRaw(rig.File(".BGC")), expected);
    EXPECT_TRUE(rig.platform.messages.empty());
}

TEST(ColoursFile, SaveThatCannotWriteSaysSo) {
    SettingsRig rig;
    // The folder doesn't exist, so the file can't be created.
    rig.ctx.dataFolder = rig.folder / "gone";
    EXPECT_FALSE(SaveConfig(rig.ctx));
    EXPECT_EQ(rig.platform.messages.at(0).text,
              "Could not write to " + (rig.folder / "gone" / "Ann.BGC").string() + ".");
}

TEST(ColoursAndDefaults, RandomFilesNeverCrash) {
    // The fixed seed gives the same files on every run, so a failure can be repeated.
    std::mt19937 rng(3);
    for (int i = 0; i < 100; ++i) {
        SettingsRig rig;
        // Lengths run from 0 to 39, which covers the limits of 3, 15 and 21 bytes.
        Bytes b(rng() % 40);
        for (auto& x : b) x = static_cast<std::uint8_t>(rng());
        WriteRaw(rig.File(".BGC"), b);
        WriteRaw(rig.File(".DEF"), b);
        LoadColours(rig.ctx);
        LoadDefaults(rig.ctx);
        EXPECT_EQ(rig.preferences.loaded.has_value(), b.size() >= 3);
    }
}

TEST(Speeds, NewUserGetsFivesAndTheKeysAreWritten) {
    SettingsRig rig;
    // Starts away from 5, so the fives below can only come from the load.
    rig.g.SpeedDice = rig.g.SpeedOther = rig.g.SpeedPieces = 1;
    LoadSpeeds(rig.ctx);
    EXPECT_EQ(rig.g.SpeedDice, 5);
    EXPECT_EQ(rig.g.SpeedOther, 5);
    EXPECT_EQ(rig.g.SpeedPieces, 5);
    EXPECT_EQ(rig.settings.Get("Speed", "Ann.Dice"), "5");
    EXPECT_EQ(rig.settings.Get("Speed", "Ann.Other"), "5");
    EXPECT_EQ(rig.settings.Get("Speed", "Ann.Pieces"), "5");
}

TEST(Speeds, OlderSingleKeyIsConvertedAndRemoved) {
    SettingsRig rig;
    rig.settings.SaveSetting("Lodrin", "Speed", "Ann", "7");
    // Another user's older key has to outlast the conversion of Ann's.
    rig.settings.SaveSetting("Lodrin", "Speed", "Bob", "2");
    LoadSpeeds(rig.ctx);
    EXPECT_EQ(rig.g.SpeedDice, 7);
    EXPECT_EQ(rig.g.SpeedOther, 7);
    EXPECT_EQ(rig.g.SpeedPieces, 7);
    EXPECT_FALSE(rig.settings.Has("Speed", "Ann"));
    EXPECT_EQ(rig.settings.Get("Speed", "Ann.Dice"), "7");
    EXPECT_EQ(rig.settings.Get("Speed", "Ann.Other"), "7");
    EXPECT_EQ(rig.settings.Get("Speed", "Ann.Pieces"), "7");
    EXPECT_EQ(rig.settings.Get("Speed", "Bob"), "2");
}

TEST(Speeds, StoredKeysAreReadAndBadValuesCountAsFive) {
    struct Case {
        const char* dice;
        const char* other;  // nullptr: absent
        const char* pieces;
        int d, o, p;
    };
    // Whole numbers from 1 to 10 are kept, even with blanks around them. Anything else gives 5,
    // and "7x" and "2.5" are not read in part as 7 or 2.
    const Case cases[] = {
        {"3", "10", "1", 3, 10, 1},
        {"3", nullptr, nullptr, 3, 5, 5},
        {"0", "11", "-3", 5, 5, 5},
        {"fast", "7x", "", 5, 5, 5},
        {" 4 ", "99999999999", "2.5", 4, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dice);
        SettingsRig rig;
        rig.settings.SaveSetting("Lodrin", "Speed", "Ann.Dice", c.dice);
        if (c.other) rig.settings.SaveSetting("Lodrin", "Speed", "Ann.Other", c.other);
        if (c.pieces) rig.settings.SaveSetting("Lodrin", "Speed", "Ann.Pieces", c.pieces);
        // Ann.Dice is present in every case, so this older key is neither read nor removed: an
        // absent speed becomes 5, not 8.
        rig.settings.SaveSetting("Lodrin", "Speed", "Ann", "8");  // not used once converted
        LoadSpeeds(rig.ctx);
        EXPECT_EQ(rig.g.SpeedDice, c.d);
        EXPECT_EQ(rig.g.SpeedOther, c.o);
        EXPECT_EQ(rig.g.SpeedPieces, c.p);
        EXPECT_EQ(rig.settings.Get("Speed", "Ann"), "8");
    }
}

// An unreadable older value still goes through the conversion: the new keys are written with 5 and
// the old key is removed.
TEST(Speeds, ABadOlderKeyCountsAsFive) {
    SettingsRig rig;
    rig.settings.SaveSetting("Lodrin", "Speed", "Ann", "lots");
    LoadSpeeds(rig.ctx);
    EXPECT_EQ(rig.g.SpeedDice, 5);
    EXPECT_EQ(rig.settings.Get("Speed", "Ann.Pieces"), "5");
    EXPECT_FALSE(rig.settings.Has("Speed", "Ann"));
}

TEST(ThreeD, SettingSetsPiecesAndTheMenuTick) {
    struct Case {
        const char* value;  // nullptr: absent
        bool threeD;
    };
    // Of these values only "False" turns the switch off; "0", an empty text and an absent key all
    // leave it on.
    for (const Case c : {Case{nullptr, true}, Case{"True", true}, Case{"False", false},
                         Case{"0", true}, Case{"maybe", true}, Case{"", true}}) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        SettingsRig rig;
        if (c.value) rig.settings.SaveSetting("Lodrin", "ThreeD", "Ann", c.value);
        // The tick starts at the opposite of the expected state, so the check fails unless the
        // load sets it.
        rig.main.mnuThreeD.SetChecked(!c.threeD);
        LoadThreeD(rig.ctx);
        EXPECT_EQ(rig.look.ThreeDPieces, c.threeD);
        EXPECT_EQ(rig.main.mnuThreeD.Checked(), c.threeD);
        EXPECT_EQ(rig.look.PieceRadius, c.threeD ? 144 : 130);
        EXPECT_EQ(rig.look.PieceDepth, c.threeD ? 24 : 0);
    }
}

TEST(ThreeD, SaveThreeDAndEndStoresTheSwitchAndEnds) {
    for (bool on : {true, false}) {
        SettingsRig rig;
        rig.look.ThreeDPieces = on;
        // Ending the program shows up here as an exception, so the value must be stored and
        // flushed before it is thrown.
        EXPECT_THROW(SaveThreeDAndEnd(rig.ctx), ProgramEnded);
        EXPECT_EQ(rig.settings.Get("ThreeD", "Ann"), on ? "True" : "False");
        EXPECT_GE(rig.settings.flushes, 1);
    }
}

}  // namespace
}  // namespace lodrin::test
