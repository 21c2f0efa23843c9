// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Preferences.h"

#include "display/BoardLook.h"
#include "display/Colours.h"
#include "display/PointNumbers.h"
#include "flow/Context.h"
#include "flow/Match.h"
#include "flow/Opponent.h"
#include "flow/UserData.h"
#include "game/GameSetup.h"
#include "platform/Platform.h"
#include "store/UserSettings.h"
#include "ui/MainLayout.h"
#include "ui/MainWindow.h"

namespace lodrin {

void BindPreferences(Context& ctx, frmPreferences& dialog) {
    // Both callbacks hold ctx by reference, so it must outlive the dialog.
    dialog.Apply = [&ctx](const frmPreferences& d) { ApplyPreferences(ctx, d); };
    dialog.MakeDefault = [&ctx](const PreferenceChoices& c) { SaveDefaults(ctx, c); };
}

void ApplyPreferences(Context& ctx, const frmPreferences& dialog) {
    GameState& g = ctx.g;
    g.HumanLight = dialog.optBlack.Checked() ? 0 : 1;
    SetPieceColours(g, ctx.look.Colours);

    g.ComputerClockwise = dialog.optClock.Checked() ? 0 : 1;
    ApplyDirectionLayout(ctx.main, g.ComputerClockwise);
    // The numbers move with the quarters now; a message shown before the next
    // redraw would otherwise stand over the old direction's numbers.
    PlacePointNumbers(ctx);

    g.Level = dialog.optExpert.Checked() && ctx.expert ? Level::Expert : Level::Standard;
    // A new match begins at 0-0; one under way (or a suspended game's) goes on.
    if (!dialog.MatchHeld) {
        const int length = dialog.Choices().MatchLength;
        g.Match = length > 0 ? MatchScore{length, 0, 0, false} : MatchScore{};
        if (g.Match.IsMatch()) UserProfile(ctx).WriteMatch({g.Match, g.Level});
    }
    // The dialog greys both in a match; the match holds them whatever it
    // shows.
    g.DoublingEnabled = dialog.chkDoubling.Checked() || g.Match.IsMatch();
    g.DoublesDefeated = dialog.chkDefeatDoubles.Checked() && !g.Match.IsMatch();
    ctx.main.txtDD.SetText(g.DoublesDefeated ? " Doubles defeated" : "");
    ShowCaption(ctx);
}

void ShowPreferences(Context& ctx) {
    frmPreferences dialog;
    BindPreferences(ctx, dialog);
    PreferenceChoices choices = ctx.preferences.loaded.value_or(PreferenceChoices{});
    const bool inMatch = ctx.g.Match.IsMatch() && !ctx.g.Match.Over();
    if (inMatch) {
        choices.MatchLength = ctx.g.Match.length;
        choices.Opponent = ctx.g.Level;
    } else {
        choices.MatchLength = ctx.preferences.proposedMatchLength;
    }
    ctx.preferences.proposedMatchLength = 0;
    if (ctx.g.SuspendedGameExists) choices.Opponent = UserProfile(ctx).ReadSuspendedLevel();
    if (!ctx.expert) {
        if (choices.Opponent == Level::Expert && !ctx.preferences.expertMissingTold) {
            ReportExpertMissing(ctx);
            ctx.preferences.expertMissingTold = true;
        }
        choices.Opponent = Level::Standard;
        dialog.optExpert.SetEnabled(false);
        dialog.optExpert.ToolTip = "Not available: " + ctx.expertError + ".";
    }
    if (ctx.expert && !ctx.expertNote.empty()) dialog.optExpert.ToolTip = ctx.expertNote;
    dialog.DoublingHeld = ctx.g.SuspendedGameExists;
    dialog.MatchHeld = inMatch || ctx.g.SuspendedGameExists;
    // A match may be given up between its games, not while one is kept.
    dialog.AbandonOffer = !inMatch                    ? frmPreferences::Offer::Hidden
                          : ctx.g.SuspendedGameExists ? frmPreferences::Offer::Greyed
                                                      : frmPreferences::Offer::Offered;
    dialog.Abandon = [&ctx, &dialog] {
        if (!AbandonMatch(ctx)) return false;
        // The level is free again with the match.
        dialog.optStandard.SetEnabled(true);
        dialog.optExpert.SetEnabled(ctx.expert != nullptr);
        return true;
    };
    if (ctx.g.SuspendedGameExists && !inMatch) choices.MatchLength = 0;
    dialog.SetChoices(choices);
    if (ctx.g.SuspendedGameExists || inMatch) {
        dialog.optStandard.SetEnabled(false);
        dialog.optExpert.SetEnabled(false);
    }
    ctx.platform.ShowModal(dialog);
    // Closing the dialog unloads it: the next showing starts afresh.
    ctx.preferences.loaded.reset();
}

}  // namespace lodrin
