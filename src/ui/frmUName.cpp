// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmUName.h"

#include "platform/Platform.h"

namespace lodrin {

// Asks for a user name until it is acceptable or the user cancels. Form_Load offers the names
// given to the constructor; OK passes the text to UserNameRefusal, where an empty answer means
// accepted. Only then is result_ set and the dialog closed.
frmUName::frmUName(Platform& platform, std::vector<std::string> knownUsers, std::string lastPlayer)
    : Form("frmUName", AppName),
      platform_(platform),
      knownUsers_(std::move(knownUsers)),
      lastPlayer_(std::move(lastPlayer)) {}

void frmUName::Form_Load() {
    List = knownUsers_;
    cmbUName.SetText(lastPlayer_);
}

void frmUName::Form_Resize() { Focus = &cmbUName; }

void frmUName::cmdOK_Click() {
    const std::string name = cmbUName.Text();
    const std::string refusal = UserNameRefusal(name);
    if (refusal.empty()) {
        result_ = name;
        Unload();
        return;
    }
    result_.clear();
    platform_.MessageBox("Invalid user name.\n" + refusal, AppName, MsgIcon::Error, MsgButtons::OK);
    // Selects the whole refused text, so that typing replaces it.
    SelStart = 0;
    SelLength = static_cast<int>(name.size());
    Focus = &cmbUName;
}

void frmUName::cmdCancel_Click() {
    result_.clear();
    Unload();
}

void frmUName::Unload() {
    unloaded_ = true;
    if (OnUnload) OnUnload();
}

}  // namespace lodrin
