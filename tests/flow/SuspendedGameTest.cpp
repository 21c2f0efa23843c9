// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "flow/UserData.h"
#include "game/GameSetup.h"
#include "game/TurnLegality.h"
#include "store/SuspendedGame.h"
#include "support/FileHelpers.h"
#include "support/SampleGame.h"
#include "support/TestRig.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

// Exercises putting a backgammon game aside in a file and taking it up again. A test prepares the
// game state or raw file bytes, calls the save, check or resume function on the rig's context,
// then looks at the messages, the state and what is left in the folder. Saving ends the program,
// which the rig turns into a ProgramEnded exception. Resuming deletes the file it has read, while
// a file it refuses stays and the game begins at the starting position. The file is found through
// the user's name, so that name must be set before any of these calls.
struct SuspendRig : TestRig {
    SuspendRig() { g.UserName = "Ann"; }
    // Must agree with the UserName set in the constructor, since the file is named after the user.
    fs::path File() const { return folder / "Ann.BGS"; }
};

TEST(SuspendedGame, BothOnTheBarWithOneBoardOpenIsReadAndPlayable) {
    // Both sides on the bar, the human's home board closed and the
    // computer's open on 24: the computer cannot enter, but the human can,
    // so the game goes on and resumes as the file has it.
    Bytes b = BlockedBarsFile();
    // Each point takes two bytes from offset 14 on, so point n is at 14 + 2 * (n - 1) and point 24
    // at byte 60.
    PutInt16(b, 14 + 2 * 23, 0);   // point 24 emptied
    // The stored number carries the owner as well as the count: 102 is read back below as two
    // pieces of the computer's.
    PutInt16(b, 14 + 2 * 7, 102);  // its two on point 8
    const auto decoded = DecodeSuspendedGame(b, StartingPosition());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->board.Bar[Computer].Count, 3);
    EXPECT_EQ(decoded->board.Bar[Human].Count, 3);

    SuspendRig rig;
    WriteRaw(rig.File(), b);
    ResumeSuspendedGame(rig.ctx);
    EXPECT_EQ(rig.platform.MessageTexts(),
              std::vector<std::string>{"Let's resume the game you suspended."});
    EXPECT_FALSE(fs::exists(rig.File()));
    EXPECT_EQ(rig.g.Board, decoded->board);
    EXPECT_EQ(rig.g.Board.Pt(8), (PointSlot{2, Computer}));
    EXPECT_EQ(rig.g.Board.Pt(24).Count, 0);

    // The human enters with a 1 on the open point, and with nothing else.
    rig.g.Turn = Human;
    // A piece on the bar enters at 25 minus the die. A 1 reaches the open 24, while 2 and 3 reach
    // 23 and 22, which are still closed.
    for (const auto& [die1, die2, enters] : {std::tuple{1, 2, true}, std::tuple{2, 3, false}}) {
        rig.g.Dice(1) = static_cast<std::int16_t>(die1);
        rig.g.Dice(2) = static_cast<std::int16_t>(die2);
        // Must follow the setting of the dice, because the legality check is handed DiceToPlay and
        // would otherwise judge the previous roll.
        FillDiceToPlay(rig.g);
        EXPECT_EQ(HumanHasLegalStep(rig.g, rig.g.DiceToPlay), enters) << die1 << die2;
    }
}

TEST(SuspendedGame, SuspendWritesClosesTheLogFirstAndEnds) {
    SuspendRig rig;
    SetUpSampleGame(rig.g);
    rig.look.ThreeDPieces = false;
    std::vector<std::string> order;
    rig.platform.log.clear();
    EXPECT_THROW(SaveSuspendedGame(rig.ctx,
                                   [&] {
                                       order.push_back("close log");
                                       // Checked inside the callback, as this is the one moment
                                       // that shows the log is closed before the file is written.
                                       EXPECT_FALSE(fs::exists(rig.File()));
                                   }),
                 ProgramEnded);
    EXPECT_EQ(order, std::vector<std::string>{"close log"});
    EXPECT_EQ(ReadRaw(rig.File()), SampleGameFile());
    EXPECT_EQ(rig.settings.Get("ThreeD", "Ann"), "False");
    EXPECT_TRUE(rig.platform.messages.empty());
    EXPECT_EQ(rig.platform.log.back(), "EndProgram");
}

TEST(SuspendedGame, SuspendThatCannotWriteLetsTheGameGoOn) {
    SuspendRig rig;
    SetUpSampleGame(rig.g);
    // A directory under the file's own name makes the write fail even for the superuser, whom
    // permissions would not stop.
    fs::create_directory(rig.File());  // in the way
    const GameState before = rig.g;
    // Returns normally here: a ProgramEnded exception would fail the test.
    SaveSuspendedGame(rig.ctx);
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    EXPECT_EQ(rig.platform.messages[0].text, "Could not write to " + rig.File().string() + ".");
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(rig.g.CubeValue, before.CubeValue);
    EXPECT_EQ(rig.g.CubeOwner, before.CubeOwner);
    EXPECT_EQ(rig.g.Board, before.Board);
    // The look of the pieces is stored only when the suspend succeeds.
    EXPECT_FALSE(rig.settings.Has("ThreeD", "Ann"));
}

TEST(SuspendedGame, CheckFindsTheUsersFileOnly) {
    SuspendRig rig;
    CheckSuspendedGame(rig.ctx);
    EXPECT_FALSE(rig.g.SuspendedGameExists);
    WriteRaw(rig.folder / "Bob.BGS", SampleGameFile());
    CheckSuspendedGame(rig.ctx);
    EXPECT_FALSE(rig.g.SuspendedGameExists);
    // An empty file is enough, because the check goes by existence; resuming is what judges the
    // contents.
    WriteRaw(rig.File(), {});
    CheckSuspendedGame(rig.ctx);
    EXPECT_TRUE(rig.g.SuspendedGameExists);
}

TEST(SuspendedGame, ResumeLoadsTheGameAndDeletesTheFile) {
    SuspendRig rig;
    WriteRaw(rig.File(), SampleGameFile());
    // This and the Winner below start out different from the values expected afterwards, so the
    // resume itself must have changed them.
    rig.g.DoublingEnabled = false;
    rig.g.Winner = 2;
    ResumeSuspendedGame(rig.ctx);
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    EXPECT_EQ(rig.platform.messages[0].text, "Let's resume the game you suspended.");
    EXPECT_EQ(rig.platform.messages[0].buttons, MsgButtons::OK);
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::None);
    EXPECT_FALSE(fs::exists(rig.File()));
    EXPECT_EQ(rig.g.CubeValue, 4);
    EXPECT_EQ(rig.g.CubeOwner, Computer);
    EXPECT_TRUE(rig.g.DoublingEnabled);
    EXPECT_EQ(rig.g.Winner, 0);  // the set-up ran first
    EXPECT_EQ(rig.g.Board.Pt(1), (PointSlot{3, Computer}));
    EXPECT_EQ(rig.g.Board.Bar[Computer].Count, 1);
}

TEST(SuspendedGame, ResumeOfAFileThatCannotBeRemovedSaysSo) {
    if (!test::PermissionsApply()) GTEST_SKIP() << "permissions do not apply to the superuser";
    SuspendRig rig;
    WriteRaw(rig.File(), SampleGameFile());
    // Removing a file needs write permission on its folder, not on the file. Read and execute
    // still let it be found and read, so only the deletion fails.
    fs::permissions(rig.folder, fs::perms::owner_read | fs::perms::owner_exec);
    ResumeSuspendedGame(rig.ctx);
    // Restored before the checks, so that the folder can be changed again whatever they find.
    fs::permissions(rig.folder, fs::perms::owner_all);
    // The game is played as read, but the file that would resume it again
    // is still there, and the user is told.
    EXPECT_EQ(rig.platform.MessageTexts(),
              (std::vector<std::string>{"Let's resume the game you suspended.",
                                        "Unable to read suspended game!"}));
    EXPECT_EQ(rig.platform.messages[1].icon, MsgIcon::Error);
    EXPECT_TRUE(fs::exists(rig.File()));
    EXPECT_EQ(rig.g.CubeValue, 4);
}

TEST(SuspendedGame, SuspendAndResumeAcrossTwoRuns) {
    TestRig first;
    first.g.UserName = "Ann";
    SetUpSampleGame(first.g);
    EXPECT_THROW(SaveSuspendedGame(first.ctx), ProgramEnded);

    TestRig second;
    second.g.UserName = "Ann";
    // The file is all that passes from one run to the other; the two rigs share no state.
    fs::copy_file(first.folder / "Ann.BGS", second.folder / "Ann.BGS");
    CheckSuspendedGame(second.ctx);
    ASSERT_TRUE(second.g.SuspendedGameExists);
    ResumeSuspendedGame(second.ctx);
    GameState expected;
    SetUpSampleGame(expected);
    // The sample does not come back unchanged: point 12 is expected empty and the human's, and the
    // points in the loop get the human as owner. Points 1, 6, 8 and 19 must match the sample as it
    // was set up.
    expected.Board.Pt(12) = {0, Human};
    for (int i : {2, 3, 4, 5, 7, 9, 10, 11, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24})
        expected.Board.Pt(i).Owner = Human;
    EXPECT_EQ(second.g.Board, expected.Board);
    CheckSuspendedGame(second.ctx);
    EXPECT_FALSE(second.g.SuspendedGameExists);
}

TEST(SuspendedGame, DamagedFileIsRefusedKeptAndTheGameStartsAfresh) {
    // Four kinds of damage: no bytes; 30 bytes, which end after point 8; 62 bytes, enough to reach
    // point 24 but with senseless values; and a well-formed file in which neither side could ever
    // enter from the bar.
    for (const Bytes& damaged : {Bytes{}, Bytes(30, 1), Bytes(62, 0xFF), BlockedBarsFile()}) {
        SuspendRig rig;
        WriteRaw(rig.File(), damaged);
        rig.g.DoublingEnabled = true;
        ResumeSuspendedGame(rig.ctx);
        EXPECT_EQ(rig.platform.MessageTexts(),
                  (std::vector<std::string>{"Let's resume the game you suspended.",
                                            "Unable to read suspended game!"}));
        EXPECT_EQ(rig.platform.messages[1].icon, MsgIcon::Error);
        // Compared byte for byte, so a refused file must be neither deleted nor rewritten.
        EXPECT_EQ(ReadRaw(rig.File()), damaged);
        EXPECT_EQ(rig.g.Board, StartingPosition());
        EXPECT_EQ(rig.g.CubeValue, 1);
        EXPECT_EQ(rig.g.CubeOwner, 0);
        EXPECT_TRUE(rig.g.DoublingEnabled);
    }
}

TEST(SuspendedGame, ResumeWithTheFileGoneSaysSo) {
    SuspendRig rig;
    // Called without a check first, so resuming has to cope with a missing file by itself.
    ResumeSuspendedGame(rig.ctx);
    EXPECT_EQ(rig.platform.MessageTexts().back(), "Unable to read suspended game!");
    EXPECT_EQ(rig.g.Board, StartingPosition());
}

}  // namespace
}  // namespace lodrin::test
