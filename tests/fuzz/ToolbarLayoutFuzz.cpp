// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbar layout setting: any text is either refused whole or read as
// a rearrangement of the thirteen entries, each position once, which writes
// back as text that reads the same.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "ui/ToolbarLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lodrin;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto layout = ParseToolbarLayout(text);
    if (!layout) return 0;
    std::array<bool, 14> seen{};
    for (const ToolbarSlot& slot : *layout) {
        fuzz::Check(slot.position >= 1 && slot.position <= 13, "an unknown entry");
        fuzz::Check(!seen[static_cast<std::size_t>(slot.position)], "an entry twice");
        seen[static_cast<std::size_t>(slot.position)] = true;
    }
    const std::string written = FormatToolbarLayout(*layout);
    const auto back = ParseToolbarLayout(written);
    fuzz::Check(back.has_value() && *back == *layout, "a written layout reads back differently");
    return 0;
}
