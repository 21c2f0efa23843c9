// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainWindow.h"

namespace lodrin {

namespace {

// Every command's number, in the order of CommandId.
constexpr std::array<CommandId, CommandCount> kIds = [] {
    // CommandOf returns pointers into this table, so it has static storage. Entry i holds
    // CommandId(i), which relies on the enumerators running from 0 to mnuTest without gaps.
    std::array<CommandId, CommandCount> ids{};
    for (int i = 0; i < CommandCount; ++i) ids[static_cast<std::size_t>(i)] = CommandId(i);
    return ids;
}();

}  // namespace

frmMain::frmMain() : Form("frmMain", AppName) {
    // The index is the toolbar position, and separators take up places too: tbDouble is 7 because
    // tbSep3 and tbSep6 come before it.
    Buttons = {nullptr,   &tbSuspend, &tbConcede, &tbSep3,     &tbShoscore, &tbReset,   &tbSep6,
               &tbDouble, &tbSep8,    &tbColors,  &tbSetspeed, &tbSep11,    &tbSuggest, &tbSep13};
    for (Control* item : {&mnuThreeD, &mnuSound, &mnuPointNumbers, &mnuDimUsedDice, &mnuTutor})
        item->Checkable = true;
    mnuThreeD.SetChecked(true);
    mnuSound.SetChecked(true);
    txtStatus.SetAccessible({"Status line", ""});
    lblLevel.SetAccessible({"Computer's level", ""});
    // Labels start hidden at the origin. Slot 0 stays null, so lookups must not reach it.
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
    // Until the start-up knows the Expert is there.
    mnuTutor.SetEnabled(false);
}

// A number outside 1 to 24 falls back to label 1, so the null slot 0 is not dereferenced.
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

// The other overload only picks a member and writes nothing, so the cast lets both share one
// switch.
const Control& frmMain::QuadrantArea(int quadrant) const {
    return const_cast<frmMain&>(*this).QuadrantArea(quadrant);
}

Control* frmMain::Button(int index) const {
    if (index < 1 || index > 13) return nullptr;
    return Buttons[static_cast<std::size_t>(index)];
}

// The search starts at 1 because Buttons[0] is null. Separators are given no key here, so an empty
// key is refused before the search.
Control* frmMain::ButtonByKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (std::size_t i = 1; i <= 13; ++i)
        if (Buttons[i]->Key == key) return Buttons[i];
    return nullptr;
}

const CommandId* frmMain::CommandOf(const Control& c) {
    if (c.Command < 0 || c.Command >= CommandCount) return nullptr;
    return &kIds[static_cast<std::size_t>(c.Command)];
}

std::vector<Control*> frmMain::Carriers(CommandId id) const {
    std::vector<Control*> carriers;
    for (Control* c : Controls())
        if (c->Command == static_cast<int>(id)) carriers.push_back(c);
    return carriers;
}

// Takes the first entry Carriers finds, so the order of Controls() decides the result: for
// mnuDouble the menu item comes before tbDouble. A command without any carrier would make front()
// undefined.
Control& frmMain::CarrierOf(CommandId id) const {
    // Every command has its menu item or button, declared before the toolbar.
    return *Carriers(id).front();
}

}  // namespace lodrin
