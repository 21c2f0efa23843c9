// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hint window: the computer's best moves for the human's roll, each
// with its equity and chances, or before the roll its verdict on the cube.
// A listed move is played by choosing it (Play, Enter or a double-click);
// Close leaves the board as it is.

#include <string>
#include <vector>

#include "ui/Form.h"

namespace lodrin {

class frmHint : public Form {
public:
    frmHint();

    static constexpr int FormWidth = 8400;
    static constexpr int FormHeight = 3960;

    Control lblHeading{*this, "lblHeading", ControlKind::Label, {}, 120, 120, 8160, 1140};
    // One row per move; empty before the roll.
    Control lstMoves{*this, "lstMoves", ControlKind::ListBox, {}, 120, 1320, 8160, 1920};
    Control cmdPlay{*this, "cmdPlay", ControlKind::Button, "&Play", 5520, 3360, 1260, 420};
    Control cmdClose{*this, "cmdClose", ControlKind::Button, "Close", 6960, 3360, 1260, 420};

    // Fills the window: the heading, and the rows with the moves (none
    // before the roll, when Play is hidden).
    void Form_Load(const std::string& heading, const std::vector<std::string>& rows);
    const std::vector<std::string>& Rows() const { return rows_; }

    // The row the view shows as chosen; the first when the window opens.
    void lstMoves_Select(int row);
    // Play, Enter or a double-click on a row: the chosen row is to be
    // played. The view closes the window.
    void cmdPlay_Click();
    void cmdClose_Click();

    // The row to play, or -1 when the window was closed without one.
    int Played() const { return played_; }
    int Selected() const { return selected_; }

private:
    std::vector<std::string> rows_;
    int selected_ = 0;
    int played_ = -1;
};

}  // namespace lodrin
