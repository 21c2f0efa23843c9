// SPDX-License-Identifier: GPL-3.0-or-later
// The suspended-game file: a file that is accepted holds a game that can be
// played on (the position's invariants, a cube of 1 to 64 that is owned only
// at 2 or more, neither side with all its pieces off, not both sides shut
// out on the bar), and writing it back gives a file that reads as the same
// game.

#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "game/GameSetup.h"
#include "game/GameState.h"
#include "game/TurnLegality.h"
#include "store/SuspendedGame.h"

namespace {

using namespace lodrin;

// The board as play sees it: counts, and owners where there are pieces.
bool SameGame(const SuspendedGame& a, const SuspendedGame& b) {
    if (a.cubeValue != b.cubeValue || a.cubeOwner != b.cubeOwner) return false;
    for (int player : {Computer, Human})
        if (a.board.Bar[player].Count != b.board.Bar[player].Count ||
            a.board.Off[player].Count != b.board.Off[player].Count)
            return false;
    for (int i = 1; i <= 24; ++i) {
        const PointSlot& x = a.board.Pt(i);
        const PointSlot& y = b.board.Pt(i);
        if (x.Count != y.Count || (x.Count > 0 && x.Owner != y.Owner)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes bytes(data, data + size);
    const Position setUp = StartingPosition();
    const auto s = DecodeSuspendedGame(bytes, setUp);
    if (!s) return 0;
    fuzz::Check(size >= SuspendedGameSize, "a short file accepted");
    fuzz::CheckPosition(s->board);
    const int v = s->cubeValue;
    fuzz::Check(v >= 1 && v <= 64 && (v & (v - 1)) == 0, "a cube that is no power of two");
    fuzz::Check(s->cubeOwner >= 0 && s->cubeOwner <= 2, "a cube owner that is no player");
    fuzz::Check(s->cubeOwner == 0 || v >= 2, "a cube owned at 1");
    fuzz::Check(s->board.Off[Computer].Count < 15 && s->board.Off[Human].Count < 15,
                "a finished game accepted");
    fuzz::Check(!(s->board.Bar[Computer].Count > 0 && s->board.Bar[Human].Count > 0 &&
                  ClosedBoard(s->board, Human) && ClosedBoard(s->board, Computer)),
                "both sides shut out accepted");

    GameState g;
    g.Board = s->board;
    g.CubeValue = s->cubeValue;
    g.CubeOwner = s->cubeOwner;
    g.DoublingEnabled = s->doublingEnabled.value_or(false);
    const Bytes written = EncodeSuspendedGame(g);
    fuzz::Check(written.size() == SuspendedGameSize, "a file of the wrong size written");
    const auto back = DecodeSuspendedGame(written, setUp);
    fuzz::Check(back.has_value(), "a written game that cannot be read back");
    fuzz::Check(SameGame(*s, *back), "a written game that reads back differently");
    fuzz::Check(EncodeSuspendedGame(g) == written, "writing is not repeatable");
    return 0;
}
