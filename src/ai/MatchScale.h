// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cubeful values of a decision in a match game: the match-winning
// chances of ai/MatchEquity's table and cube model, on the scale of money
// equity.
//
// A position's value to the side on roll is its chance of the match from
// the cube model (MatchCube, its efficiency the cube's life left, the
// position's own gammon rates), or with the cube dead (doubling off, the
// Crawford game, or a cube that can no longer change the match) each
// result's chance times the match equity after it. The scale is the
// deciding side's: its chance less the middle between a single win and a
// single loss at the cube as it stood, over half their distance, so a
// single win is +1, a single loss -1, and the opponent's value is the
// side's with its sign turned, as in money play. A gammon counts for what
// it adds to the match: nothing where a single game already decides it.

#include "ai/CubefulEquity.h"
#include "ai/MatchEquity.h"

namespace lodrin::engine {

class MatchScale final : public CubefulScale {
public:
    // `first` the aways of the deciding side (and its opponent's), `base`
    // the cube as it stood.
    MatchScale(const MatchEquityTable& table, Aways first, int base);

    double Standing(const Chances& c, const NetBoard& board, const CubeView& view,
                    bool first) const override;
    double Final(const Chances& c, int cubeValue, bool first) const override;
    double Passed(const CubeView& view, bool first) const override;
    bool MayDouble(const CubeView& view, bool first) const override;

    // The deciding side's chance of the match at `value` on the scale.
    double ChanceOf(double value) const { return middle_ + half_ * value; }
    // The match-winning chance one unit of the scale is worth.
    double Unit() const { return half_; }

private:
    Aways AwaysFor(bool first) const;
    // A side's chance of the match on the scale, seen from that side.
    double Scaled(double chance, bool first) const;

    const MatchEquityTable& table_;
    Aways first_;
    double middle_ = 0.5;
    double half_ = 0.5;
};

}  // namespace lodrin::engine
