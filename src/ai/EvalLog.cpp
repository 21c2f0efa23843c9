#include "ai/EvalLog.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "flow/MainWindow.h"
#include "game/Context.h"
#include "game/GameState.h"
#include "platform/Platform.h"

namespace lodrin {

std::string NumberText(int n) {
    std::string text = n < 0 ? "-" : " ";
    text += std::to_string(n < 0 ? -static_cast<long>(n) : static_cast<long>(n));
    text += ' ';
    return text;
}

void LogFirstStep(std::ostream& log, int from, int to) {
    log << NumberText(from) << " to " << NumberText(to) << "\r\n";
}

void LogFurtherStep(std::ostream& log, int from, int to) {
    log << ", " << NumberText(from) << " to " << NumberText(to) << "\r\n";
}

void LogScore(std::ostream& log, int score) {
    log << " evaluated at " << NumberText(score) << "\r\n";
}

std::ostream* EvaluationLog(GameState& g) { return g.LogOpen ? g.LogFile.get() : nullptr; }

void CloseEvaluationLog(Context& ctx) {
    GameState& g = ctx.g;
    if (!g.LogOpen) return;
    g.LogOpen = false;
    if (g.LogFile) g.LogFile->flush();
    g.LogFile.reset();
    ctx.main.mnuLog.SetText("&Log");
}

void ToggleEvaluationLog(Context& ctx) {
    GameState& g = ctx.g;
    if (g.LogOpen) {
        CloseEvaluationLog(ctx);
        return;
    }
    const std::filesystem::path path = ctx.File(g.UserName + ".LOG");
    // A link in place of the log is not followed: opening it would truncate
    // whatever it points to.
    std::error_code ec;
    std::shared_ptr<std::ofstream> file;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)))
        file = std::make_shared<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!file || !*file) {
        ctx.platform.MessageBox("Could not write to " + path.string() + ".", "Lodrin",
                                MsgIcon::Error, MsgButtons::OK);
        return;
    }
    g.LogFile = std::move(file);
    g.LogOpen = true;
    ctx.main.mnuLog.SetText("No &Log");
}

}  // namespace lodrin
