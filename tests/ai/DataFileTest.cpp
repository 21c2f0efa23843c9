// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file the engine needs whole: never waiting on a named pipe,
// refusing what is not a plain file, and nothing beyond the size bound.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "ai/DataFile.h"
#include "support/FileHelpers.h"
#include "support/StoreRig.h"

namespace lodrin {
namespace {

namespace fs = std::filesystem;

class DataFile : public ::testing::Test {
protected:
    void SetUp() override { folder_ = test::FreshFolder(); }
    void TearDown() override { fs::remove_all(folder_); }
    std::string Path(const char* name) const { return (folder_ / name).string(); }
    fs::path folder_;
};

TEST_F(DataFile, ReadsAPlainFileWholeUpToTheBound) {
    const std::string bytes("\x00\x01\xFFtable\r\n", 9);
    test::WriteText(Path("t.bin"), bytes);
    std::string error;
    EXPECT_EQ(engine::ReadDataFile(Path("t.bin"), "the table", 9, error), bytes) << error;
    // A link to a plain file reads as the file: nothing is ever written here.
    fs::create_symlink(Path("t.bin"), Path("link.bin"));
    EXPECT_EQ(engine::ReadDataFile(Path("link.bin"), "the table", 9, error), bytes) << error;
    test::WriteText(Path("empty.bin"), "");
    EXPECT_EQ(engine::ReadDataFile(Path("empty.bin"), "the table", 9, error), "") << error;
}

TEST_F(DataFile, RefusesWithASentenceThatNamesTheFile) {
    test::WriteText(Path("big.bin"), std::string(10, 'x'));
    fs::create_directory(Path("folder"));
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    fs::create_symlink(Path("pipe"), Path("to-pipe"));
    fs::create_symlink(Path("nowhere"), Path("dangling"));
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {Path("missing.bin"), "cannot be read (No such file or directory)"},
        {Path("dangling"), "cannot be read"},
        {Path("big.bin"), "is larger than any the program reads (at most 9 bytes)"},
        {Path("folder"), "is a folder, not a plain file"},
        // Neither waits for a writer, nor reads forever.
        {Path("pipe"), "is not a plain file"},
        {Path("to-pipe"), "is not a plain file"},
        {"/dev/zero", "is not a plain file"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto read = std::async(std::launch::async,
                               [&] { return engine::ReadDataFile(c.path, "the table", 9, error); });
        // A reader that waits in the pipe's open is let go by a writer that
        // comes and goes, and the case fails instead of hanging the suite.
        if (read.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ADD_FAILURE() << c.path << " waits for a writer";
            const int writer = ::open(Path("pipe").c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
        EXPECT_FALSE(read.get()) << c.path;
        EXPECT_EQ(error.rfind("the table " + c.path + " ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(DataFile, AFileTheUserCannotReadIsSaidSo) {
    if (!test::PermissionsApply()) GTEST_SKIP() << "the superuser reads every file";
    test::WriteText(Path("closed.bin"), "x");
    fs::permissions(Path("closed.bin"), fs::perms::none);
    std::string error;
    EXPECT_FALSE(engine::ReadDataFile(Path("closed.bin"), "the table", 9, error));
    EXPECT_NE(error.find("cannot be read (Permission denied)"), std::string::npos) << error;
}

}  // namespace
}  // namespace lodrin
