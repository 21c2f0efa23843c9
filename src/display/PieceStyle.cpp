/*
 * Flips the piece style in the game state, then ticks the menu item from the new value and redraws
 * the board.
 */
#include "display/PieceStyle.h"

#include "display/BoardGeometry.h"
#include "display/Display.h"
#include "game/GameSetup.h"
#include "game/GameState.h"
#include "ui/Env.h"
#include "ui/MainWindow.h"

namespace lodrin {

void ToggleThreeDPieces(Env& env, Display& display) {
    SetPieceStyle(env.g, !env.g.ThreeDPieces);
    env.main.mnuThreeD.SetChecked(env.g.ThreeDPieces);
    display.RedrawBoard();
}

}  // namespace lodrin
