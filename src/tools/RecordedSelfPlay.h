// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Games between two computer levels written as a game record, the file the
// game writes for a user (store/GameRecord), so that the analysis and the
// match export meet games of any number: `lodrin-engine selfplay --record
// FILE`. The computer's side plays one level, the human's side another,
// each as the game's computer plays (turned round for the human's chair),
// with the cube when asked.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "ai/NeuralNet.h"
#include "game/Level.h"
#include "store/GameRecord.h"

namespace lodrin::engine {

struct RecordedPlayOptions {
    std::int64_t games = 1;
    std::uint64_t seed = 1;
    Level computer = Level::Standard;  // the computer's side, the record's level
    Level human = Level::Standard;     // the side in the human's chair
    bool cube = false;
    int threads = 1;
    int expertPlies = 1;  // the Expert's depth
};

// Game k from the dice of seed + k, as the record holds it; `expert` is
// needed when a side plays the Expert level.
GameRecord RecordedGame(const RecordedPlayOptions& o, const NeuralNet* expert, std::int64_t k);

// `lodrin-engine selfplay --record FILE ...`: the games written to FILE (in
// place of what it held), a line of totals on `out`. 0, or 2 for bad
// options or a file that cannot be written.
int RunRecordedSelfPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lodrin::engine
