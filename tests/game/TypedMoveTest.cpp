// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "game/TypedMove.h"

namespace lodrin {
namespace {

// Tests reading a typed move into steps of from, to, piece count and hit mark. One table lists
// texts that must parse with the exact steps they yield, the other texts that must be refused with
// the error and the offending part. The bar reads as 25 and off as 0, and the parser checks
// notation, not whether the move can be played.
struct ReadCase {
    const char* text;
    std::vector<TypedStep> steps;
};

TEST(ParseTypedMove, ReadsTheNotation) {
    const ReadCase cases[] = {
        {"8/5 6/5", {{8, 5, 1, false}, {6, 5, 1, false}}},
        {"bar/22", {{25, 22, 1, false}}},
        {"BAR/22*", {{25, 22, 1, true}}},
        {"25/22", {{25, 22, 1, false}}},
        {"6/off 5/off", {{6, 0, 1, false}, {5, 0, 1, false}}},
        {"6/OFF", {{6, 0, 1, false}}},
        {"6/0", {{6, 0, 1, false}}},
        {"13/7(2)", {{13, 7, 2, false}}},
        {"13/7 (2)", {{13, 7, 2, false}}},
        {"6/2*(2)", {{6, 2, 2, true}}},
        {"24/18/13", {{24, 18, 1, false}, {18, 13, 1, false}}},
        {"24/18*/13", {{24, 18, 1, true}, {18, 13, 1, false}}},
        {"24/20/16(2)", {{24, 20, 2, false}, {20, 16, 2, false}}},
        {"  8/5,6/5  ", {{8, 5, 1, false}, {6, 5, 1, false}}},
        {"\t08/05\n", {{8, 5, 1, false}}},
        // Read as written; whether a step goes the right way is for the rules.
        {"5/8", {{5, 8, 1, false}}},
        {"bar/off", {{25, 0, 1, false}}},
        {"30/2", {{30, 2, 1, false}}},
    };
    for (const ReadCase& c : cases) {
        const TypedMove m = ParseTypedMove(c.text);
        EXPECT_TRUE(m.Ok()) << c.text;
        EXPECT_EQ(m.steps, c.steps) << c.text;
    }
}

struct RefuseCase {
    const char* text;
    TypedMoveError error;
    const char* badToken;
};

TEST(ParseTypedMove, NamesThePartItCannotRead) {
    // The bar is accepted as a start and off as an end, not the reverse. A count may stand apart
    // from its step, as in "13/7 (2)", but a second one is refused as a part of its own.
    const RefuseCase cases[] = {
        {"", TypedMoveError::Empty, ""},
        {" , \t", TypedMoveError::Empty, ""},
        {"8-5", TypedMoveError::BadStep, "8-5"},
        {"8/5 6-5", TypedMoveError::BadStep, "6-5"},
        {"8/", TypedMoveError::BadStep, "8/"},
        {"/5", TypedMoveError::BadStep, "/5"},
        {"8", TypedMoveError::BadStep, "8"},
        {"off/5", TypedMoveError::BadStep, "off/5"},
        {"0/5", TypedMoveError::BadStep, "0/5"},
        {"8/bar", TypedMoveError::BadStep, "8/bar"},
        {"6/off/3", TypedMoveError::BadStep, "6/off/3"},
        {"130/7", TypedMoveError::BadStep, "130/7"},
        {"13/7(5)", TypedMoveError::BadStep, "13/7(5)"},
        {"13/7(0)", TypedMoveError::BadStep, "13/7(0)"},
        {"13/7(2", TypedMoveError::BadStep, "13/7(2"},
        {"13/7(2)x", TypedMoveError::BadStep, "13/7(2)x"},
        {"13/7**", TypedMoveError::BadStep, "13/7**"},
        {"*13/7", TypedMoveError::BadStep, "*13/7"},
        {"(2)", TypedMoveError::BadStep, "(2)"},
        {"13/7(2) (2)", TypedMoveError::BadStep, "(2)"},
        {"ba/22", TypedMoveError::BadStep, "ba/22"},
    };
    for (const RefuseCase& c : cases) {
        const TypedMove m = ParseTypedMove(c.text);
        EXPECT_EQ(m.error, c.error) << c.text;
        EXPECT_EQ(m.badToken, c.badToken) << c.text;
        // In "8/5 6-5" the first part is readable, yet its step must not be returned either.
        EXPECT_TRUE(m.steps.empty()) << c.text;  // nothing half read
    }
}

}  // namespace
}  // namespace lodrin
