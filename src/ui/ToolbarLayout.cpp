// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ToolbarLayout.h"

#include <charconv>

#include "ui/MainWindow.h"

namespace lodrin {

ToolbarLayout DefaultToolbarLayout() {
    ToolbarLayout layout{};
    for (std::size_t i = 0; i < 13; ++i) layout[i] = {static_cast<int>(i) + 1, true};
    return layout;
}

// The inverse of ParseToolbarLayout: position 3 hidden between 2 and 4 gives "2,-3,4".
std::string FormatToolbarLayout(const ToolbarLayout& layout) {
    std::string text;
    for (const ToolbarSlot& slot : layout) {
        if (!text.empty()) text += ',';
        if (!slot.visible) text += '-';
        text += std::to_string(slot.position);
    }
    return text;
}

std::optional<ToolbarLayout> ParseToolbarLayout(std::string_view text) {
    // Every entry hidden is the longest layout; anything longer is no
    // rearrangement of the thirteen and is not looked at further.
    constexpr std::size_t kLongest = 9 * 2 + 4 * 3 + 12;  // "-1" .. "-9", "-10" .. "-13", commas
    if (text.size() > kLongest) return {};
    ToolbarLayout layout{};
    std::array<bool, 14> seen{};
    std::size_t count = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        // Without a comma left, the length is npos and substr takes the whole rest as the last
        // item.
        std::string_view item = text.substr(0, comma);
        ToolbarSlot slot;
        if (!item.empty() && item.front() == '-') {
            slot.visible = false;
            item.remove_prefix(1);
        }
        const auto [end, ec] =
            std::from_chars(item.data(), item.data() + item.size(), slot.position);
        // The number must fill the item, so "3x" fails. from_chars reads a minus sign itself, so
        // "--3" yields -3 here and is refused by the range check below.
        if (ec != std::errc() || end != item.data() + item.size() || item.empty()) return {};
        // The range is tested first because the position then indexes seen.
        if (slot.position < 1 || slot.position > 13 ||
            seen[static_cast<std::size_t>(slot.position)] || count >= 13)
            return {};
        seen[static_cast<std::size_t>(slot.position)] = true;
        layout[count++] = slot;
        if (comma == std::string_view::npos) break;
        // After a trailing comma the text is empty, and the next pass refuses the empty item.
        text.remove_prefix(comma + 1);
    }
    // Catches lists that are too short, such as "1,2,3".
    if (count != 13) return {};
    return layout;
}

ToolbarLayout CurrentToolbarLayout(const frmMain& main) {
    return ParseToolbarLayout(main.Toolbar1.Text()).value_or(DefaultToolbarLayout());
}

void BuildToolbar(frmMain& main) {
    // Text already present is kept even if it cannot be parsed; CurrentToolbarLayout then falls
    // back to the default.
    if (main.Toolbar1.Text().empty())
        main.Toolbar1.SetText(FormatToolbarLayout(DefaultToolbarLayout()));
    main.Toolbar1.SetValue(13);
}

}  // namespace lodrin
