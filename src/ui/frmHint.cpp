// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmHint.h"

namespace lodrin {

// Holds the rows, the chosen row and the row to play; loading resets the latter two, so Played()
// stays -1 until Play is clicked on a non-empty list.
frmHint::frmHint() : Form("frmHint", AppTitle("Hint")) {}

void frmHint::Form_Load(const std::string& heading, const std::vector<std::string>& rows) {
    lblHeading.SetText(heading);
    rows_ = rows;
    selected_ = 0;
    played_ = -1;
    lstMoves.SetVisible(!rows.empty());
    cmdPlay.SetVisible(!rows.empty());
    lstMoves.SetValue(0);
    if (!rows.empty()) lstMoves.SetFocus();
}

void frmHint::lstMoves_Select(int row) {
    // An index outside the rows leaves the earlier choice.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    selected_ = row;
    lstMoves.SetValue(row);
}

void frmHint::cmdPlay_Click() {
    if (!rows_.empty()) played_ = selected_;
}

void frmHint::cmdClose_Click() { played_ = -1; }

}  // namespace lodrin
