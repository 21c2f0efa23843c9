#include "display/PieceStyle.h"

#include "display/BoardGeometry.h"
#include "display/Display.h"
#include "flow/MainWindow.h"
#include "game/Context.h"
#include "game/GameState.h"

namespace lodrin {

void ToggleThreeDPieces(Context& ctx) {
    SetPieceStyle(ctx.g, !ctx.g.ThreeDPieces);
    ctx.main.mnuThreeD.SetChecked(ctx.g.ThreeDPieces);
    ctx.display.RedrawBoard();
}

}  // namespace lodrin
