// SPDX-License-Identifier: GPL-3.0-or-later
// The defaults file: any bytes decode without harm; what is decoded writes
// back as a file that reads the same, and a file of four bytes that are each
// 0 or 1 (the only ones the program writes) is written back byte for byte.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "store/UserSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lodrin;
    const Bytes bytes(data, data + size);
    PreferenceChoices current;
    current.DefeatDoubles = size > 0 && (data[size - 1] & 0x80);
    const auto c = DecodeDefaults(bytes, current);
    if (!c) {
        fuzz::Check(size < 3, "a defaults file of 3 bytes or more refused");
        return 0;
    }
    const Bytes written = EncodeDefaults(*c);
    fuzz::Check(written.size() == 4, "a defaults file of the wrong size written");
    const auto back = DecodeDefaults(written, PreferenceChoices{});
    fuzz::Check(back.has_value() && EncodeDefaults(*back) == written,
                "written defaults read back differently");
    if (size == 4 && std::all_of(bytes.begin(), bytes.end(), [](auto b) { return b <= 1; }))
        fuzz::Check(written == bytes, "a canonical defaults file not written back as it was");
    if (size == 3)
        fuzz::Check(c->DefeatDoubles == current.DefeatDoubles,
                    "a 3-byte file changed the doubles rule");
    return 0;
}
