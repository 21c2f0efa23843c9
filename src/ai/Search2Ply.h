// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Expert's look-ahead filters and its 2-ply search.
//
// Every candidate is evaluated at 0-ply. At 1-ply the best four within 0.16
// of the best go on to 1-ply (the opponent's 21 rolls, each answered by its
// best reply at 0-ply). At 2-ply the best eight within 0.24 go on to 1-ply,
// and the best four of those within 0.12 of the best 1-ply equity go on to
// 2-ply: the opponent's 21 rolls, each answered by the opponent's own 1-ply
// search (its best two within 0.08 at 0-ply taken to 1-ply). A single
// candidate left after a filter is the choice. The depth and the filters
// are fixed, so a choice never depends on the clock or the machine's load.
//
// The 2-ply filters were chosen by GNU Backgammon's judgement of the moves
// they choose, within the time a move may take: wider than the 1-ply
// search's, since a candidate the 1-ply filter drops is most of what 2-ply
// still gets wrong.

#include <cstddef>
#include <utility>
#include <vector>

#include "ai/Expert.h"

namespace lodrin::engine {

// The candidates one level passes to the next: at most `most`, each within
// `window` of that level's best equity.
struct MoveFilter {
    std::size_t most;
    double window;
};
// The 1-ply search's, from 0-ply to 1-ply.
inline constexpr MoveFilter kZeroPlyFilter{4, 0.16};
// The 2-ply search's, from 0-ply to 1-ply and from 1-ply to 2-ply.
inline constexpr MoveFilter kDeepZeroPlyFilter{8, 0.24};
inline constexpr MoveFilter kOnePlyFilter{4, 0.12};
// The opponent's replies inside the 2-ply search, from 0-ply to 1-ply.
inline constexpr MoveFilter kReplyFilter{2, 0.08};

// The 2-ply search over `moves`, `ranked` their 0-ply equities with their
// indexes, the best first (at least two). The 2-ply equities are shared
// among `threads` threads by candidate and roll and added in one order, so
// any number of threads gives the same bits.
ExpertChoice ChooseTwoPly(const NeuralNet& net, const std::vector<NetMove>& moves,
                          const std::vector<std::pair<double, std::size_t>>& ranked,
                          bool repliesFourSteps, int threads);

// The value to the side on roll of its 1-ply search with the dice: the best
// 1-ply equity of its candidates by kReplyFilter, doubles of both sides
// played four times when `doublesFour`, else twice.
double OnePlySearchValue(const NeuralNet& net, const NetBoard& board, int die1, int die2,
                         bool doublesFour);

// The mover's 2-ply equity after `after`.
double TwoPlyEquity(const NeuralNet& net, const NetBoard& after, bool repliesFourSteps);

}  // namespace lodrin::engine
