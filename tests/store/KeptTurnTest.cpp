// SPDX-License-Identifier: GPL-3.0-or-later
// The kept turn's file: its bytes, and every file it refuses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "store/KeptTurn.h"
#include "store/PlayerProfile.h"
#include "support/FileHelpers.h"
#include "support/StoreRig.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

Bytes SomeGame() {
    Bytes b(62);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7);
    return b;
}

// The human's 6-4 with the 6 played from the bar, hitting on 19.
KeptTurn HumanStep() {
    KeptTurn t;
    t.turn = Human;
    t.die1 = 4;
    t.die2 = 6;
    t.stepTried = true;
    t.stepCount = 1;
    t.steps[0] = {0, 19};
    t.moveList.Count = 2;
    t.moveList.Entry(1) = {0, 19};
    t.moveList.Entry(2) = {19, 0};
    t.diceUsed = 2;
    return t;
}

// Makes the file's own check sum again after a change.
void Seal(Bytes& b) {
    const std::uint32_t crc = Crc32(Bytes(b.begin(), b.begin() + 44));
    for (std::size_t i = 0; i < 4; ++i) b[44 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

TEST(KeptTurn, TheCheckSumIsTheCommonCrc32) {
    const std::string text = "123456789";
    EXPECT_EQ(Crc32(Bytes(text.begin(), text.end())), 0xCBF43926u);
    EXPECT_EQ(Crc32({}), 0u);
}

TEST(KeptTurn, BytesOfAHumanStep) {
    const Bytes b = EncodeKeptTurn(HumanStep(), SomeGame());
    ASSERT_EQ(b.size(), KeptTurnSize);
    const std::uint32_t game = Crc32(SomeGame());
    const Bytes head = {'L',
                        'D',
                        'K',
                        'T',
                        1,
                        0,
                        48,
                        0,
                        static_cast<std::uint8_t>(game),
                        static_cast<std::uint8_t>(game >> 8),
                        static_cast<std::uint8_t>(game >> 16),
                        static_cast<std::uint8_t>(game >> 24),
                        2,
                        0,
                        4,
                        6,
                        1,
                        1,
                        0,
                        19,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        2,
                        0,
                        19,
                        19,
                        0};
    EXPECT_EQ(Bytes(b.begin(), b.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(b[43], 2);
    EXPECT_EQ(DecodeKeptTurn(b, SomeGame()), HumanStep());
}

TEST(KeptTurn, EveryKindOfTurnComesBack) {
    KeptTurn computers;
    computers.turn = Computer;
    KeptTurn offered = computers;
    offered.doubleOffered = Computer;
    KeptTurn rolled = computers;
    rolled.die1 = 1;
    rolled.die2 = 1;
    KeptTurn humansDouble;
    humansDouble.doubleOffered = Human;
    KeptTurn bearingOff = HumanStep();
    bearingOff.steps[0] = {2, -4};  // a 6 from the 2-point
    bearingOff.moveList.Count = 1;
    bearingOff.moveList.Entry(1) = {2, -1};
    bearingOff.moveList.Entry(2) = {};
    for (const KeptTurn& t : {computers, offered, rolled, humansDouble, HumanStep(), bearingOff})
        EXPECT_EQ(DecodeKeptTurn(EncodeKeptTurn(t, SomeGame()), SomeGame()), t);
}

TEST(KeptTurn, AFileThatFailsAnyCheckIsRefused) {
    const Bytes good = EncodeKeptTurn(HumanStep(), SomeGame());
    const std::vector<std::pair<const char*, std::function<void(Bytes&)>>> cases = {
        {"a byte changed", [](Bytes& b) { b[20] ^= 0x10; }},
        {"the check sum changed", [](Bytes& b) { b[47] ^= 0x01; }},
        {"cut short", [](Bytes& b) { b.pop_back(); }},
        {"longer", [](Bytes& b) { b.push_back(0); }},
        {"another name", [](Bytes& b) { b[0] = 'X', Seal(b); }},
        {"a later version", [](Bytes& b) { b[4] = 2, Seal(b); }},
        {"another length", [](Bytes& b) { b[6] = 47, Seal(b); }},
        {"another game's", [](Bytes& b) { b[9] ^= 0x01, Seal(b); }},
        {"nobody's turn", [](Bytes& b) { b[12] = 0, Seal(b); }},
        {"a third side's turn", [](Bytes& b) { b[12] = 3, Seal(b); }},
        {"the other side's double", [](Bytes& b) { b[13] = Computer, Seal(b); }},
        {"a double offered after the roll", [](Bytes& b) { b[13] = Human, Seal(b); }},
        {"a seven", [](Bytes& b) { b[15] = 7, Seal(b); }},
        {"one die rolled", [](Bytes& b) { b[14] = 0, Seal(b); }},
        {"a step tried twice over", [](Bytes& b) { b[16] = 2, Seal(b); }},
        {"five steps", [](Bytes& b) { b[17] = 5, Seal(b); }},
        {"a step from beyond the bar", [](Bytes& b) { b[18] = 25, Seal(b); }},
        {"a step to its own point", [](Bytes& b) { b[19] = 0, Seal(b); }},
        {"a step past the bins", [](Bytes& b) { b[19] = static_cast<std::uint8_t>(-6), Seal(b); }},
        {"nine entries", [](Bytes& b) { b[26] = 9, Seal(b); }},
        {"an entry past the bar", [](Bytes& b) { b[27] = 26, Seal(b); }},
        {"a fifth die played", [](Bytes& b) { b[43] = 16, Seal(b); }},
        {"steps in the computer's turn", [](Bytes& b) { b[12] = Computer, Seal(b); }},
        {"something past the steps", [](Bytes& b) { b[20] = 1, Seal(b); }},
        {"something past the entries", [](Bytes& b) { b[31] = 1, Seal(b); }},
    };
    for (const auto& [name, change] : cases) {
        Bytes b = good;
        change(b);
        EXPECT_FALSE(DecodeKeptTurn(b, SomeGame())) << name;
    }
    Bytes unrolled = good;
    for (std::size_t i = 14; i < 44; ++i) unrolled[i] = 0;
    Seal(unrolled);
    EXPECT_TRUE(DecodeKeptTurn(unrolled, SomeGame())) << "the human's turn before the roll";
}

TEST(KeptTurn, TakingIsCheckedAgainstTheSuspendedGameAndRemovesTheFile) {
    StoreRig rig;
    const fs::path kept = PlayerFile(rig.folder, rig.user, PlayerFileKind::KeptTurn);
    EXPECT_EQ(kept.filename(), rig.user + ".BGT");
    const fs::path game = PlayerFile(rig.folder, rig.user, PlayerFileKind::Suspended);
    EXPECT_FALSE(WriteKeptTurn(rig.folder, rig.user, HumanStep(), SomeGame()));
    // No suspended game: nothing to belong to.
    EXPECT_FALSE(TakeKeptTurn(rig.folder, rig.user));
    EXPECT_FALSE(fs::exists(kept));

    WriteRaw(game, SomeGame());
    EXPECT_FALSE(WriteKeptTurn(rig.folder, rig.user, HumanStep(), SomeGame()));
    EXPECT_EQ(TakeKeptTurn(rig.folder, rig.user), HumanStep());
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_TRUE(fs::exists(game));  // the suspended game is start-up's to take

    // A suspension made since replaced the game it belonged to.
    EXPECT_FALSE(WriteKeptTurn(rig.folder, rig.user, HumanStep(), SomeGame()));
    Bytes later = SomeGame();
    later[20] = 3;
    WriteRaw(game, later);
    EXPECT_FALSE(TakeKeptTurn(rig.folder, rig.user));
    EXPECT_FALSE(fs::exists(kept));
}

}  // namespace
}  // namespace lodrin::test
