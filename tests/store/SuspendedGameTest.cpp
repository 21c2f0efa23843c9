// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "game/GameSetup.h"
#include "game/TurnLegality.h"
#include "store/SuspendedGame.h"
#include "support/FileHelpers.h"
#include "support/SampleGame.h"
#include "support/StoreRig.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

// Checks the 62-byte record of a suspended game in both directions: encoding a GameState, and
// decoding bytes into a board, a cube and a doubling choice, or into nothing when they hold no
// playable game. The record is made of 16-bit fields, with the cube at offset 2 and the 24 points
// from offset 14, so point n is at 14 + 2 * (n - 1). Decoding also takes StartingPosition(), which
// supplies the slots beyond the board that the record does not hold.
struct SuspendRig : StoreRig {
    fs::path File() const { return folder / "Ann.BGS"; }
};

TEST(SuspendedGame, EncodesTheGameByteForByte) {
    GameState g;
    SetUpSampleGame(g);
    const Bytes b = EncodeSuspendedGame(g);
    ASSERT_EQ(b.size(), 62u);
    EXPECT_EQ(b, SampleGameFile());
    // The cube field is 100 times the owner plus the value, so 104 is the computer's cube at 4. A
    // point's field adds 100 for the computer and nothing for the human, so 103 is three of the
    // computer's pieces on point 1.
    EXPECT_EQ(GetInt16(b, 2), 104);
    EXPECT_EQ(GetInt16(b, 14), 103);
}

TEST(SuspendedGame, CubeEncodingForEachOwner) {
    struct Case {
        int value, owner, field;
    };
    // A cube nobody owns has owner 0 and is stored as its bare value, while the human's cube at 32
    // is 2 * 100 + 32 = 232.
    for (const Case c : {Case{1, 0, 1}, Case{2, 2, 202}, Case{64, 1, 164}, Case{32, 2, 232}}) {
        GameState g;
        SetUpNewGame(g);
        g.CubeValue = static_cast<std::int16_t>(c.value);
        g.CubeOwner = c.owner;
        const Bytes b = EncodeSuspendedGame(g);
        EXPECT_EQ(GetInt16(b, 2), c.field);
        const auto s = DecodeSuspendedGame(b, StartingPosition());
        ASSERT_TRUE(s);
        EXPECT_EQ(s->cubeValue, c.value);
        EXPECT_EQ(s->cubeOwner, c.owner);
    }
}

TEST(SuspendedGame, DecodesAHandBuiltFile) {
    const auto s = DecodeSuspendedGame(SampleGameFile(), StartingPosition());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->doublingEnabled, true);
    EXPECT_EQ(s->cubeValue, 4);
    EXPECT_EQ(s->cubeOwner, Computer);
    EXPECT_EQ(s->board.Pt(1), (PointSlot{3, Computer}));
    EXPECT_EQ(s->board.Pt(6), (PointSlot{3, Human}));
    EXPECT_EQ(s->board.Pt(19), (PointSlot{10, Computer}));
    EXPECT_EQ(s->board.Pt(12), (PointSlot{0, Human}));  // empty points come back as the human's
    EXPECT_EQ(s->board.Bar[Computer].Count, 1);
    EXPECT_EQ(s->board.Off[Human].Count, 2);
    // The slots beyond the board keep the set-up's owners and hold nothing.
    EXPECT_EQ(s->board.Pt(27), (PointSlot{0, Computer}));
    EXPECT_EQ(s->board.Pt(-2), (PointSlot{0, Human}));
    EXPECT_EQ(s->board.Pt(-5), (PointSlot{0, Nobody}));
}

TEST(SuspendedGame, DoublingFieldOtherThanZeroOrOneLeavesTheChoice) {
    Bytes b = SampleGameFile();
    for (auto [field, expected] : {std::pair<int, std::optional<bool>>{0, false},
                                   {1, true},
                                   {2, std::nullopt},
                                   {-1, std::nullopt}}) {
        PutInt16(b, 0, static_cast<std::int16_t>(field));
        const auto s = DecodeSuspendedGame(b, StartingPosition());
        ASSERT_TRUE(s);
        EXPECT_EQ(s->doublingEnabled, expected) << field;
    }
}

TEST(SuspendedGame, RefusesFilesThatHoldNoPlayableGame) {
    struct Case {
        const char* what;
        // Gets a copy of a good file, so a refusal comes from the change made here.
        std::function<void(Bytes&)> damage;
    };
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"one byte short", [](Bytes& b) { b.pop_back(); }},
        {"half a file", [](Bytes& b) { b.resize(31); }},
        {"a count above 15", [](Bytes& b) { PutInt16(b, 14 + 2 * 7, 16); }},
        {"a negative count", [](Bytes& b) { PutInt16(b, 14 + 2 * 9, -1); }},
        {"the human's pieces make 16", [](Bytes& b) { PutInt16(b, 14 + 2 * 9, 1); }},
        {"the computer's pieces make 14", [](Bytes& b) { PutInt16(b, 10, 0); }},
        {"a bar count of 300", [](Bytes& b) { PutInt16(b, 12, 300); }},
        {"cube 3", [](Bytes& b) { PutInt16(b, 2, 3); }},
        {"cube 0", [](Bytes& b) { PutInt16(b, 2, 0); }},
        {"cube 128", [](Bytes& b) { PutInt16(b, 2, 128); }},
        {"cube -4", [](Bytes& b) { PutInt16(b, 2, -4); }},
        {"owner 3", [](Bytes& b) { PutInt16(b, 2, 304); }},
        {"the computer owns a cube of 1", [](Bytes& b) { PutInt16(b, 2, 101); }},
        {"the human owns a cube of 1", [](Bytes& b) { PutInt16(b, 2, 201); }},
        {"both on the bar against closed boards", [](Bytes& b) { b = BlockedBarsFile(); }},
        {"a finished game",
         [](Bytes& b) {
             // All fifteen of the computer's pieces are borne off and its bar and two points are
             // emptied. Its total is still 15, so what gets refused is the finished game and not a
             // wrong count.
             PutInt16(b, 6, 15);
             PutInt16(b, 10, 0);
             PutInt16(b, 14, 0);
             PutInt16(b, 14 + 2 * 18, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = SampleGameFile();
        c.damage(b);
        EXPECT_FALSE(DecodeSuspendedGame(b, StartingPosition()));
    }
}

TEST(SuspendedGame, OneSideShutOutIsStillAGame) {
    // Only the human on the bar against the computer's closed board: the
    // computer moves on, so the game goes on.
    Bytes b = BlockedBarsFile();
    // Taking the computer's pieces off the bar and putting them on point 8 keeps its total at 15,
    // without which the file would be refused for its count.
    PutInt16(b, 10, 0);
    PutInt16(b, 14 + 2 * 7, 103);  // the computer's three go to point 8
    ASSERT_TRUE(DecodeSuspendedGame(b, StartingPosition()));
    // A cube owned at 2 is a game after one double.
    b = SampleGameFile();
    PutInt16(b, 2, 202);
    EXPECT_TRUE(DecodeSuspendedGame(b, StartingPosition()));
}

TEST(SuspendedGame, RandomFilesNeverGiveABrokenBoard) {
    std::mt19937 rng(11);
    int accepted = 0;
    for (int i = 0; i < 2000; ++i) {
        Bytes b = SampleGameFile();
        // Mostly small changes to a good file, so some pass the checks.
        const int changes = 1 + static_cast<int>(rng() % 3);
        // The bytes are changed before the resize, while the size is still 62. A resize to 0 first
        // would leave a remainder by zero here.
        for (int k = 0; k < changes; ++k) b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
        // One file in four, on average, gets a length from 0 to 79, which falls on either side of
        // the 62 bytes needed.
        if (rng() % 4 == 0) b.resize(rng() % 80, static_cast<std::uint8_t>(rng()));
        const auto s = DecodeSuspendedGame(b, StartingPosition());
        if (!s) continue;
        ++accepted;
        for (int p : {Computer, Human}) {
            int pieces = s->board.Off[p].Count + s->board.Bar[p].Count;
            for (int pt = 1; pt <= 24; ++pt)
                if (s->board.Pt(pt).Owner == p) pieces += s->board.Pt(pt).Count;
            EXPECT_EQ(pieces, 15);
        }
        // A power of two shares no bit with the number below it: 4 & 3 is 0, while 6 & 5 is 4.
        EXPECT_TRUE(s->cubeValue >= 1 && s->cubeValue <= 64 &&
                    (s->cubeValue & (s->cubeValue - 1)) == 0);
    }
    // Had no file been accepted, the checks in the loop would not have run and the test would
    // prove nothing.
    EXPECT_GT(accepted, 0);
}

TEST(SuspendedGame, ALongerFileIsReadFromItsFirst62Bytes) {
    Bytes b = SampleGameFile();
    b.insert(b.end(), {1, 2, 3, 4});
    EXPECT_TRUE(DecodeSuspendedGame(b, StartingPosition()));
}

}  // namespace
}  // namespace lodrin::test
