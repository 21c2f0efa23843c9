#include "flow/Preferences.h"

#include "flow/MainLayout.h"
#include "flow/MainWindow.h"
#include "game/Context.h"
#include "platform/Platform.h"
#include "store/UserSettings.h"

namespace lodrin {

frmPreferences::frmPreferences(Context& ctx) : Form("frmPreferences", "Preferences"), ctx_(ctx) {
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
    return nullptr;
}

PreferenceChoices frmPreferences::Choices() const {
    PreferenceChoices c;
    c.LighterPieces = !optBlack.Checked();
    c.CounterClockwise = !optClock.Checked();
    c.Doubling = chkDoubling.Checked();
    c.DefeatDoubles = chkDefeatDoubles.Checked();
    return c;
}

void frmPreferences::SetChoices(const PreferenceChoices& c) {
    optBlack.SetChecked(!c.LighterPieces);
    optWhite.SetChecked(c.LighterPieces);
    optClock.SetChecked(!c.CounterClockwise);
    optCounter.SetChecked(c.CounterClockwise);
    chkDoubling.SetChecked(c.Doubling);
    chkDefeatDoubles.SetChecked(c.DefeatDoubles);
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

void frmPreferences::chkDoubling_Click() {
    if (chkDoubling.Enabled()) chkDoubling.SetChecked(!chkDoubling.Checked());
}

void frmPreferences::chkDefeatDoubles_Click() {
    if (chkDefeatDoubles.Enabled()) chkDefeatDoubles.SetChecked(!chkDefeatDoubles.Checked());
}

void frmPreferences::cmdDone_Click() {
    ApplyPreferences(ctx_, *this);
    unloaded_ = true;
    if (OnUnload) OnUnload();
}

void frmPreferences::cmdDefault_Click() { SaveDefaults(ctx_, Choices()); }

void ApplyPreferences(Context& ctx, const frmPreferences& dialog) {
    GameState& g = ctx.g;
    const bool dark = dialog.optBlack.Checked();
    g.HumanLight = dark ? 0 : 1;
    g.HumanColour = g.Colours[dark ? DarkPieceColour : LightPieceColour];
    g.ComputerColour = g.Colours[dark ? LightPieceColour : DarkPieceColour];

    g.ComputerClockwise = dialog.optClock.Checked() ? 0 : 1;
    ApplyDirectionLayout(ctx.main, g.ComputerClockwise);

    g.DoublingEnabled = dialog.chkDoubling.Checked();
    g.DoublesDefeated = dialog.chkDefeatDoubles.Checked();
    ctx.main.txtDD.SetText(g.DoublesDefeated ? " Doubles defeated" : "");
}

void ShowPreferences(Context& ctx) {
    frmPreferences dialog(ctx);
    dialog.SetChoices(ctx.g.LoadedPreferences.value_or(PreferenceChoices{}));
    dialog.chkDoubling.SetEnabled(!ctx.g.SuspendedGameExists);
    ctx.platform.ShowModal(dialog);
    // Closing the dialog unloads it: the next showing starts afresh.
    ctx.g.LoadedPreferences.reset();
}

}  // namespace lodrin
