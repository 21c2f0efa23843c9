// SPDX-License-Identifier: GPL-3.0-or-later
// The human's moves with the mouse: the point under the pointer in both
// layouts, drags between points, onto the bins and from the bar, the
// selection click of a double, the refusals and Undo.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/BoardFocus.h"
#include "flow/BoardKeys.h"
#include "flow/CommandTable.h"
#include "flow/Game.h"
#include "flow/HumanInput.h"
#include "flow/Phase.h"
#include "flow/TurnCycle.h"
#include "game/GameSetup.h"
#include "game/TurnLegality.h"
#include "support/Boards.h"
#include "support/Rolls.h"
#include "support/TestRig.h"
#include "ui/MainEvents.h"
#include "ui/MainWindow.h"

namespace lodrin {
namespace {

using test::MakeBoard;

// Where the drawing areas lie in the window, in twips: the quadrants by
// number (index 0 unused) and the human's bar.
struct Origin {
    int x, y;
};
constexpr Origin kQuadrantOrigin[5] = {{0, 0}, {3048, 2878}, {158, 2878}, {158, 780}, {3048, 780}};
constexpr Origin kLowerBarOrigin{2594, 2940};

// The quadrant and column (0 leftmost) of a point in a layout.
struct Column {
    int quadrant, column;
};
Column ColumnOf(int computerClockwise, int point) {
    if (computerClockwise == 1) {
        if (point <= 6) return {1, 6 - point};
        if (point <= 12) return {2, 12 - point};
        if (point <= 18) return {3, point - 13};
        return {4, point - 19};
    }
    if (point <= 6) return {2, point - 1};
    if (point <= 12) return {1, point - 7};
    if (point <= 18) return {4, 18 - point};
    return {3, 24 - point};
}

// The middle of a point's column, in the twips of the area at `origin`.
Origin Centre(int computerClockwise, int point, Origin origin) {
    const Column c = ColumnOf(computerClockwise, point);
    const Origin q = kQuadrantOrigin[c.quadrant];
    return {q.x + 188 + 390 * c.column - origin.x, q.y + 800 - origin.y};
}

class HumanInput : public ::testing::Test {
protected:
    test::TestRig rig;
    GameState& g = rig.g;
    frmMain& m = rig.main;

    // The human's turn right after the roll, as the turn cycle leaves it.
    void Roll(const Position& board, int die1, int die2) {
        test::SetRoll(g, board, die1, die2);
        g.Turn = Human;
        SetPhase(rig.ctx, TurnPhase::Moving);
        ComputeLargerDiePlayable(g);
        ClearMoveList(g);
        m.cmdAbort.SetEnabled(false);
        m.cmdCommit.SetEnabled(false);
        m.mnuSuggest.SetEnabled(true);
    }

    // Press on a point and release over another (or the same) point.
    void Drag(int from, int to, int button = LeftButton) {
        const Column c = ColumnOf(g.ComputerClockwise, from);
        const Origin o = kQuadrantOrigin[c.quadrant];
        const Origin down = Centre(g.ComputerClockwise, from, o);
        const Origin up = Centre(g.ComputerClockwise, to, o);
        QuadrantMouseDown(rig.ctx, c.quadrant, down.x);
        QuadrantMouseUp(rig.ctx, c.quadrant, button, up.x, up.y);
    }
    void Click(int point, int button = LeftButton) { Drag(point, point, button); }
    void DragFromBar(int to) {
        const Origin up = Centre(g.ComputerClockwise, to, kLowerBarOrigin);
        LowerBarMouseDown(rig.ctx);
        LowerBarMouseUp(rig.ctx, LeftButton, up.x, up.y);
    }

    std::vector<MoveEntry> Moves() const {
        std::vector<MoveEntry> v;
        for (int i = 1; i <= g.MoveList.Count; ++i) v.push_back(g.MoveList.Entry(i));
        return v;
    }
    int UnplayedDice() const {
        int n = 0;
        for (int i = 1; i <= g.DiceToPlay.Count; ++i) n += g.DiceToPlay.Slot(i).Used ? 0 : 1;
        return n;
    }
};

using Steps = std::vector<MoveEntry>;

// The same pieces on every point, bar and bin: Undo leaves the Owner of a
// point it empties as it was.
::testing::AssertionResult SamePieces(const Position& a, const Position& b) {
    for (int i = Position::MinPoint; i <= Position::MaxPoint; ++i) {
        const PointSlot &x = a.Pt(i), &y = b.Pt(i);
        if (x.Count != y.Count || (x.Count > 0 && x.Owner != y.Owner))
            return ::testing::AssertionFailure()
                   << "point " << i << ": " << x.Count << " of " << x.Owner << " vs " << y.Count
                   << " of " << y.Owner;
    }
    if (a.Bar != b.Bar || a.Off != b.Off)
        return ::testing::AssertionFailure() << "bars or bins differ";
    return ::testing::AssertionSuccess();
}

struct XCase {
    int clockwise, quadrant, x, point;
};

TEST(PointFromX, ColumnsEdgesAndHalves) {
    const XCase cases[] = {
        // The columns' centres.
        {1, 1, 188, 6},
        {1, 1, 188 + 5 * 390, 1},
        {1, 4, 188, 19},
        {1, 4, 188 + 5 * 390, 24},
        {1, 2, 188, 12},
        {1, 3, 188, 13},
        {0, 2, 188, 1},
        {0, 3, 188, 24},
        {0, 1, 188, 7},
        {0, 4, 188, 18},
        // Halves go to the even neighbour: 5.5 gives 6, 4.5 gives 4.
        {1, 1, 383, 6},
        {1, 1, 773, 4},
        // The far edges of each area.
        {1, 1, 0, 6},
        {1, 1, 2356, 0},
        {1, 2, 0, 12},
        {1, 2, 2356, 6},
        {1, 3, 0, 13},
        {1, 3, 2356, 19},
        {1, 4, 0, 19},
        {1, 4, 2356, 25},
        {0, 1, 0, 7},
        {0, 1, 2356, 13},
        {0, 2, 0, 1},
        {0, 2, 2356, 7},
        {0, 3, 0, 24},
        {0, 3, 2356, 18},
        {0, 4, 0, 18},
        {0, 4, 2356, 12},
    };
    GameState g;
    for (const XCase& c : cases) {
        g.ComputerClockwise = c.clockwise;
        EXPECT_EQ(PointFromX(g, c.quadrant, c.x), c.point)
            << "clockwise " << c.clockwise << " quadrant " << c.quadrant << " x " << c.x;
    }
}

// A release over the middle of any point gives that point, from whichever
// quadrant the gesture began in: across the bar, over the dice strip and
// diagonally, in both layouts.
TEST(PointFromXY, ReleaseOverEveryPointFromEveryQuadrant) {
    GameState g;
    for (int clockwise : {1, 0}) {
        g.ComputerClockwise = clockwise;
        for (int q = 1; q <= 4; ++q) {
            for (int point = 1; point <= 24; ++point) {
                const Origin at = Centre(clockwise, point, kQuadrantOrigin[q]);
                EXPECT_EQ(PointFromXY(g, q, at.x, at.y), point)
                    << "clockwise " << clockwise << " from quadrant " << q;
            }
        }
    }
}

struct XYCase {
    int clockwise, quadrant, x, y, point;
};

TEST(PointFromXY, BeyondTheAreas) {
    const XYCase cases[] = {
        // Right of quadrant 1 with the bins there: 0, -1, -2, ...
        {1, 1, 2400, 800, 0},
        {1, 1, 3000, 800, -2},
        // Over the dice strip from quadrant 2's first column.
        {1, 2, 188, -100, 13},
        // The bins left of quadrant 2 in the other layout.
        {0, 2, -100, 800, 26},
        {0, 2, -200, 800, 25},
        {0, 2, -1300, 800, 23},
    };
    GameState g;
    for (const XYCase& c : cases) {
        g.ComputerClockwise = c.clockwise;
        EXPECT_EQ(PointFromXY(g, c.quadrant, c.x, c.y), c.point)
            << "clockwise " << c.clockwise << " quadrant " << c.quadrant << " x " << c.x;
    }
}

TEST(MouseTwips, NearestSixteenBitIntegerHalvesToEven) {
    EXPECT_EQ(MouseTwips(382.5), 382);
    EXPECT_EQ(MouseTwips(383.5), 384);
    EXPECT_EQ(MouseTwips(-0.5), 0);
    EXPECT_EQ(MouseTwips(-1.5), -2);
    EXPECT_EQ(MouseTwips(1e9), 32767);
    EXPECT_EQ(MouseTwips(-1e9), -32768);
}

struct SelectionCase {
    int pieces;
    std::vector<int> buttons;
    std::vector<std::string> status;
};

// With a double, a click on one's own point picks one more piece, the right
// button one fewer: at most 4, never more than the point holds.
TEST_F(HumanInput, SelectionClickCountsThePieces) {
    const SelectionCase cases[] = {
        {5,
         {LeftButton, LeftButton, LeftButton, RightButton},
         {" 1 pieces selected", " 2 pieces selected", " 3 pieces selected", " 2 pieces selected"}},
        {5,
         {LeftButton, LeftButton, LeftButton, LeftButton, LeftButton},
         {" 1 pieces selected", " 2 pieces selected", " 3 pieces selected", " 4 pieces selected",
          " 4 pieces selected"}},
        {2,
         {LeftButton, LeftButton, LeftButton},
         {" 1 pieces selected", " 2 pieces selected", " 2 pieces selected"}},
        {2, {RightButton, LeftButton}, {" 0 pieces selected", " 1 pieces selected"}},
    };
    for (const SelectionCase& c : cases) {
        Roll(MakeBoard({{8, c.pieces, Human}, {12, 2, Computer}}), 3, 3);
        rig.ctx.input.SelectedCount.fill(0);
        const Position before = g.Board;
        std::vector<std::string> status;
        for (int button : c.buttons) {
            Click(8, button);
            status.push_back(m.txtStatus.Text());
        }
        EXPECT_EQ(status, c.status) << c.pieces << " pieces";
        EXPECT_EQ(g.Board, before);
        EXPECT_TRUE(rig.platform.messages.empty());
    }
}

TEST_F(HumanInput, SelectionClickOnTheBarShowsTheSelectedPieces) {
    Roll(MakeBoard({{8, 2, Human}, {12, 2, Computer}}, 0, 3), 2, 2);
    std::vector<std::string> status;
    for (int selected = 1; selected <= 2; ++selected) {
        LowerBarMouseDown(rig.ctx);
        LowerBarMouseUp(rig.ctx, LeftButton, 100, 100);
        status.push_back(m.txtStatus.Text());
        EXPECT_EQ(rig.display.log.back(), "DrawBarPieces(2," + std::to_string(selected) + ")");
    }
    EXPECT_EQ(status, (std::vector<std::string>{" 1 pieces selected", " 2 pieces selected"}));
    EXPECT_EQ(g.Board.Bar[Human].Count, 3);
}

// A drag over several dice of a double plays one step per die, as many as
// the distance takes, and no more.
TEST_F(HumanInput, ACombinedDoubleTakesAsManyStepsAsTheDistance) {
    struct Case {
        int die, from, to;
        Steps steps;
    } cases[] = {
        {4, 24, 16, {{24, 20}, {20, 16}}},
        {3, 24, 15, {{24, 21}, {21, 18}, {18, 15}}},
        {2, 13, 7, {{13, 11}, {11, 9}, {9, 7}}},
        {2, 13, 5, {{13, 11}, {11, 9}, {9, 7}, {7, 5}}},
    };
    for (const Case& c : cases) {
        g.ComputerClockwise = 1;
        Roll(StartingPosition(), c.die, c.die);
        rig.platform.messages.clear();
        Drag(c.from, c.to);
        EXPECT_EQ(Moves(), c.steps) << c.from << "->" << c.to;
        EXPECT_EQ(UnplayedDice(), 4 - static_cast<int>(c.steps.size())) << c.from << "->" << c.to;
        EXPECT_TRUE(rig.platform.messages.empty()) << c.from << "->" << c.to;
    }
}

// A drag over both dice from a point that holds nothing: the combined
// step tries its first step, is refused, and tries the same step again with
// the next die, so the refusal is shown twice and nothing is played.
TEST_F(HumanInput, ACombinedStepFromAnEmptyPointIsRefusedTwice) {
    struct Case {
        int die1, die2, from, to;
    } cases[] = {{3, 1, 7, 3}, {1, 3, 7, 3}, {2, 2, 7, 3}, {5, 2, 10, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
        Roll(StartingPosition(), c.die1, c.die2);
        rig.platform.messages.clear();
        Drag(c.from, c.to);
        EXPECT_EQ(rig.platform.MessageTexts(),
                  (std::vector<std::string>{"No piece there to move!", "No piece there to move!"}));
        EXPECT_EQ(g.Board, StartingPosition());
        EXPECT_EQ(g.MoveList.Count, 0);
        EXPECT_EQ(UnplayedDice(), c.die1 == c.die2 ? 4 : 2);
    }
}

TEST_F(HumanInput, SelectedPiecesMoveEachAsItsOwnStep) {
    Roll(MakeBoard({{8, 5, Human}, {12, 2, Computer}}), 3, 3);
    for (int button : {LeftButton, LeftButton, LeftButton, RightButton}) Click(8, button);
    ASSERT_EQ(m.txtStatus.Text(), " 2 pieces selected");
    EXPECT_EQ(rig.display.log.back(), "DrawPointPieces(8,2)");

    rig.display.log.clear();
    Drag(8, 5);
    EXPECT_EQ(Moves(), (Steps{{8, 5}, {8, 5}}));
    EXPECT_EQ(g.Board.Pt(8).Count, 3);
    EXPECT_EQ(g.Board.Pt(5), (PointSlot{2, Human}));
    EXPECT_EQ(UnplayedDice(), 2);
    EXPECT_EQ(rig.ctx.input.SelectedCount, decltype(rig.ctx.input.SelectedCount){});
    EXPECT_EQ(m.txtStatus.Text(), " Move piece(s)");
    EXPECT_TRUE(m.cmdAbort.Enabled());
    EXPECT_FALSE(m.cmdCommit.Enabled());
    EXPECT_FALSE(m.mnuSuggest.Enabled());
    EXPECT_FALSE(m.ButtonByKey("suggest")->Enabled());
    // The press shows the two pieces picked up.
    EXPECT_EQ(rig.display.log.front(), "SetPieceCursor");
    EXPECT_EQ(rig.display.log.at(1), "DrawPointPieces(8,2)");
    EXPECT_TRUE(rig.platform.messages.empty());
}

TEST_F(HumanInput, ClickWithoutADoubleDoesNothing) {
    Roll(MakeBoard({{8, 5, Human}, {12, 2, Computer}}), 3, 5);
    const Position before = g.Board;
    Click(8);
    EXPECT_EQ(g.Board, before);
    EXPECT_EQ(g.MoveList.Count, 0);
    EXPECT_TRUE(rig.platform.messages.empty());
    EXPECT_EQ(m.txtStatus.Text(), " Move piece(s)");
}

// Released over the bins: bearing off with the exact die, else the smallest
// unplayed die larger than the point, else the dice together.
TEST_F(HumanInput, BinGestureWithTheSmallestLargerDie) {
    Roll(MakeBoard({{4, 2, Human}, {3, 2, Human}, {1, 1, Human}, {20, 2, Computer}}), 6, 2);
    QuadrantMouseDown(rig.ctx, 1, Centre(1, 4, kQuadrantOrigin[1]).x);
    QuadrantMouseUp(rig.ctx, 1, LeftButton, 3000, 800);
    EXPECT_EQ(rig.ctx.input.ToPoint, -2);
    EXPECT_EQ(Moves(), (Steps{{4, -1}}));
    EXPECT_EQ(g.Board.Pt(4).Count, 1);
    EXPECT_EQ(g.Board.Off[Human].Count, 11);
    EXPECT_EQ(UnplayedDice(), 1);
    EXPECT_TRUE(rig.platform.messages.empty());
}

TEST_F(HumanInput, BinGestureWithTwoDice) {
    Roll(MakeBoard({{5, 2, Human}, {2, 1, Human}, {20, 2, Computer}}), 2, 3);
    QuadrantMouseDown(rig.ctx, 1, Centre(1, 5, kQuadrantOrigin[1]).x);
    QuadrantMouseUp(rig.ctx, 1, LeftButton, 2600, 800);
    EXPECT_EQ(Moves(), (Steps{{5, 3}, {3, -1}}));
    EXPECT_EQ(g.Board.Pt(5).Count, 1);
    EXPECT_EQ(g.Board.Off[Human].Count, 13);
    EXPECT_TRUE(rig.platform.messages.empty());
    // Both dice are used: the move is complete.
    EXPECT_TRUE(m.cmdCommit.Enabled());
    EXPECT_FALSE(DiceRolled(rig.ctx));
    EXPECT_EQ(m.txtStatus.Text(), " Click 'Commit' or 'Undo'");
}

// In the other layout the bins stand left of quadrant 2.
TEST_F(HumanInput, BinGestureLeftOfQuadrantTwo) {
    g.ComputerClockwise = 0;
    Roll(MakeBoard({{3, 2, Human}, {20, 2, Computer}}), 3, 1);
    QuadrantMouseDown(rig.ctx, 2, Centre(0, 3, kQuadrantOrigin[2]).x);
    QuadrantMouseUp(rig.ctx, 2, LeftButton, -1300, 800);
    EXPECT_EQ(Moves(), (Steps{{3, -1}}));
    EXPECT_EQ(g.Board.Off[Human].Count, 14);
}

// Counter-clockwise the human's home is quadrant 2 and the bins stand to
// its left: a release over the columns beyond its left edge that read 22
// to 25 bears off; farther out it is an ordinary release and is refused.
TEST_F(HumanInput, ReleasesBeyondTheLeftOfQuadrantTwoReachTheBins) {
    const std::pair<int, bool> cases[] = {{-1600, true}, {-1100, true},  {-700, true},
                                          {-300, true},  {-1900, false}, {-2200, false}};
    g.ComputerClockwise = 0;
    const Position start = MakeBoard({{3, 2, Human}, {20, 2, Computer}});
    for (auto [x, bins] : cases) {
        Roll(start, 3, 1);
        QuadrantMouseDown(rig.ctx, 2, Centre(0, 3, kQuadrantOrigin[2]).x);
        QuadrantMouseUp(rig.ctx, 2, LeftButton, x, 800);
        if (bins) {
            EXPECT_EQ(Moves(), (Steps{{3, -1}})) << x;
            EXPECT_EQ(g.Board.Off[Human].Count, 14) << x;
        } else {
            EXPECT_EQ(g.Board, start) << x;
            EXPECT_EQ(g.MoveList.Count, 0) << x;
        }
    }
}

TEST_F(HumanInput, HitFromTheBarAndUndo) {
    const Position start =
        MakeBoard({{20, 1, Computer}, {1, 2, Computer}, {13, 5, Human}, {6, 5, Human}}, 0, 1);
    Roll(start, 5, 2);
    DragFromBar(20);
    EXPECT_EQ(Moves(), (Steps{{20, 0}, {0, 20}}));
    EXPECT_EQ(g.Board.Pt(20), (PointSlot{1, Human}));
    EXPECT_EQ(g.Board.Bar[Computer].Count, 1);
    EXPECT_EQ(g.Board.Bar[Human].Count, 0);
    Drag(20, 18);
    EXPECT_EQ(Moves(), (Steps{{20, 0}, {0, 20}, {20, 18}}));
    ASSERT_TRUE(m.cmdCommit.Enabled());
    ASSERT_FALSE(DiceRolled(rig.ctx));

    rig.display.log.clear();
    RunCommand(rig.ctx, CommandId::cmdAbort, CommandSource::Button);
    EXPECT_TRUE(SamePieces(g.Board, start));
    EXPECT_EQ(g.Board.Pt(20).Owner, Computer);
    EXPECT_EQ(g.MoveList.Count, 0);
    EXPECT_EQ(UnplayedDice(), 2);
    EXPECT_TRUE(DiceRolled(rig.ctx));
    EXPECT_FALSE(m.cmdAbort.Enabled());
    EXPECT_FALSE(m.cmdCommit.Enabled());
    EXPECT_TRUE(m.mnuSuggest.Enabled());
    EXPECT_TRUE(m.ButtonByKey("suggest")->Enabled());
    EXPECT_EQ(m.txtStatus.Text(), " Move piece(s)");
    EXPECT_EQ(rig.display.log,
              (std::vector<std::string>{"RedrawParts(0,0,18,20,0)", "RedrawParts(2,0,20,0,0)",
                                        "RedrawParts(1,0,0,20,0)"}));
    EXPECT_TRUE(rig.platform.messages.empty());
}

TEST_F(HumanInput, UndoGivesBackABorneOffPiece) {
    const Position start = MakeBoard({{4, 2, Human}, {20, 2, Computer}});
    Roll(start, 4, 1);
    QuadrantMouseDown(rig.ctx, 1, Centre(1, 4, kQuadrantOrigin[1]).x);
    QuadrantMouseUp(rig.ctx, 1, LeftButton, 2600, 800);
    ASSERT_EQ(Moves(), (Steps{{4, -1}}));
    rig.display.log.clear();
    RunCommand(rig.ctx, CommandId::cmdAbort, CommandSource::Button);
    EXPECT_EQ(g.Board, start);
    EXPECT_EQ(UnplayedDice(), 2);
    // The bin it left is drawn again with the point.
    EXPECT_EQ(rig.display.log, std::vector<std::string>{"RedrawParts(0,2,-1,4,0)"});
}

TEST_F(HumanInput, UndoGivesBackOnlyThisTurnsSteps) {
    // The last turn's steps were committed: Undo in the next turn takes back
    // the new step alone.
    g.ComputerClockwise = 1;
    Roll(StartingPosition(), 3, 1);
    Drag(8, 5);
    Drag(6, 5);
    ASSERT_EQ(Moves(), (Steps{{8, 5}, {6, 5}}));
    rig.platform.randomValues = test::OfferDrawThenRoll(0.0, 1, 2);
    Commit(rig.ctx);
    ASSERT_EQ(g.Turn, Human);
    rig.platform.randomValues = test::Roll(6, 5);
    RollDiceCommand(rig.ctx);
    ASSERT_TRUE(DiceRolled(rig.ctx));
    const Position before = g.Board;
    Drag(24, 18);
    ASSERT_EQ(Moves(), (Steps{{24, 18}}));
    RunCommand(rig.ctx, CommandId::cmdAbort, CommandSource::Button);
    EXPECT_EQ(g.Board, before);
    EXPECT_EQ(UnplayedDice(), 2);
}

// After the smaller die leaves the larger unplayable, the board refuses
// further gestures until Undo; then the larger die can be played.
TEST_F(HumanInput, LargerDieRefusalThenUndo) {
    const Position start = MakeBoard({{13, 1, Human}, {5, 2, Computer}, {24, 2, Computer}});
    Roll(start, 2, 6);
    ASSERT_TRUE(g.LargerDiePlayable);
    Drag(13, 11);
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    EXPECT_EQ(rig.platform.messages[0].text,
              "You cannot use the smaller roll when the larger roll (6) can be used instead. "
              "Click 'Undo' then use the 6.");
    EXPECT_EQ(rig.platform.messages[0].title, "Illegal Move");
    EXPECT_FALSE(DiceRolled(rig.ctx));
    EXPECT_TRUE(m.cmdAbort.Enabled());
    EXPECT_FALSE(m.cmdCommit.Enabled());

    const Position refused = g.Board;
    Drag(11, 5);
    EXPECT_EQ(g.Board, refused);
    EXPECT_EQ(rig.platform.messages.size(), 1u);

    RunCommand(rig.ctx, CommandId::cmdAbort, CommandSource::Button);
    EXPECT_TRUE(SamePieces(g.Board, start));
    EXPECT_TRUE(DiceRolled(rig.ctx));
    Drag(13, 7);
    EXPECT_EQ(Moves(), (Steps{{13, 7}}));
    EXPECT_TRUE(m.cmdCommit.Enabled());
    EXPECT_EQ(m.txtStatus.Text(), " Click 'Commit' or 'Undo'");
    EXPECT_EQ(rig.platform.messages.size(), 1u);
}

TEST_F(HumanInput, UndoOnlyWhileItsButtonIsEnabled) {
    const Position start = MakeBoard({{13, 2, Human}, {24, 2, Computer}});
    Roll(start, 3, 5);
    Drag(13, 10);
    ASSERT_EQ(g.MoveList.Count, 1);
    // While a pause offers nothing (here a typed step's glide), a key that
    // reaches the disabled button undoes nothing.
    BeginExcursion(rig.ctx, TurnPhase::Gliding);
    ASSERT_FALSE(m.cmdAbort.Enabled());
    RunCommand(rig.ctx, CommandId::cmdAbort, CommandSource::Button);
    EXPECT_EQ(g.MoveList.Count, 1);
    EXPECT_NE(g.Board, start);
    EndExcursion(rig.ctx);

    // With nothing moved, Undo only resets the controls.
    Roll(start, 3, 5);
    m.cmdAbort.SetEnabled(true);
    m.cmdCommit.SetEnabled(true);
    SetPhase(rig.ctx, TurnPhase::MoveComplete);
    rig.display.log.clear();
    RunCommand(rig.ctx, CommandId::cmdAbort, CommandSource::Button);
    EXPECT_EQ(g.Board, start);
    EXPECT_TRUE(DiceRolled(rig.ctx));
    EXPECT_FALSE(m.cmdAbort.Enabled());
    EXPECT_FALSE(m.cmdCommit.Enabled());
    EXPECT_EQ(m.txtStatus.Text(), " Move piece(s)");
    EXPECT_TRUE(rig.display.log.empty());
}

struct RefusalCase {
    const char* what;
    int from, to;  // 0: from the bar
    int humanBar;
    const char* message;
};

TEST_F(HumanInput, RefusalsLeaveThePositionAsItWas) {
    const RefusalCase cases[] = {
        {"an empty point", 9, 7, 0, "No piece there to move!"},
        {"the computer's point", 12, 9, 0, "Not your piece to move!"},
        {"a distance no die gives", 13, 12, 0, "Piece cannot be moved that distance!"},
        {"an empty bar", 0, 22, 0, "No piece there to move!"},
        {"a bar entry no die gives", 0, 24, 1, "Piece cannot be moved that distance!"},
    };
    for (const RefusalCase& c : cases) {
        const Position start = MakeBoard({{13, 2, Human}, {12, 2, Computer}}, 0, c.humanBar);
        Roll(start, 3, 5);
        rig.platform.messages.clear();
        rig.display.log.clear();
        if (c.from == 0)
            DragFromBar(c.to);
        else
            Drag(c.from, c.to);
        ASSERT_EQ(rig.platform.messages.size(), 1u) << c.what;
        EXPECT_EQ(rig.platform.messages[0].text, c.message) << c.what;
        EXPECT_EQ(rig.platform.messages[0].title, "Lodrin");
        EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(g.Board, start) << c.what;
        EXPECT_EQ(g.MoveList.Count, 0);
        EXPECT_EQ(UnplayedDice(), 2);
        EXPECT_EQ(rig.display.log.back(), "RedrawBoard") << c.what;
        EXPECT_EQ(m.txtStatus.Text(), " Move piece(s)");
    }
}

// The last 23 twips of the lower right quarter (the computer playing
// clockwise) read as point 0, which is no point and not the human's bar: a
// gesture begun there picks nothing up, so its release over point 20 must
// not enter the piece waiting on the bar.
TEST_F(HumanInput, APressOnTheFarEdgeOfTheBoardIsNotTheBar) {
    const Position start = MakeBoard({{13, 5, Human}, {12, 2, Computer}}, 0, 1);
    for (int x : {2333, 2345, 2356}) {
        SCOPED_TRACE(x);
        Roll(start, 3, 5);
        rig.platform.messages.clear();
        ASSERT_EQ(PointFromX(g, 1, x), 0);
        QuadrantMouseDown(rig.ctx, 1, x);
        const Origin up = Centre(g.ComputerClockwise, 20, kQuadrantOrigin[1]);
        QuadrantMouseUp(rig.ctx, 1, LeftButton, up.x, up.y);
        EXPECT_EQ(g.Board, start);
        EXPECT_EQ(g.MoveList.Count, 0);
        EXPECT_EQ(UnplayedDice(), 2);
        EXPECT_EQ(rig.platform.MessageTexts(), std::vector<std::string>{"No piece there to move!"});
        EXPECT_FALSE(m.cmdAbort.Enabled());
        // The bar itself still enters with the 5.
        DragFromBar(20);
        EXPECT_EQ(Moves(), (std::vector<MoveEntry>{{0, 20}}));
    }

    // With a double, a release one step from it (over point 1's column,
    // above the board, reading 24) is no selection click either.
    Roll(start, 2, 2);
    rig.platform.messages.clear();
    const Origin one = Centre(g.ComputerClockwise, 1, kQuadrantOrigin[1]);
    ASSERT_EQ(PointFromXY(g, 1, one.x, -100), 24);
    QuadrantMouseDown(rig.ctx, 1, 2345);
    QuadrantMouseUp(rig.ctx, 1, LeftButton, one.x, -100);
    EXPECT_EQ(g.Board, start);
    EXPECT_EQ(rig.platform.MessageTexts(), std::vector<std::string>{"No piece there to move!"});
    EXPECT_EQ(m.txtStatus.Text(), " Move piece(s)");
}

TEST_F(HumanInput, NotYourBarAtAnyTime) {
    Roll(MakeBoard({{13, 2, Human}}), 3, 5);
    g.Turn = Computer;
    SetPhase(rig.ctx, TurnPhase::ComputersTurn);
    UpperBarMouseUp(rig.ctx);
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    EXPECT_EQ(rig.platform.messages[0].text, "Not your bar!");
    EXPECT_EQ(rig.platform.messages[0].title, "Lodrin");
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Warning);
}

// A release far outside the board gives a target beyond the points' index
// range: refused like a distance no die gives.
TEST_F(HumanInput, TargetsOffTheBoardAreRefused) {
    struct Case {
        int quadrant;
        int from;  // 0: from the bar
        double x, y;
    };
    const Case cases[] = {
        {3, 13, -20000, 800},
        {4, 19, 20000, 800},
        {3, 13, 20000, 30000},
        {0, 0, -20000, 800},
    };
    for (const Case& c : cases) {
        const Position start =
            MakeBoard({{13, 2, Human}, {19, 2, Human}, {12, 2, Computer}}, 0, c.from == 0 ? 1 : 0);
        Roll(start, 6, 6);
        rig.platform.messages.clear();
        if (c.from == 0) {
            LowerBarMouseDown(rig.ctx);
            LowerBarMouseUp(rig.ctx, LeftButton, c.x, c.y);
        } else {
            QuadrantMouseDown(rig.ctx, c.quadrant,
                              Centre(1, c.from, kQuadrantOrigin[c.quadrant]).x);
            QuadrantMouseUp(rig.ctx, c.quadrant, LeftButton, c.x, c.y);
        }
        EXPECT_FALSE(Position::InRange(rig.ctx.input.ToPoint)) << rig.ctx.input.ToPoint;
        EXPECT_EQ(rig.platform.MessageTexts(),
                  std::vector<std::string>{"Piece cannot be moved that distance!"})
            << "quadrant " << c.quadrant << " x " << c.x;
        EXPECT_EQ(g.Board, start);
    }

    // A bin gesture begun on the edge of quadrant 1 (which reads as point 0).
    Roll(MakeBoard({{3, 2, Human}, {20, 2, Computer}}), 6, 6);
    rig.platform.messages.clear();
    QuadrantMouseDown(rig.ctx, 1, 2356);
    ASSERT_EQ(rig.ctx.input.FromPoint, 0);
    QuadrantMouseUp(rig.ctx, 1, LeftButton, 3000, 800);
    EXPECT_EQ(rig.ctx.input.ToPoint, -6);
    EXPECT_EQ(rig.platform.MessageTexts(), std::vector<std::string>{"No piece there to move!"});
    EXPECT_EQ(g.MoveList.Count, 0);
}

// While it is not the human's turn, before the roll and after the move is
// complete or refused, the board and the human's bar ignore the mouse.
TEST_F(HumanInput, GesturesIgnoredWhenTheBoardTakesNone) {
    for (int turn : {Human, Computer}) {
        const Position start = MakeBoard({{13, 2, Human}, {12, 1, Computer}}, 0, 1);
        Roll(start, 3, 5);
        g.Turn = turn;
        SetPhase(rig.ctx, turn == Computer ? TurnPhase::Moving : TurnPhase::ToRoll);
        rig.ctx.input.FromPoint = 7;
        rig.display.log.clear();
        rig.platform.messages.clear();
        for (int q = 1; q <= 4; ++q) {
            QuadrantMouseDown(rig.ctx, q, 188);
            QuadrantMouseUp(rig.ctx, q, LeftButton, 578, 800);
            QuadrantMouseUp(rig.ctx, q, LeftButton, 188, 800);
        }
        LowerBarMouseDown(rig.ctx);
        LowerBarMouseUp(rig.ctx, LeftButton, 186, 800);
        LowerBarMouseUp(rig.ctx, LeftButton, 1032, -1360);
        EXPECT_EQ(g.Board, start);
        EXPECT_EQ(rig.ctx.input.FromPoint, 7);
        EXPECT_EQ(g.MoveList.Count, 0);
        EXPECT_TRUE(rig.display.log.empty());
        EXPECT_TRUE(rig.platform.messages.empty());
        EXPECT_EQ(rig.ctx.input.SelectedCount, decltype(rig.ctx.input.SelectedCount){});
    }
}

// A press while the dice still roll (or a suggestion shows) is not taken; the
// release after it must not play the source of an earlier gesture. Here the
// last gesture came from 13, the press is on 6 and the release over 3: with
// 6-4 the stale source would play 13 to 3 in two steps.
TEST_F(HumanInput, AReleaseWhosePressWasNotTakenDoesNothing) {
    const Position start = MakeBoard({{13, 2, Human}, {6, 2, Human}});
    for (TurnPhase busy : {TurnPhase::Rolling, TurnPhase::SuggestionShown}) {
        Roll(start, 4, 6);
        Drag(13, 13);  // an earlier gesture from 13, a click that plays nothing
        ASSERT_EQ(rig.ctx.input.FromPoint, 13);
        ASSERT_EQ(g.MoveList.Count, 0);
        rig.platform.messages.clear();
        const Column c = ColumnOf(g.ComputerClockwise, 6);
        const Origin o = kQuadrantOrigin[c.quadrant];
        SetPhase(rig.ctx, busy);
        QuadrantMouseDown(rig.ctx, c.quadrant, Centre(g.ComputerClockwise, 6, o).x);
        SetPhase(rig.ctx, TurnPhase::Moving);
        const Origin up = Centre(g.ComputerClockwise, 3, o);
        QuadrantMouseUp(rig.ctx, c.quadrant, LeftButton, up.x, up.y);
        EXPECT_EQ(g.Board, start);
        EXPECT_EQ(g.MoveList.Count, 0);
        EXPECT_TRUE(rig.platform.messages.empty());
        // So is a release on the bar after a press that was not taken.
        SetPhase(rig.ctx, busy);
        LowerBarMouseDown(rig.ctx);
        SetPhase(rig.ctx, TurnPhase::Moving);
        const Origin bar = Centre(g.ComputerClockwise, 3, kLowerBarOrigin);
        LowerBarMouseUp(rig.ctx, LeftButton, bar.x, bar.y);
        EXPECT_EQ(g.Board, start);
        EXPECT_TRUE(rig.platform.messages.empty());
        // The next gesture is taken as ever.
        Drag(6, 2);
        EXPECT_EQ(Moves(), (Steps{{6, 2}}));
    }
}

// The main window's handlers reach the input with their own quadrant.
TEST_F(HumanInput, TheWindowsHandlersPlayOnTheirAreas) {
    Game game(rig.platform, rig.settings, rig.folder, rig.folder);
    GameState& gs = game.State();
    using Handler = void (Game::*)(int, double, double);
    const struct {
        Handler down, up;
        int from, to;
    } cases[] = {
        {&Game::picLowerRightBoard_MouseDown, &Game::picLowerRightBoard_MouseUp, 6, 5},
        {&Game::picLowerLeftBoard_MouseDown, &Game::picLowerLeftBoard_MouseUp, 12, 11},
        {&Game::picUpperLeftBoard_MouseDown, &Game::picUpperLeftBoard_MouseUp, 14, 13},
        {&Game::picUpperRightBoard_MouseDown, &Game::picUpperRightBoard_MouseUp, 20, 19},
        {&Game::picLowerBar_MouseDown, &Game::picLowerBar_MouseUp, 0, 24},
    };
    for (const auto& c : cases) {
        const Position start = c.from == 0 ? MakeBoard({}, 0, 1) : MakeBoard({{c.from, 1, Human}});
        test::SetRoll(gs, start, 1, 2);
        gs.Turn = Human;
        SetPhase(game.Ctx(), TurnPhase::Moving);
        ClearMoveList(gs);
        const Column col = ColumnOf(1, c.from == 0 ? 6 : c.from);
        const Origin o = c.from == 0 ? kLowerBarOrigin : kQuadrantOrigin[col.quadrant];
        const Origin down = c.from == 0 ? Origin{186, 800} : Centre(1, c.from, o);
        const Origin up = Centre(1, c.to, o);
        (game.*c.down)(LeftButton, down.x, down.y);
        (game.*c.up)(LeftButton, up.x, up.y);
        ASSERT_EQ(gs.MoveList.Count, 1) << "from " << c.from;
        EXPECT_EQ(gs.MoveList.Entry(1),
                  (MoveEntry{static_cast<std::int16_t>(c.from), static_cast<std::int16_t>(c.to)}));
        game.Command_Click(CommandId::cmdAbort, CommandSource::Button, 0);
        EXPECT_EQ(gs.MoveList.Count, 0) << "Undo, from " << c.from;
        EXPECT_TRUE(SamePieces(gs.Board, start));
    }
    EXPECT_TRUE(rig.platform.messages.empty());
    game.picUpperBar_MouseUp(LeftButton, 186, 800);
    EXPECT_EQ(rig.platform.MessageTexts(), std::vector<std::string>{"Not your bar!"});
}

// The keys and the mouse are two ways to one rule: every gesture both can
// make, from any point or the bar to any other point (or over the bins
// from the lower right quarter, where the mouse finds them), plays the same
// steps, says the same refusals and leaves the same board, dice, status and
// buttons. The keys refuse a source with nothing of the human's on it at
// once, with the message the mouse gives on its release.
TEST_F(HumanInput, TheKeysPlayEveryGestureAsTheMouseDoes) {
    test::TestRig keys;
    const Position boards[] = {
        MakeBoard({{24, 2, Human},
                   {13, 5, Human},
                   {8, 3, Human},
                   {6, 5, Human},
                   {19, 5, Computer},
                   {12, 2, Computer},
                   {17, 1, Computer},
                   {4, 1, Computer}}),
        MakeBoard({{13, 2, Human}, {6, 3, Human}, {1, 2, Computer}, {11, 1, Computer}}, 0, 1),
        MakeBoard({{6, 2, Human}, {4, 1, Human}, {2, 3, Human}, {20, 2, Computer}}),
    };
    const int dice[][2] = {{3, 1}, {6, 2}, {5, 4}, {2, 2}, {6, 6}};
    auto mouse = [&](int clockwise, int from, int to) {
        if (from == BarPlace) {
            DragFromBar(to);
        } else if (to == BinPlace) {
            const Column c = ColumnOf(clockwise, from);
            const Origin o = kQuadrantOrigin[c.quadrant];
            QuadrantMouseDown(rig.ctx, c.quadrant, Centre(clockwise, from, o).x);
            QuadrantMouseUp(rig.ctx, c.quadrant, LeftButton, 2400, 800);
        } else {
            Drag(from, to);
        }
    };
    int gestures = 0;
    for (int clockwise : {1, 0}) {
        for (const Position& board : boards) {
            for (const auto& d : dice) {
                for (int from = 1; from <= 25; ++from) {
                    for (int to = 0; to <= 24; ++to) {
                        if (to == from) continue;
                        // The mouse finds the bins beside the lower right quarter.
                        if (to == BinPlace && (clockwise == 0 || from > 6)) continue;
                        SCOPED_TRACE(::testing::Message()
                                     << "clockwise " << clockwise << ", " << d[0] << "-" << d[1]
                                     << ", " << from << " to " << to);
                        g.ComputerClockwise = clockwise;
                        keys.g.ComputerClockwise = clockwise;
                        Roll(board, d[0], d[1]);
                        ForgetSteps(rig.ctx);
                        rig.platform.messages.clear();
                        m.txtStatus.SetText(" Move piece(s)");
                        mouse(clockwise, from, to);

                        test::SetRoll(keys.g, board, d[0], d[1]);
                        keys.g.Turn = Human;
                        SetPhase(keys.ctx, TurnPhase::Moving);
                        ComputeLargerDiePlayable(keys.g);
                        ClearMoveList(keys.g);
                        ForgetSteps(keys.ctx);
                        keys.platform.messages.clear();
                        keys.main.txtStatus.SetText(" Move piece(s)");
                        keys.ctx.keyPlace = from;
                        BoardKeyDown(keys.ctx, BoardKey::PickOrDrop);
                        const bool pickedUp = CarriedFrom(keys.ctx) != NoPlace;
                        if (pickedUp) {
                            keys.ctx.keyPlace = to;
                            BoardKeyDown(keys.ctx, BoardKey::PickOrDrop);
                        }

                        if (pickedUp) {
                            ASSERT_EQ(keys.platform.MessageTexts(), rig.platform.MessageTexts());
                        } else {
                            // Said once, where the mouse's combined step says it
                            // for each die.
                            const std::vector<std::string> said = rig.platform.MessageTexts();
                            ASSERT_FALSE(said.empty());
                            ASSERT_EQ(keys.platform.MessageTexts(),
                                      std::vector<std::string>{said.front()});
                            for (const std::string& text : said) ASSERT_EQ(text, said.front());
                        }
                        ASSERT_EQ(keys.g.Board, g.Board);
                        ASSERT_EQ(keys.g.MoveList.Count, g.MoveList.Count);
                        for (int i = 1; i <= g.MoveList.Count; ++i)
                            ASSERT_EQ(keys.g.MoveList.Entry(i), g.MoveList.Entry(i));
                        ASSERT_EQ(keys.g.DiceToPlay, g.DiceToPlay);
                        ASSERT_EQ(keys.main.txtStatus.Text(), m.txtStatus.Text());
                        // A refused pick-up tries no step, so Undo stays off.
                        ASSERT_EQ(keys.main.cmdAbort.Enabled(), pickedUp && m.cmdAbort.Enabled());
                        ASSERT_EQ(keys.main.cmdCommit.Enabled(), m.cmdCommit.Enabled());
                        ASSERT_EQ(CarriedFrom(keys.ctx), NoPlace);
                        ++gestures;
                    }
                }
            }
        }
    }
    EXPECT_GT(gestures, 5000);
}

}  // namespace
}  // namespace lodrin
