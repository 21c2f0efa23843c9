// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainWindow.h"

namespace lodrin {

namespace {

struct ToolbarEntry {
    const char* key;      // empty for a separator
    const char* tooltip;  // also the description shown when customising
    // The menu item whose enabled state the button shares, if any.
    Control frmMain::*twin;
};

// The toolbar entries by position 1 to 13: the one place that says which
// button goes with which menu item.
const ToolbarEntry kToolbar[14] = {
    {"", "", nullptr},
    {"suspend", "Suspend Game", &frmMain::mnuSuspend},
    {"concede", "Concede Game", &frmMain::mnuConcede},
    {"", "", nullptr},
    {"shoscore", "Display Scores", nullptr},
    {"reset", "Reset Scores", nullptr},
    {"", "", nullptr},
    {"double", "Double Stakes", &frmMain::mnuDouble},
    {"", "", nullptr},
    {"colors", "Change Colors", &frmMain::mnuColors},
    {"setspeed", "Adjust Speed", nullptr},
    {"", "", nullptr},
    {"suggest", "Suggest Move", &frmMain::mnuSuggest},
    {"", "", nullptr},
};

}  // namespace

frmMain::frmMain() : Form("frmMain", AppName) {
    Buttons = {nullptr,   &tbSuspend, &tbConcede, &tbSep3,     &tbShoscore, &tbReset,   &tbSep6,
               &tbDouble, &tbSep8,    &tbColors,  &tbSetspeed, &tbSep11,    &tbSuggest, &tbSep13};
    for (std::size_t i = 1; i <= 13; ++i) {
        Buttons[i]->Key = kToolbar[i].key;
        Buttons[i]->ToolTip = kToolbar[i].tooltip;
    }
    mnuThreeD.SetChecked(true);
    mnuSound.SetChecked(true);
    mnuCopyPosition.Shortcut = "Ctrl+C";
    mnuTypeMove.Shortcut = "Ctrl+M";
    txtStatus.SetAccessible({"Status line", ""});
    for (int p = 1; p <= 24; ++p) {
        auto label =
            std::make_unique<Control>(*this, "lblPointNumber(" + std::to_string(p) + ")",
                                      ControlKind::Label, std::to_string(p), 0, 0, 372, 216);
        label->SetVisible(false);
        pointNumbers_[static_cast<std::size_t>(p)] = std::move(label);
    }
    mnuDevelopment.SetVisible(false);
    mnuDevelopment.SetEnabled(false);
    mnuLog.SetEnabled(false);
    mnuTest.SetEnabled(false);
}

Control& frmMain::lblPointNumber(int point) const {
    return *pointNumbers_[static_cast<std::size_t>(point >= 1 && point <= 24 ? point : 1)];
}

Control& frmMain::QuadrantArea(int quadrant) {
    switch (quadrant) {
        case 2:
            return picLowerLeftBoard;
        case 3:
            return picUpperLeftBoard;
        case 4:
            return picUpperRightBoard;
        default:
            return picLowerRightBoard;
    }
}

const Control& frmMain::QuadrantArea(int quadrant) const {
    return const_cast<frmMain&>(*this).QuadrantArea(quadrant);
}

Control* frmMain::Button(int index) const {
    if (index < 1 || index > 13) return nullptr;
    return Buttons[static_cast<std::size_t>(index)];
}

Control* frmMain::MenuTwin(const std::string& key) {
    if (key.empty()) return nullptr;
    for (std::size_t i = 1; i <= 13; ++i)
        if (kToolbar[i].twin && key == kToolbar[i].key) return &(this->*kToolbar[i].twin);
    return nullptr;
}

void frmMain::EnableWithButton(Control& menu, bool on) {
    menu.SetEnabled(on);
    for (std::size_t i = 1; i <= 13; ++i)
        if (kToolbar[i].twin && &(this->*kToolbar[i].twin) == &menu)
            if (Control* b = ButtonByKey(kToolbar[i].key)) b->SetEnabled(on);
}

Control* frmMain::ButtonByKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (std::size_t i = 1; i <= 13; ++i)
        if (Buttons[i]->Key == key) return Buttons[i];
    return nullptr;
}

}  // namespace lodrin
