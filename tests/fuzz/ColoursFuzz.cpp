// SPDX-License-Identifier: GPL-3.0-or-later
// The colours file: any bytes decode without harm; a file of 15 bytes or
// more sets its colours exactly, so writing them back gives the file's own
// first 15 or 21 bytes; a shorter one changes nothing.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "game/GameState.h"
#include "store/UserSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lodrin;
    const Bytes bytes(data, data + size);
    const std::array<Rgb, 8> before = DefaultColours;
    std::array<Rgb, 8> colours = before;
    const bool read = DecodeColours(bytes, colours);
    fuzz::Check(read == (size >= 15), "a colours file taken or refused by the wrong size");
    const Bytes written = EncodeColours(colours);
    fuzz::Check(written.size() == 21, "a colours file of the wrong size written");
    if (!read) {
        fuzz::Check(colours == before, "a refused colours file changed a colour");
        return 0;
    }
    const std::size_t kept = size >= 21 ? 21 : 15;
    fuzz::Check(Bytes(written.begin(), written.begin() + static_cast<long>(kept)) ==
                    Bytes(bytes.begin(), bytes.begin() + static_cast<long>(kept)),
                "colours not written back as they were read");
    if (kept == 15) {
        const Bytes dice = EncodeColours(before);
        fuzz::Check(std::equal(written.begin() + 15, written.end(), dice.begin() + 15),
                    "a 15-byte file changed the dice colours");
    }
    return 0;
}
