// SPDX-License-Identifier: GPL-3.0-or-later
// The board played with the keys: the keys' way over the board into steps,
// the pieces of a double chosen with + and -, Escape, the bar and the bins,
// and the same verdict as the mouse's for every gesture the two can make.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/BoardFocus.h"
#include "flow/BoardKeys.h"
#include "flow/HumanInput.h"
#include "flow/Phase.h"
#include "game/GameSetup.h"
#include "game/TurnLegality.h"
#include "support/Boards.h"
#include "support/TestRig.h"
#include "ui/MainEvents.h"
#include "ui/MainWindow.h"

namespace lodrin {
namespace {

using test::MakeBoard;

// The human's turn right after the roll, as the turn cycle leaves it.
void Roll(test::TestRig& rig, const Position& board, int die1, int die2) {
    test::SetRoll(rig.g, board, die1, die2);
    rig.g.Turn = Human;
    SetPhase(rig.ctx, TurnPhase::Moving);
    ComputeLargerDiePlayable(rig.g);
    // StepsOf reads up to the list's Count, so emptying the list here makes every step it reports
    // one that the keys played.
    ClearMoveList(rig.g);
}

// Keys as a line of letters: L R U D the arrows, '_' Space, B, O, + and -,
// E Escape.
void Press(Context& ctx, const std::string& keys) {
    // The letters go to BoardKeyDown one at a time on the same context, so each key acts on the
    // place and the carry that the ones before it left. "_DR" from 13 picks up a piece, goes down
    // to 12 and right to 11, still carrying.
    for (char k : keys) {
        switch (k) {
            case 'L':
                BoardKeyDown(ctx, BoardKey::Left);
                break;
            case 'R':
                BoardKeyDown(ctx, BoardKey::Right);
                break;
            case 'U':
                BoardKeyDown(ctx, BoardKey::Up);
                break;
            case 'D':
                BoardKeyDown(ctx, BoardKey::Down);
                break;
            case '_':
                BoardKeyDown(ctx, BoardKey::PickOrDrop);
                break;
            case 'B':
                BoardKeyDown(ctx, BoardKey::Bar);
                break;
            case 'O':
                BoardKeyDown(ctx, BoardKey::Bin);
                break;
            case '+':
                BoardKeyDown(ctx, BoardKey::More);
                break;
            case '-':
                BoardKeyDown(ctx, BoardKey::Fewer);
                break;
            case 'E':
                BoardKeyDown(ctx, BoardKey::Cancel);
                break;
            default:
                // ADD_FAILURE does not stop the test: a mistyped letter is reported and the
                // remaining keys are still pressed.
                ADD_FAILURE() << "no key '" << k << "'";
        }
    }
}

// The steps as "13/10 10/9" (0 the bar, -1 off) and the messages as
// "text|text", so a case stays on a line or two.
std::string StepsOf(const GameState& g) {
    std::string out;
    // Entries are numbered from 1, so Count itself is the last index read. With a count of 0 the
    // result is the empty string, which is what the cases of refused or unfinished gestures
    // expect.
    for (int i = 1; i <= g.MoveList.Count; ++i) {
        const MoveEntry& e = g.MoveList.Entry(i);
        if (!out.empty()) out += ' ';
        out += std::to_string(e.From) + "/" + std::to_string(e.To);
    }
    return out;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    // The brackets around the choice matter: + binds tighter than ?:, so without them the empty
    // string would be added while out is empty, and out would stay empty however many texts there
    // were.
    for (const std::string& t : texts) out += (out.empty() ? "" : "|") + t;
    return out;
}

constexpr const char* kMove = " Move piece(s)";
constexpr const char* kDone = " Click 'Commit' or 'Undo'";
// The case loop writes this text into the status before pressing the keys, so a case that expects
// it afterwards expects the keys to have left the status as it was.
constexpr const char* kTurn = " Your turn!";
constexpr const char* kDistance = "Piece cannot be moved that distance!";
constexpr const char* kNoPiece = "No piece there to move!";

// One row of the table: a board, a roll and a starting place, the keys to press, and then
// everything expected once the last key is done. The board is an index from 0 into the array in
// the test, so reordering the boards changes what the rows mean.
struct KeysCase {
    const char* what;
    int board;  // of the boards below
    int die1, die2;
    int start;  // the place the keys stand on first
    const char* keys;
    int place;  // where they stand afterwards
    const char* steps;
    const char* messages;
    int carriedFrom;  // what they carry afterwards
    int carried;
    const char* status;
};

// The computer plays clockwise: the lower row holds 12 to 7, the bar, 6 to
// 1 and the bins, left to right; the upper row 13 to 24.
TEST(BoardKeys, KeysMoveOverTheBoardAndPlayItsSteps) {
    // Each entry is a point, the number of pieces on it and their owner. The point 12 is held by
    // two computer pieces on all of these boards, which is what blocks a move of 1 from 13.
    const Position boards[] = {
        MakeBoard({{13, 5, Human},
                   {8, 3, Human},
                   {6, 5, Human},
                   {24, 2, Human},
                   {12, 2, Computer},
                   {1, 2, Computer}}),
        MakeBoard({{13, 2, Human}, {6, 5, Human}, {12, 2, Computer}}),
        MakeBoard({{13, 5, Human}, {6, 5, Human}, {12, 2, Computer}}, 0, 1),  // on the bar
        MakeBoard({{4, 1, Human}, {2, 1, Human}, {12, 2, Computer}}),         // all home
        MakeBoard({{5, 1, Human}, {2, 1, Human}, {12, 2, Computer}}),
    };
    // The route and the steps can be checked by hand. "_DRRR_" goes 13, 12, 11, 10, 9: a distance
    // of 4, played as 3 and then 1. With a double, Space picks up one piece and each + adds one,
    // so "_++---" goes 1, 2, 3, 2, 1 and stays at 1. Two pieces moved over two dice finish one
    // piece's steps before the other's, and two refused pieces give two messages. In "B_LURRRR_"
    // the keys go from the bar to 7, up to 18, then 19 to 22 without stopping at a bar in the
    // upper row; 22 is 25 less the die of 3.
    const KeysCase cases[] = {
        {"a step of one die, across the board and along the row", 0, 3, 1, 13, "_DRR_", 10, "13/10",
         "", NoPlace, 0, kMove},
        {"a step of both dice", 0, 3, 1, 13, "_DRRR_", 9, "13/10 10/9", "", NoPlace, 0, kDone},
        {"a distance no die gives", 0, 3, 1, 13, "_DR_", 11, "", kDistance, NoPlace, 0, kMove},
        {"a point the computer holds", 0, 6, 1, 13, "_D_", 12, "", kDistance, NoPlace, 0, kMove},
        {"an empty point picks nothing up", 0, 3, 1, 14, "_", 14, "", kNoPiece, NoPlace, 0, kTurn},
        {"the computer's point picks nothing up", 0, 3, 1, 12, "_", 12, "",
         "Not your piece to move!", NoPlace, 0, kTurn},
        {"the bins pick nothing up", 0, 3, 1, 6, "O_", BinPlace, "", kNoPiece, NoPlace, 0, kTurn},
        {"picked up and carried along", 0, 3, 1, 13, "_DR", 11, "", "", 13, 1, kTurn},
        {"Escape puts the piece back", 0, 3, 1, 13, "_DRE", 11, "", "", NoPlace, 0, kMove},
        {"Escape, then Space picks up where the keys are", 0, 3, 1, 13, "_DRRRRE_", 8, "", "", 8, 1,
         kMove},
        {"the point it came from puts the piece back", 0, 3, 1, 13, "_DU_", 13, "", "", NoPlace, 0,
         kMove},
        {"the human's own bar is no target", 0, 3, 1, 8, "_B_", BarPlace, "", kDistance, NoPlace, 0,
         kMove},
        {"+ and - change nothing without a double", 0, 3, 1, 13, "_++-DRR_", 10, "13/10", "",
         NoPlace, 0, kMove},
        {"+ with nothing picked up picks one up", 0, 3, 1, 13, "+", 13, "", "", 13, 1, kTurn},
        {"- with nothing picked up does nothing", 0, 3, 1, 13, "-", 13, "", "", NoPlace, 0, kTurn},
        {"a double's pieces picked up with +", 0, 2, 2, 13, "_++", 13, "", "", 13, 3,
         " 3 pieces selected"},
        {"and moved each as its own step", 0, 2, 2, 13, "_++DR_", 11, "13/11 13/11 13/11", "",
         NoPlace, 0, kMove},
        {"- puts one of them back", 0, 2, 2, 13, "_++---DR_", 11, "13/11", "", NoPlace, 0, kMove},
        {"- never puts the last one down", 0, 2, 2, 13, "_+--", 13, "", "", 13, 1,
         " 1 pieces selected"},
        {"at most four", 0, 2, 2, 13, "_++++++DR_", 11, "13/11 13/11 13/11 13/11", "", NoPlace, 0,
         kDone},
        {"never more than the point holds", 1, 2, 2, 13, "_++++", 13, "", "", 13, 2,
         " 2 pieces selected"},
        {"Escape drops the choice", 0, 2, 2, 13, "_++E_", 13, "", "", 13, 1, kMove},
        {"a double's pieces each over two dice", 0, 2, 2, 13, "_+DRRR_", 9, "13/11 11/9 13/11 11/9",
         "", NoPlace, 0, kDone},
        {"a double's pieces each refused", 0, 2, 2, 13, "_+DRR_", 10, "",
         "Piece cannot be moved that distance!|Piece cannot be moved that distance!", NoPlace, 0,
         kMove},
        {"the bar enters", 2, 3, 1, 13, "B_LURRRR_", 22, "0/22", "", NoPlace, 0, kMove},
        {"the bar first", 2, 3, 1, 13, "_DRR_", 10, "", kDistance, NoPlace, 0, kMove},
        {"an empty bar picks nothing up", 0, 3, 1, 13, "B_", BarPlace, "", kNoPiece, NoPlace, 0,
         kTurn},
        {"the bins bear off with the smallest larger die", 3, 6, 2, 4, "_O_", BinPlace, "4/-1", "",
         NoPlace, 0, kMove},
        {"the bins bear off with two dice", 4, 3, 2, 5, "_O_", BinPlace, "5/2 2/-1", "", NoPlace, 0,
         kDone},
    };
    for (const KeysCase& c : cases) {
        // The checks below carry on after a failure, so the trace is what tells which row a failed
        // one belongs to.
        SCOPED_TRACE(c.what);
        // A new rig for each row keeps messages, steps and a carry left in the hand, as some rows
        // do on purpose, out of the next one.
        test::TestRig rig;
        Roll(rig, boards[c.board], c.die1, c.die2);
        rig.main.txtStatus.SetText(kTurn);
        // The starting place is set directly, not reached with keys, so the row's string holds
        // just the gesture under test.
        rig.ctx.keyPlace = c.start;
        Press(rig.ctx, c.keys);
        EXPECT_EQ(rig.ctx.keyPlace, c.place);
        EXPECT_EQ(StepsOf(rig.g), c.steps);
        EXPECT_EQ(Joined(rig.platform.MessageTexts()), c.messages);
        EXPECT_EQ(CarriedFrom(rig.ctx), c.carriedFrom);
        EXPECT_EQ(CarriedCount(rig.ctx), c.carried);
        EXPECT_EQ(rig.main.txtStatus.Text(), c.status);
        // The display is told the keys' place and carry as they end.
        EXPECT_EQ(rig.display.focus.place, c.place);
        // The same expected values are checked on the context above and on the display here, so a
        // carry that ends in one but lingers in the other fails the row.
        EXPECT_EQ(rig.display.focus.carriedFrom, c.carriedFrom);
        EXPECT_EQ(rig.display.focus.carried, c.carried);
    }
}

// The string tries picking up, choosing, dropping and Escape, then Space on the bar and on the
// bins. During the human's move Space on an empty bar or on the bins gives a message; here there
// must be none. The place still follows the keys, and O is the last one that moves it, hence
// BinPlace at the end.
TEST(BoardKeys, OutsideTheHumansMoveTheKeysOnlyReadTheBoard) {
    test::TestRig rig;
    Roll(rig, MakeBoard({{13, 5, Human}, {12, 2, Computer}}), 3, 1);
    for (TurnPhase phase : {TurnPhase::ToRoll, TurnPhase::ComputersTurn, TurnPhase::MoveComplete,
                            TurnPhase::SuggestionShown, TurnPhase::Gliding}) {
        SCOPED_TRACE(static_cast<int>(phase));
        SetPhase(rig.ctx, phase);
        // One rig serves all the phases and each pass ends on the bins, so the keys have to be put
        // back on 13, where there are pieces to pick up.
        rig.ctx.keyPlace = 13;
        const Position before = rig.g.Board;
        Press(rig.ctx, "_+DR_E-B_O_");
        EXPECT_EQ(rig.ctx.keyPlace, BinPlace);
        EXPECT_EQ(rig.g.Board, before);
        EXPECT_EQ(rig.g.MoveList.Count, 0);
        EXPECT_TRUE(rig.platform.MessageTexts().empty());
        EXPECT_EQ(CarriedFrom(rig.ctx), NoPlace);
    }
}

// The carry is begun with the keys and then ended by something other than a key: a change of
// phase, an excursion, or a press of the mouse on a quadrant or on the bar. Each must clear the
// context's carry and what the display was told of it.
TEST(BoardKeys, WhatTheKeysCarryGoesBackWhenTheBoardTakesNoMoreGestures) {
    struct Ending {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; each gets
        // the rig it acts on as its argument.
        void (*end)(test::TestRig&);
    };
    const Ending endings[] = {
        {"the computer's turn",
         [](test::TestRig& r) { SetPhase(r.ctx, TurnPhase::ComputersTurn); }},
        {"a typed step's glide",
         [](test::TestRig& r) { BeginExcursion(r.ctx, TurnPhase::Gliding); }},
        {"a press of the mouse elsewhere",
         [](test::TestRig& r) { QuadrantMouseDown(r.ctx, 1, 188); }},
        {"a press on the bar", [](test::TestRig& r) { LowerBarMouseDown(r.ctx); }},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        test::TestRig rig;
        // The roll is a double because + adds a second piece only then. With 2 and 2, "_+" holds
        // two pieces from 13, so there is a choice to be undone as well as a carry.
        Roll(rig, MakeBoard({{13, 5, Human}, {12, 2, Computer}}), 2, 2);
        rig.ctx.keyPlace = 13;
        Press(rig.ctx, "_+");
        // If nothing were carried at this point, the checks below would pass without anything
        // having been put back. A failure here leaves the whole test, not just this ending.
        ASSERT_EQ(CarriedFrom(rig.ctx), 13);
        e.end(rig);
        EXPECT_EQ(CarriedFrom(rig.ctx), NoPlace);
        EXPECT_EQ(rig.display.focus.carriedFrom, NoPlace);
        EXPECT_EQ(rig.display.focus.carried, 0);
        // The pieces chosen go back with the carry.
        EXPECT_EQ(rig.ctx.input.SelectedCount[13], 0);
        EXPECT_FALSE(rig.ctx.input.KeyCarry);
    }
}

// The place and whether it is shown are separate. Right moves the focus from 6 to 5, as the lower
// row falls from left to right, and losing the focus clears only the shown flag: the place stays
// 5.
TEST(BoardKeys, TheFocusIsShownOnlyWhileTheWindowSaysSo) {
    test::TestRig rig;
    Roll(rig, MakeBoard({{13, 5, Human}, {12, 2, Computer}}), 3, 1);
    rig.ctx.keyPlace = 6;
    BoardFocusChanged(rig.ctx, true);
    EXPECT_EQ(rig.display.focus, (BoardFocus{6, true, NoPlace, 0}));
    Press(rig.ctx, "R");
    EXPECT_EQ(rig.display.focus, (BoardFocus{5, true, NoPlace, 0}));
    BoardFocusChanged(rig.ctx, false);
    EXPECT_EQ(rig.display.focus, (BoardFocus{5, false, NoPlace, 0}));
}

}  // namespace
}  // namespace lodrin
