// SPDX-License-Identifier: GPL-3.0-or-later
// Position IDs: whatever text comes in, a decoded position keeps the
// position's invariants, and encoding it gives back the very same ID (a
// Position ID has one spelling per position and side on roll).

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "ai/PositionId.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lodrin;
    if (size == 0) return 0;
    const int onRoll = (data[0] & 1) ? Human : Computer;
    const std::string id(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    const auto p = engine::PositionFromId(id, onRoll, error);
    if (!p) {
        fuzz::Check(!error.empty(), "a refused ID without a reason");
        return 0;
    }
    fuzz::CheckPosition(*p);
    fuzz::Check(engine::PositionId(*p, onRoll) == id, "encode after decode changed the ID");
    return 0;
}
