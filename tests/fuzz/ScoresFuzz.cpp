// SPDX-License-Identifier: GPL-3.0-or-later
// The scores file: any bytes give two totals, and writing them back gives
// the file's first four bytes (missing ones as 0).

#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "store/Scores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lodrin;
    const std::vector<std::uint8_t> bytes(data, data + size);
    const Scores s = DecodeScores(bytes);
    std::vector<std::uint8_t> expected(4, 0);
    for (std::size_t i = 0; i < 4 && i < size; ++i) expected[i] = bytes[i];
    fuzz::Check(EncodeScores(s) == expected, "totals not written back as they were read");
    fuzz::Check(DecodeScores(EncodeScores(s)) == s, "written totals read back differently");
    return 0;
}
