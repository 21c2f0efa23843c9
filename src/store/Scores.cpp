#include "store/Scores.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "game/GameState.h"
#include "platform/Platform.h"
#include "store/BinaryFile.h"
#include "store/StartupSteps.h"
#include "store/UserFiles.h"
#include "ui/Env.h"

namespace fs = std::filesystem;

namespace lodrin {

namespace {

constexpr std::size_t kScoresSize = 4;

std::string TotalsText(Scores s) {
    return "MY SCORE: " + std::to_string(s.computer) + "\nYOUR SCORE: " + std::to_string(s.human);
}

// The totals, or nullopt when the file is there but cannot be read.
std::optional<Scores> TryReadScores(Env& ctx) {
    const auto path = UserFile(ctx, ScoresExt);
    CreateIfMissing(path);
    auto bytes = ReadFileStart(path, kScoresSize);
    if (!bytes) {
        std::error_code ec;
        if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) return std::nullopt;
        return Scores{};  // the folder could not take the new file
    }
    return DecodeScores(*bytes);
}

}  // namespace

Scores DecodeScores(const Bytes& bytes) { return Scores{GetInt16(bytes, 0), GetInt16(bytes, 2)}; }

Bytes EncodeScores(Scores scores) {
    Bytes bytes(kScoresSize);
    PutInt16(bytes, 0, scores.computer);
    PutInt16(bytes, 2, scores.human);
    return bytes;
}

Scores ReadScores(Env& ctx) { return TryReadScores(ctx).value_or(Scores{}); }

std::error_code WriteScores(Env& ctx, Scores scores) {
    return WriteFileStart(UserFile(ctx, ScoresExt), EncodeScores(scores));
}

std::int16_t AddToTotal(std::int16_t total, int points) {
    constexpr int lo = std::numeric_limits<std::int16_t>::min();
    constexpr int hi = std::numeric_limits<std::int16_t>::max();
    const long long sum = static_cast<long long>(total) + points;
    return static_cast<std::int16_t>(std::clamp<long long>(sum, lo, hi));
}

Scores AddGamePoints(Env& ctx, int winner, int points) {
    const std::optional<Scores> stored = TryReadScores(ctx);
    Scores s = stored.value_or(Scores{});
    if (winner == Computer) s.computer = AddToTotal(s.computer, points);
    if (winner == Human) s.human = AddToTotal(s.human, points);
    // Totals that could not be read are not overwritten with this game's
    // points alone: the file keeps what the user has earned.
    if (stored) WriteScores(ctx, s);
    return s;
}

void ShowScoresAtStart(Env& ctx) {
    const Scores s = ReadScores(ctx);
    const MsgAnswer a = ctx.platform.MessageBox(TotalsText(s) + "\n\nShall we play?", AppName,
                                                MsgIcon::Question, MsgButtons::YesNo);
    if (a == MsgAnswer::No) ctx.platform.EndProgram();
}

void DisplayScores(Env& ctx) {
    const Scores s = ReadScores(ctx);
    ctx.platform.MessageBox(TotalsText(s), "Scores", MsgIcon::Information, MsgButtons::OK);
}

void ResetScores(Env& ctx) {
    if (WriteScores(ctx, Scores{})) {
        ctx.platform.MessageBox(
            "Failed to reset scores. Please contact the author  as outlined in the user manual "
            "for assistance.",
            AppName, MsgIcon::Error, MsgButtons::OK);
        return;
    }
    ctx.platform.MessageBox("Scores for '" + ctx.g.UserName + "' reset!", AppName,
                            MsgIcon::Information, MsgButtons::OK);
}

}  // namespace lodrin
