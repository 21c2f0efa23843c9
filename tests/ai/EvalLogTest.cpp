// SPDX-License-Identifier: GPL-3.0-or-later
// The development evaluation log's line formats, byte for byte.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ai/EvalLog.h"

namespace lodrin {
namespace {

TEST(EvalLog, NumbersAndLinesInPrintForm) {
    // The text is a sign column, holding a space or a minus, then the digits and one trailing
    // space.
    EXPECT_EQ(NumberText(5), " 5 ");
    EXPECT_EQ(NumberText(0), " 0 ");
    EXPECT_EQ(NumberText(-3), "-3 ");
    EXPECT_EQ(NumberText(-100), "-100 ");
    EXPECT_EQ(NumberText(27), " 27 ");

    // Entering with the 3 of 3-4, then 13 -> 17, scored 5.
    std::ostringstream log;
    LogFirstStep(log, 0, 3);
    LogFurtherStep(log, 13, 17);
    LogScore(log, 5);
    // The double spaces come from the padding of the numbers: " 0 " and " 3 " around " to " give "
    // 0  to  3 ".
    EXPECT_EQ(log.str(), " 0  to  3 \r\n,  13  to  17 \r\n evaluated at  5 \r\n");
}

}  // namespace
}  // namespace lodrin
