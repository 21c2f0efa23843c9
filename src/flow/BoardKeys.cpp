// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/BoardKeys.h"

#include "display/BoardFocus.h"
#include "display/Display.h"
#include "flow/Context.h"
#include "flow/HumanInput.h"

namespace lodrin {

// Turns keys pressed on the board into a moving place and into picking up, putting down and
// returning pieces. BoardKeyDown changes ctx.keyPlace or hands it to the carrying functions, and
// ShowBoardFocus then passes the place, the mark and what is carried to the display.
void BoardKeyDown(Context& ctx, BoardKey key) {
    switch (key) {
        case BoardKey::Left:
        case BoardKey::Right:
        case BoardKey::Up:
        case BoardKey::Down:
            ctx.keyPlace = PlaceAfterKey(ctx.g.ComputerClockwise, ctx.keyPlace, key);
            break;
        case BoardKey::Bar:
            ctx.keyPlace = BarPlace;
            break;
        case BoardKey::Bin:
            ctx.keyPlace = BinPlace;
            break;
        case BoardKey::PickOrDrop:
            // One key does both: what is carried already decides whether it picks up or puts down.
            if (CarriedFrom(ctx) != NoPlace)
                PutDownWithKeys(ctx, ctx.keyPlace);
            else
                PickUpWithKeys(ctx, ctx.keyPlace);
            break;
        case BoardKey::More:
        case BoardKey::Fewer:
            ChangeCarried(ctx, ctx.keyPlace, key == BoardKey::More);
            break;
        case BoardKey::Cancel:
            PutBackCarried(ctx);
            break;
    }
    // Shown after every key, since the pieces carried can change while the place does not.
    ShowBoardFocus(ctx);
}

void BoardFocusChanged(Context& ctx, bool marked) {
    ctx.keyMarked = marked;
    ShowBoardFocus(ctx);
}

void ShowBoardFocus(Context& ctx) {
    ctx.display.ShowBoardFocus({ctx.keyPlace, ctx.keyMarked, CarriedFrom(ctx), CarriedCount(ctx)});
}

}  // namespace lodrin
