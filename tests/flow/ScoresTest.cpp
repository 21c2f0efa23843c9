// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "flow/UserData.h"
#include "store/Scores.h"
#include "support/FileHelpers.h"
#include "support/TestRig.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

// A rig for a player called Ann. `File()` must follow the program's own naming, the user's name
// with .SCR in the data folder, or the tests would look at a different file.
struct ScoresRig : TestRig {
    ScoresRig() { g.UserName = "Ann"; }
    fs::path File() const { return folder / "Ann.SCR"; }
};

// Both writes have to go into the existing file, because a read-only folder lets no new file be
// made beside it. The 4 points go to the second total, 500 to 504.
TEST(Scores, GamePointsReachAWritableFileInAReadOnlyFolder) {
    if (!PermissionsApply()) GTEST_SKIP() << "permissions do not apply to the superuser";
    ScoresRig rig;
    WriteRaw(rig.File(), Int16s({400, 500}));
    fs::permissions(rig.folder, fs::perms::owner_write, fs::perm_options::remove);
    AddGamePoints(rig.ctx.dataFolder, rig.g.UserName, 2, 4);
    const Bytes afterGame = ReadRaw(rig.File());
    ResetScores(rig.ctx);
    const Bytes afterReset = ReadRaw(rig.File());
    // Given back before the checks, so no read-only folder is left behind whatever they find.
    fs::permissions(rig.folder, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(afterGame, Int16s({400, 504}));
    EXPECT_EQ(afterReset, Int16s({0, 0}));
    EXPECT_EQ(rig.platform.MessageTexts(), std::vector<std::string>{"Scores for 'Ann' reset!"});
}

// With no file yet both totals read as 0, and the file made is empty rather than filled with
// zeros.
TEST(Scores, StartQuestionShowsTotalsAndCreatesTheFile) {
    ScoresRig rig;
    ShowScoresAtStart(rig.ctx);
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    const auto& m = rig.platform.messages[0];
    EXPECT_EQ(m.text, "MY SCORE: 0\nYOUR SCORE: 0\n\nShall we play?");
    EXPECT_EQ(m.title, "Lodrin");
    EXPECT_EQ(m.icon, MsgIcon::Question);
    EXPECT_EQ(m.buttons, MsgButtons::YesNo);
    EXPECT_TRUE(fs::exists(rig.File()));
    EXPECT_EQ(fs::file_size(rig.File()), 0u);
}

// The first number is the program's score and the second the player's; both are signed, so -3 is a
// proper total.
TEST(Scores, NoToTheStartQuestionEndsAtOnce) {
    ScoresRig rig;
    WriteRaw(rig.File(), Int16s({-3, 12}));
    rig.platform.messageAnswers = {MsgAnswer::No};
    EXPECT_THROW(ShowScoresAtStart(rig.ctx), ProgramEnded);
    EXPECT_EQ(rig.platform.messages.at(0).text, "MY SCORE: -3\nYOUR SCORE: 12\n\nShall we play?");
    EXPECT_TRUE(rig.settings.values.empty());
}

// Neither reading nor creating can work here, yet the question comes with zeros and no error
// message.
TEST(Scores, StartQuestionWithAnUnusableFolderStillAsks) {
    ScoresRig rig;
    rig.ctx.dataFolder = rig.folder / "not-there";
    ShowScoresAtStart(rig.ctx);
    EXPECT_EQ(rig.platform.MessageTexts(),
              std::vector<std::string>{"MY SCORE: 0\nYOUR SCORE: 0\n\nShall we play?"});
}

TEST(Scores, DisplayShowsBothTotals) {
    ScoresRig rig;
    // Two bytes hold just the first total, low byte first; the absent second one counts as 0.
    WriteRaw(rig.File(), {7, 0});
    DisplayScores(rig.ctx);
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    EXPECT_EQ(rig.platform.messages[0].text, "MY SCORE: 7\nYOUR SCORE: 0");
    EXPECT_EQ(rig.platform.messages[0].title, "Scores");
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Information);
}

TEST(Scores, ResetWritesFourZeroBytesWithoutAsking) {
    ScoresRig rig;
    WriteRaw(rig.File(), Int16s({40, 50}));
    ResetScores(rig.ctx);
    // Compared as bytes to fix the length too: two totals of two bytes.
    EXPECT_EQ(ReadRaw(rig.File()), (Bytes{0, 0, 0, 0}));
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    EXPECT_EQ(rig.platform.messages[0].text, "Scores for 'Ann' reset!");
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Information);
}

TEST(Scores, ResetThatCannotWriteSaysSo) {
    ScoresRig rig;
    // A directory of that name cannot be opened for writing, whatever the user's rights.
    fs::create_directory(rig.File());  // something in the way that is no file
    ResetScores(rig.ctx);
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    EXPECT_EQ(rig.platform.messages[0].text,
              "Failed to reset scores. Please contact the author  as outlined in the user "
              "manual for assistance.");
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Error);
}

// The reverse of the read-only folder: the folder would allow a new file, but the reset must
// respect the old one's protection and not replace it.
TEST(Scores, ResetOfAReadOnlyFileFailsAndKeepsIt) {
    if (!PermissionsApply()) GTEST_SKIP() << "permissions do not apply to the superuser";
    ScoresRig rig;
    WriteRaw(rig.File(), Int16s({40, 50}));
    fs::permissions(rig.File(), fs::perms::owner_write, fs::perm_options::remove);
    ResetScores(rig.ctx);
    EXPECT_EQ(ReadRaw(rig.File()), Int16s({40, 50}));
    EXPECT_EQ(rig.platform.messages.at(0).icon, MsgIcon::Error);
}

}  // namespace
}  // namespace lodrin::test
