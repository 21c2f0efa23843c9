// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/PieceStyle.h"

#include "display/BoardGeometry.h"
#include "display/BoardLook.h"
#include "display/Display.h"
#include "game/GameState.h"
#include "ui/Env.h"
#include "ui/MainWindow.h"

namespace lodrin {

// The flag, radius and depth belong together; changing one alone would draw pieces of one style at
// the other's size.
void SetPieceStyle(BoardLook& look, bool threeD) {
    look.ThreeDPieces = threeD;
    look.PieceRadius = threeD ? ThreeDPieceRadius : FlatPieceRadius;
    look.PieceDepth = threeD ? ThreeDPieceDepth : FlatPieceDepth;
}

void ToggleThreeDPieces(Env& env, BoardLook& look, Display& display) {
    SetPieceStyle(look, !look.ThreeDPieces);
    // The look is already switched here, so both the tick and the redraw follow the new style.
    env.main.mnuThreeD.SetChecked(look.ThreeDPieces);
    display.RedrawBoard();
}

}  // namespace lodrin
