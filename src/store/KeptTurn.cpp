// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/KeptTurn.h"

#include <algorithm>
#include <array>

#include "store/BinaryFile.h"
#include "store/PlayerProfile.h"
#include "store/SuspendedGame.h"

namespace fs = std::filesystem;

namespace lodrin {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'L', 'D', 'K', 'T'};

// Byte offsets of the fields.
constexpr std::size_t kVersion = 4;
constexpr std::size_t kLength = 6;
constexpr std::size_t kGameCheck = 8;
constexpr std::size_t kTurn = 12;
constexpr std::size_t kOffer = 13;
constexpr std::size_t kDice = 14;
constexpr std::size_t kStepTried = 16;
constexpr std::size_t kSteps = 17;     // count, then the pairs
constexpr std::size_t kMoveList = 26;  // count, then the pairs
constexpr std::size_t kDiceUsed = 43;
constexpr std::size_t kMatch = 44;  // length, human, computer, Crawford
constexpr std::size_t kOwnCheckV1 = 44;
constexpr std::size_t kOwnCheck = 48;

// A match a game can belong to: money play (all zero), or a length on
// offer with both scores short of it and a Crawford game only where one
// side is one short and the other not.
bool IsMatch(const MatchScore& m) {
    if (m.length == 0) return m.human == 0 && m.computer == 0 && !m.crawford;
    if (m.length > 25 || m.human >= m.length || m.computer >= m.length) return false;
    return !m.crawford || ((m.human == m.length - 1) != (m.computer == m.length - 1));
}

void PutUint32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetUint32(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
    return v;
}

std::uint8_t Signed(int v) { return static_cast<std::uint8_t>(static_cast<std::int8_t>(v)); }
int Signed(std::uint8_t b) { return static_cast<std::int8_t>(b); }

bool IsDie(int d) { return d >= 1 && d <= 6; }
// A point a step of the human's starts from (0 the bar) or reaches (below
// 1 off); the move list also names the bar as 25 when it records a hit's
// entry.
bool IsFrom(int p) { return p >= 0 && p <= 24; }
bool IsTo(int p) { return p >= Position::MinPoint && p <= 24; }
bool IsListed(int p) { return p >= Position::MinPoint && p <= 25; }

}  // namespace

std::uint32_t Crc32(const Bytes& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

Bytes EncodeKeptTurn(const KeptTurn& t, const Bytes& suspendedGame) {
    Bytes b(KeptTurnSize, 0);
    std::copy(kMagic.begin(), kMagic.end(), b.begin());
    PutInt16(b, kVersion, KeptTurnVersion);
    PutInt16(b, kLength, static_cast<std::int16_t>(KeptTurnSize));
    PutUint32(b, kGameCheck, Crc32(suspendedGame));
    b[kTurn] = static_cast<std::uint8_t>(t.turn);
    b[kOffer] = static_cast<std::uint8_t>(t.doubleOffered);
    b[kDice] = static_cast<std::uint8_t>(t.die1);
    b[kDice + 1] = static_cast<std::uint8_t>(t.die2);
    b[kStepTried] = t.stepTried ? 1 : 0;
    b[kSteps] = static_cast<std::uint8_t>(t.stepCount);
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::min(t.stepCount, 4)); ++i) {
        b[kSteps + 1 + 2 * i] = Signed(t.steps[i].from);
        b[kSteps + 2 + 2 * i] = Signed(t.steps[i].to);
    }
    b[kMoveList] = static_cast<std::uint8_t>(t.moveList.Count);
    // Only the entries in use: the list keeps left-overs past its count.
    for (int i = 1; i <= std::min<int>(t.moveList.Count, 8); ++i) {
        const auto at = kMoveList + 2 * static_cast<std::size_t>(i) - 1;
        b[at] = Signed(t.moveList.Entry(i).From);
        b[at + 1] = Signed(t.moveList.Entry(i).To);
    }
    b[kDiceUsed] = static_cast<std::uint8_t>(t.diceUsed);
    const MatchScore m = t.match.value_or(MatchScore{});
    b[kMatch] = static_cast<std::uint8_t>(m.length);
    b[kMatch + 1] = static_cast<std::uint8_t>(m.human);
    b[kMatch + 2] = static_cast<std::uint8_t>(m.computer);
    b[kMatch + 3] = m.crawford ? 1 : 0;
    PutUint32(b, kOwnCheck, Crc32(Bytes(b.begin(), b.begin() + kOwnCheck)));
    return b;
}

std::optional<KeptTurn> DecodeKeptTurn(const Bytes& b, const Bytes& suspendedGame) {
    if (b.size() < KeptTurnSizeV1 || !std::equal(kMagic.begin(), kMagic.end(), b.begin()))
        return std::nullopt;
    const int version = GetInt16(b, kVersion);
    const std::size_t size = version == 1 ? KeptTurnSizeV1 : KeptTurnSize;
    if ((version != 1 && version != KeptTurnVersion) || b.size() != size ||
        GetInt16(b, kLength) != static_cast<std::int16_t>(size))
        return std::nullopt;
    const std::size_t ownCheck = version == 1 ? kOwnCheckV1 : kOwnCheck;
    if (GetUint32(b, ownCheck) != Crc32(Bytes(b.begin(), b.begin() + static_cast<long>(ownCheck))))
        return std::nullopt;
    // Kept for another suspended game (a later suspension replaced it).
    if (GetUint32(b, kGameCheck) != Crc32(suspendedGame)) return std::nullopt;

    KeptTurn t;
    t.turn = b[kTurn];
    t.doubleOffered = b[kOffer];
    t.die1 = b[kDice];
    t.die2 = b[kDice + 1];
    t.stepTried = b[kStepTried] == 1;
    t.stepCount = b[kSteps];
    t.diceUsed = b[kDiceUsed];
    t.match.reset();
    if (version != 1) {
        if (b[kMatch + 3] > 1) return std::nullopt;
        t.match = MatchScore{b[kMatch], b[kMatch + 1], b[kMatch + 2], b[kMatch + 3] == 1};
        if (!IsMatch(*t.match)) return std::nullopt;
    }
    if (t.turn != Computer && t.turn != Human) return std::nullopt;
    if (b[kStepTried] > 1 || t.diceUsed > 15) return std::nullopt;
    if (t.Rolled() ? !IsDie(t.die1) || !IsDie(t.die2) : t.die2 != 0) return std::nullopt;
    // A double is answered before the roll, and by the other side.
    if (t.doubleOffered != Nobody && (t.doubleOffered != t.turn || t.Rolled())) return std::nullopt;
    if (t.stepCount > 4) return std::nullopt;
    for (int i = 0; i < t.stepCount; ++i) {
        auto& s = t.steps[static_cast<std::size_t>(i)];
        s.from = Signed(b[kSteps + 1 + 2 * static_cast<std::size_t>(i)]);
        s.to = Signed(b[kSteps + 2 + 2 * static_cast<std::size_t>(i)]);
        if (!IsFrom(s.from) || !IsTo(s.to) || s.from == s.to) return std::nullopt;
    }
    const int listed = b[kMoveList];
    if (listed > 8) return std::nullopt;
    t.moveList.Count = static_cast<std::int16_t>(listed);
    for (int i = 1; i <= listed; ++i) {
        const auto at = kMoveList + 2 * static_cast<std::size_t>(i) - 1;
        MoveEntry& e = t.moveList.Entry(i);
        e.From = static_cast<std::int16_t>(Signed(b[at]));
        e.To = static_cast<std::int16_t>(Signed(b[at + 1]));
        if (!IsListed(e.From) || !IsListed(e.To)) return std::nullopt;
    }
    // The places past the steps and the entries in use hold nothing: the
    // program writes them so, and a file with anything there is not its own.
    const auto unusedFrom = [&b](std::size_t from, std::size_t to) {
        return std::all_of(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(to),
                           [](std::uint8_t v) { return v == 0; });
    };
    if (!unusedFrom(kSteps + 1 + 2 * static_cast<std::size_t>(t.stepCount), kMoveList) ||
        !unusedFrom(kMoveList + 1 + 2 * static_cast<std::size_t>(listed), kDiceUsed))
        return std::nullopt;
    // Only the human's rolled turn has steps.
    const bool humanMoving = t.turn == Human && t.Rolled();
    if (!humanMoving && (t.stepCount > 0 || listed > 0 || t.diceUsed != 0 || t.stepTried))
        return std::nullopt;
    return t;
}

std::optional<fs::path> WriteKeptTurn(const fs::path& folder, const std::string& user,
                                      const KeptTurn& turn, const Bytes& suspendedGame) {
    const fs::path path = PlayerFile(folder, user, PlayerFileKind::KeptTurn);
    const Bytes bytes = EncodeKeptTurn(turn, suspendedGame);
    if (ReplaceFile(path, std::string(bytes.begin(), bytes.end()))) return path;
    return std::nullopt;
}

std::optional<KeptTurn> ReadKeptTurn(const fs::path& folder, const std::string& user,
                                     const Bytes& suspendedGame) {
    // One byte more than the format's, so that a longer file is seen.
    const auto bytes =
        ReadFileStart(PlayerFile(folder, user, PlayerFileKind::KeptTurn), KeptTurnSize + 1);
    if (!bytes) return std::nullopt;
    return DecodeKeptTurn(*bytes, suspendedGame);
}

std::optional<KeptTurn> TakeKeptTurn(const fs::path& folder, const std::string& user) {
    std::optional<KeptTurn> turn;
    if (const auto game =
            ReadFileStart(PlayerFile(folder, user, PlayerFileKind::Suspended), SuspendedGameSize);
        game && game->size() == SuspendedGameSize)
        turn = ReadKeptTurn(folder, user, *game);
    RemoveKeptTurn(folder, user);
    return turn;
}

bool RemoveKeptTurn(const fs::path& folder, const std::string& user) {
    const fs::path path = PlayerFile(folder, user, PlayerFileKind::KeptTurn);
    // A link in place of the file is removed as the link.
    return !RemoveFile(path);
}

}  // namespace lodrin
