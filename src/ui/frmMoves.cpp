// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmMoves.h"

namespace lodrin {

// Passes the moves text to the text box and clears the shown flag before telling the owner of
// closing.
frmMoves::frmMoves() : Form("frmMoves", "Moves") {
    txtMoves.SetAccessible({"Moves of this game", ""});
}

void frmMoves::Form_Load(const std::string& moves) { SetMoves(moves); }

void frmMoves::Form_QueryUnload() {
    shown_ = false;
    if (OnQueryUnload) OnQueryUnload();
}

}  // namespace lodrin
