// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/Evaluation.h"

#include "ai/Evaluator.h"
#include "ai/SearchBoard.h"

namespace lodrin {

// Answers questions about a position and scores moves. The blot and move functions build an
// engine::Evaluator from the position before the move and hand it the other position as a
// SearchBoard. For the human both positions are mirrored first, so the same evaluator serves
// either mover. Each call builds its own evaluator, so nothing carries over between calls.
bool IsRace(const Position& position) {
    int rearmost = 1;
    // Point 24 is not tested: with no computer piece on 1 to 23 the scan below is empty and the
    // bars alone decide.
    while (rearmost < 24 &&
           !(position.Pt(rearmost).Owner == Computer && position.Pt(rearmost).Count > 0))
        ++rearmost;
    for (int i = rearmost + 1; i <= 24; ++i)
        if (position.Pt(i).Owner == Human && position.Pt(i).Count > 0) return false;
    return position.Bar[Computer].Count == 0 && position.Bar[Human].Count == 0;
}

bool OpenForOpp(const Position& board, int point) {
    return board.Pt(point).Owner == Human || board.Pt(point).Count < 2;
}

bool OpenForMe(const Position& board, int point) {
    return board.Pt(point).Owner == Computer || board.Pt(point).Count < 2;
}

namespace {

std::uint32_t Shooters(const engine::SearchBoard& b) {
    // A bar piece shoots from point 25, so it is 25 - b pips from a blot on b.
    return b.theirs | (b.theirBar > 0 ? engine::Bit(25) : std::uint32_t{0});
}

}  // namespace

int BlotRisk(const Position& board, const Position& position, int b) {
    const engine::Evaluator eval(board, false);
    return engine::RiskFromShots(b, eval.Shots(b, Shooters(engine::MakeSearchBoard(position))));
}

int OppBlotRisk(const Position& board, const Position& position, int b) {
    const engine::Evaluator eval(engine::Mirrored(board), true);
    const engine::SearchBoard mirrored = engine::MakeSearchBoard(engine::Mirrored(position));
    // The blot's point must be mirrored as well: 20 becomes 5, which falls in the range below 7
    // where risk is halved.
    return engine::RiskFromShots(25 - b, eval.Shots(25 - b, Shooters(mirrored)));
}

int EvalMyMove(const Position& before, const Position& after) {
    return engine::Evaluator(before, false).Score(engine::MakeSearchBoard(after));
}

int EvalOppMove(const Position& before, const Position& after) {
    return engine::Evaluator(engine::Mirrored(before), true)
        .Score(engine::MakeSearchBoard(engine::Mirrored(after)));
}

}  // namespace lodrin
