// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmPreferences.h"

#include "game/MatchScore.h"

namespace lodrin {

// Converts between PreferenceChoices and the dialog's controls, and keeps the controls consistent
// as they are clicked. SetChoices fills them, also using the held flags and the abandon offer set
// beforehand; Choices reads them back. When the match choice is set or an abandoned match is
// released, ShowMatchRules adjusts the cube and doubles boxes to it. OK and Make Default pass the
// result to the owner's hooks.
frmPreferences::frmPreferences() : Form("frmPreferences", "Preferences") {
    chkDefeatDoubles.ToolTip =
        "When checked, doubles (e.g., two 5's) will not be treated as doubles; i.e., only two "
        "5's may be taken, not four.";
    cmbMatch.ToolTip = "A match is played with the doubling cube and doubles as four steps.";
    cmbMatch.SetAccessible({"Play", ""});
    cmdAbandon.ToolTip =
        "Gives the match under way up: once a game of it has been played, it counts as a match "
        "lost.";
    SetChoices(PreferenceChoices{});
}

const std::vector<std::string>& frmPreferences::MatchItems() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> v{"Money play"};
        for (int n : kMatchLengths) v.push_back(std::to_string(n) + "-point match");
        return v;
    }();
    return items;
}

int frmPreferences::MatchItemOf(int length) {
    // Rows are shifted by one because row 0 is money play: the length at kMatchLengths[0] gives
    // row 1.
    for (std::size_t i = 0; i < std::size(kMatchLengths); ++i)
        if (kMatchLengths[i] == length) return static_cast<int>(i) + 1;
    return 0;
}

Control* frmPreferences::FrameOf(const Control& c) {
    // Controls are told apart by address, so c has to be this dialog's own member, not a copy.
    if (&c == &optBlack || &c == &optWhite) return &fraColor;
    if (&c == &optClock || &c == &optCounter) return &fraDirection;
    if (&c == &chkDoubling) return &fraDoubling;
    if (&c == &chkDefeatDoubles) return &fraDoubles;
    if (&c == &optStandard || &c == &optExpert || &c == &lblMatch || &c == &cmbMatch ||
        &c == &cmdAbandon)
        return &fraOpponent;
    return nullptr;
}

PreferenceChoices frmPreferences::Choices() const {
    PreferenceChoices c;
    // Only one button of each pair is read; the click handlers and SetChoices keep its partner
    // opposite.
    c.LighterPieces = !optBlack.Checked();
    c.CounterClockwise = !optClock.Checked();
    c.Doubling = chkDoubling.Checked();
    c.DefeatDoubles = chkDefeatDoubles.Checked();
    c.Opponent = optExpert.Checked() ? Level::Expert : Level::Standard;
    const int item = cmbMatch.Value();
    // Undoes MatchItemOf; row 0 has no entry in kMatchLengths, so it is tested before the
    // subtraction.
    c.MatchLength = item > 0 ? kMatchLengths[item - 1] : 0;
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
    cmbMatch.SetEnabled(!MatchHeld);
    lblMatch.SetEnabled(!MatchHeld);
    cmdAbandon.SetVisible(AbandonOffer != Offer::Hidden);
    cmdAbandon.SetEnabled(AbandonOffer == Offer::Offered);
    // Set before ShowMatchRules, which reads this value and overrides the two boxes filled above
    // when a match is chosen.
    cmbMatch.SetValue(MatchItemOf(c.MatchLength));
    ShowMatchRules();
}

void frmPreferences::cmbMatch_Change(int index) {
    if (!cmbMatch.Enabled() || index < 0 || index >= static_cast<int>(MatchItems().size())) {
        cmbMatch.SetValue(cmbMatch.Value());  // the view shows the model's row again
        return;
    }
    cmbMatch.SetValue(index);
    ShowMatchRules();
}

void frmPreferences::cmdAbandon_Click() {
    // Abandon is called last, so it runs only for a visible, enabled button; when it returns false
    // nothing here changes.
    if (!cmdAbandon.Visible() || !cmdAbandon.Enabled() || !Abandon || !Abandon()) return;
    MatchHeld = false;
    AbandonOffer = Offer::Hidden;
    cmbMatch.SetEnabled(true);
    lblMatch.SetEnabled(true);
    // Focus moves to the match choice before the button is hidden, so it is not left on a hidden
    // control.
    cmbMatch.SetFocus();
    cmdAbandon.SetVisible(false);
    ShowMatchRules();
}

void frmPreferences::ShowMatchRules() {
    const bool match = cmbMatch.Value() > 0;
    if (match) {
        // The earlier ticks are not kept: returning to money play leaves the cube ticked and the
        // doubles rule clear until changed.
        chkDoubling.SetChecked(true);
        chkDefeatDoubles.SetChecked(false);
    }
    chkDoubling.SetEnabled(!match && !DoublingHeld);
    chkDefeatDoubles.SetEnabled(!match);
    cmbMatch.SetText(MatchItems()[static_cast<std::size_t>(cmbMatch.Value())]);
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
    // Apply runs while the dialog is still open, and OnUnload comes last, once Unloaded() is
    // already true.
    if (Apply) Apply(*this);
    unloaded_ = true;
    if (OnUnload) OnUnload();
}

void frmPreferences::cmdDefault_Click() {
    if (MakeDefault) MakeDefault(Choices());
}

}  // namespace lodrin
