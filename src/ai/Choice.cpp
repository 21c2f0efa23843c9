#include "ai/Choice.h"

#include "ai/SearchBoard.h"
#include "game/GameSetup.h"

namespace lodrin {

bool PlaysFourSteps(const GameState& g) { return g.Dice(1) == g.Dice(2) && !g.DoublesDefeated; }

namespace {

engine::SearchSpec SpecFor(const GameState& g, const Position& board, bool forHuman) {
    engine::SearchSpec spec;
    spec.board = board;
    spec.die1 = g.Dice(1);
    spec.die2 = g.Dice(2);
    for (int d = 1; d <= 6; ++d) spec.available[d] = DiceAvailable(d, g.DiceToPlay);
    spec.forHuman = forHuman;
    spec.fourSteps = PlaysFourSteps(g);
    return spec;
}

}  // namespace

engine::SearchSpec ComputerSearch(const GameState& g) { return SpecFor(g, g.Board, false); }

engine::SearchSpec HumanSearch(const GameState& g) {
    return SpecFor(g, engine::Mirrored(g.Board), true);
}

engine::SearchResult ChooseComputerMove(const GameState& g, std::ostream* log) {
    return engine::Search(ComputerSearch(g), log);
}

MoveList HumanNumbering(const MoveList& mirrored) {
    MoveList list;
    list.Count = mirrored.Count;
    for (int i = 1; i <= mirrored.Count; ++i) {
        const MoveEntry& e = mirrored.Entry(i);
        list.Entry(i) = {static_cast<std::int16_t>(e.From == 0 ? 0 : 25 - e.From),
                         static_cast<std::int16_t>(25 - e.To)};
    }
    return list;
}

engine::SearchResult ChooseHumanMove(const GameState& g) {
    engine::SearchResult r = engine::Search(HumanSearch(g));
    r.moves = HumanNumbering(r.moves);
    return r;
}

}  // namespace lodrin
