// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/SuspendedGame.h"

#include <string>

#include "game/GameSetup.h"
#include "game/GameState.h"
#include "game/TurnLegality.h"
#include "platform/Platform.h"
#include "store/BinaryFile.h"
#include "store/PlayerProfile.h"

namespace fs = std::filesystem;

namespace lodrin {

namespace {

// Byte offsets of the fields.
constexpr std::size_t kDoubling = 0;
constexpr std::size_t kCube = 2;
constexpr std::size_t kPlayerCode = 4;
constexpr std::size_t kOff = 6;   // computer, then human
constexpr std::size_t kBar = 10;  // computer, then human
constexpr std::size_t kPoints = 14;

constexpr int kComputerMark = 100;  // added to a point's count, and per cube owner

// Points count from 1 and take two bytes each: point 1 sits at 14 and point 24 at 60, the last
// field of the 62 bytes.
std::size_t PointOffset(int point) { return kPoints + 2 * static_cast<std::size_t>(point - 1); }

bool IsCubeValue(int v) {
    for (int c = 1; c <= 64; c *= 2)
        if (v == c) return true;
    return false;
}

// A side has 15 pieces in all, and the fields are signed, so negative values have to be refused as
// well.
bool IsCount(int v) { return v >= 0 && v <= 15; }

}  // namespace

Bytes EncodeSuspendedGame(const GameState& g) {
    Bytes bytes(SuspendedGameSize);
    auto put = [&bytes](std::size_t offset, int v) {
        PutInt16(bytes, offset, static_cast<std::int16_t>(v));
    };
    put(kDoubling, g.DoublingEnabled ? 1 : 0);
    // With the computer as 1 and the human as 2, a cube at 4 is stored as 104 or 204, and as plain
    // 4 when nobody owns it.
    put(kCube, g.CubeValue + kComputerMark * g.CubeOwner);
    put(kPlayerCode, Human);
    put(kOff, g.Board.Off[Computer].Count);
    put(kOff + 2, g.Board.Off[Human].Count);
    put(kBar, g.Board.Bar[Computer].Count);
    put(kBar + 2, g.Board.Bar[Human].Count);
    for (int i = 1; i <= 24; ++i) {
        const PointSlot& p = g.Board.Pt(i);
        // An empty point is 0 whatever owner it last had.
        const bool computers = p.Count > 0 && p.Owner == Computer;
        put(PointOffset(i), p.Count + (computers ? kComputerMark : 0));
    }
    return bytes;
}

std::optional<SuspendedGame> DecodeSuspendedGame(const Bytes& bytes, const Position& setUp) {
    if (bytes.size() < SuspendedGameSize) return std::nullopt;
    SuspendedGame s;

    const int doubling = GetInt16(bytes, kDoubling);
    // Any other value leaves the choice empty without refusing the file.
    if (doubling == 0 || doubling == 1) s.doublingEnabled = doubling == 1;

    const int cube = GetInt16(bytes, kCube);
    // The highest band is tested first, since 204 also exceeds 100. Exactly 100 or 200 falls into
    // the band below with a value of 100, which IsCubeValue then refuses.
    if (cube > 2 * kComputerMark) {
        s.cubeOwner = Human;
        s.cubeValue = static_cast<std::int16_t>(cube - 2 * kComputerMark);
    } else if (cube > kComputerMark) {
        s.cubeOwner = Computer;
        s.cubeValue = static_cast<std::int16_t>(cube - kComputerMark);
    } else {
        s.cubeOwner = Nobody;
        s.cubeValue = static_cast<std::int16_t>(cube);
    }
    if (!IsCubeValue(s.cubeValue)) return std::nullopt;
    // A cube is only ever owned after a double, so at 2 or more.
    if (s.cubeOwner != Nobody && s.cubeValue == 1) return std::nullopt;

    s.board = setUp;
    // The set-up's pieces must go from every slot, including those outside 1 to 24 that the later
    // loop never writes. Owners are left alone here.
    for (int i = Position::MinPoint; i <= Position::MaxPoint; ++i) s.board.Pt(i).Count = 0;
    // Indexed by player code, so entry 0 stays unused.
    int pieces[3] = {0, 0, 0};
    for (int player : {Computer, Human}) {
        const int off = GetInt16(bytes, kOff + 2 * static_cast<std::size_t>(player - 1));
        const int bar = GetInt16(bytes, kBar + 2 * static_cast<std::size_t>(player - 1));
        // A side with all 15 pieces off has already won, so there is nothing to resume.
        if (!IsCount(off) || !IsCount(bar) || off == 15) return std::nullopt;
        s.board.Off[player].Count = static_cast<std::int16_t>(off);
        s.board.Bar[player].Count = static_cast<std::int16_t>(bar);
        pieces[player] += off + bar;
    }
    for (int i = 1; i <= 24; ++i) {
        const int field = GetInt16(bytes, PointOffset(i));
        // A field of 103 is three computer pieces and 3 is three human ones. Values from 16 to 99
        // count as the human's and fail IsCount; an empty point, stored as 0, gets the human as
        // owner.
        const int owner = field >= kComputerMark ? Computer : Human;
        const int count = owner == Computer ? field - kComputerMark : field;
        if (!IsCount(count)) return std::nullopt;
        s.board.Pt(i).Owner = owner;
        s.board.Pt(i).Count = static_cast<std::int16_t>(count);
        pieces[owner] += count;
    }
    // Each count may be valid alone and the sum still wrong, so the totals are checked once every
    // field has been added.
    if (pieces[Computer] != 15 || pieces[Human] != 15) return std::nullopt;
    // Both sides on the bar against closed boards: neither can ever move
    // again, so the game could never go on.
    if (s.board.Bar[Computer].Count > 0 && s.board.Bar[Human].Count > 0 &&
        ClosedBoard(s.board, Human) && ClosedBoard(s.board, Computer))
        return std::nullopt;
    return s;
}

std::optional<fs::path> WriteSuspendedGame(const fs::path& folder, const GameState& g) {
    const fs::path path = PlayerFile(folder, g.UserName, PlayerFileKind::Suspended);
    // A true result here is an error, so the path comes back only on failure and an empty optional
    // means success.
    if (WriteFileStart(path, EncodeSuspendedGame(g))) return path;
    return std::nullopt;
}

bool RemoveSuspendedGame(const fs::path& folder, const std::string& user) {
    return !RemoveFile(PlayerFile(folder, user, PlayerFileKind::Suspended));
}

bool SuspendedGameExists(const fs::path& folder, const std::string& user) {
    // Asks for no bytes, so only the success of the read matters: a file whose contents would be
    // refused still counts.
    return ReadFileStart(PlayerFile(folder, user, PlayerFileKind::Suspended), 0).has_value();
}

TakenSuspendedGame TakeSuspendedGame(const fs::path& folder, const std::string& user,
                                     const Position& setUp) {
    const fs::path path = PlayerFile(folder, user, PlayerFileKind::Suspended);
    // A file that does not hold a playable game is kept for the user.
    TakenSuspendedGame taken;
    // A failed read and a refused file both leave taken.game empty.
    if (auto bytes = ReadFileStart(path, SuspendedGameSize))
        taken.game = DecodeSuspendedGame(*bytes, setUp);
    // Deletes only after decoding has succeeded. If the removal fails the game is still returned,
    // with removed false, and the file can be taken again.
    if (taken.game) taken.removed = !RemoveFile(path);
    return taken;
}

}  // namespace lodrin
