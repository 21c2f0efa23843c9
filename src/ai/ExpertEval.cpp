// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/ExpertEval.h"

#include <memory>

#include "ai/BearoffDb.h"
#include "ai/RaceEval.h"
#include "ai/RaceNet.h"

namespace lodrin::engine {

// Sorts a position into a phase, and ExpertChances asks the evaluators LoadExpertNets has attached
// to the contact network. Contact is ruled out first, so the scan runs only on boards without it;
// there one piece of either side on index 7 to 25 is enough for a race.
EvalPhase PhaseOf(const NetBoard& board) {
    if (!NoContact(board)) return EvalPhase::Contact;
    for (const auto& side : board.side)
        for (std::size_t k = 7; k <= 25; ++k)
            if (side[k] > 0) return EvalPhase::Race;
    return EvalPhase::BearOff;
}

Chances ExpertChances(const NeuralNet& net, const NetBoard& board) {
    // Each case falls to the next when its evaluator is absent; a bear-off board also does so when
    // RaceChances gives no value for it.
    switch (PhaseOf(board)) {
        case EvalPhase::BearOff:
            if (net.bearoff)
                if (const auto exact = RaceChances(*net.bearoff, board)) return *exact;
            [[fallthrough]];
        case EvalPhase::Race:
            if (net.race) return net.race->Evaluate(board);
            [[fallthrough]];
        case EvalPhase::Contact:
            break;
    }
    return net.Evaluate(board);
}

ExpertFiles ExpertFilesIn(const std::filesystem::path& folder) {
    return {(folder / kExpertNetFile).string(), (folder / kRaceNetFile).string(),
            (folder / kBearoffFile).string()};
}

std::optional<NeuralNet> LoadExpertNets(const ExpertFiles& files, std::string& error,
                                        std::string& note) {
    // Cleared before anything can fail, so no note of an earlier call survives an early return.
    note.clear();
    auto net = LoadNet(files.contact, error);
    if (!net) return std::nullopt;
    if (!files.race.empty()) {
        auto race = LoadRaceNet(files.race, error);
        if (!race) return std::nullopt;
        net->race = std::make_shared<const RaceNet>(std::move(*race));
    }
    if (!files.bearoff.empty()) {
        // Kept apart from `error`, since a table that fails to load does not fail the set.
        std::string tableError;
        if (auto table = LoadBearoffDb(files.bearoff, tableError))
            net->bearoff = std::make_shared<const BearoffDb>(std::move(*table));
        else
            note = tableError;
    }
    return net;
}

}  // namespace lodrin::engine
