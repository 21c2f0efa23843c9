// SPDX-License-Identifier: GPL-3.0-or-later
// Position IDs: the starting position, round trips for either side on roll,
// and the inputs that are refused.

#include <gtest/gtest.h>

#include <array>

#include "ai/Base64.h"
#include "ai/PositionId.h"
#include "support/Boards.h"
#include "tools/SelfPlay.h"

namespace lodrin {
namespace {

using engine::PositionFromId;
using engine::PositionId;

TEST(PositionId, StartingPosition) {
    EXPECT_EQ(PositionId(StartingPosition(), Computer), "4HPwATDgc/ABMA");
    EXPECT_EQ(PositionId(StartingPosition(), Human), "4HPwATDgc/ABMA");
    std::string error;
    for (int side : {Computer, Human}) {
        const auto p = PositionFromId("4HPwATDgc/ABMA", side, error);
        ASSERT_TRUE(p);
        EXPECT_EQ(*p, StartingPosition());
    }
}

TEST(PositionId, RoundTripsOverPlayedPositions) {
    int checked = 0;
    engine::SelfPlay(20, 5, [&](const engine::TurnRecord& t) {
        for (int side : {Computer, Human}) {
            std::string error;
            const auto back = PositionFromId(PositionId(t.board, side), side, error);
            ASSERT_TRUE(back) << error;
            // Counts, bars and bins come back; empty points read in with
            // Owner 0.
            for (int i = 1; i <= 24; ++i) {
                EXPECT_EQ(back->Pt(i).Count, t.board.Pt(i).Count);
                if (t.board.Pt(i).Count > 0) {
                    EXPECT_EQ(back->Pt(i).Owner, t.board.Pt(i).Owner);
                }
            }
            for (int p : {Computer, Human}) {
                EXPECT_EQ(back->Bar[p].Count, t.board.Bar[p].Count);
                EXPECT_EQ(back->Off[p].Count, t.board.Off[p].Count);
            }
            ++checked;
        }
    });
    EXPECT_GT(checked, 500);
}

TEST(PositionId, TheSideOnRollComesSecond) {
    // The computer on the bar, the human with one piece on its 6 point.
    const Position p = test::MakeBoard({{6, 1, Human}}, 1);
    const std::string computerOnRoll = PositionId(p, Computer);
    const std::string humanOnRoll = PositionId(p, Human);
    EXPECT_NE(computerOnRoll, humanOnRoll);
    std::string error;
    EXPECT_EQ(*PositionFromId(computerOnRoll, Computer, error), p);
    EXPECT_EQ(*PositionFromId(humanOnRoll, Human, error), p);
    // Read with the wrong side on roll the colours swap.
    const auto swapped = PositionFromId(computerOnRoll, Human, error);
    ASSERT_TRUE(swapped);
    EXPECT_EQ(swapped->Bar[Human].Count, 1);
    EXPECT_EQ(swapped->Pt(19), (PointSlot{1, Computer}));
}

// The Base64 of the IDs: bytes there and back, and only text of the length
// the bytes take.
TEST(Base64, BytesThereAndBackAtTheirLengthOnly) {
    const std::vector<std::uint8_t> bytes{0x00, 0xFF, 0x10, 0x83, 0x7E, 0x01, 0xFE};
    const std::string text = engine::ToBase64(bytes);
    EXPECT_EQ(text.size(), engine::Base64Length(bytes.size()));
    EXPECT_EQ(engine::FromBase64(text, bytes.size()), bytes);
    EXPECT_EQ(engine::ToBase64({0xFB, 0xEF}), "++8");
    EXPECT_FALSE(engine::FromBase64(text + "A", bytes.size()));
    EXPECT_FALSE(engine::FromBase64(text.substr(1), bytes.size()));
    EXPECT_FALSE(engine::FromBase64("", 1));
    EXPECT_FALSE(engine::FromBase64("AA=", 2));
}

TEST(PositionId, RefusesBadIds) {
    struct Case {
        const char* id;
        const char* error;
    };
    const Case cases[] = {
        {"4HPwATDgc/ABM", "position ID must have 14 characters"},
        {"4HPwATDgc/ABMAA", "position ID must have 14 characters"},
        {"4HPwATDgc/AB-A", "invalid character in position ID"},
        {"//////////////", "position ID has more than 15 pieces for a side"},
        // Sixteen pieces on the first player's ace point.
        {"//8AAAAAAAAAAA", "position ID has more than 15 pieces for a side"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PositionFromId(c.id, Computer, error)) << c.id;
        EXPECT_EQ(error, c.error) << c.id;
    }
    // Both sides on our point 1: the human (not on roll) with a piece on its
    // ace point (bit 0, then 23 empty points and the bar: bits 1 to 25),
    // the computer with a piece on its 24 point (23 empty points from bit
    // 26, the piece on bit 49).
    std::array<unsigned char, 10> key{};
    for (int bit : {0, 49})
        key[static_cast<std::size_t>(bit / 8)] |= static_cast<unsigned char>(1u << (bit % 8));
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string id;
    for (std::size_t i = 0; i < 9; i += 3) {
        const unsigned v = (unsigned{key[i]} << 16) | (unsigned{key[i + 1]} << 8) | key[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) id += alphabet[(v >> shift) & 63u];
    }
    id += alphabet[key[9] >> 2];
    id += alphabet[(key[9] & 3u) << 4];
    std::string error;
    EXPECT_FALSE(PositionFromId(id, Computer, error));
    EXPECT_EQ(error, "position ID has both colours on one point");
}

}  // namespace
}  // namespace lodrin
