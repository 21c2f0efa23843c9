// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user-name dialog: offers the known users and the last player's name in
// an editable combo box and accepts a name only when it keeps to the name
// rule. Start-up uses it to choose the user, "&Delete user" to choose whom
// to delete.

#include <functional>
#include <string>
#include <vector>

#include "game/UserName.h"
#include "ui/Form.h"

namespace lodrin {

class Platform;

class frmUName : public Form {
public:
    // The dialog offers the known users and the last player's name.
    frmUName(Platform& platform, std::vector<std::string> knownUsers, std::string lastPlayer);

    static constexpr int FormWidth = 4830;
    static constexpr int FormHeight = 2235;
    // Label1 is drawn bold at this size.
    static constexpr double LabelPoints = 9.75;

    Control Label1{*this, "Label1", ControlKind::Label, "Enter your user name", 240, 360,
                   3015,  375};
    Control cmdOK{*this, "cmdOK", ControlKind::Button, "&OK", 3480, 360, 1095, 375};
    Control cmdCancel{*this, "cmdCancel", ControlKind::Button, "&Cancel", 3480, 840, 1095, 375};
    Control cmbUName{*this, "cmbUName", ControlKind::ComboBox, {}, 240, 1800, 4335, 315};

    // The drop-down list of cmbUName.
    std::vector<std::string> List;
    // The selected part of cmbUName's text; the view applies it after a
    // refused OK.
    int SelStart = 0;
    int SelLength = 0;
    // The control that has the keyboard focus; the view follows it.
    Control* Focus = nullptr;

    // Enter presses cmdOK, Esc presses cmdCancel.
    Control& DefaultButton() { return cmdOK; }
    Control& CancelButton() { return cmdCancel; }

    // Fills the list with the known users and the text with the last player.
    void Form_Load();
    // Puts the focus into the combo box so the user can type at once.
    void Form_Resize();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The dialog has closed; Result() holds the chosen name, empty when the
    // user cancelled or confirmed an empty text.
    bool Unloaded() const { return unloaded_; }
    const std::string& Result() const { return result_; }
    // Called when the dialog closes, so the view can close its window.
    std::function<void()> OnUnload;

private:
    void Unload();

    Platform& platform_;
    std::vector<std::string> knownUsers_;
    std::string lastPlayer_;
    std::string result_;
    bool unloaded_ = false;
};

}  // namespace lodrin
