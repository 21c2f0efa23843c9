// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a player sees in a contact position beyond the count of pieces on
// each point: the shots a side leaves, its primes, how its back pieces get
// out, its anchors, the board it enters against, and how many pips it can
// still play before its position breaks. The contact network reads these
// beside the raw inputs (ai/NeuralNet).
//
// Every count is taken on the board before the roll (game/StandardMoves'
// SideBoard, the network's NetBoard: each side in its own numbering), for each side in turn; "the
// other side" is the side that would hit, block or be primed.

#include "game/StandardMoves.h"

namespace lodrin::engine {

using ::lodrin::SideBoard;

struct SideFeatures {
    // The rolls of 36 on which the other side can hit a blot of this side:
    // with one die, or a die after another (or up to four steps of a
    // double) over points this side has not made, a piece on the bar
    // entering first.
    int shots = 0;
    // The longest run of made points (two or more pieces) and its rearmost
    // point (0 when no point is made).
    int primeLength = 0;
    int primeRear = 0;
    // The other side's pieces behind that run, on the bar included: the
    // ones it must still pass (0 for a run shorter than three).
    int trapped = 0;
    // The rolls of 36 that take this side's rearmost piece past the other
    // side's made points within twelve pips ahead of it, from the other
    // side's home board to its outfield (a piece with none ahead escapes on
    // every roll).
    int escapes = 0;
    // This side's made points in the other side's home board, and the
    // frontmost of them (counted from the other side's ace point: 1 for
    // an anchor there, 6 on its six point; 0 when none is held).
    int anchors = 0;
    int frontAnchor = 0;
    // The other side's made points in its home board: where a piece of
    // this side on the bar must enter.
    int closedAgainst = 0;
    // The pips of this side's pieces outside its home board beyond its six
    // point (the play it has left before it must break its board), and the
    // pips wasted on its lowest points (three for a piece on the ace point,
    // two on the two point, one on the three point).
    int timing = 0;
    int wastage = 0;
    bool operator==(const SideFeatures&) const = default;
};

// The features of side `s` of the board.
SideFeatures FeaturesOf(const SideBoard& board, int s);

// The rolls of 36 on which side 1 - `s` can hit a blot of side `s`.
int HitRolls(const SideBoard& board, int s);
// The rolls of 36 that take side `s`'s piece on `point` (25 for the bar)
// past the other side's made points on the twelve points ahead of it, its
// own home board left out.
int EscapeRolls(const SideBoard& board, int s, int point);

// The features as the network reads them, side 0's then side 1's, each
// scaled to about 0..1.
constexpr int kFeaturesPerSide = 11;
constexpr int kFeatures = 2 * kFeaturesPerSide;
void EncodeFeatures(const SideBoard& board, float* inputs);

}  // namespace lodrin::engine
