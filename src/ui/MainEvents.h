// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's event handlers, named after their control and event. The
// Qt window only forwards to them, with mouse positions already in twips.

#include <string>

namespace lodrin {

// Mouse buttons as the handlers receive them.
constexpr int LeftButton = 1;
constexpr int RightButton = 2;

class frmMainEvents {
public:
    virtual ~frmMainEvents() = default;

    virtual void Form_Load() {}
    virtual void Form_Resize() {}

    virtual void cmdRollDice_Click() {}
    virtual void cmdCommit_Click() {}
    virtual void cmdAbort_Click() {}
    virtual void picDice1_Click() {}
    virtual void picDice2_Click() {}
    virtual void lblBtmCube_Click() {}

    // Board areas; x and y in twips relative to the area where the button
    // went down, also while the pointer is outside it.
    virtual void picLowerRightBoard_MouseDown(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picLowerRightBoard_MouseUp(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picLowerLeftBoard_MouseDown(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picLowerLeftBoard_MouseUp(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picUpperLeftBoard_MouseDown(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picUpperLeftBoard_MouseUp(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picUpperRightBoard_MouseDown(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picUpperRightBoard_MouseUp(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picLowerBar_MouseDown(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picLowerBar_MouseUp(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picUpperBar_MouseUp(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picUpperBin_MouseUp(int /*button*/, double /*x*/, double /*y*/) {}

    // Menu items.
    virtual void mnuSuspend_Click() {}
    virtual void mnuConcede_Click() {}
    virtual void mnuReplay_Click() {}
    virtual void mnuTypeMove_Click() {}
    virtual void mnuCopyPosition_Click() {}
    virtual void mnuDisplay_Click() {}
    virtual void mnuReset_Click() {}
    virtual void mnuHistory_Click() {}
    virtual void mnuDouble_Click() {}
    virtual void mnuColors_Click() {}
    virtual void mnuSpeed_Click() {}
    virtual void mnuThreeD_Click() {}
    virtual void mnuSound_Click() {}
    // One of the board sizes, in percent, chosen under Options.
    virtual void mnuBoardSize_Click(int /*percent*/) {}
    virtual void mnuPointNumbers_Click() {}
    virtual void mnuDelUser_Click() {}
    virtual void mnuPip_Click() {}
    virtual void mnuAbout_Click() {}
    virtual void mnuSuggest_Click() {}
    virtual void mnuManual_Click() {}
    virtual void mnuLog_Click() {}
    virtual void mnuTest_Click() {}

    // Toolbar: a click dispatched by the button's key, and the user's change
    // of the layout.
    virtual void Toolbar1_ButtonClick(const std::string& /*key*/) {}
    virtual void Toolbar1_Change() {}
};

}  // namespace lodrin
