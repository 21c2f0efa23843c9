// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/SmallWindows.h"

#include "display/ColorsPreview.h"
#include "display/Colours.h"
#include "display/Display.h"
#include "flow/Context.h"
#include "flow/UserData.h"
#include "game/GameSetup.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "store/UserSettings.h"
#include "ui/Assets.h"
#include "ui/MainWindow.h"
#include "ui/frmColors.h"
#include "ui/frmPipCount.h"
#include "ui/frmSpeed.h"
#include "ui/frmSplash.h"

namespace lodrin {

// Opens the small windows and stores what was chosen in them. The modal dialogs live on the stack:
// each is built, loaded and shown, and only after ShowModal returns are the board and the settings
// files brought up to date. The pip-count window is the caller's and stays open beside the game,
// reached through the main window's PipCountWindow pointer, which is cleared when it closes.
void ShowColors(Context& ctx) {
    GameState& g = ctx.g;
    frmColors dialog(ctx.look.Colours);
    CanvasColorsPreview preview(dialog.Picture1, ctx.look);
    dialog.SetPreview(&preview);
    dialog.Form_Load();
    ctx.platform.ShowModal(dialog);
    // OK and Cancel alike: Cancel has put the colours back already.
    SetPieceColours(g, ctx.look.Colours);
    ctx.display.RedrawBoard();
    ctx.display.ClearDice();
    SaveConfig(ctx);
}

void ShowSpeed(Context& ctx) {
    frmSpeed dialog(ctx.g);
    dialog.Form_Load();
    ctx.platform.ShowModal(dialog);
    SaveSpeeds(ctx);
}

void OpenPipCounts(Context& ctx, frmPipCount& window) {
    frmMain& m = ctx.main;
    // Set before UpdatePipCounts runs below, which writes through this pointer and does nothing
    // while it is null. The pointer does not own the window, so the caller must keep it alive
    // while it is open.
    m.PipCountWindow = &window;
    window.Form_Load(ctx.g.UserName);
    // The handler runs long after this function has returned; it may hold m because m refers to
    // ctx.main, not to a local.
    window.OnQueryUnload = [&m] {
        m.mnuPip.SetEnabled(true);
        m.PipCountWindow = nullptr;
    };
    UpdatePipCounts(ctx);
    ctx.platform.ShowModeless(window);
    m.mnuPip.SetEnabled(false);
}

void UpdatePipCounts(Context& ctx) {
    if (frmPipCount* window = ctx.main.PipCountWindow)
        window->SetCounts(PipCount(ctx.g, Computer), PipCount(ctx.g, Human));
}

void ShowSplash(Context& ctx, bool atStartup) {
    ctx.g.SplashAtStartup = atStartup;
    frmSplash splash(ctx.g);
    splash.ImagePath = ctx.File(asset::SplashPicture).string();
    splash.Form_Load();
    ctx.platform.ShowModal(splash);
    // Keeps the flag true only while a start-up splash is open.
    ctx.g.SplashAtStartup = false;
}

// Code 2 with the folder "/opt/x/" gives "Error 2: Couldn't find 'UserMan.html' in the program
// folder (/opt/x)." The trimming stops at one character, so the root folder stays "/".
std::string ManualError(int result, const std::filesystem::path& folder) {
    std::string name = folder.string();
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    std::string why;
    switch (result) {
        case 0:
            why = "Out of memory.";
            break;
        case 2:
            why = "Couldn't find 'UserMan.html' in the program folder (" + name + ").";
            break;
        case 3:
            why = "Invalid path to 'UserMan.html' (" + name + ").";
            break;
        case 11:
            why = "Bad executable format.";
            break;
        case 31:
            why = "No file association registered for 'UserMan.html.'";
            break;
        default:
            why = "Unexpected error.";
            break;
    }
    return "Error " + std::to_string(result) + ": " + why;
}

void OpenManual(Context& ctx) {
    const int result = ctx.platform.OpenDocument(ctx.File(asset::Manual).string());
    // Results from 32 up count as opened; 31 is the highest one explained as an error.
    if (result >= 32) return;
    ctx.platform.MessageBox(ManualError(result, ctx.folder), AppName, MsgIcon::Error,
                            MsgButtons::OK);
}

}  // namespace lodrin
