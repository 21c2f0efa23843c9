// SPDX-License-Identifier: GPL-3.0-or-later
// GNUbg IDs: whatever text comes in, a decoded state is one the game can
// hold (a whole position of a game not over, a power-of-two cube with a
// valid owner and owned only from 2, both dice or neither), and encoding it
// reads back as the same state. The text itself may come back otherwise
// spelt only in a money session's scores, which are not read. The same text
// pasted (an ID, or a Position ID alone, with blanks around it) is refused
// with a reason or read as a state the game can hold.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "ai/GnubgId.h"

namespace {

void CheckPasted(const std::string& text) {
    using namespace lodrin;
    std::string error;
    const auto s = engine::FromPastedText(text, error);
    if (!s) {
        fuzz::Check(!error.empty(), "a refused paste without a reason");
        return;
    }
    fuzz::Check(text.size() <= engine::kLongestPastedText, "a long text read as an ID");
    fuzz::CheckPosition(s->board);
    fuzz::Check(!engine::GnubgStateRefusal(*s), "a pasted state the game cannot hold");
    fuzz::Check((s->die1 == 0) == (s->die2 == 0) && s->die1 <= 6 && s->die2 <= 6,
                "pasted dice outside 1 to 6, or only one of them");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lodrin;
    const std::string id(reinterpret_cast<const char*>(data), size);
    CheckPasted(id);
    std::string error;
    const auto s = engine::FromGnubgId(id, error);
    if (!s) {
        fuzz::Check(!error.empty(), "a refused ID without a reason");
        return 0;
    }
    fuzz::CheckPosition(s->board);
    fuzz::Check(s->onRoll == Computer || s->onRoll == Human, "nobody on roll");
    fuzz::Check(s->cubeOwner == Nobody || s->cubeOwner == Computer || s->cubeOwner == Human,
                "a cube owner that is nobody's");
    fuzz::Check(
        s->cubeValue >= 1 && s->cubeValue <= 32768 && (s->cubeValue & (s->cubeValue - 1)) == 0,
        "a cube that is no power of two");
    fuzz::Check(s->cubeValue > 1 || s->cubeOwner == Nobody, "a cube of 1 owned");
    fuzz::Check(s->board.Off[Computer].Count < 15 && s->board.Off[Human].Count < 15,
                "a finished game");
    fuzz::Check((s->die1 == 0) == (s->die2 == 0) && s->die1 <= 6 && s->die2 <= 6,
                "dice outside 1 to 6, or only one of them");

    const std::string again = engine::GnubgId(*s);
    const auto back = engine::FromGnubgId(again, error);
    fuzz::Check(back.has_value(), "an encoded state is refused");
    fuzz::Check(back->board == s->board && back->onRoll == s->onRoll &&
                    back->cubeValue == s->cubeValue && back->cubeOwner == s->cubeOwner &&
                    back->die1 == s->die1 && back->die2 == s->die2,
                "encode after decode changed the state");
    fuzz::Check(engine::GnubgId(*back) == again, "the encoding is not stable");
    return 0;
}
