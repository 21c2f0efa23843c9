// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Expert's evaluation by the phase of the game: while the sides can
// still meet, the contact network; once they cannot, the race network; once
// every piece of both sides is home, the bear-off table. The searches ask
// ExpertChances and nothing else, so a phase's evaluator can change without
// them.
//
// The networks are loaded as one set: the Expert plays with all of them or
// not at all, so a missing or damaged network file never leaves it playing
// some phases by another's network. The bear-off table is the exception: a
// missing or damaged one leaves the bear-offs to the race network, with a
// note.

#include <filesystem>
#include <optional>
#include <string>

#include "ai/NeuralNet.h"

namespace lodrin::engine {

enum class EvalPhase { Contact, Race, BearOff };

// Contact while a piece of one side can still meet one of the other's;
// BearOff when every piece of both sides is home (or off); Race between.
EvalPhase PhaseOf(const NetBoard& board);

// The Expert's chances for the side on roll before its roll: the phase's
// evaluator, or the contact network when the set carries none for it.
Chances ExpertChances(const NeuralNet& net, const NetBoard& board);

// The files of the set: the contact network, the race network (empty for
// none: the races then go to the contact network, which only the engine's
// measurements ask for) and the bear-off table (empty for none).
struct ExpertFiles {
    std::string contact;
    std::string race;
    std::string bearoff;
};
// The shipped set in the program folder.
ExpertFiles ExpertFilesIn(const std::filesystem::path& folder);

// The contact network carrying the others; nullopt with `error` set (a
// sentence naming the file, for the user) when a network file cannot be
// used. `note` says why the table is not used, when it is named and
// cannot be; it is empty otherwise.
std::optional<NeuralNet> LoadExpertNets(const ExpertFiles& files, std::string& error,
                                        std::string& note);

}  // namespace lodrin::engine
