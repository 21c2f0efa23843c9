// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Expert level: its move choice over the standard legal moves by the
// network's cubeless equity, and its cube decisions from the network's
// chances.
//
// The cube rule (money play, gammons and backgammons counted), on the
// doubler's chances one roll ahead (each of the 36 rolls played as the
// 0-ply choice plays it, a double twice when doubles are defeated): with W
// and L the average points a side wins when it wins and loses when it
// loses, and x the life left in the cube (0 on the doubler's last roll,
// when the opponent surely finishes with its next one, and when the doubler
// surely finishes within two rolls; 2/3 otherwise):
//  - take when the taker's chance of winning is at least
//    (L - 1/2) / (W + L + x/2), W and L the taker's (a quarter in a
//    gammonless last roll, about a fifth for a live cube);
//  - double when the cube may be turned (centred or owned, and below 32)
//    and either the opponent would drop while the cubeless equity is at
//    most 1 (playing on for a gammon is worth no more than cashing), or the
//    opponent would take and the cubeless equity is at least
//    kDoubleCentred x for a centred cube (0.64 x: about 71 % in a
//    gammonless race) or kDoubleOwned x for an owned one (0.7 x);
//  - concede when the chance of winning is below one in two thousand and
//    the points the concession gives are no more than those expected to be
//    lost by playing on (the tiny winning chance left out, a thousandth of
//    a point allowed).

#include <vector>

#include "ai/NetMoves.h"
#include "ai/NeuralNet.h"
#include "game/GameState.h"
#include "game/Level.h"

namespace lodrin::engine {

// The computer's levels (game/Level.h).
using ::lodrin::Level;
using ::lodrin::LevelName;

// The equity of a move for the side that made it, from the network's
// evaluation of the position after it (exact when it ends the game).
double EquityAfter(const NeuralNet& net, const NetBoard& after);

struct ExpertChoice {
    NetMove move;
    double equity = 0;
    int candidates = 0;
};

// The mover's equity after `after` when the opponent's best reply (at
// 0-ply) to each of its 21 rolls is evaluated, its doubles played four times
// or twice; `moves` is scratch.
double OnePlyEquity(const NeuralNet& net, const NetBoard& after, bool repliesFourSteps,
                    std::vector<NetMove>& moves);

// How deep the Expert looks: one evaluation per candidate; the best few
// candidates again over the opponent's 21 rolls with its best reply; or the
// best of those once more over the opponent's 21 rolls, each answered by
// the opponent's own 1-ply search (ai/Search2Ply says which candidates).
enum class ExpertDepth { ZeroPly, OnePly, TwoPly };

// The depths the Expert searches, by the plies that name them: the command
// line accepts these and no others.
struct ExpertPly {
    int plies;
    ExpertDepth depth;
};
inline constexpr ExpertPly kExpertPlies[] = {
    {0, ExpertDepth::ZeroPly},
    {1, ExpertDepth::OnePly},
    {2, ExpertDepth::TwoPly},
};

// The chosen move of side 0 with the dice, a double played four times when
// `fourSteps`; the look-ahead plays the opponent's doubles four times when
// `repliesFourSteps`, else twice (doubles defeated). The candidate lists are
// kept between calls so that a game allocates once. The 2-ply search shares
// its candidates' work among `threads` threads, with the same result as one.
ExpertChoice ChooseExpertMove(const NeuralNet& net, const NetBoard& board, int die1, int die2,
                              bool fourSteps, ExpertDepth depth = ExpertDepth::ZeroPly,
                              bool repliesFourSteps = true, int threads = 1);

// The Expert's move on the game state for `player` with Dice, in the game's
// numbering: doubles are played four times unless DoublesDefeated.
MoveList ExpertMoveList(const NeuralNet& net, const GameState& g, int player,
                        ExpertDepth depth = ExpertDepth::ZeroPly, int threads = 1);

// The cubeless equity, per unit of the cube's life, from which the rule
// above doubles when the opponent would take.
inline constexpr double kDoubleCentred = 0.64;
inline constexpr double kDoubleOwned = 0.7;

// The life left in the cube for the side on roll, as the rule above says.
double CubeLife(const NetBoard& board);

// The chances of the side on roll one roll ahead: for each roll the result
// it plays best at 0-ply (a double four times when `fourSteps`), its
// chances turned to the side on roll (exact when it wins), averaged over
// the 36 rolls. The cube rule reads these.
Chances RollAheadChances(const NeuralNet& net, const NetBoard& board, bool fourSteps = true);

// The decisions of the rule above; `c` the chances of the side on roll (the
// doubler) before its roll.
bool OffersDouble(const Chances& c, double life, bool cubeOwned, int cubeValue);
bool TakesDouble(const Chances& doublerChances, double life);
// `concessionPoints` the points per unit cube that conceding now would give.
bool Concedes(const Chances& c, int concessionPoints);

// Takes a resignation of `stakePoints` per unit cube when they are at least
// the cubeless equity the other side's chances `onRoll` (before its roll)
// leave to the side asked.
bool AcceptsResignation(const Chances& onRoll, int stakePoints);

// The Expert as the game's computer (player 1), on the game state: its
// offer before its roll (the flow checks that doubling is on and the cube
// not the human's), its answer to the human's double, and its concession.
bool ExpertOffersDouble(const NeuralNet& net, const GameState& g);
bool ExpertTakesDouble(const NeuralNet& net, const GameState& g);
bool ExpertConcedes(const NeuralNet& net, const GameState& g);
// Its answer to the human's resignation, the human on roll.
bool ExpertAcceptsResignation(const NeuralNet& net, const GameState& g, int stakePoints);

}  // namespace lodrin::engine
