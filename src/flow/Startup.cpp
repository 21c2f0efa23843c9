// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Startup.h"

#include <algorithm>
#include <array>
#include <string>

#include "display/BoardLook.h"
#include "display/Colours.h"
#include "display/Display.h"
#include "display/PointNumbers.h"
#include "flow/Context.h"
#include "flow/Development.h"
#include "flow/HumanInput.h"
#include "flow/Match.h"
#include "flow/Phase.h"
#include "flow/PlayerLock.h"
#include "flow/Preferences.h"
#include "flow/SmallWindows.h"
#include "flow/TurnCycle.h"
#include "flow/Tutor.h"
#include "flow/UserData.h"
#include "game/GameSetup.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "ui/AreaSizes.h"
#include "ui/MainWindow.h"
#include "ui/ToolbarLayout.h"

namespace lodrin {

// Brings the program from an empty window to its first game, and keeps the user's settings for
// sound, board size, dice, point numbers and toolbar. RunStartup drives the sequence: the player's
// name is settled and locked first, then the settings are loaded, then a game is resumed or set up
// and started. The menu ticks hold the current choices, so a toggle flips the tick, applies it and
// writes it to the user's profile.
void BuildEasingTable(BoardLook& look) { look.EasingTable = Easing; }

void LoadBoardSize(Context& ctx) {
    const std::optional<int> percent = UserProfile(ctx).ReadBoardSize();
    // Anything but a size on offer leaves the size that suits the screen.
    if (!percent || *percent < MinBoardSize || *percent > MaxBoardSize) return;
    ctx.main.mnuBoardSize.SetValue(*percent);
}

void SaveBoardSize(Context& ctx, int percent) {
    // A size out of range is moved to the nearest limit here, while LoadBoardSize ignores one;
    // what is stored therefore passes the check at the next start.
    percent = std::clamp(percent, MinBoardSize, MaxBoardSize);
    ctx.main.mnuBoardSize.SetValue(percent);
    UserProfile(ctx).WriteBoardSize(percent);
}

void LoadSound(Context& ctx) {
    // Only "False" turns the sounds off; anything unexpected keeps them.
    const bool on = UserProfile(ctx).ReadSound();
    ctx.main.mnuSound.SetChecked(on);
    ctx.platform.SetSoundOn(on);
}

void ToggleSound(Context& ctx) {
    // The new state is the opposite of the tick shown, so LoadSound must have set the tick before
    // the first click.
    const bool on = !ctx.main.mnuSound.Checked();
    ctx.main.mnuSound.SetChecked(on);
    if (!on) ctx.platform.StopSound();
    ctx.platform.SetSoundOn(on);
    UserProfile(ctx).WriteSound(on);
}

void TogglePointNumbers(Context& ctx) {
    const bool on = !ctx.main.mnuPointNumbers.Checked();
    ctx.main.mnuPointNumbers.SetChecked(on);
    // PlacePointNumbers is handed no flag, so the tick has to be changed before it is called.
    PlacePointNumbers(ctx);
    UserProfile(ctx).WritePointNumbers(on);
}

void ToggleDimUsedDice(Context& ctx) {
    const bool on = !ctx.main.mnuDimUsedDice.Checked();
    ctx.main.mnuDimUsedDice.SetChecked(on);
    ShowDiceLeft(ctx);
    UserProfile(ctx).WriteDimUsedDice(on);
}

void LoadPointNumbers(Context& ctx) {
    ctx.main.mnuPointNumbers.SetChecked(UserProfile(ctx).ReadPointNumbers());
    // The tick for dimming used dice is restored here too; unlike ToggleDimUsedDice, this does not
    // draw the dice again.
    ctx.main.mnuDimUsedDice.SetChecked(UserProfile(ctx).ReadDimUsedDice());
    PlacePointNumbers(ctx);
}

void RestoreToolbarLayout(Context& ctx) {
    // Nothing saved, or something this program cannot read: the layout
    // stays as built.
    if (auto layout = ParseToolbarLayout(UserProfile(ctx).ReadToolbarLayout()))
        ctx.main.Toolbar1.SetText(FormatToolbarLayout(*layout));
}

void SaveToolbarLayout(Context& ctx) {
    UserProfile(ctx).WriteToolbarLayout(FormatToolbarLayout(CurrentToolbarLayout(ctx.main)));
}

void RunStartup(Context& ctx, const std::function<void()>& showMainWindow) {
    GameState& g = ctx.g;

    ctx.platform.Randomize();
    ctx.development.log.reset();
    g.TestMode = false;
    ResetPhase(ctx);

    SetDefaultColours(g, ctx.look);

    // The user sees the empty window, the toolbar still without buttons.
    if (showMainWindow) showMainWindow();

    ShowSplash(ctx, true);

    // Player 2 is the human.
    g.Turn = 2;
    // A player another copy plays as is refused before anything of theirs
    // is written, and the name is asked again.
    do {
        AskUserName(ctx);
        // An empty name is how the user declines. The program ends here, so LockPlayer is not
        // asked to lock a nameless player.
        if (g.UserName.empty()) {
            ctx.platform.MessageBox("Maybe another time, then.\nGoodbye!", AppName, MsgIcon::None,
                                    MsgButtons::OK);
            ctx.platform.EndProgram();
        }
    } while (!LockPlayer(ctx));

    // The name is final from here on, so the loads below read the settings of the player just
    // locked.
    SaveLastPlayer(ctx);
    LoadSpeeds(ctx);
    LoadBoardSize(ctx);
    LoadPointNumbers(ctx);
    LoadSound(ctx);
    LoadTutor(ctx);

    BuildToolbar(ctx.main);
    // Has to follow BuildToolbar, since the saved layout replaces the one just built.
    RestoreToolbarLayout(ctx);

    // Only a true result repaints at this point; the board is drawn again in either case before
    // StartGame.
    if (LoadColours(ctx)) {
        ctx.display.RedrawBoard();
        ctx.display.ClearDice();
    }
    LoadDefaults(ctx);
    ctx.main.SetCaption(AppTitle(g.UserName));
    LoadThreeD(ctx);

    ShowScoresAtStart(ctx);
    CheckSuspendedGame(ctx);
    LoadMatch(ctx);
    ShowPreferences(ctx);
    // Both branches leave the game state ready for the redraw below, so the board on screen is the
    // one StartGame goes on from.
    if (g.SuspendedGameExists)
        ResumeSuspendedGame(ctx);
    else
        SetUpNewGame(g);

    ctx.display.RedrawBoard();
    ClearSelection(ctx);
    BuildEasingTable(ctx.look);
    if (g.DoublesDefeated) ctx.main.txtDD.SetText(" Doubles defeated");

    StartGame(ctx);
}

}  // namespace lodrin
