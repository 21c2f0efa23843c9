// SPDX-License-Identifier: GPL-3.0-or-later
// The kept turn's file: a file that is accepted holds a turn the game can
// resume (a side's turn, dice of 1 to 6 or none, at most four steps inside
// the board, a move list of at most eight entries, a double only before the
// roll and by the side on turn), and writing it back gives the same bytes.
// Each input is read as it stands and once more with its check sums made
// right, so that the checks of the fields are reached.

#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "store/KeptTurn.h"
#include "store/SuspendedGame.h"

namespace {

using namespace lodrin;

void PutCrc(Bytes& b, std::size_t at, std::uint32_t crc) {
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

void CheckTurn(const Bytes& bytes, const Bytes& game) {
    const auto t = DecodeKeptTurn(bytes, game);
    if (!t) return;
    fuzz::Check(bytes.size() == KeptTurnSize || bytes.size() == KeptTurnSizeV1,
                "a file of the wrong size accepted");
    fuzz::Check(t->turn == Computer || t->turn == Human, "nobody's turn accepted");
    fuzz::Check(
        t->Rolled() ? t->die1 >= 1 && t->die1 <= 6 && t->die2 >= 1 && t->die2 <= 6 : t->die2 == 0,
        "dice that are no roll accepted");
    fuzz::Check(t->doubleOffered == Nobody || (t->doubleOffered == t->turn && !t->Rolled()),
                "a double out of its place accepted");
    fuzz::Check(t->stepCount >= 0 && t->stepCount <= 4, "too many steps accepted");
    for (int i = 0; i < t->stepCount; ++i) {
        const KeptTurn::Step& s = t->steps[static_cast<std::size_t>(i)];
        fuzz::Check(s.from >= 0 && s.from <= 24 && s.to >= -5 && s.to <= 24 && s.from != s.to,
                    "a step off the board accepted");
    }
    fuzz::Check(t->moveList.Count >= 0 && t->moveList.Count <= 8, "too long a move list accepted");
    fuzz::Check(t->diceUsed <= 15, "a fifth die accepted");
    if (bytes.size() == KeptTurnSize) {
        fuzz::Check(t->match.has_value(), "a turn of the second version without its match");
        fuzz::Check(EncodeKeptTurn(*t, game) == bytes, "a turn that writes back differently");
    } else {
        // The first version names no match; written again, money play.
        fuzz::Check(!t->match, "a match read from the first version");
        KeptTurn again = *t;
        again.match = MatchScore{};
        fuzz::Check(DecodeKeptTurn(EncodeKeptTurn(*t, game), game) == again,
                    "a first-version turn that does not come back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes game(SuspendedGameSize, 0);
    Bytes bytes(data, data + size);
    CheckTurn(bytes, game);
    if (bytes.size() == KeptTurnSize || bytes.size() == KeptTurnSizeV1) {
        const long own = bytes.size() == KeptTurnSize ? 48 : 44;
        PutCrc(bytes, 8, Crc32(game));
        PutCrc(bytes, static_cast<std::size_t>(own),
               Crc32(Bytes(bytes.begin(), bytes.begin() + own)));
        CheckTurn(bytes, game);
    }
    return 0;
}
