// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "store/Players.h"
#include "store/UserFiles.h"
#include "support/FileHelpers.h"
#include "support/StoreRig.h"
#include "ui/frmUName.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

// Checks which user names are accepted, how the players already known are found from their score
// files, and how the last player's name is read back. The dialog test joins these paths: the
// results of KnownUsers and ReadLastPlayer go into the form, which must then offer them. Each test
// that touches files builds its own StoreRig.
TEST(UserName, RuleAllowsLettersDigitsAndSpacesOnly) {
    for (const char* ok : {"", "Ann", "Bob 1", " x ", "ZZ top 99", "a", "7"})
        EXPECT_TRUE(IsValidUserName(ok)) << ok;
    for (const char* bad : {"Bob-1", "../x", "a/b", "A.B", "tab\there", "caf\xC3\xA9", "x\n",
                            "semi;", "back\\slash", "~"})
        EXPECT_FALSE(IsValidUserName(bad)) << bad;
    // The explicit length keeps the zero byte and the "x" after it; from the pointer alone the
    // string would end at "nul", which is a valid name.
    EXPECT_FALSE(IsValidUserName(std::string("nul\0x", 5)));
}

TEST(UserName, RuleKeepsNamesThatFilesCanCarry) {
    // At most 32 characters, and at least one letter or digit: a name of
    // spaces only would name files that no start finds again.
    EXPECT_TRUE(IsValidUserName(std::string(32, 'a')));
    // 31 spaces and one letter make exactly 32 characters, so both limits are met at their edge.
    EXPECT_TRUE(IsValidUserName(std::string(31, ' ') + "a"));
    for (const std::string& bad : {std::string(33, 'a'), std::string(300, 'B'),
                                   std::string(10000, 'c'), std::string(" "), std::string(32, ' ')})
        EXPECT_FALSE(IsValidUserName(bad)) << bad.size();
}

TEST(UserName, KnownUsersComeFromTheScoresFiles) {
    StoreRig rig;
    EXPECT_TRUE(KnownUsers(rig.folder).empty());
    // The extension must match in case and come last, so "Carl.scr" and "Dee.SCR.tmp" name nobody,
    // while "E.F.SCR" yields "E", the part before the first dot.
    for (const char* f : {"Ann.SCR", "Bob.SCR", "Ann.DEF", "Carl.scr", "Dee.SCR.tmp", "E.F.SCR"})
        WriteRaw(rig.folder / f, {});
    // A folder names no user, even with the right extension.
    fs::create_directory(rig.folder / "Dir.SCR");
    auto users = KnownUsers(rig.folder);
    std::sort(users.begin(), users.end());
    EXPECT_EQ(users, (std::vector<std::string>{"Ann", "Bob", "E"}));
    EXPECT_TRUE(KnownUsers(rig.folder / "missing").empty());
}

TEST(UserName, DialogOffersKnownUsersAndTheLastPlayer) {
    StoreRig rig;
    WriteRaw(rig.folder / "Ann.SCR", {});
    WriteRaw(rig.folder / "Bob.SCR", {});
    // The blanks and the line ending must be gone by the time the name reaches the combo box.
    WriteText(rig.folder / "LastPlayer.TXT", "  Bob\r\n");
    FakePlatform platform;
    frmUName d(platform, KnownUsers(rig.folder), ReadLastPlayer(rig.folder));
    EXPECT_EQ(d.Caption(), "Lodrin");
    EXPECT_EQ(d.Label1.Text(), "Enter your user name");
    EXPECT_EQ(&d.DefaultButton(), &d.cmdOK);
    EXPECT_EQ(&d.CancelButton(), &d.cmdCancel);
    d.Form_Load();
    d.Form_Resize();
    auto list = d.List;
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(d.cmbUName.Text(), "Bob");
    EXPECT_EQ(d.Focus, &d.cmbUName);
}

TEST(LastPlayer, ReaderOverOddFiles) {
    // Each pair holds the file's text and the name expected from it. Only the first line counts,
    // so "\r\nAnn" gives no name.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Ann", "Ann"},
        {"Ann\n", "Ann"},
        {"Ann\r\nBob\r\n", "Ann"},
        {"\r\nAnn", ""},
        {"   \r\n", ""},
        // Names the dialog would refuse are offered as no name.
        {std::string(32, 'a'), std::string(32, 'a')},
        {std::string(33, 'a'), ""},
        {std::string(10000, 'a'), ""},
        {std::string("\x00\xFF", 2), ""},
        {"Bob-1\r\n", ""},
    };
    for (const auto& [file, name] : cases) {
        StoreRig rig;
        WriteText(rig.folder / "LastPlayer.TXT", file);
        EXPECT_EQ(ReadLastPlayer(rig.folder), name);
    }
    // A missing file reads like an empty one.
    StoreRig rig;
    EXPECT_EQ(ReadLastPlayer(rig.folder), "");
}

}  // namespace
}  // namespace lodrin::test
