#include "flow/Development.h"

#include "ai/EvalLog.h"
#include "flow/Context.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "ui/MainWindow.h"

namespace lodrin {

void CloseEvaluationLog(Context& ctx) {
    if (CloseEvaluationLogFile(ctx.g)) ctx.main.mnuLog.SetText("&Log");
}

void ToggleEvaluationLog(Context& ctx) {
    if (ctx.g.LogOpen) {
        CloseEvaluationLog(ctx);
        return;
    }
    const std::filesystem::path path = ctx.PlayerFile(ctx.g.UserName + ".LOG");
    if (!OpenEvaluationLog(ctx.g, path)) {
        ctx.platform.MessageBox("Could not write to " + path.string() + ".", "Lodrin",
                                MsgIcon::Error, MsgButtons::OK);
        return;
    }
    ctx.main.mnuLog.SetText("No &Log");
}

}  // namespace lodrin
