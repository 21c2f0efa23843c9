// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of lodrin-engine: best, moves, estimate, gnubgid, selfplay and
// bench, answering from the game's own engine. Kept apart from the program's
// main so that the tests can put questions to it.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "ai/NeuralNet.h"

namespace lodrin {

// Runs one command line (without the program name); answers go to `out`,
// errors and usage to `err`, batch questions come from `in`. Returns the
// exit status: 0, 1 for a broken invariant in self-play, 2 for bad input.
int RunEngine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err);

// Where the engine in `executableFolder` finds the Expert's weights when no
// --weights names them: beside it (the build tree), else in the installed
// share folder that goes with its folder.
std::string WeightsPathFor(const std::filesystem::path& executableFolder);

// The Expert's networks for a command (ai/ExpertEval's set): the contact
// network `weights` and the race network `raceWeights` (else the program's
// own, or the race.net beside `weights` when there is one; none with
// `noRaceNet`) with the bear-off table of the program folder unless
// `noBearoff`; nullopt with the reason on `err`.
std::optional<engine::NeuralNet> LoadEngineExpert(const std::string& weights, bool noBearoff,
                                                  std::ostream& err,
                                                  const std::string& raceWeights = {},
                                                  bool noRaceNet = false);

}  // namespace lodrin
