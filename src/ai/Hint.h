// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Expert's hint for the side on roll: its best moves for the roll with
// their equities and chances, and before the roll its verdict on the cube.
//
// The first move is the Expert's own choice at 2-ply (ChooseExpertMove), so
// the hint names the move the Expert would play. The others are ranked by
// the deepest equity the Expert's filters took them to: every move at 0-ply,
// the best four within 0.16 at 1-ply, the best three of those within 0.08 at
// 2-ply. Each listed move's chances are those over the opponent's 21 rolls,
// each answered by its best reply at 0-ply.

#include <vector>

#include "ai/CubefulEquity.h"
#include "ai/NetMoves.h"
#include "ai/NeuralNet.h"

namespace lodrin::engine {

struct HintMove {
    NetMove move;
    double equity = 0;  // cubeless, for the mover, at `plies`
    int plies = 0;
    Chances chances{};  // the mover's, before the opponent's roll
};

// At most `most` moves of side 0 with the dice, the Expert's choice first,
// then by their equity at the deepest ply each reached (deeper first where
// equal). A roll that cannot be played gives its one empty move.
std::vector<HintMove> HintMoves(const NeuralNet& net, const NetBoard& board, int die1, int die2,
                                bool fourSteps, std::size_t most = 5, int threads = 1);

// The mover's chances after `after` over the opponent's 21 rolls, each
// answered by its best reply by the cubeless 0-ply equity.
Chances OnePlyChances(const NeuralNet& net, const NetBoard& after, bool fourSteps,
                      std::vector<NetMove>& moves);

}  // namespace lodrin::engine
