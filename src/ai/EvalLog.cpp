#include "ai/EvalLog.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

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

std::unique_ptr<std::ostream> OpenEvaluationLogFile(const std::filesystem::path& path) {
    // A link in place of the log is not followed: opening it would truncate
    // whatever it points to.
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return nullptr;
    auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) return nullptr;
    return file;
}

}  // namespace lodrin
