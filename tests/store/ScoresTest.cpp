// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <random>

#include "game/Position.h"
#include "store/Scores.h"
#include "support/FileHelpers.h"
#include "support/StoreRig.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

// Checks how the two running totals of points are stored, read back and added to, by putting raw
// bytes at the path File() gives and comparing both the decoded totals and the bytes left on disk.
// WriteScores and ReadScores are tried alone first, then AddGamePoints, which reads the totals,
// adds a game's points to the winner's and writes the result. Later tests put links, folders,
// pipes and files without permissions in the way, and require that totals which could not be read
// are not overwritten.
struct ScoresRig : StoreRig {
    fs::path File() const { return folder / "Ann.SCR"; }
};

TEST(Scores, WrittenAsTwoLittleEndianTotalsComputerFirst) {
    ScoresRig rig;
    // A false result goes with the bytes having been written. 300 is 0x012C, so its low byte 2C
    // comes first, and -2 is 0xFFFE, stored as FE FF.
    EXPECT_FALSE(WriteScores(rig.folder, rig.user, {300, -2}));
    EXPECT_EQ(ReadRaw(rig.File()), (Bytes{0x2C, 0x01, 0xFE, 0xFF}));
    EXPECT_EQ(ReadScores(rig.folder, rig.user), (Scores{300, -2}));
}

TEST(Scores, ReaderOverShortEmptyLongAndMissingFiles) {
    struct Case {
        const char* what;
        std::optional<Bytes> file;  // nullopt: no file
        Scores expected;
    };
    // Bytes the file lacks count as zero, even inside a total: {7, 1} gives the computer 7 + 256 =
    // 263 and the human 0, and {7, 0, 5} gives the human 5 from a low byte alone.
    const Case cases[] = {
        {"missing", std::nullopt, {0, 0}},
        {"empty", Bytes{}, {0, 0}},
        {"one byte", Bytes{7}, {7, 0}},
        {"two bytes: the computer's total only", Bytes{7, 1}, {263, 0}},
        {"three bytes", Bytes{7, 0, 5}, {7, 5}},
        {"exact", Bytes{1, 0, 2, 0}, {1, 2}},
        {"long: the tail is ignored", Bytes{1, 0, 2, 0, 9, 9, 9}, {1, 2}},
        {"extremes", Bytes{0xFF, 0x7F, 0x00, 0x80}, {32767, -32768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoresRig rig;
        if (c.file) WriteRaw(rig.File(), *c.file);
        EXPECT_EQ(ReadScores(rig.folder, rig.user), c.expected);
        // Reading leaves an existing file as it was and creates a missing one empty.
        EXPECT_EQ(ReadRaw(rig.File()), c.file.value_or(Bytes{}));
    }
}

TEST(Scores, ReaderSurvivesRandomFiles) {
    std::mt19937 rng(7);
    for (int i = 0; i < 50; ++i) {
        ScoresRig rig;
        Bytes b(rng() % 40);
        for (auto& x : b) x = static_cast<std::uint8_t>(rng());
        WriteRaw(rig.File(), b);
        const Scores s = ReadScores(rig.folder, rig.user);
        Bytes first4 = b;
        // Pads a short file with zeros and cuts a long one, so one expectation serves for lengths
        // 0 to 39.
        first4.resize(4, 0);
        // The shift binds tighter than the or, and the cast restores the sign: FF FF makes 65535,
        // which becomes -1.
        EXPECT_EQ(s.computer, static_cast<std::int16_t>(first4[0] | first4[1] << 8));
        EXPECT_EQ(s.human, static_cast<std::int16_t>(first4[2] | first4[3] << 8));
    }
}

TEST(Scores, WritingKeepsTheTailOfALongerFile) {
    ScoresRig rig;
    WriteRaw(rig.File(), {1, 1, 1, 1, 0xAA, 0xBB});
    EXPECT_FALSE(WriteScores(rig.folder, rig.user, {2, 3}));
    // The surviving AA BB shows that the write replaces the first four bytes without truncating
    // the file.
    EXPECT_EQ(ReadRaw(rig.File()), (Bytes{2, 0, 3, 0, 0xAA, 0xBB}));
}

TEST(Scores, TotalsStopAtTheEndsOfTheSixteenBitRange) {
    EXPECT_EQ(AddToTotal(10, 192), 202);
    // The plain sum is 32892, past the top of the range, so it is held at 32767 and does not wrap
    // to a negative total.
    EXPECT_EQ(AddToTotal(32700, 192), 32767);
    EXPECT_EQ(AddToTotal(32767, 1), 32767);
    EXPECT_EQ(AddToTotal(-32768, -1), -32768);
    EXPECT_EQ(AddToTotal(-5, 3), -2);
}

TEST(Scores, GamePointsGoToTheWinnersTotal) {
    ScoresRig rig;
    WriteRaw(rig.File(), Int16s({32760, 4}));
    // Winner 1 is the computer, and 32760 + 12 = 32772 is held at 32767. The next call is for the
    // human, whose 4 + 3 makes 7.
    const GamePoints first = AddGamePoints(rig.folder, rig.user, 1, 12);
    EXPECT_EQ(first.totals, (Scores{32767, 4}));
    EXPECT_TRUE(first.saved);
    EXPECT_TRUE(first.read);
    EXPECT_EQ(first.file, rig.File());
    EXPECT_EQ(AddGamePoints(rig.folder, rig.user, 2, 3).totals, (Scores{32767, 7}));
    EXPECT_EQ(ReadRaw(rig.File()), Int16s({32767, 7}));

    ScoresRig fresh;  // a first game creates the file
    EXPECT_EQ(AddGamePoints(fresh.folder, fresh.user, 2, 2).totals, (Scores{0, 2}));
    EXPECT_EQ(ReadRaw(fresh.File()), Int16s({0, 2}));
}

TEST(Scores, GamePointsNeverOverwriteTotalsThatCouldNotBeRead) {
    ScoresRig rig;
    fs::create_directory(rig.File());  // there, but no file that can be read
    const GamePoints points = AddGamePoints(rig.folder, rig.user, 2, 3);
    EXPECT_EQ(points.totals, (Scores{0, 3}));  // this game's alone, kept nowhere
    EXPECT_FALSE(points.read);
    EXPECT_FALSE(points.saved);
    EXPECT_TRUE(fs::is_directory(rig.File()));
}

TEST(Scores, GamePointsLeaveAnUnreadableFileAlone) {
    if (!PermissionsApply()) GTEST_SKIP() << "permissions do not apply to the superuser";
    ScoresRig rig;
    WriteRaw(rig.File(), Int16s({400, 500}));
    // Write permission stays, so a write made in spite of the failed read would succeed and show
    // up as changed totals.
    fs::permissions(rig.File(), fs::perms::owner_read, fs::perm_options::remove);
    AddGamePoints(rig.folder, rig.user, 1, 2);
    fs::permissions(rig.File(), fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(ReadRaw(rig.File()), Int16s({400, 500}));
}

// The Expert's totals beside the Standard ones, damaged or replaced by
// what is no file: each read and game's points come out as for the scores
// file, nothing is followed, blocked on or overwritten, and the Standard
// totals are never touched.
TEST(Scores, TheExpertsTotalsFileDamagedOrReplaced) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& file, const fs::path& outside)> make;
        Scores read;                 // what the totals read as
        bool saved;                  // the game's points reach the file
        std::optional<Bytes> after;  // the file afterwards, when it is one
    } cases[] = {
        {"one byte",
         [](const fs::path& f, const fs::path&) { WriteRaw(f, {7}); },
         {7, 0},
         true,
         Int16s({7, 2})},
        {"a tail past the totals",
         [](const fs::path& f, const fs::path&) {
             WriteRaw(f, {1, 0, 2, 0, 9, 9});
         },
         {1, 2},
         true,
         Bytes{1, 0, 4, 0, 9, 9}},
        {"a link",
         [](const fs::path& f, const fs::path& o) { fs::create_symlink(o, f); },
         {0, 0},
         false,
         std::nullopt},
        {"a folder",
         [](const fs::path& f, const fs::path&) { fs::create_directory(f); },
         {0, 0},
         false,
         std::nullopt},
        {"a named pipe",
         [](const fs::path& f, const fs::path&) { ::mkfifo(f.c_str(), 0600); },
         {0, 0},
         false,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoresRig rig;
        const fs::path file = rig.folder / "Ann.EXS";
        const fs::path outside = rig.folder / "outside";
        // The link case points here, so a write through the link would change these totals.
        WriteRaw(outside, Int16s({40, 50}));
        WriteRaw(rig.File(), Int16s({11, 12}));
        c.make(file, outside);
        // An open that waits for the pipe's other end would hang the test here.
        EXPECT_EQ(ReadScores(rig.folder, rig.user, Level::Expert), c.read);
        const GamePoints points = AddGamePoints(rig.folder, rig.user, Human, 2, Level::Expert);
        EXPECT_EQ(points.saved, c.saved);
        EXPECT_EQ(points.file, file);
        if (c.after) {
            EXPECT_EQ(ReadRaw(file), *c.after);
        }
        EXPECT_EQ(ReadRaw(outside), Int16s({40, 50}));
        EXPECT_EQ(ReadRaw(rig.File()), Int16s({11, 12}));
        // symlink_status looks at the link itself, where status would follow it and report the
        // regular file outside.
        EXPECT_EQ(fs::symlink_status(file).type() == fs::file_type::regular, c.after.has_value());
    }
}

TEST(Scores, AReadOnlyExpertsTotalsFileKeepsItsTotals) {
    if (!PermissionsApply()) GTEST_SKIP() << "permissions do not apply to the superuser";
    ScoresRig rig;
    const fs::path file = rig.folder / "Ann.EXS";
    WriteRaw(file, Int16s({3, 4}));
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
    const GamePoints points = AddGamePoints(rig.folder, rig.user, Human, 2, Level::Expert);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_FALSE(points.saved);
    // The read works and the write fails, so the stored 3 and 4 come back, not 3 and 6. When the
    // read fails too, as with a folder in the file's place, the result is this game's points
    // alone.
    EXPECT_EQ(points.totals, (Scores{3, 4}));
    EXPECT_EQ(ReadRaw(file), Int16s({3, 4}));
}

}  // namespace
}  // namespace lodrin::test
