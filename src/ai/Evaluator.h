// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scoring of candidate moves, prepared once per search. Everything that
// depends only on the position before the move (the closed points, the open
// points a combined shot may pass, the lone opposing pieces a hit can pay
// for, the totals of the position itself) is worked out when the evaluator is
// built; scoring a candidate then reads the totals its compact board carries.
//
// The evaluator always sees the board from the mover's side (the computer's
// numbering). The human's suggestion mirrors the board first; its evaluation
// differs only in what a hit pays, which `forHuman` selects.

#include <array>
#include <cstdint>

#include "ai/SearchBoard.h"
#include "game/Position.h"

namespace lodrin::engine {

// The blot risk of a lone piece on point b (1 to 24, the pips it has
// travelled) for a count of shots over the 36 ordered rolls, halved in the
// opponent's home board.
int RiskFromShots(int b, int shots);

class Evaluator {
public:
    // `board` is the position before the move, in the mover's numbering.
    Evaluator(const Position& board, bool forHuman);

    // The score of a candidate against the position before the move.
    int Score(const SearchBoard& after) const;

    // Points the mover may land on (TargetOpen read on the board before the
    // move), bits 1 to 30; bearing-off targets are always open.
    std::uint32_t OpenTargets() const { return open_; }
    const SearchBoard& Before() const { return before_; }

    // The number of shots at a lone mover's piece on b for the opponent's
    // pieces in `shooters` (bit 25 the opponent's bar).
    int Shots(int b, std::uint32_t shooters) const;

private:
    int ExposureCost(int b, std::uint32_t shooters) const;

    SearchBoard before_;
    bool forHuman_;
    bool raceBefore_;
    bool theirBarBefore_;
    bool pointOneMine_;
    int pointOneCount_;
    std::uint32_t open_ = 0;
    std::uint32_t hitPays_ = 0;  // lone opposing pieces before the move
    std::array<std::int8_t, 25> hitBonus_{};
    // Points the opponent may pass on a combined shot (open for it on the
    // board before the move).
    std::uint32_t passable_ = 0;
    // weight_[b][k]: shots at a lone piece on b from an opposing piece (or the
    // bar, as point 25) k points ahead; 0 beyond 25. Worked out for a point
    // the first time a lone piece stands there.
    const std::array<std::uint8_t, 13>& Weights(int b) const;
    mutable std::uint32_t weightsKnown_ = 0;
    mutable std::array<std::array<std::uint8_t, 13>, 25> weight_;

    // The exposure cost of a lone piece per point for the shooters last seen:
    // the opponent's pieces change only when a candidate hits, so a few
    // entries serve a whole search.
    struct CostCache {
        std::uint32_t shooters = 0;
        std::uint32_t known = 0;
        std::array<std::int8_t, 25> cost{};
    };
    mutable std::array<CostCache, 4> cache_{};
    mutable unsigned nextSlot_ = 0;
};

}  // namespace lodrin::engine
