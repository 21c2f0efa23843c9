// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The race once contact is broken, from each side's distribution of the
// rolls it needs: the side on roll wins when it needs no more rolls than the
// other, wins a gammon when it is done before the other has borne off a
// piece, and loses one when the other is done before it has.
//
// A side with all its pieces at home reads its distributions from the
// bear-off table. A side with pieces still outside counts as the same side
// with those pieces on its six point, plus the pips they need to get there:
// its rolls are those a run of dice needs to cover a pip count, the count
// chosen so that the average matches the table's average for the six-point
// side plus one roll per 49/6 pips (the average roll) outside.

#include <optional>

#include "ai/BearoffDb.h"
#include "ai/NeuralNet.h"

namespace lodrin::engine {

// The side's rolls to bear off every piece and to bear off its first; the
// latter is no rolls once a piece is off.
struct RaceSide {
    static constexpr int kMostRolls = 96;
    std::array<double, kMostRolls + 1> finish{};
    std::array<double, kMostRolls + 1> firstOff{};
};

// Side `s` of a board without contact.
RaceSide RaceSideOf(const BearoffDb& db, const NetBoard& board, int s);

// The chances of the side on roll, or nullopt when the race evaluation does
// not apply: contact, a finished game, or a piece that could still be caught
// for a backgammon (on a side's own 19 to 25).
std::optional<Chances> RaceChances(const BearoffDb& db, const NetBoard& board);

// The Expert's evaluation of a position before the roll: the race's when
// the network carries a bear-off table and the race evaluation applies, else
// the network's.
Chances ExpertChances(const NeuralNet& net, const NetBoard& board);

}  // namespace lodrin::engine
