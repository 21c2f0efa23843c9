#include "ui/MainWindow.h"

namespace lodrin {

namespace {

struct ToolbarEntry {
    const char* key;      // empty for a separator
    const char* tooltip;  // also the description shown when customising
};

// The toolbar entries by position 1 to 13.
constexpr ToolbarEntry kToolbar[14] = {
    {"", ""},
    {"suspend", "Suspend Game"},
    {"concede", "Concede Game"},
    {"", ""},
    {"shoscore", "Display Scores"},
    {"reset", "Reset Scores"},
    {"", ""},
    {"double", "Double Stakes"},
    {"", ""},
    {"colors", "Change Colors"},
    {"setspeed", "Adjust Speed"},
    {"", ""},
    {"suggest", "Suggest Move"},
    {"", ""},
};

}  // namespace

frmMain::frmMain() : Form("frmMain", "Lodrin") {
    Buttons = {nullptr,   &tbSuspend, &tbConcede, &tbSep3,     &tbShoscore, &tbReset,   &tbSep6,
               &tbDouble, &tbSep8,    &tbColors,  &tbSetspeed, &tbSep11,    &tbSuggest, &tbSep13};
    for (std::size_t i = 1; i <= 13; ++i) {
        Buttons[i]->Key = kToolbar[i].key;
        Buttons[i]->ToolTip = kToolbar[i].tooltip;
    }
    mnuThreeD.SetChecked(true);
    mnuSound.SetChecked(true);
    mnuCopyPosition.Shortcut = "Ctrl+C";
    mnuDevelopment.SetVisible(false);
    mnuDevelopment.SetEnabled(false);
    mnuLog.SetEnabled(false);
    mnuTest.SetEnabled(false);
}

Control* frmMain::Button(int index) const {
    if (index < 1 || index > 13) return nullptr;
    return Buttons[static_cast<std::size_t>(index)];
}

Control* frmMain::ButtonByKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (std::size_t i = 1; i <= 13; ++i)
        if (Buttons[i]->Key == key) return Buttons[i];
    return nullptr;
}

}  // namespace lodrin
