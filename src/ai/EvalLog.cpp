/*
 * Writes the steps and scores of candidates as text, and opens or closes the stream they go to.
 * The game state holds that stream: LogFile and the LogOpen flag are set together on opening and
 * cleared together on closing.
 */
#include "ai/EvalLog.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "game/GameState.h"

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

bool OpenEvaluationLog(GameState& g, const std::filesystem::path& path) {
    // A link in place of the log is not followed: opening it would truncate
    // whatever it points to.
    std::error_code ec;
    // A missing file has a status too, so a first log passes this test.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return false;
    auto file = std::make_shared<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) return false;
    // Nothing in g changes before the stream is open, so a failed call leaves an earlier log
    // running.
    g.LogFile = std::move(file);
    g.LogOpen = true;
    return true;
}

bool CloseEvaluationLogFile(GameState& g) {
    if (!g.LogOpen) return false;
    g.LogOpen = false;
    if (g.LogFile) g.LogFile->flush();
    g.LogFile.reset();
    return true;
}

}  // namespace lodrin
