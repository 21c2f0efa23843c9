// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer's level in the game: the Expert's network loaded from the
// program folder, whether the Expert plays this game, and the caption that
// names it.

#include <memory>
#include <optional>

#include "ai/ComputerPlayer.h"
#include "ai/NeuralNet.h"

namespace lodrin {

struct Context;

// Loads the Expert's weights ("expert.net" in the program folder) into
// `net` and points ctx.expert at them; when they cannot be used, ctx.expert
// stays null and ctx.expertError says why.
void LoadExpert(Context& ctx, std::optional<engine::NeuralNet>& net);

// The level that plays this game: the Expert when it is chosen and its
// network loaded, else the Standard level.
Level LevelInPlay(const Context& ctx);
bool ExpertPlays(const Context& ctx);

// The computer player of the level in play: every decision of the
// computer's turn goes to it.
std::unique_ptr<engine::ComputerPlayer> ComputerOpponent(const Context& ctx);

// "Lodrin [Ann]", and "Lodrin [Ann] Expert" while an Expert game runs; the
// level in play is also named on the toolbar row (lblLevel), which shows
// where a desktop draws no title bar.
void ShowCaption(Context& ctx);

// Told once, when the user's level is Expert but its weights cannot be
// used: the game goes on at the Standard level.
void ReportExpertMissing(Context& ctx);

}  // namespace lodrin
