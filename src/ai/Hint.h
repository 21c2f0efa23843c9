// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Expert's hint for the side on roll: its best moves for the roll with
// their equities and chances, and before the roll its verdict on the cube.
//
// The moves are ranked by the deepest equity the hint's filters took them
// to: every move at 0-ply, the best eight within 0.24 at 1-ply, the best
// five of those within 0.12 at 2-ply. The filters are wider than those of
// the game's Expert (four within 0.16, then three within 0.08), since a hint
// is asked for now and then and may look longer: against GNU Backgammon's
// 2-ply choice on 1,000 positions the first move agreed on 84.7 % of them
// and was within 0.02 on 96.5 %; a third ply for the best three, wider
// reply filters or replies chosen at 0-ply moved that by less than half a
// point (docs/DEVELOPING.md). Each listed move's chances are those over the
// opponent's 21 rolls, each answered by its best reply at 0-ply.

#include <vector>

#include "ai/CubefulEquity.h"
#include "ai/MatchPlay.h"
#include "ai/NetMoves.h"
#include "ai/NeuralNet.h"
#include "ai/Search2Ply.h"

namespace lodrin::engine {

struct HintMove {
    NetMove move;
    // Cubeless, for the mover, at `plies`; at a match score its value on
    // the scale of MatchValues.
    double equity = 0;
    int plies = 0;
    Chances chances{};  // the mover's, before the opponent's roll
};

// The hint's filters from 0-ply to 1-ply and from 1-ply to 2-ply.
inline constexpr MoveFilter kHintOnePly{8, 0.24};
inline constexpr MoveFilter kHintTwoPly{5, 0.12};

// At most `most` moves of side 0 with the dice (a double played four times
// when `fourSteps`), the deepest first and then by their equity; the
// look-ahead plays the opponent's doubles four times when
// `repliesFourSteps`, else twice (doubles defeated). A roll that cannot be
// played gives its one empty move. With `match` the moves are weighed as
// the Expert weighs them at that score (ai/MatchPlay): each result by the
// chance of the match it leaves.
std::vector<HintMove> HintMoves(const NeuralNet& net, const NetBoard& board, int die1, int die2,
                                bool fourSteps, bool repliesFourSteps, std::size_t most = 5,
                                const MatchValues* match = nullptr);

// The mover's chances after `after` over the opponent's 21 rolls, each
// answered by its best reply by the cubeless 0-ply equity.
Chances OnePlyChances(const NeuralNet& net, const NetBoard& after, bool fourSteps,
                      std::vector<NetMove>& moves);

}  // namespace lodrin::engine
