// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Expert at a match score: its move weighs each result by the chance
// of the match it leaves, and its cube, concession and answer to a
// resignation follow the match equities (ai/MatchEquity) instead of the
// points of money play.
//
// A position's value at a score is the mover's chance of the match with
// the cube dead (each result's chance times the match equity after it),
// put on the scale of money equity: a single win +1, a single loss -1. On
// that scale a gammon is worth what it adds to the match, nothing where a
// single game already wins or loses it, and the opponent's value is the
// mover's with its sign turned, so the searches of money play carry over.
//
// The cube: with p the side on roll's chance of winning and this game's
// gammon rates from the same chances, the cube model of ai/MatchEquity
// (its live cube weighed by the cube's life left, as in money play) gives
// the side on roll's chance of the match with no double, with a double
// taken and with a double dropped. It doubles when the worse for it of
// taken and dropped is better than not doubling, and the other side takes
// when taking leaves it at least what dropping does.

#include "ai/Expert.h"
#include "ai/MatchEquity.h"
#include "ai/NeuralNet.h"
#include "game/GameState.h"

namespace lodrin::engine {

// The match equities of the mover's results at a score and cube.
class MatchValues {
public:
    MatchValues(const MatchEquityTable& table, Aways mover, int cube);
    // The mover's chance of the match with chances `c` (the mover's).
    double Chance(const Chances& c) const;
    // The same on the scale of money equity.
    double Of(const Chances& c) const;
    // The chance of the match of a value on that scale.
    double ChanceOf(double value) const;
    // The values of the mover's opponent.
    MatchValues Other() const {
        return MatchValues(*table_, {aways_.them, aways_.me, aways_.crawford}, cube_);
    }
    // win[k], lose[k]: the mover's chance of the match after a single win
    // (k 0), a gammon (1) or a backgammon (2), and the same lost.
    double win[3] = {};
    double lose[3] = {};

private:
    const MatchEquityTable* table_;
    Aways aways_;
    int cube_;
};

// This game's gammon rates in chances `c`: the side's own and the other's.
GammonRates OwnRates(const Chances& c);
GammonRates OtherRates(const Chances& c);

// The Expert's move at a score, as ChooseExpertMove in money play: the same
// candidates, the same filters and depths, each value on the scale above.
// One thread.
ExpertChoice ChooseMatchMove(const NeuralNet& net, const MatchValues& values, const NetBoard& board,
                             int die1, int die2, bool fourSteps, ExpertDepth depth,
                             bool repliesFourSteps = true);

// The mover's value after `after` at 0-ply on the scale above.
double MatchValueAfter(const NeuralNet& net, const MatchValues& values, const NetBoard& after);
// The same at `plies` 0, 1 (the opponent's 21 rolls, each answered by its
// best reply at 0-ply) or 2 (each answered by the opponent's own 1-ply
// search), as ChooseMatchMove looks at its candidates.
double MatchValueAt(const NeuralNet& net, const MatchValues& values, const NetBoard& after,
                    int plies, bool repliesFourSteps);

// The cube decisions at a score; `c` the chances of the side on roll (the
// doubler) before its roll, `aways` its own and the other's, `life` the
// cube's life left (CubeLife).
bool MatchOffersDouble(const MatchEquityTable& table, const Chances& c, double life, Aways aways,
                       int cube, MatchCubeHolder holder);
bool MatchTakesDouble(const MatchEquityTable& table, const Chances& doubler, double life,
                      Aways doublerAways, int cube);
// The side on roll gives up: its winning chance too small to count (as in
// money play) and the concession of `points` per unit cube leaves it at
// least the match chance of playing on, its wins counted as single losses.
bool MatchConcedes(const MatchEquityTable& table, const Chances& c, Aways aways, int cube,
                   int points);
// The side asked takes a resignation worth `points` (the cube counted) when they leave it at
// least its chance of the match from playing on (cube dead); `asked` its
// chances, as though it were on roll.
bool MatchAcceptsResignation(const MatchEquityTable& table, const Chances& asked, Aways aways,
                             int cube, int points);

// The Expert as the game's computer (player 1) in a match, on the game
// state with its Match: as ExpertMoveList (for `player`), ExpertOffersDouble,
// ExpertTakesDouble, ExpertConcedes and ExpertAcceptsResignation in money
// play. `stakePoints` per unit cube.
MoveList ExpertMatchMoveList(const NeuralNet& net, const GameState& g, int player,
                             ExpertDepth depth);
bool ExpertMatchOffersDouble(const NeuralNet& net, const GameState& g);
bool ExpertMatchTakesDouble(const NeuralNet& net, const GameState& g);
bool ExpertMatchConcedes(const NeuralNet& net, const GameState& g);
bool ExpertMatchAcceptsResignation(const NeuralNet& net, const GameState& g, int stakePoints);

// A double by the computer can change the match: its win at the cube as it
// stands would not already win it. Always in money play.
bool DoubleCanChangeMatch(const GameState& g);

}  // namespace lodrin::engine
