// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "ui/MainWindow.h"
#include "ui/ToolbarLayout.h"

namespace lodrin {
namespace {

// Each slot is written as its position number, and a hidden one gets a minus sign. Swapping the
// ends puts 13 first and 1 last, and hiding index 3, which still holds position 4, gives -4.
// Parsing must restore both order and visibility.
TEST(ToolbarLayout, FormatsAndReadsBackTheOrderAndTheHiddenEntries) {
    ToolbarLayout layout = DefaultToolbarLayout();
    EXPECT_EQ(FormatToolbarLayout(layout), "1,2,3,4,5,6,7,8,9,10,11,12,13");
    std::swap(layout[0], layout[12]);
    layout[3].visible = false;
    const std::string text = FormatToolbarLayout(layout);
    EXPECT_EQ(text, "13,2,3,-4,5,6,7,8,9,10,11,12,1");
    auto back = ParseToolbarLayout(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, layout);
}

TEST(ToolbarLayout, RefusesAnythingButEachPositionOnce) {
    // Each text breaks the format in one way, such as a wrong count, 12 twice with 13 missing, a
    // 0, a trailing comma, a space or a sign without its number.
    for (const char* text : {"", "1", "1,2,3,4,5,6,7,8,9,10,11,12",
                             "1,2,3,4,5,6,7,8,9,10,11,12,13,14", "1,2,3,4,5,6,7,8,9,10,11,12,12",
                             "0,2,3,4,5,6,7,8,9,10,11,12,13", "1,2,3,4,5,6,7,8,9,10,11,12,x",
                             "1,2,3,4,5,6,7,8,9,10,11,12,13,", "1,2,3,4,5,6,7,8,9,10,11,12, 13",
                             "--1,2,3,4,5,6,7,8,9,10,11,12,13", "-,2,3,4,5,6,7,8,9,10,11,12,13"})
        EXPECT_FALSE(ParseToolbarLayout(text).has_value()) << '"' << text << '"';
}

TEST(ToolbarLayout, AHugeOrDamagedSettingIsIgnoredWhole) {
    ToolbarLayout hidden = DefaultToolbarLayout();
    for (ToolbarSlot& slot : hidden) slot.visible = false;
    // With every entry hidden the text is at its longest: 17 digits, 12 commas and 13 minus signs,
    // 42 characters. A length limit must still let it through.
    const std::string longest = FormatToolbarLayout(hidden);
    ASSERT_TRUE(ParseToolbarLayout(longest).has_value());

    // Longer than any layout, or naming a position twice or out of range.
    std::string huge;
    // The numbers cycle from 1 to 13, so the text begins as a valid layout and only what follows
    // spoils it.
    for (int i = 0; i < 100000; ++i) huge.append(i ? "," : "").append(std::to_string(i % 13 + 1));
    for (const std::string& saved : {huge, longest + ",1", std::string(100000, ','),
                                     std::string("1,2,3,4,5,6,7,8,9,10,11,12,99999")})
        EXPECT_FALSE(ParseToolbarLayout(saved).has_value()) << saved.substr(0, 40);
}

TEST(ToolbarLayout, BuildingAddsTheEntriesInTheirDefaultOrder) {
    frmMain main;
    EXPECT_EQ(main.Toolbar1.Value(), 0);
    BuildToolbar(main);
    EXPECT_EQ(main.Toolbar1.Value(), 13);
    EXPECT_EQ(CurrentToolbarLayout(main), DefaultToolbarLayout());
    // The pictures are those of the buttons' keys.
    for (int i = 1, p = 0; i <= 13; ++i) {
        const Control* b = main.Button(i);
        // Only tool buttons have a picture, so p advances just for them while i counts every
        // entry.
        if (b->Kind() != ControlKind::ToolButton) continue;
        EXPECT_EQ(std::string(kToolbarPictures[static_cast<std::size_t>(p++)]), b->Key + ".bmp");
    }
}

}  // namespace
}  // namespace lodrin
