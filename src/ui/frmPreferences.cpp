// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmPreferences.h"

namespace lodrin {

frmPreferences::frmPreferences() : Form("frmPreferences", "Preferences") {
    chkDefeatDoubles.ToolTip =
        "When checked, doubles (e.g., two 5's) will not be treated as doubles; i.e., only two "
        "5's may be taken, not four.";
    SetChoices(PreferenceChoices{});
}

Control* frmPreferences::FrameOf(const Control& c) {
    if (&c == &optBlack || &c == &optWhite) return &fraColor;
    if (&c == &optClock || &c == &optCounter) return &fraDirection;
    if (&c == &chkDoubling) return &fraDoubling;
    if (&c == &chkDefeatDoubles) return &fraDoubles;
    if (&c == &optStandard || &c == &optExpert) return &fraOpponent;
    return nullptr;
}

PreferenceChoices frmPreferences::Choices() const {
    PreferenceChoices c;
    c.LighterPieces = !optBlack.Checked();
    c.CounterClockwise = !optClock.Checked();
    c.Doubling = chkDoubling.Checked();
    c.DefeatDoubles = chkDefeatDoubles.Checked();
    c.Opponent = optExpert.Checked() ? Level::Expert : Level::Standard;
    return c;
}

void frmPreferences::SetChoices(const PreferenceChoices& c) {
    optBlack.SetChecked(!c.LighterPieces);
    optWhite.SetChecked(c.LighterPieces);
    optClock.SetChecked(!c.CounterClockwise);
    optCounter.SetChecked(c.CounterClockwise);
    chkDoubling.SetChecked(c.Doubling);
    chkDefeatDoubles.SetChecked(c.DefeatDoubles);
    optStandard.SetChecked(c.Opponent != Level::Expert);
    optExpert.SetChecked(c.Opponent == Level::Expert);
}

void frmPreferences::optBlack_Click() {
    optBlack.SetChecked(true);
    optWhite.SetChecked(false);
}

void frmPreferences::optWhite_Click() {
    optWhite.SetChecked(true);
    optBlack.SetChecked(false);
}

void frmPreferences::optClock_Click() {
    optClock.SetChecked(true);
    optCounter.SetChecked(false);
}

void frmPreferences::optCounter_Click() {
    optCounter.SetChecked(true);
    optClock.SetChecked(false);
}

void frmPreferences::optStandard_Click() {
    if (!optStandard.Enabled()) return;
    optStandard.SetChecked(true);
    optExpert.SetChecked(false);
}

void frmPreferences::optExpert_Click() {
    if (!optExpert.Enabled()) return;
    optExpert.SetChecked(true);
    optStandard.SetChecked(false);
}

void frmPreferences::chkDoubling_Click() {
    if (chkDoubling.Enabled()) chkDoubling.SetChecked(!chkDoubling.Checked());
}

void frmPreferences::chkDefeatDoubles_Click() {
    if (chkDefeatDoubles.Enabled()) chkDefeatDoubles.SetChecked(!chkDefeatDoubles.Checked());
}

void frmPreferences::cmdDone_Click() {
    if (Apply) Apply(*this);
    unloaded_ = true;
    if (OnUnload) OnUnload();
}

void frmPreferences::cmdDefault_Click() {
    if (MakeDefault) MakeDefault(Choices());
}

}  // namespace lodrin
