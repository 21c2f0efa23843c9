// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The analyses of a player's games, kept between sessions beside the record
// ("NAME.ANL"), so that a game is judged once and its figures are there
// when the history or the review asks for them. The store keeps each
// game's analysis as the engine's bytes (ai/AnalysisBytes) without reading
// them; the flow turns them back into an analysis.
//
// The file is the program's own, little-endian:
//
//   offset 0   "LDRANL" and two NULs
//   offset 8   version, 32 bits: 1
//   offset 12  the number of games, 32 bits
//   offset 16  the games, oldest first, each: the length of its entry
//              (32 bits), the entry, and the FNV-1a check sum of the entry
//              (64 bits)
//
// An entry: the game's key (64 bits, GameKey of its record), the check sum
// of what judged it (64 bits) and the depth it judged at (a byte); the
// game's start and its level as the record writes them (16-bit length and
// bytes each); the totals and the decisions (32-bit length and bytes each;
// no decisions kept for the oldest games beyond KeptDecisionsCap).
//
// The file is written whole or not at all (beside it, then renamed over
// it). A file of another kind or version is read as none; an entry whose
// check sum fails is left out, and what follows a length that cannot be
// read is lost; the games left out are analysed again.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "store/GameRecord.h"

namespace lodrin {

inline constexpr std::uint32_t KeptAnalysisVersion = 1;
// The newest games whose every decision is kept; older ones keep their
// totals only (their review analyses them again).
inline constexpr std::size_t KeptDecisionsCap = RecordCap;
// The longest file read: far beyond what KeptDecisionsCap games make.
inline constexpr std::uintmax_t LongestKeptAnalysis = std::uintmax_t{256} << 20;

// A game's identity: an FNV-1a check sum of everything its record holds
// (its start to the second, the player, its options, level and match, a
// resumed game's board, every roll, move and cube action, its result). The
// history computes it of each game it lists.
std::uint64_t GameKey(const GameRecord& game);

struct KeptGame {
    std::uint64_t key = 0;
    std::uint64_t judge = 0;
    int plies = 1;
    std::string started;
    std::string level;
    std::string totals;     // the engine's bytes
    std::string decisions;  // the engine's bytes; empty when not kept
    bool operator==(const KeptGame&) const = default;
};

struct KeptAnalyses {
    std::vector<KeptGame> games;
    // Something was left out: a damaged entry, a cut-off end, a file of
    // another kind.
    bool damaged = false;
};

std::string KeptAnalysesBytes(const std::vector<KeptGame>& games);
KeptAnalyses KeptAnalysesFromBytes(std::string_view bytes);

// A missing file is no games and no damage; a link, a folder or a pipe in
// its place, or a file longer than LongestKeptAnalysis, is read as damaged.
KeptAnalyses ReadKeptAnalyses(const std::filesystem::path& path);
// Writes the games whole, the decisions of all but the newest
// KeptDecisionsCap left out.
std::error_code WriteKeptAnalyses(const std::filesystem::path& path,
                                  const std::vector<KeptGame>& games);

}  // namespace lodrin
