// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/MovesWindow.h"

#include "flow/Context.h"
#include "flow/MoveText.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "store/GameRecorder.h"
#include "ui/frmMoves.h"

namespace lodrin {

// Fills the Moves window with the text of the current record, built the same way on opening and at
// each update; a record that belongs to another user gives empty text.
std::string MovesSoFar(const Context& ctx) {
    if (!ctx.record || ctx.record->User() != ctx.g.UserName) return {};
    return MovesText(ctx.record->Current(), ctx.g.UserName);
}

void ShowMoves(Context& ctx) {
    frmMoves* window = ctx.moves;
    if (!window) return;
    if (window->Shown()) {
        window->txtMoves.SetFocus();
        return;
    }
    // The text is loaded before the window is marked as shown.
    window->Form_Load(MovesSoFar(ctx));
    window->SetShown();
    ctx.platform.ShowModeless(*window);
}

void UpdateMoves(Context& ctx) {
    if (ctx.moves && ctx.moves->Shown()) ctx.moves->SetMoves(MovesSoFar(ctx));
}

}  // namespace lodrin
