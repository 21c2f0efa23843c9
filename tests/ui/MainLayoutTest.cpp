// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "ui/MainLayout.h"
#include "ui/MainWindow.h"

namespace lodrin {
namespace {

// Left edges (for the lines X1 and X2) in both directions, and the tops and
// sizes that must not move.
struct Expected {
    const char* name;
    int counter;  // ComputerClockwise = 1, the design layout
    int clockwise;
};

// Two shifts make up the table. The boards, the bars, the status text and picBoard move right by
// 1412 when clockwise, as 120 to 1532; the buttons, bins and cubes move left by 5504, as 5760 to
// 256.
constexpr Expected kLefts[] = {
    {"cmdRollDice", 5760, 256},  {"cmdCommit", 5760, 256},      {"cmdAbort", 5760, 256},
    {"frmLeftBoard", 120, 1532}, {"frmRightBoard", 3000, 4412}, {"frmUpperBin", 5624, 120},
    {"frmLowerBin", 5624, 120},  {"picTopCube", 6000, 496},     {"picBtmCube", 6000, 496},
    {"picUpperBar", 2594, 4006}, {"picLowerBar", 2594, 4006},   {"txtStatus", 120, 1532},
    {"picBoard", 120, 1532},
};

// A line has two ends instead of a left edge and a width, so each direction needs a pair of
// values.
struct LineExpected {
    const char* name;
    int x1, x2;    // counter-clockwise
    int cx1, cx2;  // clockwise
};

// The lines go with the bins, left by 5504: 6840 becomes 1336 and 5640 becomes 136.
constexpr LineExpected kLines[] = {
    {"Line1", 6840, 6840, 1336, 1336},
    {"Line2", 5640, 6840, 136, 1336},
    {"Line3", 5640, 5640, 136, 136},
    {"Line4", 5640, 6840, 136, 1336},
};

TEST(MainLayout, MirrorsTheLeftEdgesAndKeepsTopsAndSizes) {
    frmMain main;
    // This form is never laid out, so it supplies the designed tops, sizes and Y values to compare
    // with.
    frmMain design;
    // One form goes through all three layouts, so each must set absolute positions. Code that
    // shifted from the current place without regard to the last direction would drift by the third
    // pass.
    for (int direction : {0, 1, 0}) {
        ApplyDirectionLayout(main, direction);
        for (const Expected& e : kLefts) {
            const Control* c = main.Find(e.name);
            const Control* d = design.Find(e.name);
            ASSERT_NE(c, nullptr) << e.name;
            EXPECT_EQ(c->Left(), direction == 1 ? e.counter : e.clockwise) << e.name;
            EXPECT_EQ(c->Top(), d->Top()) << e.name;
            EXPECT_EQ(c->Width(), d->Width()) << e.name;
            EXPECT_EQ(c->Height(), d->Height()) << e.name;
        }
        for (const LineExpected& e : kLines) {
            // The cast isn't checked at run time, so kLines may name only controls that really are
            // lines.
            const auto* line = static_cast<const LineControl*>(main.Find(e.name));
            const auto* d = static_cast<const LineControl*>(design.Find(e.name));
            EXPECT_EQ(line->X1(), direction == 1 ? e.x1 : e.cx1) << e.name;
            EXPECT_EQ(line->X2(), direction == 1 ? e.x2 : e.cx2) << e.name;
            EXPECT_EQ(line->Y1(), d->Y1()) << e.name;
            EXPECT_EQ(line->Y2(), d->Y2()) << e.name;
        }
    }
}

TEST(MainLayout, TheDesignLayoutIsTheCounterClockwiseOne) {
    frmMain main;
    frmMain design;
    ApplyDirectionLayout(main, 1);
    // Walks every control, not just those in kLefts, so a control moved by mistake in this
    // direction is caught too.
    for (const Control* c : main.Controls()) {
        const Control* d = design.Find(c->Name());
        EXPECT_EQ(c->Left(), d->Left()) << c->Name();
        EXPECT_EQ(c->Width(), d->Width()) << c->Name();
    }
}

TEST(MainLayout, OnlyTheNamedControlsMove) {
    frmMain main;
    frmMain design;
    ApplyDirectionLayout(main, 0);
    for (const Control* c : main.Controls()) {
        const Control* d = design.Find(c->Name());
        // Lines are let through by their kind because kLefts doesn't list them; what remains must
        // keep its designed left edge.
        bool named = c->Kind() == ControlKind::Line;
        for (const Expected& e : kLefts) named = named || c->Name() == e.name;
        if (!named) {
            EXPECT_EQ(c->Left(), d->Left()) << c->Name();
        }
    }
}

TEST(MainLayout, TellsTheWindowOfEachMove) {
    frmMain main;
    int changes = 0;
    main.SetListener([&](const Control*) { ++changes; });
    ApplyDirectionLayout(main, 0);
    EXPECT_EQ(changes, 17);  // 13 controls and 4 lines
    // The second layout sets the values already there, and an unchanged value gives no notice, so
    // the count stays at 0.
    changes = 0;
    ApplyDirectionLayout(main, 0);
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace lodrin
