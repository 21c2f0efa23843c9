// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/MatchScale.h"

#include <algorithm>

#include "ai/Expert.h"
#include "ai/MatchPlay.h"

namespace lodrin::engine {

// Puts match-winning chances on a linear scale fixed once from the deciding side's view. The
// constructor takes its middle and half width from a single win and a single loss at the base
// cube. Standing, Final and Passed then fetch a chance for the side asked about and send it
// through Scaled.
MatchScale::MatchScale(const MatchEquityTable& table, Aways first, int base)
    : table_(table), first_(first) {
    const MatchValues values(table, first, base);
    middle_ = (values.win[0] + values.lose[0]) / 2;
    // The floor keeps Scaled from dividing by zero when winning and losing are worth the same.
    half_ = std::max((values.win[0] - values.lose[0]) / 2, 1e-9);
}

Aways MatchScale::AwaysFor(bool first) const {
    return first ? first_ : Aways{first_.them, first_.me, first_.crawford};
}

double MatchScale::Scaled(double chance, bool first) const {
    // With middle 0.5 and half 0.1, the opponent's chance 0.6 becomes 0.4, which scales to -1 and
    // is returned as +1.
    const double firstChance = first ? chance : 1.0 - chance;
    const double value = (firstChance - middle_) / half_;
    return first ? value : -value;
}

namespace {

MatchCubeHolder MatchHolder(CubeHolder h) {
    switch (h) {
        case CubeHolder::OnRoll:
            return MatchCubeHolder::OnRoll;
        case CubeHolder::Opponent:
            return MatchCubeHolder::Other;
        case CubeHolder::Centred:
            break;
    }
    return MatchCubeHolder::Centre;
}

}  // namespace

double MatchScale::Standing(const Chances& c, const NetBoard& board, const CubeView& view,
                            bool first) const {
    const Aways aways = AwaysFor(first);
    const double p = c[OutWin];
    // A win chance at either end leaves the cube model out and takes the dead-cube value.
    const bool live = view.doubling && !aways.crawford && p > 1e-9 && p < 1.0 - 1e-9;
    if (!live) return Scaled(MatchValues(table_, aways, view.value).Chance(c), first);
    const MatchCube model(table_, aways, OwnRates(c), OtherRates(c), CubeLife(board));
    return Scaled(model.Value(p, view.value, MatchHolder(view.holder)), first);
}

double MatchScale::Final(const Chances& c, int cubeValue, bool first) const {
    return Scaled(MatchValues(table_, AwaysFor(first), cubeValue).Chance(c), first);
}

double MatchScale::Passed(const CubeView& view, bool first) const {
    const Aways aways = AwaysFor(first);
    return Scaled(table_.AfterGame(aways.me, aways.them, aways.crawford, view.value), first);
}

bool MatchScale::MayDouble(const CubeView& view, bool first) const {
    // A double in the Crawford game is not allowed, and one from a cube
    // whose win already takes the match changes nothing.
    const Aways aways = AwaysFor(first);
    // At 3 away a cube on 2 may still be turned, one on 4 may not.
    return view.MayDouble() && !aways.crawford && view.value < aways.me;
}

}  // namespace lodrin::engine
