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

// Checks that a turn in progress survives being written as 52 bytes and read back, and that the
// decoder turns away bytes that no real turn could give. Most tests start from the turn in
// HumanStep and pair it with SomeGame, the suspended game whose CRC-32 is stored in the encoding
// to tie the two together. To reach a check behind the check sum, a test alters a good encoding by
// offset and calls Seal last. FirstVersion cuts the older 48-byte form out of the same bytes. The
// last test goes through files on disk, where taking a turn also removes it.
Bytes SomeGame() {
    Bytes b(62);
    // The product wraps at 256: byte 20 is 140, and byte 61 is 427 - 256 = 171.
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
    // As a starting point 0 is the bar, so a 6 lands on 25 - 6 = 19.
    t.steps[0] = {0, 19};
    t.moveList.Count = 2;
    // Entries count from 1, while steps count from 0. The second entry sends the hit checker from
    // 19 to 0.
    t.moveList.Entry(1) = {0, 19};
    t.moveList.Entry(2) = {19, 0};
    // One bit for each die played: 2 is bit 1, the 6 in die2.
    t.diceUsed = 2;
    return t;
}

// Makes the file's own check sum again after a change: at 48, or at 44 in
// a file of the first version.
void Seal(Bytes& b) {
    // The size picks the place, so any bytes must be added or removed before sealing. The sum
    // covers what stands before it and is stored lowest byte first.
    const long at = b.size() == KeptTurnSizeV1 ? 44 : 48;
    const std::uint32_t crc = Crc32(Bytes(b.begin(), b.begin() + at));
    for (std::size_t i = 0; i < 4; ++i)
        b[static_cast<std::size_t>(at) + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

// The same turn as the first version wrote it, before matches.
Bytes FirstVersion(Bytes b) {
    // Dropping the four match bytes first leaves 48 bytes, which is how Seal knows to write at 44,
    // over the old sum that has just moved there.
    b.erase(b.begin() + 44, b.begin() + 48);
    b[4] = 1;
    b[6] = 48;
    Seal(b);
    return b;
}

TEST(KeptTurn, TheCheckSumIsTheCommonCrc32) {
    const std::string text = "123456789";
    // This is the well-known check value of CRC-32 for these nine digits.
    EXPECT_EQ(Crc32(Bytes(text.begin(), text.end())), 0xCBF43926u);
    EXPECT_EQ(Crc32({}), 0u);
}

TEST(KeptTurn, BytesOfAHumanStep) {
    const Bytes b = EncodeKeptTurn(HumanStep(), SomeGame());
    ASSERT_EQ(b.size(), KeptTurnSize);
    const std::uint32_t game = Crc32(SomeGame());
    // Bytes 0 to 30: name, version, length, the game's sum, turn, double, dice, step tried, step
    // count, four steps of two bytes, entry count and the first two entries.
    const Bytes head = {'L',
                        'D',
                        'K',
                        'T',
                        2,
                        0,
                        52,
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
    // Eight entries of two bytes fill 27 to 42, which puts the dice played at 43.
    EXPECT_EQ(b[43], 2);
    EXPECT_EQ(Bytes(b.begin() + 44, b.begin() + 48), (Bytes{0, 0, 0, 0}));  // money play
    EXPECT_EQ(DecodeKeptTurn(b, SomeGame()), HumanStep());
}

// The match of the turn's game comes back with it; a file of the first
// version, from before matches, still reads, and names no match.
TEST(KeptTurn, TheMatchOfTheGameComesBackAndTheFirstVersionStillReads) {
    // At 5-4-2 one side is a point short, so the Crawford flag may be set. In a match to 1 both
    // sides begin a point short, and the flag stays clear.
    for (const MatchScore m : {MatchScore{}, MatchScore{5, 2, 3, false}, MatchScore{5, 4, 2, true},
                               MatchScore{25, 24, 24, false}, MatchScore{1, 0, 0, false}}) {
        KeptTurn t = HumanStep();
        t.match = m;
        const Bytes b = EncodeKeptTurn(t, SomeGame());
        EXPECT_EQ(Bytes(b.begin() + 44, b.begin() + 48),
                  (Bytes{static_cast<std::uint8_t>(m.length), static_cast<std::uint8_t>(m.human),
                         static_cast<std::uint8_t>(m.computer),
                         static_cast<std::uint8_t>(m.crawford ? 1 : 0)}));
        EXPECT_EQ(DecodeKeptTurn(b, SomeGame()), t);
        // The first version: the same turn, no match.
        const auto old = DecodeKeptTurn(FirstVersion(b), SomeGame());
        ASSERT_TRUE(old);
        // Not the same as money play, which is a MatchScore of zeros: the older file has no bytes
        // to tell the two apart.
        EXPECT_EQ(old->match, std::nullopt);
        // With the match put back, the comparison shows that nothing else was lost.
        KeptTurn same = *old;
        same.match = m;
        EXPECT_EQ(same, t);
    }
    // A match no game can be in is refused.
    const Bytes good = EncodeKeptTurn(HumanStep(), SomeGame());
    // Bytes are length, human, computer and Crawford flag. The flag needs exactly one side at
    // length - 1: in a match to 5, neither 2-3 nor 4-4 will do.
    const std::vector<std::pair<const char*, Bytes>> matches = {
        {"a score in money play", {0, 1, 0, 0}},       {"a score that has won", {5, 5, 0, 0}},
        {"too long a match", {26, 0, 0, 0}},           {"a Crawford game at 2-3", {5, 2, 3, 1}},
        {"both one short and Crawford", {5, 4, 4, 1}}, {"a Crawford flag of 2", {5, 4, 2, 2}},
    };
    for (const auto& [name, bytes] : matches) {
        Bytes b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + 44);
        Seal(b);
        EXPECT_FALSE(DecodeKeptTurn(b, SomeGame())) << name;
    }
    // A first-version file is 48 bytes long, and says so.
    Bytes old = FirstVersion(good);
    // The file stays 48 bytes long, so Seal still writes at 44 and the stated length is what is
    // wrong.
    old[6] = 52;
    Seal(old);
    EXPECT_FALSE(DecodeKeptTurn(old, SomeGame()));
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
    // The step keeps the plain sum, 2 - 6 = -4, while the move list writes a checker borne off as
    // -1.
    bearingOff.steps[0] = {2, -4};  // a 6 from the 2-point
    bearingOff.moveList.Count = 1;
    bearingOff.moveList.Entry(1) = {2, -1};
    // Entries past Count must be zero, or the decoder refuses the file.
    bearingOff.moveList.Entry(2) = {};
    for (const KeptTurn& t : {computers, offered, rolled, humansDouble, HumanStep(), bearingOff})
        EXPECT_EQ(DecodeKeptTurn(EncodeKeptTurn(t, SomeGame()), SomeGame()), t);
}

TEST(KeptTurn, AFileThatFailsAnyCheckIsRefused) {
    const Bytes good = EncodeKeptTurn(HumanStep(), SomeGame());
    // The first four changes are left unsealed, so the sum or the size gives them away. The others
    // are sealed again and must fail on their own field. Offsets 20 and 31 are the first bytes
    // past the one step and the two entries in use.
    const std::vector<std::pair<const char*, std::function<void(Bytes&)>>> cases = {
        {"a byte changed", [](Bytes& b) { b[20] ^= 0x10; }},
        {"the check sum changed", [](Bytes& b) { b[51] ^= 0x01; }},
        {"cut short", [](Bytes& b) { b.pop_back(); }},
        {"longer", [](Bytes& b) { b.push_back(0); }},
        {"another name", [](Bytes& b) { b[0] = 'X', Seal(b); }},
        {"a later version", [](Bytes& b) { b[4] = 3, Seal(b); }},
        {"another length", [](Bytes& b) { b[6] = 51, Seal(b); }},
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
    // Clears the dice, steps, entries and dice played together, since a step without a roll would
    // not hold. The turn at 12 stays the human's.
    for (std::size_t i = 14; i < 44; ++i) unrolled[i] = 0;
    Seal(unrolled);
    EXPECT_TRUE(DecodeKeptTurn(unrolled, SomeGame())) << "the human's turn before the roll";
}

TEST(KeptTurn, TakingIsCheckedAgainstTheSuspendedGameAndRemovesTheFile) {
    StoreRig rig;
    const fs::path kept = PlayerFile(rig.folder, rig.user, PlayerFileKind::KeptTurn);
    EXPECT_EQ(kept.filename(), rig.user + ".BGT");
    const fs::path game = PlayerFile(rig.folder, rig.user, PlayerFileKind::Suspended);
    // A false result means the write succeeded.
    EXPECT_FALSE(WriteKeptTurn(rig.folder, rig.user, HumanStep(), SomeGame()));
    // No suspended game: nothing to belong to.
    EXPECT_FALSE(TakeKeptTurn(rig.folder, rig.user));
    // The file goes even when the take fails, so each later part has to write it again.
    EXPECT_FALSE(fs::exists(kept));

    WriteRaw(game, SomeGame());
    EXPECT_FALSE(WriteKeptTurn(rig.folder, rig.user, HumanStep(), SomeGame()));
    EXPECT_EQ(TakeKeptTurn(rig.folder, rig.user), HumanStep());
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_TRUE(fs::exists(game));  // the suspended game is start-up's to take

    // A suspension made since replaced the game it belonged to.
    EXPECT_FALSE(WriteKeptTurn(rig.folder, rig.user, HumanStep(), SomeGame()));
    Bytes later = SomeGame();
    // Byte 20 was 140. The size is unchanged, so it is the stored sum of the game that no longer
    // matches.
    later[20] = 3;
    WriteRaw(game, later);
    EXPECT_FALSE(TakeKeptTurn(rig.folder, rig.user));
    EXPECT_FALSE(fs::exists(kept));
}

}  // namespace
}  // namespace lodrin::test
