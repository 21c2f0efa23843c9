// SPDX-License-Identifier: GPL-3.0-or-later
// The development evaluation log's file: what the searches write into it,
// and switching it on and off.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "ai/EvalLog.h"
#include "flow/ComputerTurn.h"
#include "flow/Development.h"
#include "support/Boards.h"
#include "support/TestRig.h"
#include "ui/MainWindow.h"

namespace lodrin {
namespace {

// Drives the evaluation log through real searches and reads back the text they leave on disk. The
// fixture sets up a new game for the user Ann, whose name gives the log its file name, and each
// test toggles the log, runs searches on a chosen board and roll, then checks the file, the menu
// caption and the shared log pointer together. Reading yields an empty string for a file that
// cannot be opened as well as for an empty one. Binary mode keeps the carriage returns that the
// tests look for.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EvalLogFile : public ::testing::Test {
protected:
    test::TestRig rig;
    std::filesystem::path path;

    void SetUp() override {
        rig.g.UserName = "Ann";
        path = rig.folder / "Ann.LOG";
        SetUpNewGame(rig.g);
    }

    // Board and dice go straight into the game state, so no random roll is involved. The dice must
    // be set before FillDiceToPlay, which works out the steps to play from them.
    void PlayTurn(const Position& board, int die1, int die2) {
        rig.g.Board = board;
        rig.g.Dice(1) = static_cast<std::int16_t>(die1);
        rig.g.Dice(2) = static_cast<std::int16_t>(die2);
        FillDiceToPlay(rig.g);
        SearchMove(rig.ctx);
    }
};

TEST_F(EvalLogFile, SwitchingOnEmptiesTheFileAndCaptionsTheItem) {
    ToggleEvaluationLog(rig.ctx);
    EXPECT_NE(rig.development.log, nullptr);
    EXPECT_EQ(rig.main.mnuLog.Text(), "No &Log");
    PlayTurn(StartingPosition(), 1, 3);
    // Read while the log is still open. The later comparison, made after closing, therefore also
    // fails if any text reached the file only on closing.
    const std::string first = ReadFile(path);
    // The first candidate of 3-1: the bar is empty, so 24 down to 1 with
    // the 1 first; the computer's first piece from the top is on 19.
    EXPECT_EQ(first.substr(0, first.find("\r\n") + 2), " 19  to  20 \r\n");
    EXPECT_NE(first.find(", "), std::string::npos);

    ToggleEvaluationLog(rig.ctx);
    EXPECT_EQ(rig.development.log, nullptr);
    EXPECT_EQ(rig.main.mnuLog.Text(), "&Log");
    PlayTurn(StartingPosition(), 1, 3);
    EXPECT_EQ(ReadFile(path), first);  // nothing written while off

    ToggleEvaluationLog(rig.ctx);
    EXPECT_EQ(ReadFile(path), "");  // emptied when switched on again
}

TEST_F(EvalLogFile, APieceOnTheBarLogsOnlyEntries) {
    ToggleEvaluationLog(rig.ctx);
    Position board = StartingPosition();
    // One of the two pieces on point 1 moves to the bar, so the computer still has fifteen. With 2
    // and 5 it can enter on either point, since both are empty in the starting position.
    board.Pt(1).Count = 1;
    board.Bar[Computer].Count = 1;
    PlayTurn(board, 2, 5);
    CloseEvaluationLog(rig.ctx);
    std::istringstream lines(ReadFile(path));
    int firstSteps = 0;
    for (std::string line; std::getline(lines, line);) {
        ASSERT_FALSE(line.empty());
        // getline splits at the line feed and drops it, so a line ending in CR LF still carries
        // its carriage return here.
        EXPECT_EQ(line.back(), '\r');
        // Lines starting with a comma or with the evaluation text do not open a candidate. Each
        // remaining line must start from 0, the bar.
        if (line[0] != ',' && line.rfind(" evaluated at ", 0) != 0) {
            EXPECT_EQ(line.substr(0, 7), " 0  to ");
            ++firstSteps;
        }
    }
    // Without this count an empty log would pass, as the loop would check nothing.
    EXPECT_GT(firstSteps, 0);
}

TEST_F(EvalLogFile, ClosingAtTheEndOfAGame) {
    CloseEvaluationLog(rig.ctx);  // not open: nothing happens
    EXPECT_EQ(rig.main.mnuLog.Text(), "&Log");
    ToggleEvaluationLog(rig.ctx);
    CloseEvaluationLog(rig.ctx);
    EXPECT_EQ(rig.development.log, nullptr);
    EXPECT_EQ(rig.main.mnuLog.Text(), "&Log");
}

TEST_F(EvalLogFile, AFileThatCannotBeCreatedLeavesLoggingOff) {
    // This folder is never created, so opening a file inside it fails.
    const auto missing = rig.folder / "missing";
    Context elsewhere{{rig.g, rig.platform, rig.settings, rig.main, rig.folder, missing},
                      rig.display,
                      rig.look,
                      rig.development,
                      rig.preferences};
    ToggleEvaluationLog(elsewhere);
    EXPECT_EQ(rig.development.log, nullptr);
    EXPECT_EQ(rig.main.mnuLog.Text(), "&Log");
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    EXPECT_EQ(rig.platform.messages[0].text,
              "Could not write to " + (rig.folder / "missing" / "Ann.LOG").string() + ".");
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(rig.platform.messages[0].title, "Lodrin");
}

TEST_F(EvalLogFile, ALinkInPlaceOfTheLogIsNotFollowed) {
    // A link to a file outside the folder, and one that points nowhere: the
    // first is not emptied, the second does not create its target.
    const std::filesystem::path outside = rig.folder.string() + "-outside";
    std::filesystem::create_directory(outside);
    { std::ofstream(outside / "kept.txt") << "precious"; }
    for (const char* target : {"kept.txt", "new.txt"}) {
        SCOPED_TRACE(target);
        // The second pass must remove the first link, because create_symlink fails on an existing
        // path. Removing a link leaves its target alone.
        std::filesystem::remove(path);
        std::filesystem::create_symlink(outside / target, path);
        rig.platform.messages.clear();
        ToggleEvaluationLog(rig.ctx);
        EXPECT_EQ(rig.development.log, nullptr);
        ASSERT_EQ(rig.platform.messages.size(), 1u);
        EXPECT_EQ(rig.platform.messages[0].text, "Could not write to " + path.string() + ".");
    }
    EXPECT_EQ(ReadFile(outside / "kept.txt"), "precious");
    EXPECT_FALSE(std::filesystem::exists(outside / "new.txt"));
    // The folder lies beside the rig's folder, not inside it, so the test deletes it itself.
    std::filesystem::remove_all(outside);
}

}  // namespace
}  // namespace lodrin
