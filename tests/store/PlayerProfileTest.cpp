// SPDX-License-Identifier: GPL-3.0-or-later
// The player profile: every file and setting of a player in its place, no
// player's name reaching another player's setting, the settings older
// versions kept elsewhere moved on their first read, and a deleted player
// leaving nothing behind and taking nothing of anyone else's.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "store/BinaryFile.h"
#include "store/PlayerProfile.h"
#include "support/FileHelpers.h"
#include "support/StoreRig.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

// Every setting a player can switch.
struct Options {
    Speeds speeds;
    bool threeD = true;
    Level level = Level::Standard;
    Level suspended = Level::Standard;
    std::optional<int> boardSize;
    bool sound = true;
    bool pointNumbers = false;
    std::string toolbar;
    std::string exportFolder;
    bool dimUsedDice = false;
    bool tutor = false;
    std::optional<MatchInPlay> match;
    std::vector<MatchTotal> matchTotals;
    bool operator==(const Options&) const = default;
};

// Every option away from its default, and different for each `i`.
Options Switched(int i) {
    Options o;
    o.speeds = {static_cast<std::int16_t>(1 + i % 10), static_cast<std::int16_t>(1 + (i + 3) % 10),
                static_cast<std::int16_t>(1 + (i + 6) % 10)};
    o.threeD = false;
    o.level = Level::Expert;
    o.suspended = Level::Expert;
    o.boardSize = 100 + 25 * i;
    o.sound = false;
    o.pointNumbers = true;
    o.dimUsedDice = true;
    o.tutor = true;
    o.exportFolder = "/home/ann/Matches " + std::to_string(i) + " \"é\"=;[x]";
    o.match = MatchInPlay{{7, i % 6, 6, true}, Level::Expert};
    o.matchTotals = {{Level::Standard, 5, i, 1}, {Level::Expert, 3, 0, 1}};
    for (int p = 1; p <= 13; ++p) {
        if (p > 1) o.toolbar.push_back(',');
        if (p == 1 + i % 13) o.toolbar.push_back('-');
        o.toolbar.append(std::to_string(p));
    }
    return o;
}

void Write(PlayerProfile& p, const Options& o) {
    p.WriteSpeeds(o.speeds);
    p.WriteThreeD(o.threeD);
    p.WriteLevel(o.level);
    p.WriteSuspendedLevel(o.suspended);
    if (o.boardSize) p.WriteBoardSize(*o.boardSize);
    p.WriteSound(o.sound);
    p.WritePointNumbers(o.pointNumbers);
    p.WriteToolbarLayout(o.toolbar);
    p.WriteExportFolder(o.exportFolder);
    p.WriteDimUsedDice(o.dimUsedDice);
    p.WriteTutor(o.tutor);
    if (o.match) p.WriteMatch(*o.match);
    for (const MatchTotal& t : o.matchTotals) {
        for (int w = 0; w < t.won; ++w) p.AddMatchResult(t.level, t.length, true);
        for (int l = 0; l < t.lost; ++l) p.AddMatchResult(t.level, t.length, false);
    }
}

Options Read(PlayerProfile& p) {
    Options o;
    o.speeds = p.ReadSpeeds();
    o.threeD = p.ReadThreeD();
    o.level = p.ReadLevel();
    o.suspended = p.ReadSuspendedLevel();
    o.boardSize = p.ReadBoardSize();
    o.sound = p.ReadSound();
    o.pointNumbers = p.ReadPointNumbers();
    o.toolbar = p.ReadToolbarLayout();
    o.exportFolder = p.ReadExportFolder();
    o.dimUsedDice = p.ReadDimUsedDice();
    o.tutor = p.ReadTutor();
    o.match = p.ReadMatch();
    o.matchTotals = p.ReadMatchTotals();
    return o;
}

// The names of the store's sections, of the keys older versions put in a
// player's own section, and an ordinary name.
const std::vector<std::string> kNames = {"Speed",          "ThreeD",    "Toolbar1", "Level",
                                         "PointNumbers",   "Sound",     "Players",  "Development",
                                         "SuspendedLevel", "BoardSize", "Ann",      "speed"};

TEST(PlayerProfile, EachFileIsTheNameWithItsExtension) {
    const std::pair<PlayerFileKind, const char*> cases[] = {
        {PlayerFileKind::Scores, "Ann Lee.SCR"},     {PlayerFileKind::ExpertScores, "Ann Lee.EXS"},
        {PlayerFileKind::Suspended, "Ann Lee.BGS"},  {PlayerFileKind::Defaults, "Ann Lee.DEF"},
        {PlayerFileKind::Colours, "Ann Lee.BGC"},    {PlayerFileKind::Log, "Ann Lee.LOG"},
        {PlayerFileKind::Record, "Ann Lee.REC"},     {PlayerFileKind::Archive, "Ann Lee.ARC"},
        {PlayerFileKind::MoveMarker, "Ann Lee.MOV"}, {PlayerFileKind::KeptTurn, "Ann Lee.BGT"},
    };
    StoreRig rig;
    const PlayerProfile p(rig.folder, rig.settings, "Ann Lee");
    for (const auto& [kind, file] : cases) EXPECT_EQ(p.File(kind), rig.folder / file) << file;
    EXPECT_EQ(ScoresKind(Level::Standard), PlayerFileKind::Scores);
    EXPECT_EQ(ScoresKind(Level::Expert), PlayerFileKind::ExpertScores);
}

TEST(PlayerProfile, TheSettingsKeepTheirPlacesAndTexts) {
    StoreRig rig;
    PlayerProfile ann(rig.folder, rig.settings, "Ann");
    Write(ann, Switched(2));
    using Entries = std::map<std::tuple<std::string, std::string, std::string>, std::string>;
    const Entries expected = {
        {{"Lodrin", "Speed", "Ann.Dice"}, "3"},
        {{"Lodrin", "Speed", "Ann.Other"}, "6"},
        {{"Lodrin", "Speed", "Ann.Pieces"}, "9"},
        {{"Lodrin", "ThreeD", "Ann"}, "False"},
        {{"Lodrin", "Ann", "Toolbar1"}, "1,2,-3,4,5,6,7,8,9,10,11,12,13"},
        {{"Lodrin", "Players", "Ann.Level"}, "Expert"},
        {{"Lodrin", "Players", "Ann.SuspendedLevel"}, "Expert"},
        {{"Lodrin", "Players", "Ann.BoardSize"}, "150"},
        {{"Lodrin", "Players", "Ann.Sound"}, "False"},
        {{"Lodrin", "Players", "Ann.PointNumbers"}, "True"},
        {{"Lodrin", "Players", "Ann.ExportFolder"}, "/home/ann/Matches 2 \"é\"=;[x]"},
        {{"Lodrin", "Players", "Ann.DimUsedDice"}, "True"},
        {{"Lodrin", "Players", "Ann.Tutor"}, "True"},
        {{"Lodrin", "Players", "Ann.Match"}, "7 2 6 C Expert"},
        {{"Lodrin", "Players", "Ann.MatchTotals"}, "Standard 5 2 1;Expert 3 0 1"},
    };
    EXPECT_EQ(rig.settings.values, expected);

    // A player named after a section of the store keeps the layout beside
    // the program's own settings; everything else stays where it was.
    StoreRig other;
    PlayerProfile speed(other.folder, other.settings, "Speed");
    speed.WriteToolbarLayout("2,1,3,4,5,6,7,8,9,10,11,12,13");
    speed.WriteThreeD(true);
    EXPECT_EQ(other.settings.values,
              (Entries{{{"Lodrin", "Players", "Speed.Toolbar1"}, "2,1,3,4,5,6,7,8,9,10,11,12,13"},
                       {{"Lodrin", "ThreeD", "Speed"}, "True"}}));
}

TEST(PlayerProfile, NoPlayersNameReachesAnotherPlayersSetting) {
    // Each player alone switches every option: nobody else's changes.
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        StoreRig rig;
        PlayerProfile switching(rig.folder, rig.settings, kNames[i]);
        Write(switching, Switched(static_cast<int>(i)));
        for (const std::string& name : kNames) {
            PlayerProfile p(rig.folder, rig.settings, name);
            EXPECT_EQ(Read(p), name == kNames[i] ? Switched(static_cast<int>(i)) : Options{})
                << kNames[i] << " switched, " << name << " read";
        }
    }
    // All of them, each their own values: each reads back their own.
    StoreRig rig;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        PlayerProfile p(rig.folder, rig.settings, kNames[i]);
        Write(p, Switched(static_cast<int>(i)));
    }
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        PlayerProfile p(rig.folder, rig.settings, kNames[i]);
        EXPECT_EQ(Read(p), Switched(static_cast<int>(i))) << kNames[i];
    }
}

// Every file a player can have.
void GiveFiles(const fs::path& folder, const std::string& name) {
    for (const PlayerFileKind kind : AllPlayerFileKinds) {
        const fs::path path = PlayerFile(folder, name, kind);
        WriteRaw(path, {1, 0, 2, 0});
        WriteRaw(TemporaryFileFor(path), {1});  // left by a crash while writing
    }
}

std::set<std::string> FileSet(const fs::path& folder) {
    const auto files = FilesIn(folder);
    return {files.begin(), files.end()};
}

TEST(PlayerProfile, DeletingAPlayerTakesEverythingOfTheirsAndNothingElse) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        StoreRig rig;
        for (std::size_t j = 0; j < kNames.size(); ++j) {
            if (j == i) continue;
            PlayerProfile p(rig.folder, rig.settings, kNames[j]);
            Write(p, Switched(static_cast<int>(j)));
            GiveFiles(rig.folder, kNames[j]);
        }
        const auto others = rig.settings.values;
        const auto otherFiles = FileSet(rig.folder);

        PlayerProfile gone(rig.folder, rig.settings, kNames[i]);
        Write(gone, Switched(static_cast<int>(i)));
        GiveFiles(rig.folder, kNames[i]);
        const UserDeletion done = gone.Delete("Someone", true);
        EXPECT_EQ(done.outcome, UserDeletion::Deleted) << kNames[i];
        EXPECT_TRUE(done.errors.empty()) << kNames[i];
        EXPECT_EQ(rig.settings.values, others) << kNames[i];
        EXPECT_EQ(FileSet(rig.folder), otherFiles) << kNames[i];

        // A new player of the same name starts afresh, the others as they were.
        EXPECT_EQ(Read(gone), Options{}) << kNames[i];
        for (std::size_t j = 0; j < kNames.size(); ++j) {
            if (j == i) continue;
            PlayerProfile p(rig.folder, rig.settings, kNames[j]);
            EXPECT_EQ(Read(p), Switched(static_cast<int>(j))) << kNames[j];
        }
    }
}

// Every entry a player can have in the store, older places included.
std::vector<std::pair<std::string, std::string>> EntriesOf(const std::string& name) {
    std::vector<std::pair<std::string, std::string>> e = {
        {"Speed", name + ".Dice"},
        {"Speed", name + ".Other"},
        {"Speed", name + ".Pieces"},
        {"Speed", name},  // the older single speed
        {"ThreeD", name},
        {"Players", name + ".BoardSize"},
        {"Players", name + ".Sound"},
        {"Players", name + ".PointNumbers"},
        {"Players", name + ".Level"},
        {"Players", name + ".SuspendedLevel"},
        {"Players", name + ".ExportFolder"},
        {"Players", name + ".DimUsedDice"},
        {"Players", name + ".Tutor"},
        {"Players", name + ".Match"},
        {"Players", name + ".MatchTotals"},
        {"Players", name + ".Toolbar1"},
        {name, "Toolbar1"},
        // where older versions kept the program's own settings
        {name, "BoardSize"},
        {name, "Sound"},
        {name, "PointNumbers"},
        {"Level", name},
        {"SuspendedLevel", name},
    };
    return e;
}

TEST(PlayerProfile, DeletingAPlayerLeavesNoFileAndNoEntryOfTheirs) {
    for (const bool recordedGames : {true, false}) {
        StoreRig rig;
        for (const std::string name : {"Ann", "Bob"}) {
            GiveFiles(rig.folder, name);
            for (const auto& [section, key] : EntriesOf(name))
                rig.settings.SaveSetting("Lodrin", section, key, "7");
        }
        PlayerProfile ann(rig.folder, rig.settings, "Ann");
        EXPECT_EQ(ann.Delete("Bob", recordedGames).outcome, UserDeletion::Deleted);
        for (const auto& [section, key] : EntriesOf("Ann"))
            EXPECT_FALSE(rig.settings.Has(section, key)) << section << " / " << key;
        for (const auto& [section, key] : EntriesOf("Bob"))
            EXPECT_TRUE(rig.settings.Has(section, key)) << section << " / " << key;
        for (const char* ext :
             {".SCR", ".EXS", ".BGS", ".BGT", ".DEF", ".BGC", ".LOG", ".REC", ".ARC", ".MOV"}) {
            const fs::path file = rig.folder / (std::string("Ann") + ext);
            const bool kept =
                !recordedGames && (std::string(ext) == ".REC" || std::string(ext) == ".ARC" ||
                                   std::string(ext) == ".MOV");
            EXPECT_EQ(fs::exists(file), kept) << ext;
            EXPECT_EQ(fs::exists(TemporaryFileFor(file)), kept) << ext;
            EXPECT_TRUE(fs::exists(rig.folder / (std::string("Bob") + ext))) << ext;
        }
    }
}

TEST(PlayerProfile, OnlyAValidOtherNameIsDeleted) {
    StoreRig rig;
    GiveFiles(rig.folder, "Ann");
    rig.settings.SaveSetting("Lodrin", "ThreeD", "Ann", "False");
    PlayerProfile ann(rig.folder, rig.settings, "Ann");
    EXPECT_EQ(ann.Delete("Ann", true).outcome, UserDeletion::CurrentUser);
    for (const std::string bad : {"", "Ann.", "../Ann", "Ann/x"}) {
        PlayerProfile p(rig.folder, rig.settings, bad);
        EXPECT_EQ(p.Delete("Bob", true).outcome, UserDeletion::NotKnown) << bad;
    }
    EXPECT_TRUE(fs::exists(rig.folder / "Ann.SCR"));
    EXPECT_TRUE(rig.settings.Has("ThreeD", "Ann"));
}

// Where older versions kept the program's own settings: read once, moved to
// the profile's section and removed, unless the value there is another
// player's (the place is then two things at once and its value tells which).
TEST(PlayerProfile, SettingsInTheirOlderPlacesAreMovedOnTheFirstRead) {
    struct Case {
        const char* player;
        const char* section;
        const char* key;
        const char* value;
        const char* newKey;  // where it moves; null: it stays, not the player's
    };
    const Case cases[] = {
        {"Ann", "Ann", "BoardSize", "150", "Ann.BoardSize"},
        {"Ann", "Ann", "Sound", "False", "Ann.Sound"},
        {"Ann", "Ann", "PointNumbers", "True", "Ann.PointNumbers"},
        {"Ann", "Level", "Ann", "Expert", "Ann.Level"},
        {"Ann", "SuspendedLevel", "Ann", "Expert", "Ann.SuspendedLevel"},
        // The toolbar layout of a player named after a section.
        {"Speed", "Speed", "Toolbar1", "2,1,3,4,5,6,7,8,9,10,11,12,13", "Speed.Toolbar1"},
        {"ThreeD", "ThreeD", "Toolbar1", "2,1,3,4,5,6,7,8,9,10,11,12,13", "ThreeD.Toolbar1"},
        // "Speed" / "Toolbar1" = 7 is the older single speed of Toolbar1.
        {"Speed", "Speed", "Toolbar1", "7", nullptr},
        // A board size is no 3-D switch; a sound switch could be one.
        {"ThreeD", "ThreeD", "BoardSize", "150", "ThreeD.BoardSize"},
        {"ThreeD", "ThreeD", "Sound", "False", nullptr},
        {"ThreeD", "ThreeD", "PointNumbers", "True", nullptr},
        // A level is no sound switch, and the other way round.
        {"Sound", "Level", "Sound", "Expert", "Sound.Level"},
        {"Sound", "Level", "Sound", "False", nullptr},
        {"Level", "Level", "Sound", "False", "Level.Sound"},
        {"Level", "Level", "Sound", "Expert", nullptr},
        // A board size of 5 could be an older single speed of BoardSize.
        {"Speed", "Speed", "BoardSize", "150", "Speed.BoardSize"},
        {"Speed", "Speed", "BoardSize", "5", nullptr},
    };
    for (const Case& c : cases) {
        StoreRig rig;
        rig.settings.SaveSetting("Lodrin", c.section, c.key, c.value);
        PlayerProfile p(rig.folder, rig.settings, c.player);
        const Options read = Read(p);
        const std::string what =
            std::string(c.player) + " from " + c.section + " / " + c.key + " = " + c.value;
        if (c.newKey) {
            EXPECT_EQ(rig.settings.Get("Players", c.newKey), c.value) << what;
            EXPECT_FALSE(rig.settings.Has(c.section, c.key)) << what;
            EXPECT_NE(read, Options{}) << what;
        } else {
            EXPECT_EQ(rig.settings.Get(c.section, c.key), c.value) << what;
            EXPECT_EQ(read, Options{}) << what;
        }
        // Read again, the same, from the new place.
        EXPECT_EQ(Read(p), read) << what;
    }
}

TEST(PlayerProfile, AWriteMovesWhatAnOlderPlaceHeld) {
    StoreRig rig;
    rig.settings.SaveSetting("Lodrin", "Ann", "Sound", "False");
    rig.settings.SaveSetting("Lodrin", "Level", "Ann", "Expert");
    PlayerProfile ann(rig.folder, rig.settings, "Ann");
    ann.WriteSound(true);
    ann.ClearSuspendedLevel();
    ann.WriteBoardSize(200);
    EXPECT_FALSE(rig.settings.Has("Ann", "Sound"));
    EXPECT_TRUE(ann.ReadSound());
    EXPECT_EQ(ann.ReadLevel(), Level::Expert);
    EXPECT_FALSE(rig.settings.Has("Level", "Ann"));
    EXPECT_EQ(ann.ReadBoardSize(), 200);
}

// The older single speed is converted as always, but a value that is
// another player's older setting is not taken for one.
TEST(PlayerProfile, TheOlderSingleSpeedIsOnlyASpeed) {
    const struct {
        const char* player;
        const char* value;
        Speeds speeds;
        bool removed;
    } cases[] = {
        {"Ann", "7", {7, 7, 7}, true},
        {"Ann", "lots", {5, 5, 5}, true},
        {"Sound", "3", {3, 3, 3}, true},
        {"Sound", "False", {5, 5, 5}, false},  // player Speed's older sound switch
        {"Toolbar1", "2,1,3,4,5,6,7,8,9,10,11,12,13", {5, 5, 5}, false},
    };
    for (const auto& c : cases) {
        StoreRig rig;
        rig.settings.SaveSetting("Lodrin", "Speed", c.player, c.value);
        PlayerProfile p(rig.folder, rig.settings, c.player);
        EXPECT_EQ(p.ReadSpeeds(), c.speeds) << c.player << " " << c.value;
        EXPECT_EQ(rig.settings.Has("Speed", c.player), !c.removed) << c.player << " " << c.value;
    }
}

TEST(PlayerProfile, WithoutANameNothingIsStored) {
    StoreRig rig;
    PlayerProfile nobody(rig.folder, rig.settings, "");
    nobody.WriteBoardSize(150);
    nobody.WriteSound(false);
    nobody.WritePointNumbers(true);
    nobody.WriteLevel(Level::Expert);
    nobody.WriteToolbarLayout("2,1,3,4,5,6,7,8,9,10,11,12,13");
    EXPECT_TRUE(rig.settings.values.empty());
}

}  // namespace
}  // namespace lodrin::test
