// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolbar's pictures and its layout. The toolbar always holds its
// thirteen entries, known by their position 1 to 13 (by which the game
// enables them); the user may hide entries and change the order in which
// they are shown. The layout is kept in the model as text in Toolbar1's
// Text, "1,2,-3,4,..." (the positions in the order shown, a hidden entry
// negative), and stored as the user's setting (flow/Startup).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ui/Assets.h"

namespace lodrin {

class frmMain;

// The image list: the picture files of the program folder, in loading order;
// each picture is known by its file name without the extension.
inline constexpr std::array<const char*, 8> kToolbarPictures = {
    asset::SuspendPicture, asset::ConcedePicture, asset::ScoresPicture, asset::ResetPicture,
    asset::DoublePicture,  asset::ColoursPicture, asset::SpeedPicture,  asset::SuggestPicture};

struct ToolbarSlot {
    int position = 0;  // 1 to 13
    bool visible = true;
    bool operator==(const ToolbarSlot&) const = default;
};
using ToolbarLayout = std::array<ToolbarSlot, 13>;

// Every entry shown, in position order.
ToolbarLayout DefaultToolbarLayout();
std::string FormatToolbarLayout(const ToolbarLayout& layout);
// nullopt unless the text names each position 1 to 13 exactly once.
std::optional<ToolbarLayout> ParseToolbarLayout(std::string_view text);
// The layout the model shows (the default when its text is empty or unreadable).
ToolbarLayout CurrentToolbarLayout(const frmMain& main);

// Loads the pictures and adds the thirteen entries: the toolbar shows them
// from now on (Toolbar1's Value is the number of entries added).
void BuildToolbar(frmMain& main);

}  // namespace lodrin
