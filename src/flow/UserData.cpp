#include "flow/UserData.h"

#include <cstdlib>

#include "display/BoardLook.h"
#include "flow/Context.h"
#include "flow/Preferences.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "store/SuspendedGame.h"
#include "store/UserSettings.h"
#include "ui/Form.h"
#include "ui/MainWindow.h"

namespace lodrin {

bool LoadColours(Context& ctx) {
    return ReadColours(ctx.dataFolder, ctx.g.UserName, ctx.look.Colours);
}

bool SaveConfig(Context& ctx) {
    if (const auto failed = WriteColours(ctx.dataFolder, ctx.g.UserName, ctx.look.Colours)) {
        ctx.platform.MessageBox("Could not write to " + failed->string() + ".", AppName,
                                MsgIcon::Error, MsgButtons::OK);
        return false;
    }
    return true;
}

void LoadDefaults(Context& ctx) {
    auto& loaded = ctx.preferences.loaded;
    if (auto c = ReadDefaults(ctx.dataFolder, ctx.g.UserName, loaded.value_or(PreferenceChoices{})))
        loaded = *c;
}

bool SaveDefaults(Context& ctx, const PreferenceChoices& choices) {
    if (const auto failed = WriteDefaults(ctx.dataFolder, ctx.g.UserName, choices)) {
        ctx.platform.MessageBox("Couldn't write default info to " + failed->string(), AppName,
                                MsgIcon::Error, MsgButtons::OK);
        return false;
    }
    ctx.platform.MessageBox("Selected preferences saved as your defaults.", AppName,
                            MsgIcon::Information, MsgButtons::OK);
    return true;
}

void LoadThreeD(Context& ctx) {
    SetPieceStyle(ctx.look, ReadThreeD(ctx.settings, ctx.g.UserName));
    ctx.main.mnuThreeD.SetChecked(ctx.look.ThreeDPieces);
}

void SaveThreeDAndEnd(Context& ctx) {
    WriteThreeD(ctx.settings, ctx.g.UserName, ctx.look.ThreeDPieces);
    ctx.platform.EndProgram();
    std::abort();  // EndProgram never returns
}

void SaveSuspendedGame(Context& ctx, const std::function<void()>& closeLog) {
    if (closeLog) closeLog();
    if (const auto failed = WriteSuspendedGame(ctx.dataFolder, ctx.g)) {
        ctx.platform.MessageBox("Could not write to " + failed->string() + ".", AppName,
                                MsgIcon::Error, MsgButtons::OK);
        return;
    }
    SaveThreeDAndEnd(ctx);
}

}  // namespace lodrin
