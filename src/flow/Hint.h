// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hint: the Expert's best moves for the human's roll with their
// equities and chances, or before the roll its verdict on the cube, shown in
// the hint window (ui/frmHint); a move chosen there is played as a typed
// move is. The suggestion (flow/Suggest) stays the game's own.

#include <string>
#include <vector>

#include "ai/CubefulEquity.h"
#include "ai/Hint.h"
#include "ai/MatchScale.h"

namespace lodrin {

struct Context;

// A row of the hint window for a move of the human's: its steps (as
// written), equity (in a match, the chance of the match it leaves), depth
// and chances.
std::string HintRow(int number, const std::string& steps, const engine::HintMove& move,
                    const engine::MatchValues* match = nullptr);
// The window's heading before the roll: the verdict with its equities and
// the chances; `match` says a match game is judged in money equities.
std::string CubeHintText(const engine::CubeJudgement& j, bool match);
// The same for a match game judged on `match`'s scale, its equities shown
// as the human's chances of the match.
std::string MatchCubeHintText(const engine::CubeJudgement& j, const engine::MatchScale& match);

// The command mnuHint, offered where Suggest is and, while the human may
// double, before its roll.
void HintCommand(Context& ctx);

}  // namespace lodrin
