// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <sstream>

#include "store/BinaryFile.h"
#include "support/FileHelpers.h"
#include "support/StoreRig.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

TEST(BinaryFile, WriteCreatesMissingFileAndKeepsTailOfLongerOne) {
    StoreRig rig;
    const fs::path path = rig.folder / "Ann.SCR";
    EXPECT_FALSE(WriteFileStart(path, {1, 2}));
    EXPECT_EQ(ReadRaw(path), (Bytes{1, 2}));

    WriteRaw(path, {9, 9, 9, 9, 9, 9});
    EXPECT_FALSE(WriteFileStart(path, {1, 2, 3}));
    EXPECT_EQ(ReadRaw(path), (Bytes{1, 2, 3, 9, 9, 9}));
    EXPECT_EQ(FilesIn(rig.folder), std::vector<std::string>{"Ann.SCR"});
}

// Where the disk has no room for a temporary file, an existing file can
// still be written where it stands, inside its length.
TEST(BinaryFile, OverwriteInPlaceNeedsNoNewRoom) {
    StoreRig rig;
    const fs::path path = rig.folder / "Ann.SCR";
    WriteRaw(path, {9, 9, 9, 9, 8, 8, 8, 8, 8, 8});
    {
        // Room for 6 bytes a file: the copy of the whole file does not fit.
        FileSizeLimit limit(6);
        ASSERT_TRUE(limit.Applied());
        const std::error_code replaced = WriteFileStart(path, {1, 2, 3, 4});
        EXPECT_TRUE(IsOutOfRoom(replaced)) << replaced.message();
        EXPECT_EQ(ReadRaw(path), (Bytes{9, 9, 9, 9, 8, 8, 8, 8, 8, 8}));
        EXPECT_FALSE(OverwriteFileStart(path, {1, 2, 3, 4}));
    }
    EXPECT_EQ(ReadRaw(path), (Bytes{1, 2, 3, 4, 8, 8, 8, 8, 8, 8}));
    EXPECT_EQ(FilesIn(rig.folder), std::vector<std::string>{"Ann.SCR"});

    // Refused: a file too short, a missing file, a link, something else.
    WriteRaw(rig.folder / "Bo.SCR", {7, 7});
    EXPECT_TRUE(OverwriteFileStart(rig.folder / "Bo.SCR", {1, 2, 3, 4}));
    EXPECT_EQ(ReadRaw(rig.folder / "Bo.SCR"), (Bytes{7, 7}));
    EXPECT_TRUE(OverwriteFileStart(rig.folder / "Cy.SCR", {1, 2, 3, 4}));
    fs::create_symlink(path, rig.folder / "Di.SCR");
    EXPECT_TRUE(OverwriteFileStart(rig.folder / "Di.SCR", {5, 5, 5, 5}));
    fs::create_directory(rig.folder / "Ed.SCR");
    EXPECT_TRUE(OverwriteFileStart(rig.folder / "Ed.SCR", {5, 5, 5, 5}));
    EXPECT_EQ(ReadRaw(path), (Bytes{1, 2, 3, 4, 8, 8, 8, 8, 8, 8}));
    EXPECT_EQ(FilesIn(rig.folder),
              (std::vector<std::string>{"Ann.SCR", "Bo.SCR", "Di.SCR", "Ed.SCR"}));

    EXPECT_TRUE(IsOutOfRoom(std::make_error_code(std::errc::no_space_on_device)));
    EXPECT_TRUE(IsOutOfRoom(std::error_code(EDQUOT, std::generic_category())));
    EXPECT_FALSE(IsOutOfRoom(std::make_error_code(std::errc::permission_denied)));
    EXPECT_FALSE(IsOutOfRoom({}));
}

TEST(BinaryFile, ReplaceDropsOldContent) {
    StoreRig rig;
    const fs::path path = rig.folder / "LastPlayer.TXT";
    WriteText(path, "A much longer old name\r\n");
    EXPECT_FALSE(ReplaceFile(path, "Bo\r\n"));
    EXPECT_EQ(ReadText(path), "Bo\r\n");
}

TEST(BinaryFile, FailedWritesLeaveTheOldFileWhole) {
    StoreRig rig;
    // A folder that is not there cannot take the temporary file.
    EXPECT_TRUE(WriteFileStart(rig.folder / "missing" / "Ann.SCR", {1, 2, 3, 4}));
    // Something in the way that is not a file.
    fs::create_directory(rig.folder / "Ann.DEF");
    EXPECT_TRUE(WriteFileStart(rig.folder / "Ann.DEF", {1}));
    EXPECT_TRUE(fs::is_directory(rig.folder / "Ann.DEF"));
    EXPECT_EQ(FilesIn(rig.folder), std::vector<std::string>{"Ann.DEF"});
}

TEST(BinaryFile, ReadOnlyFileIsRefusedAndAReadOnlyFolderTakesNoNewFile) {
    if (!PermissionsApply()) GTEST_SKIP() << "permissions do not apply to the superuser";
    StoreRig rig;
    const fs::path path = rig.folder / "Ann.SCR";
    WriteRaw(path, {5, 0, 6, 0});
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_TRUE(WriteFileStart(path, {0, 0, 0, 0}));
    EXPECT_EQ(ReadRaw(path), (Bytes{5, 0, 6, 0}));
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);

    // A folder that takes no new file: nothing is created, and an existing
    // file is written where it is only when the write stays inside it.
    fs::permissions(rig.folder, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_TRUE(WriteFileStart(rig.folder / "Bob.SCR", {0, 0, 0, 0}));
    EXPECT_TRUE(WriteFileStart(path, {1, 2, 3, 4, 5}));
    EXPECT_EQ(ReadRaw(path), (Bytes{5, 0, 6, 0}));
    EXPECT_FALSE(WriteFileStart(path, {7, 0}));
    fs::permissions(rig.folder, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadRaw(path), (Bytes{7, 0, 6, 0}));
    EXPECT_EQ(FilesIn(rig.folder), std::vector<std::string>{"Ann.SCR"});
}

TEST(BinaryFile, ReadFileStartStopsAtLimitAndRefusesWhatIsNoFile) {
    StoreRig rig;
    WriteRaw(rig.folder / "a", {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(ReadFileStart(rig.folder / "a", 4), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(ReadFileStart(rig.folder / "a", 10), (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ReadFileStart(rig.folder / "missing", 4), std::nullopt);
    fs::create_directory(rig.folder / "dir");
    EXPECT_EQ(ReadFileStart(rig.folder / "dir", 4), std::nullopt);
}

// A named pipe in place of a user's file is neither opened (which would
// wait for a writer for ever) nor replaced, and the reason says what it is.
TEST(BinaryFile, ANamedPipeIsRefusedAsNoPlainFile) {
    StoreRig rig;
    const fs::path pipe = rig.folder / "Ann.SCR";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(ReadFileStart(pipe, 4), std::nullopt);
    const std::error_code written = WriteFileStart(pipe, {1, 2, 3, 4});
    EXPECT_EQ(written.message(), "Not a plain file");
    EXPECT_EQ(ReplaceFile(pipe, "text").message(), "Not a plain file");
    EXPECT_TRUE(fs::is_fifo(pipe));

    fs::create_directory(rig.folder / "Bo.SCR");
    EXPECT_EQ(WriteFileStart(rig.folder / "Bo.SCR", {1, 2, 3, 4}),
              std::make_error_code(std::errc::is_a_directory));
}

TEST(BinaryFile, Int16sAreLittleEndianSignedAndShortBuffersReadZero) {
    Bytes b;
    PutInt16(b, 0, -2);
    PutInt16(b, 2, 300);
    // PutInt16 grows the empty buffer as it goes. -2 is 0xFFFE and is stored as FE FF; 300 is
    // 0x012C and is stored as 2C 01.
    EXPECT_EQ(b, (Bytes{0xFE, 0xFF, 0x2C, 0x01}));
    EXPECT_EQ(GetInt16(b, 0), -2);
    EXPECT_EQ(GetInt16(b, 2), 300);
    // A missing high byte counts as zero, so a lone 07 reads as 7; an offset past the end reads as
    // 0.
    EXPECT_EQ(GetInt16(Bytes{0x07}, 0), 7);
    EXPECT_EQ(GetInt16(Bytes{0x07}, 2), 0);
}

TEST(BinaryFile, ThreeBytesInOrderAndNothingReadPastTheEnd) {
    std::ostringstream out;
    WriteThreeBytes(out, 1, 2, 3);
    WriteThreeBytes(out, 250, 0, 7);
    // The length 6 is needed because the fifth byte is zero; without it the string would end after
    // four bytes.
    EXPECT_EQ(out.str(), std::string("\x01\x02\x03\xFA\x00\x07", 6));

    std::istringstream in(std::string("\x01\x02\x03\x04\x05", 5));
    std::uint8_t a = 0, b = 0, c = 0;
    EXPECT_TRUE(ReadThreeBytes(in, a, b, c));
    EXPECT_EQ((std::array<int, 3>{a, b, c}), (std::array<int, 3>{1, 2, 3}));
    // Only two of the five bytes are left, so the read fails and a, b and c keep 1, 2 and 3.
    EXPECT_FALSE(ReadThreeBytes(in, a, b, c));
    EXPECT_EQ((std::array<int, 3>{a, b, c}), (std::array<int, 3>{1, 2, 3}));
}

}  // namespace
}  // namespace lodrin::test
