// SPDX-License-Identifier: GPL-3.0-or-later
// Where the display parks the pointer between turns.

#include <cmath>

#include "DisplayFixture.h"

namespace lodrin {

bool operator==(ScreenPoint a, ScreenPoint b) { return a.x == b.x && a.y == b.y; }
std::ostream& operator<<(std::ostream& os, ScreenPoint p) {
    return os << "(" << p.x << "," << p.y << ")";
}

namespace test {
namespace {

class AnimationTest : public DisplayTest {
protected:
    AnimationTest() {
        rig.platform.origin = {100, 100};
        rig.platform.twipsPerPixel = 15;
        rig.platform.cursor = {0, 0};
    }

    // Turns twips on the form into screen pixels: divide by 15, round, then add the form's origin
    // of 100. For the button's middle, 6246 twips give 416 and so 516 across, and 2186 give 146
    // and so 246 down.
    ScreenPoint Px(double xTwips, double yTwips) const {
        return {100 + static_cast<int>(std::lround(xTwips / 15)),
                100 + static_cast<int>(std::lround(yTwips / 15))};
    }
};

TEST_F(AnimationTest, ParkCursorRestsOnTheRollDiceButton) {
    // A disabled button must attract the pointer just as an enabled one does.
    for (bool enabled : {true, false}) {
        m.cmdRollDice.SetEnabled(enabled);
        display.ParkCursor();
        EXPECT_EQ(rig.platform.cursor, Px(5760 + 486, 2036 + 150));
    }
    // The target has to come from the button's present place, not from a fixed point.
    m.cmdRollDice.Move(256, 2036);
    display.ParkCursor();
    EXPECT_EQ(rig.platform.cursor, Px(256 + 486, 2036 + 150));
}

}  // namespace
}  // namespace test
}  // namespace lodrin
