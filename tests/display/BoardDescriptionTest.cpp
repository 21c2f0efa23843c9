// SPDX-License-Identifier: GPL-3.0-or-later
// What the board's accessible texts say of pieces and of the cube.

#include "DisplayFixture.h"
#include "display/BoardDescription.h"
#include "game/GameSetup.h"

namespace lodrin::test {
namespace {

// The owner is named only for one or more pieces: none reads the same for a known owner, and owner
// 0 gives a bare count.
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

// The face colour a die strip was last painted with.
Rgb FaceOf(const FakeCanvas& strip) {
    // The fill at x 1800 is taken as the face, and the last one wins, so a repaint hides the
    // earlier colour. A strip without such a fill gives 0, which the tests use to tell that
    // nothing was painted.
    Rgb face = 0;
    for (const DrawCall& c : strip.calls)
        if (c.kind == DrawCall::Fill && c.x == 1800) face = c.colour;
    return face;
}

// The human's dice say what is still to play after every step; a played
// die is faded only while the option asks for it, and the dice are drawn
// again only when that changes. With doubles the second die stands for the
// first two steps, the first for the last two.
TEST_F(DisplayTest, TheDiceLeftAreToldAndPlayedDiceFadedOnlyWhenAsked) {
    g.Turn = Human;
    g.Dice(1) = 3;
    g.Dice(2) = 5;
    FillDiceToPlay(g);
    display.DrawDie(1, 12, 3, Human);
    display.DrawDie(2, 12, 5, Human);
    const Rgb face = FaceOf(C(m.picDice1));
    ASSERT_NE(face, 0u);
    // Emptying the record first means that DrawnAreas below shows what ShowDiceLeft itself
    // painted.
    ForgetDrawing();
    display.ShowDiceLeft(false);
    EXPECT_TRUE(DrawnAreas().empty());
    EXPECT_EQ(m.picDice1.Accessible().description,
              "3, your roll; the dice left to play are 3 and 5");
    // Playing the 3 changes the text of both dice, since each one tells the whole of what is left.
    // With fading off, neither is painted again.
    MarkDiceUsed(g.DiceToPlay, 3);
    display.ShowDiceLeft(false);
    EXPECT_TRUE(DrawnAreas().empty());
    EXPECT_EQ(m.picDice1.Accessible().description, "3, your roll; the die left to play is 5");
    EXPECT_EQ(m.picDice2.Accessible().description, "5, your roll; the die left to play is 5");

    // Asking for fading now affects the die that was already played, and the die still to play is
    // left alone.
    display.ShowDiceLeft(true);
    EXPECT_EQ(DrawnAreas(), std::vector<std::string>{"picDice1"});
    const Rgb faded = FaceOf(C(m.picDice1));
    const Rgb background = look.Colours[BackgroundColour];
    // The shifts pick out the three 8-bit colour parts. A faded part lies halfway between face and
    // background with any half dropped: 249 over 200 gives 224.
    for (int shift : {0, 8, 16}) {
        const int f = static_cast<int>((face >> shift) & 0xFF);
        const int b = static_cast<int>((background >> shift) & 0xFF);
        EXPECT_EQ(static_cast<int>((faded >> shift) & 0xFF), (f + b) / 2) << shift;
    }
    ForgetDrawing();
    display.ShowDiceLeft(true);
    EXPECT_TRUE(DrawnAreas().empty());
    display.ShowDiceLeft(false);  // unticked: drawn as rolled again
    EXPECT_EQ(DrawnAreas(), std::vector<std::string>{"picDice1"});
    EXPECT_EQ(FaceOf(C(m.picDice1)), face);

    // Four steps of 4.
    g.Dice(1) = g.Dice(2) = 4;
    // A double gives four steps, so the loop below can mark a 4 as used four times.
    FillDiceToPlay(g);
    display.ClearDice();
    display.DrawDie(1, 12, 4, Human);
    display.DrawDie(2, 12, 4, Human);
    const struct {
        int played;
        bool first, second;  // faded
        const char* left;
    } steps[] = {{1, false, false, "4, your roll; the dice left to play are 4, 4 and 4"},
                 {2, false, true, "4, your roll; the dice left to play are 4 and 4"},
                 {3, false, true, "4, your roll; the die left to play is 4"},
                 {4, true, true, "4, your roll; all the dice are played"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.played);
        // The steps add up from pass to pass, so the table has to stay in the order of play.
        MarkDiceUsed(g.DiceToPlay, 4);
        ForgetDrawing();
        display.ShowDiceLeft(true);
        EXPECT_EQ(m.picDice1.Accessible().description, s.left);
        EXPECT_EQ(m.picDice2.Accessible().description, s.left);
        const Rgb four = FaceOf(C(m.picDice2));
        // After two steps the second die has used up its share, so it must have been painted again
        // in a colour other than the unfaded one from above.
        if (s.played == 2) {
            EXPECT_NE(four, 0u);
            EXPECT_NE(four, face);
        }
        // The first die stands for steps three and four, so it is painted again only once the last
        // step is played.
        EXPECT_EQ(!C(m.picDice1).calls.empty(), s.played == 4);
    }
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
    // Each side's area is checked for every cube. The area without the cube says who holds it, and
    // a cube without an owner is told alike in both.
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
    // The bin's text carries no owner, unlike the texts for the bar and the points.
    g.Board.Off[Computer].Count = 1;
    display.RedrawBoard();
    EXPECT_EQ(m.picLowerBar.Accessible().description, "1 piece of yours");
    EXPECT_EQ(m.picUpperBin.Accessible().description, "1 piece");
    bool found = false;
    // All four quadrants are searched by name, so the test does not depend on where the board's
    // direction puts point 20.
    for (int q = 1; q <= 4; ++q)
        for (const AccessibleText& part : m.QuadrantArea(q).AccessibleParts())
            if (part.name == "Point 20") {
                EXPECT_EQ(part.description, "1 piece of mine");
                found = true;
            }
    // Without this the test would pass if no part were called Point 20.
    EXPECT_TRUE(found);
}

TEST_F(DisplayTest, TheDiceAreDescribedWhenTheRollSettlesNotAtEachFrame) {
    display.ClearDice();
    // Painting a die face must leave the description alone, or a screen reader would be told of
    // faces that are merely passing.
    display.DrawDie(1, 5, 4, Computer);
    display.DrawDie(2, 5, 2, Computer);
    EXPECT_EQ(m.picDice1.Accessible().description, "not rolled");
    EXPECT_EQ(m.picDice2.Accessible().description, "not rolled");
    // Each die can have its own roller. When the two differ, the human's die is told without the
    // list of dice left, which appears only when both dice are the human's.
    const struct {
        int left, right;
        const char* first;
        const char* second;
    } cases[] = {{Computer, Computer, "3, my roll", "5, my roll"},
                 // The human's roll is told with the dice it gives to play.
                 {Human, Human, "3, your roll; the dice left to play are 3 and 5",
                  "5, your roll; the dice left to play are 3 and 5"},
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
