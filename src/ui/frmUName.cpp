#include "ui/frmUName.h"

#include "platform/Platform.h"

namespace lodrin {

bool IsValidUserName(const std::string& name) {
    for (const char ch : name) {
        const bool ok = ch == ' ' || (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') ||
                        (ch >= 'a' && ch <= 'z');
        if (!ok) return false;
    }
    return true;
}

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
    if (IsValidUserName(name)) {
        result_ = name;
        Unload();
        return;
    }
    result_.clear();
    platform_.MessageBox("Invalid user name.\nUse only letters, numbers and spaces.", AppName,
                         MsgIcon::Error, MsgButtons::OK);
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
