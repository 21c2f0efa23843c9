#include "store/Scores.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/Context.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "store/BinaryFile.h"
#include "store/Startup.h"
#include "store/UserFiles.h"

namespace lodrin {

namespace {

constexpr std::size_t kScoresSize = 4;

std::string TotalsText(Scores s) {
    return "MY SCORE: " + std::to_string(s.computer) + "\nYOUR SCORE: " + std::to_string(s.human);
}

}  // namespace

Scores ReadScores(Context& ctx) {
    const auto path = UserFile(ctx, ScoresExt);
    CreateIfMissing(path);
    Scores s;
    if (auto bytes = ReadFileStart(path, kScoresSize)) {
        s.computer = GetInt16(*bytes, 0);
        s.human = GetInt16(*bytes, 2);
    }
    return s;
}

std::error_code WriteScores(Context& ctx, Scores scores) {
    Bytes bytes(kScoresSize);
    PutInt16(bytes, 0, scores.computer);
    PutInt16(bytes, 2, scores.human);
    return WriteFileStart(UserFile(ctx, ScoresExt), bytes);
}

std::int16_t AddToTotal(std::int16_t total, int points) {
    constexpr int lo = std::numeric_limits<std::int16_t>::min();
    constexpr int hi = std::numeric_limits<std::int16_t>::max();
    const long long sum = static_cast<long long>(total) + points;
    return static_cast<std::int16_t>(std::clamp<long long>(sum, lo, hi));
}

Scores AddGamePoints(Context& ctx, int winner, int points) {
    Scores s = ReadScores(ctx);
    if (winner == Computer) s.computer = AddToTotal(s.computer, points);
    if (winner == Human) s.human = AddToTotal(s.human, points);
    WriteScores(ctx, s);
    return s;
}

void ShowScoresAtStart(Context& ctx) {
    const Scores s = ReadScores(ctx);
    const MsgAnswer a = ctx.platform.MessageBox(TotalsText(s) + "\n\nShall we play?", AppName,
                                                MsgIcon::Question, MsgButtons::YesNo);
    if (a == MsgAnswer::No) ctx.platform.EndProgram();
}

void DisplayScores(Context& ctx) {
    const Scores s = ReadScores(ctx);
    ctx.platform.MessageBox(TotalsText(s), "Scores", MsgIcon::Information, MsgButtons::OK);
}

void ResetScores(Context& ctx) {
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
