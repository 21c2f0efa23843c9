// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "store/UserSettings.h"
#include "support/FileHelpers.h"
#include "support/StoreRig.h"
#include "ui/MainWindow.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

struct SettingsRig : StoreRig {
    fs::path File(const char* ext) const { return folder / (std::string("Ann") + ext); }
};

// The colours file for seven distinct colours, built by hand in file order:
// background, dark piece, dark point, light piece, light point, dark dice,
// light dice.
const Bytes kSevenColours = {10, 11, 12, 20, 21, 22, 30, 31, 32, 40, 41,
                             42, 50, 51, 52, 60, 61, 62, 70, 71, 72};

TEST(DefaultsFile, DecodeRules) {
    // All true, so a field that keeps its current value can be told from one that was decoded as
    // 0.
    const PreferenceChoices current{true, true, true, true};
    struct Case {
        Bytes file;
        std::optional<PreferenceChoices> expected;
    };
    const Case cases[] = {
        {{0, 0, 1, 0}, PreferenceChoices{false, false, true, false}},
        {{1, 1, 0, 1}, PreferenceChoices{true, true, false, true}},
        // Offsets 0 and 1 count when not 0, offsets 2 and 3 only when 1.
        {{2, 255, 2, 2}, PreferenceChoices{true, true, false, false}},
        // A 3-byte file leaves the doubles rule as the dialog had it.
        {{0, 0, 1}, PreferenceChoices{false, false, true, true}},
        {{0, 0, 1, 0, 9, 9}, PreferenceChoices{false, false, true, false}},
        {{1, 1}, std::nullopt},
        {{}, std::nullopt},
    };
    // Three bytes are the least that decode. The current choices matter only when the fourth byte
    // is absent.
    for (const Case& c : cases) EXPECT_EQ(DecodeDefaults(c.file, current), c.expected);
}

TEST(ColoursFile, SevenTriplesInFileOrder) {
    // There are eight slots but seven colours in the file, so one slot is not stored.
    std::array<Rgb, 8> colours{};
    ASSERT_TRUE(DecodeColours(kSevenColours, colours));
    EXPECT_EQ(colours[BackgroundColour], RGB(10, 11, 12));
    EXPECT_EQ(colours[DarkPieceColour], RGB(20, 21, 22));
    EXPECT_EQ(colours[DarkPointColour], RGB(30, 31, 32));
    EXPECT_EQ(colours[LightPieceColour], RGB(40, 41, 42));
    EXPECT_EQ(colours[LightPointColour], RGB(50, 51, 52));
    EXPECT_EQ(colours[DarkDiceColour], RGB(60, 61, 62));
    EXPECT_EQ(colours[LightDiceColour], RGB(70, 71, 72));
    // Encoding has to give back the same bytes, which proves that both directions use the same
    // order.
    EXPECT_EQ(EncodeColours(colours), kSevenColours);
}

}  // namespace
}  // namespace lodrin::test
