// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Scores.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "game/GameState.h"
#include "platform/Platform.h"
#include "store/BinaryFile.h"
#include "store/PlayerProfile.h"

namespace fs = std::filesystem;

namespace lodrin {

namespace {

constexpr std::size_t kScoresSize = 4;

// The totals, or nullopt when the file is there but cannot be read.
std::optional<Scores> TryReadScores(const fs::path& folder, const std::string& user, Level level) {
    const auto path = PlayerFile(folder, user, ScoresKind(level));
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

std::string TotalsText(Scores s) {
    return "MY SCORE: " + std::to_string(s.computer) + "\nYOUR SCORE: " + std::to_string(s.human);
}

// The bytes 2C 01 FF FF give 300 for the computer and -1 for the human.
Scores DecodeScores(const Bytes& bytes) { return Scores{GetInt16(bytes, 0), GetInt16(bytes, 2)}; }

Bytes EncodeScores(Scores scores) {
    Bytes bytes(kScoresSize);
    PutInt16(bytes, 0, scores.computer);
    PutInt16(bytes, 2, scores.human);
    return bytes;
}

Scores ReadScores(const fs::path& folder, const std::string& user, Level level) {
    return TryReadScores(folder, user, level).value_or(Scores{});
}

std::error_code WriteScores(const fs::path& folder, const std::string& user, Scores scores,
                            Level level) {
    return WriteFileStart(PlayerFile(folder, user, ScoresKind(level)), EncodeScores(scores));
}

std::int16_t AddToTotal(std::int16_t total, int points) {
    constexpr int lo = std::numeric_limits<std::int16_t>::min();
    constexpr int hi = std::numeric_limits<std::int16_t>::max();
    // Summed in long long because points near the top of int would overflow before the clamp could
    // act. For example 32760 + 10 gives 32770, which is held at 32767.
    const long long sum = static_cast<long long>(total) + points;
    return static_cast<std::int16_t>(std::clamp<long long>(sum, lo, hi));
}

GamePoints AddGamePoints(const fs::path& folder, const std::string& user, int winner, int points,
                         Level level) {
    GamePoints result;
    result.file = PlayerFile(folder, user, ScoresKind(level));
    const std::optional<Scores> stored = TryReadScores(folder, user, level);
    Scores s = stored.value_or(Scores{});
    if (winner == Computer) s.computer = AddToTotal(s.computer, points);
    if (winner == Human) s.human = AddToTotal(s.human, points);
    if (!stored) {
        // Totals that could not be read are not overwritten with this game's
        // points alone: the file keeps what the user has earned.
        result.totals = s;
        return result;
    }
    result.read = true;
    std::error_code ec = WriteScores(folder, user, s, level);
    // A full disk has no room for the temporary file of the safe replace,
    // but the file's own bytes need none.
    if (ec && IsOutOfRoom(ec)) ec = OverwriteFileStart(result.file, EncodeScores(s));
    result.saved = !ec;
    result.totals = result.saved ? s : TryReadScores(folder, user, level).value_or(*stored);
    return result;
}

}  // namespace lodrin
