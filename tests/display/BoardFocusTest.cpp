// SPDX-License-Identifier: GPL-3.0-or-later
// Where the keys lead over the board in either direction, the mark of the
// keyboard's place and the pieces it carries as the display draws them, and
// what the board's accessible name says of the place.

#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "display/BoardDescription.h"
#include "display/BoardFocus.h"
#include "game/GameSetup.h"

namespace lodrin::test {
namespace {

struct KeyCase {
    int clockwise;
    int from;
    BoardKey key;
    int to;
};

TEST(BoardFocus, TheArrowsFollowTheBoardAsItStands) {
    using K = BoardKey;
    const KeyCase cases[] = {
        // The computer clockwise: 13 to 24 along the upper row, 12 to 7,
        // the bar, 6 to 1 and the bins along the lower one.
        {1, 13, K::Right, 14},
        {1, 18, K::Right, 19},  // over the computer's bar
        {1, 19, K::Left, 18},
        {1, 24, K::Right, 24},  // the edge: the computer's bins are not the human's
        {1, 13, K::Left, 13},
        {1, 12, K::Right, 11},
        {1, 7, K::Right, BarPlace},
        {1, BarPlace, K::Right, 6},
        {1, BarPlace, K::Left, 7},
        {1, 1, K::Right, BinPlace},
        {1, BinPlace, K::Right, BinPlace},
        {1, BinPlace, K::Left, 1},
        {1, 12, K::Left, 12},
        // Across the board: the point in the same column.
        {1, 24, K::Down, 1},
        {1, 1, K::Up, 24},
        {1, 13, K::Down, 12},
        {1, 1, K::Down, 1},
        {1, 24, K::Up, 24},
        {1, BarPlace, K::Up, BarPlace},
        {1, BinPlace, K::Down, BinPlace},
        // Counter-clockwise the halves are mirrored and the bins stand on
        // the left: 24 to 13 along the upper row, the bins, 1 to 6, the bar
        // and 7 to 12 along the lower.
        {0, 1, K::Left, BinPlace},
        {0, BinPlace, K::Left, BinPlace},
        {0, BinPlace, K::Right, 1},
        {0, 1, K::Right, 2},
        {0, 6, K::Right, BarPlace},
        {0, BarPlace, K::Right, 7},
        {0, 12, K::Right, 12},
        {0, 24, K::Right, 23},
        {0, 19, K::Right, 18},
        {0, 13, K::Right, 13},
        {0, 1, K::Up, 24},
        {0, 18, K::Down, 7},
        // Other keys, and a place outside the board, which starts afresh.
        {1, 6, K::PickOrDrop, 6},
        {1, 6, K::Cancel, 6},
        {1, 40, K::Left, 24},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(PlaceAfterKey(c.clockwise, c.from, c.key), c.to)
            << "clockwise " << c.clockwise << ", from " << c.from << ", key "
            << static_cast<int>(c.key);
    // Every point is reached from every other with the arrows alone.
    for (int clockwise : {0, 1}) {
        std::vector<bool> seen(26, false);
        std::vector<int> todo = {24};
        seen[24] = true;
        while (!todo.empty()) {
            const int p = todo.back();
            todo.pop_back();
            for (K k : {K::Left, K::Right, K::Up, K::Down}) {
                const int n = PlaceAfterKey(clockwise, p, k);
                if (!seen[static_cast<std::size_t>(n)]) {
                    seen[static_cast<std::size_t>(n)] = true;
                    todo.push_back(n);
                }
            }
        }
        for (int p = 0; p <= 25; ++p) EXPECT_TRUE(seen[static_cast<std::size_t>(p)]) << p;
    }
}

TEST(BoardFocus, TheNameSaysWhatStandsAtThePlaceAndWhatIsCarried) {
    GameState g;
    SetUpNewGame(g);
    g.Board.Bar[Human].Count = 1;
    g.Board.Off[Human].Count = 3;
    const struct {
        BoardFocus focus;
        const char* text;
    } cases[] = {
        {{6, false, NoPlace, 0}, "Point 6, 5 of your pieces"},
        {{1, true, NoPlace, 0}, "Point 1, 2 of my pieces"},
        {{2, true, NoPlace, 0}, "Point 2, no pieces"},
        {{BarPlace, true, NoPlace, 0}, "Your bar, 1 piece of yours"},
        {{BinPlace, true, NoPlace, 0}, "Your pieces borne off, 3 pieces"},
        {{4, true, 6, 2}, "Point 4, no pieces; 2 picked up from point 6"},
        {{20, true, BarPlace, 1}, "Point 20, no pieces; 1 picked up from your bar"},
    };
    for (const auto& c : cases) EXPECT_EQ(DescribeFocus(g, c.focus), c.text);
}

// The mark's left side on an area: the x of the dark upright that runs
// its whole height, or -1 when none is drawn.
int MarkAt(const FakeCanvas& area, int height) {
    for (const DrawCall& c : area.calls)
        if (c.kind == DrawCall::Fill && c.colour == Black && c.w == 30 && c.h == height) return c.x;
    return -1;
}

// The pieces drawn grey (their upper discs).
int GreyPieces(const FakeCanvas& area) {
    int n = 0;
    for (const DrawCall& c : area.calls) n += c.kind == DrawCall::Circle && c.colour == Grey;
    return n;
}

class BoardFocusDrawing : public DisplayTest {
protected:
    BoardFocusDrawing() {
        SetUpNewGame(g);
        g.ComputerClockwise = 1;
    }
    int QuarterMark(int quadrant) { return MarkAt(C(m.QuadrantArea(quadrant)), 1599); }
};

TEST_F(BoardFocusDrawing, TheMarkIsDrawnOnlyWhileTheBoardShowsTheFocus) {
    // Without the focus, the board is drawn as ever: no mark anywhere.
    display.ShowBoardFocus({6, false, NoPlace, 0});
    EXPECT_TRUE(DrawnAreas().empty());
    display.RedrawBoard();
    for (int q = 1; q <= 4; ++q) EXPECT_EQ(QuarterMark(q), -1) << q;
    EXPECT_EQ(MarkAt(C(m.picLowerBar), 1574), -1);

    // Point 6 stands in the first column of the lower right quarter.
    ForgetDrawing();
    display.ShowBoardFocus({6, true, NoPlace, 0});
    EXPECT_EQ(DrawnAreas(), std::vector<std::string>{"picLowerRightBoard"});
    EXPECT_EQ(QuarterMark(1), 1);
    // It stays through a redraw, and moves with the keys: the quarter is
    // drawn once.
    ForgetDrawing();
    display.RedrawBoard();
    EXPECT_EQ(QuarterMark(1), 1);
    ForgetDrawing();
    display.ShowBoardFocus({4, true, NoPlace, 0});
    EXPECT_EQ(DrawnAreas(), std::vector<std::string>{"picLowerRightBoard"});
    EXPECT_EQ(QuarterMark(1), 1 + 2 * ColumnWidth);
    // Across the board, the old quarter is drawn without it.
    ForgetDrawing();
    display.ShowBoardFocus({21, true, NoPlace, 0});
    EXPECT_EQ(QuarterMark(1), -1);
    EXPECT_EQ(QuarterMark(4), 1 + 2 * ColumnWidth);
    // The bar and the bins.
    ForgetDrawing();
    display.ShowBoardFocus({BarPlace, true, NoPlace, 0});
    EXPECT_EQ(MarkAt(C(m.picLowerBar), 1574), 1);
    ForgetDrawing();
    display.ShowBoardFocus({BinPlace, true, NoPlace, 0});
    EXPECT_EQ(MarkAt(C(m.picLowerBar), 1574), -1);
    EXPECT_EQ(MarkAt(C(m.picLowerBin), 271), 1);
    // The focus gone, nothing shows it.
    ForgetDrawing();
    display.ShowBoardFocus({BinPlace, false, NoPlace, 0});
    EXPECT_EQ(MarkAt(C(m.picLowerBin), 271), -1);
    EXPECT_EQ(DrawnAreas(), std::vector<std::string>{"picLowerBin"});
}

TEST_F(BoardFocusDrawing, PiecesCarriedAreGreyUntilPutDown) {
    // Two of the five on point 6, in every drawing of their quarter.
    display.ShowBoardFocus({6, true, 6, 2});
    EXPECT_EQ(GreyPieces(C(m.picLowerRightBoard)), 2);
    ForgetDrawing();
    display.RedrawBoard();
    EXPECT_EQ(GreyPieces(C(m.picLowerRightBoard)), 2);
    EXPECT_EQ(m.picBoard.Accessible().name, "Point 6, 5 of your pieces; 2 picked up from point 6");
    ForgetDrawing();
    display.ShowBoardFocus({6, true, NoPlace, 0});
    EXPECT_EQ(GreyPieces(C(m.picLowerRightBoard)), 0);
    EXPECT_EQ(DrawnAreas(), std::vector<std::string>{"picLowerRightBoard"});
    EXPECT_EQ(m.picBoard.Accessible().name, "Point 6, 5 of your pieces");

    // From the bar.
    g.Board.Bar[Human].Count = 2;
    ForgetDrawing();
    display.ShowBoardFocus({20, true, BarPlace, 1});
    EXPECT_EQ(GreyPieces(C(m.picLowerBar)), 1);
    ForgetDrawing();
    display.ShowBoardFocus({20, true, NoPlace, 0});
    EXPECT_EQ(GreyPieces(C(m.picLowerBar)), 0);
}

// The board's name follows every drawing of the board, so it never says
// what stood there before a step.
TEST_F(BoardFocusDrawing, TheNameFollowsTheBoard) {
    display.ShowBoardFocus({5, false, NoPlace, 0});
    EXPECT_EQ(m.picBoard.Accessible().name, "Point 5, no pieces");
    EXPECT_FALSE(m.picBoard.Accessible().description.empty());
    g.Board.Pt(6).Count = 4;
    g.Board.Pt(5) = {1, Human};
    display.RedrawParts(0, 0, 6, 5, false);
    EXPECT_EQ(m.picBoard.Accessible().name, "Point 5, 1 piece of yours");
}

}  // namespace
}  // namespace lodrin::test
