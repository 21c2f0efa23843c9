// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bear-off of both sides, every piece of each at home, from each side's
// distribution of the rolls it needs in the bear-off table: the side on roll
// wins when it needs no more rolls than the other, wins a gammon when it is
// done before the other has borne off a piece, and loses one when the other
// is done before it has.
//
// A race with pieces still outside is the race network's (ai/RaceNet):
// counting those pieces on the six point plus one roll in 49/6 pips
// outside, with the rolls a run of dice needs for that many pips, chose
// worse moves by GNU Backgammon's judgement than the networks did (most of
// all where a gammon was to be saved).

#include <optional>

#include "ai/BearoffDb.h"
// ExpertChances, the Expert's evaluation by the phase of the game, which
// asks this one for the bear-offs.
#include "ai/ExpertEval.h"
#include "ai/NeuralNet.h"

namespace lodrin::engine {

// The side's rolls to bear off every piece and to bear off its first; the
// latter is no rolls once a piece is off.
struct RaceSide {
    static constexpr int kMostRolls = kBearoffMostRolls;
    std::array<double, kMostRolls + 1> finish{};
    std::array<double, kMostRolls + 1> firstOff{};
};

// Side `s` of a board where all its pieces are home.
RaceSide RaceSideOf(const BearoffDb& db, const NetBoard& board, int s);

// The chances of the side on roll, or nullopt when the bear-off evaluation
// does not apply: a piece of either side outside its home, or a finished
// game. No backgammon can be left then.
std::optional<Chances> RaceChances(const BearoffDb& db, const NetBoard& board);

}  // namespace lodrin::engine
