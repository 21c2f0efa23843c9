/*
 * Runs the user-name dialog: loading fills the list and offers the last player's name, OK accepts
 * a name only when the name check returns no refusal, and Cancel leaves an empty result. Both ways
 * of closing set the result before unloading, so the OnUnload callback finds it ready.
 */
#include "store/frmUName.h"

#include "game/Context.h"
#include "platform/Platform.h"
#include "store/Players.h"
#include "store/UserFiles.h"

namespace lodrin {

frmUName::frmUName(Context& ctx) : Form("frmUName", AppName), ctx_(ctx) {}

void frmUName::Form_Load() {
    List = KnownUsers(ctx_.folder);
    cmbUName.SetText(ReadLastPlayer(ctx_.folder));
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
    ctx_.platform.MessageBox("Invalid user name.\n" + refusal, AppName, MsgIcon::Error,
                             MsgButtons::OK);
    // The form stays open with the whole refused name selected, so that typing replaces it.
    SelStart = 0;
    SelLength = static_cast<int>(name.size());
    Focus = &cmbUName;
}

void frmUName::cmdCancel_Click() {
    result_.clear();
    Unload();
}

void frmUName::Unload() {
    // Set before the callback, which may therefore rely on it.
    unloaded_ = true;
    if (OnUnload) OnUnload();
}

}  // namespace lodrin
