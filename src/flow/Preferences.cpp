#include "flow/Preferences.h"

#include "display/BoardLook.h"
#include "display/Colours.h"
#include "flow/Context.h"
#include "flow/UserData.h"
#include "game/GameSetup.h"
#include "platform/Platform.h"
#include "store/UserSettings.h"
#include "ui/MainLayout.h"
#include "ui/MainWindow.h"

namespace lodrin {

void BindPreferences(Context& ctx, frmPreferences& dialog) {
    dialog.Apply = [&ctx](const frmPreferences& d) { ApplyPreferences(ctx, d); };
    dialog.MakeDefault = [&ctx](const PreferenceChoices& c) { SaveDefaults(ctx, c); };
}

void ApplyPreferences(Context& ctx, const frmPreferences& dialog) {
    GameState& g = ctx.g;
    g.HumanLight = dialog.optBlack.Checked() ? 0 : 1;
    SetPieceColours(g, ctx.look.Colours);

    g.ComputerClockwise = dialog.optClock.Checked() ? 0 : 1;
    ApplyDirectionLayout(ctx.main, g.ComputerClockwise);

    g.DoublingEnabled = dialog.chkDoubling.Checked();
    g.DoublesDefeated = dialog.chkDefeatDoubles.Checked();
    ctx.main.txtDD.SetText(g.DoublesDefeated ? " Doubles defeated" : "");
}

void ShowPreferences(Context& ctx) {
    frmPreferences dialog;
    BindPreferences(ctx, dialog);
    dialog.SetChoices(ctx.preferences.loaded.value_or(PreferenceChoices{}));
    dialog.chkDoubling.SetEnabled(!ctx.g.SuspendedGameExists);
    ctx.platform.ShowModal(dialog);
    // Closing the dialog unloads it: the next showing starts afresh.
    ctx.preferences.loaded.reset();
}

}  // namespace lodrin
