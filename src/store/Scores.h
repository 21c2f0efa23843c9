// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's running totals: the scores file of two little-endian signed
// 16-bit totals, the computer's first, and the commands that show and reset
// them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "game/Level.h"

namespace lodrin {

struct Scores {
    std::int16_t computer = 0;
    std::int16_t human = 0;
    bool operator==(const Scores&) const = default;
};

// The file's first four bytes as the two totals; bytes missing from a short
// file count as 0, bytes past the fourth are not looked at.
Scores DecodeScores(const std::vector<std::uint8_t>& bytes);
// The four bytes of the two totals.
std::vector<std::uint8_t> EncodeScores(Scores scores);

// The totals are kept per level: the Standard level's in the scores file
// (".SCR"), the Expert level's in a file of their own (".EXS"): the
// profile's ScoresKind.

// Reads the current user's totals, creating an empty file when there is
// none. Bytes missing from a short file, or a file that cannot be read,
// count as 0.
Scores ReadScores(const std::filesystem::path& folder, const std::string& user,
                  Level level = Level::Standard);
// Writes both totals at offsets 0 and 2; a longer file keeps its tail.
std::error_code WriteScores(const std::filesystem::path& folder, const std::string& user,
                            Scores scores, Level level = Level::Standard);
// "MY SCORE: " and the computer's total, a line break, "YOUR SCORE: " and
// the human's.
std::string TotalsText(Scores s);

// A total plus a game's points, held at the ends of the 16-bit range
// instead of wrapping round.
std::int16_t AddToTotal(std::int16_t total, int points);

// What became of a game's points.
struct GamePoints {
    // The totals the file holds now: the new ones when the points were
    // saved, else those it still holds. When the file could not be read,
    // this game's points alone, which no file holds.
    Scores totals;
    bool saved = false;  // the new totals reached the file
    bool read = false;   // the old totals could be read
    std::filesystem::path file;
};

// Adds a game's points to the winner's total (1 the computer, 2 the human)
// and writes both back. A file that is there but cannot be read is left
// alone rather than overwritten with this game's points alone. When the
// safe replace finds no room on the disk, the file's own four bytes are
// written where they stand, which needs none; a file that still cannot be
// written keeps its totals, and the result says so. The level chooses the
// file: the Expert's totals are kept apart from the Standard ones.
GamePoints AddGamePoints(const std::filesystem::path& folder, const std::string& user, int winner,
                         int points, Level level = Level::Standard);

// The commands that show and reset the totals are flow/UserData's.

}  // namespace lodrin
