// SPDX-License-Identifier: GPL-3.0-or-later
// What the board's accessible texts say of pieces and of the cube.

#include "DisplayFixture.h"
#include "display/BoardDescription.h"
#include "game/GameSetup.h"

namespace lodrin::test {
namespace {

TEST(BoardDescriptionTest, PiecesAreCountedInTheSingularForOne) {
    const struct {
        int owner, count;
        const char* text;
    } cases[] = {
        {Human, 1, "1 piece of yours"},
        {Human, 2, "2 of your pieces"},
        {Computer, 1, "1 piece of mine"},
        {Computer, 15, "15 of my pieces"},
        {Human, 0, "no pieces"},
        {0, 1, "1 piece"},
        {0, 3, "3 pieces"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribePieces(c.owner, c.count), c.text) << c.owner << " " << c.count;
}

TEST_F(DisplayTest, TheCubeSaysItsValueAndWhereItStands) {
    SetUpNewGame(g);
    const struct {
        int value, owner;
        const char* yours;
        const char* mine;
    } cases[] = {
        {1, 0, "at 1, in the middle", "at 1, in the middle"},
        {2, Human, "at 2, yours", "empty, the cube is yours"},
        {4, Computer, "empty, the cube is mine", "at 4, mine"},
        {64, Human, "at 64, yours", "empty, the cube is yours"},
    };
    for (const auto& c : cases) {
        g.CubeValue = static_cast<std::int16_t>(c.value);
        g.CubeOwner = c.owner;
        display.RedrawBoard();
        EXPECT_EQ(m.picBtmCube.Accessible(), (AccessibleText{"Your cube", c.yours})) << c.value;
        EXPECT_EQ(m.picTopCube.Accessible(), (AccessibleText{"My cube", c.mine})) << c.value;
    }
}

TEST_F(DisplayTest, ABlotAndABarPieceAreReadAsOnePiece) {
    SetUpNewGame(g);
    Put(20, Computer, 1);
    g.Board.Bar[Human].Count = 1;
    g.Board.Off[Computer].Count = 1;
    display.RedrawBoard();
    EXPECT_EQ(m.picLowerBar.Accessible().description, "1 piece of yours");
    EXPECT_EQ(m.picUpperBin.Accessible().description, "1 piece");
    bool found = false;
    for (int q = 1; q <= 4; ++q)
        for (const AccessibleText& part : m.QuadrantArea(q).AccessibleParts())
            if (part.name == "Point 20") {
                EXPECT_EQ(part.description, "1 piece of mine");
                found = true;
            }
    EXPECT_TRUE(found);
}

TEST_F(DisplayTest, TheDiceAreDescribedWhenTheRollSettlesNotAtEachFrame) {
    display.ClearDice();
    display.DrawDie(1, 5, 4, Computer);
    display.DrawDie(2, 5, 2, Computer);
    EXPECT_EQ(m.picDice1.Accessible().description, "not rolled");
    EXPECT_EQ(m.picDice2.Accessible().description, "not rolled");
    const struct {
        int left, right;
        const char* first;
        const char* second;
    } cases[] = {{Computer, Computer, "3, my roll", "5, my roll"},
                 {Human, Human, "3, your roll", "5, your roll"},
                 {Computer, Human, "3, my roll", "5, your roll"}};
    for (const auto& c : cases) {
        g.Dice(1) = 3;
        g.Dice(2) = 5;
        display.DescribeDice(c.left, c.right);
        EXPECT_EQ(m.picDice1.Accessible(), (AccessibleText{"First die", c.first}));
        EXPECT_EQ(m.picDice2.Accessible(), (AccessibleText{"Second die", c.second}));
    }
    display.ClearDice();
    EXPECT_EQ(m.picDice1.Accessible().description, "not rolled");
}

}  // namespace
}  // namespace lodrin::test
