// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/CubefulEquity.h"

#include <algorithm>

#include "ai/Expert.h"
#include "ai/NetMoves.h"
#include "ai/RaceEval.h"
#include "game/TurnLegality.h"

namespace lodrin::engine {

// Turning the view twice gives back the first holder; a centred cube looks the same from both
// sides.
CubeHolder OtherView(CubeHolder h) {
    switch (h) {
        case CubeHolder::OnRoll:
            return CubeHolder::Opponent;
        case CubeHolder::Opponent:
            return CubeHolder::OnRoll;
        case CubeHolder::Centred:
            break;
    }
    return CubeHolder::Centred;
}

CubeHolder HolderFor(int owner, int side) {
    if (owner == Nobody) return CubeHolder::Centred;
    return owner == side ? CubeHolder::OnRoll : CubeHolder::Opponent;
}

// The holder and both caps are relative to the side on roll, so they must change together. The
// value and the doubling flag belong to the game and stay.
CubeView CubeView::Other() const {
    CubeView v = *this;
    v.holder = OtherView(holder);
    std::swap(v.capOnRoll, v.capOpponent);
    return v;
}

// The result is still the doubler's view, with the cube now across the table. Callers that need
// the taker's view add Other(), which makes the taker the holder.
CubeView CubeView::Taken() const {
    CubeView v = *this;
    v.holder = CubeHolder::Opponent;
    v.value = 2 * value;
    return v;
}

CubeView CubeViewFor(int side, int cubeValue, int cubeOwner, bool doubling) {
    CubeView v;
    v.holder = HolderFor(cubeOwner, side);
    v.value = cubeValue;
    v.doubling = doubling;
    // The cap follows the computer's seat, not the roll: it lands in capOnRoll or capOpponent
    // depending on which side this view is for.
    v.capOnRoll = side == Computer ? kComputerCubeCap : 0;
    v.capOpponent = side == Computer ? 0 : kComputerCubeCap;
    return v;
}

namespace {

// The live cube's equity of the side on roll: straight lines between the
// points where the cube changes hands (the header says which).
double LiveEquity(double p, double w, double l, CubeHolder holder) {
    // With w = l = 1 (no gammons) the take point is 0.5 / 2.5 = 0.2 and the cash point 2 / 2.5 =
    // 0.8. More gammons lost raise the take point.
    const double takePoint = (l - 0.5) / (w + l + 0.5);
    const double cashPoint = (l + 1.0) / (w + l + 0.5);
    // Past the cash point playing on can beat cashing: the line rises from 1 at the cash point to
    // w at a certain win.
    const double beyondCash = 1.0 + (w - 1.0) * (p - cashPoint) / (1.0 - cashPoint);
    switch (holder) {
        case CubeHolder::Centred:
            // The centred line runs from -l at no chance to -1 at the take point, where the
            // opponent could cash, then up to 1 at the cash point. Without gammons, p = 0.5 gives
            // 0.
            if (p < takePoint) return -l + (l - 1.0) * p / takePoint;
            if (p < cashPoint) return -1.0 + 2.0 * (p - takePoint) / (cashPoint - takePoint);
            return beyondCash;
        case CubeHolder::OnRoll:
            // The opponent cannot double here, so one line runs from -l straight to the cash
            // point. Without gammons, p = 0.5 gives -1 + 2 * 0.5 / 0.8 = 0.25.
            if (p < cashPoint) return -l + (1.0 + l) * p / cashPoint;
            return beyondCash;
        case CubeHolder::Opponent:
            // The side on roll has no cube to cash with, so the line climbs from the take point to
            // w only at p = 1. Without gammons, p = 0.5 gives -0.25, the mirror of holding the
            // cube.
            if (p < takePoint) return -l + (l - 1.0) * p / takePoint;
            return -1.0 + (w + 1.0) * (p - takePoint) / (1.0 - takePoint);
    }
    return 0;
}

}  // namespace

double CubefulEquity(const Chances& c, double life, CubeHolder holder) {
    const double p = c[OutWin];
    const double dead = Equity(c);
    // A game surely won or lost leaves the cube nothing to do.
    if (p <= 1e-9 || p >= 1.0 - 1e-9) return dead;
    // The average points of a won game; l is the same for a lost one. The gammon and backgammon
    // chances are each added once more on top of the win, so p = 0.5 with 0.1 gammons gives 0.6 /
    // 0.5 = 1.2.
    const double w = (p + c[OutWinGammon] + c[OutWinBackgammon]) / p;
    const double l = (1.0 - p + c[OutLoseGammon] + c[OutLoseBackgammon]) / (1.0 - p);
    // A life of 0 gives the cubeless equity and 1 the fully live one; values between blend them in
    // proportion.
    return (1.0 - life) * dead + life * LiveEquity(p, w, l, holder);
}

namespace {

// The cubeful equity of the side on roll of `board` (not finished) at
// 0-ply, from its chances `c`.
double StandingEquity(const Chances& c, const NetBoard& board, const CubeView& cube) {
    // Without doubling the cube has no influence, so its holder and life are left out.
    if (!cube.doubling) return Equity(c);
    return CubefulEquity(c, CubeLife(board), cube.holder);
}

}  // namespace

double MoneyScale::Standing(const Chances& c, const NetBoard& board, const CubeView& view,
                            bool) const {
    // Results are in units of base_: a cube at twice the base doubles the equity. The side flag
    // has no use here, as money points count alike for both sides.
    return StandingEquity(c, board, view) * (static_cast<double>(view.value) / base_);
}

double MoneyScale::Final(const Chances& c, int cubeValue, bool) const {
    return Equity(c) * (static_cast<double>(cubeValue) / base_);
}

double MoneyScale::Passed(const CubeView& view, bool) const {
    // A pass pays the cube as it stood before the double, so value and not 2 * value.
    return static_cast<double>(view.value) / base_;
}

bool MoneyScale::MayDouble(const CubeView& view, bool) const { return view.MayDouble(); }

namespace {

// The side on roll's best move for each of its 21 rolls by the cubeless
// 0-ply equity, and what it leaves: the opponent's chances on roll after
// it (its final chances turned when the move wins) and its board.
struct RollLeaf {
    int die1 = 0;
    int die2 = 0;
    double weight = 0;
    bool won = false;
    // These chances are in the opponent's view whether or not the move won, so readers negate the
    // value in both cases.
    Chances after{};
    NetBoard opponent{};
    NetBoard moved{};  // the side on roll's board after the move
};
using RollLeaves = std::array<RollLeaf, 21>;

// The moves are picked without regard to the cube, so one set of leaves can serve several cube
// positions. `moves` is a scratch buffer refilled for each roll. Each roll must leave at least one
// entry in it, since the chosen one is read without a test.
void LeavesOf(const NeuralNet& net, const NetBoard& board, bool fourSteps,
              std::vector<NetMove>& moves, RollLeaves& leaves) {
    std::size_t r = 0;
    for (int a = 1; a <= 6; ++a)
        for (int b = a; b <= 6; ++b, ++r) {
            RollLeaf& v = leaves[r];
            v.die1 = a;
            v.die2 = b;
            // The 6 doubles weigh 1/36 and the 15 other rolls 2/36, so the 21 weights add up to 1.
            v.weight = (a == b ? 1.0 : 2.0) / 36.0;
            LegalMoves(board, a, b, fourSteps, moves);
            double best = -10;
            const NetMove* chosen = nullptr;
            for (const NetMove& m : moves) {
                // FinalChances speaks for the winner and is flipped, while the network is asked
                // about the opponent on roll. Both then share one view and can be compared by
                // -Equity.
                const Chances c = HasWon(m.after) ? Flipped(FinalChances(m.after))
                                                  : ExpertChances(net, Swapped(m.after));
                if (-Equity(c) > best) {
                    best = -Equity(c);
                    v.after = c;
                    chosen = &m;
                }
            }
            // The board is copied out here because `chosen` points into `moves`, which the next
            // roll overwrites.
            v.won = HasWon(chosen->after);
            v.moved = chosen->after;
            v.opponent = Swapped(chosen->after);
        }
}

// The side on roll's value before its roll at 1-ply from its leaves: the
// best of no double and of doubling (answered as suits the opponent)
// where it may double.
double OnRollValue(const RollLeaves& leaves, const CubeView& cube, const CubefulScale& scale,
                   bool first) {
    const CubeView theirs = cube.Other();
    double standing = 0;
    double doubled = 0;
    for (const RollLeaf& v : leaves) {
        if (v.won) {
            // The leaf is in the opponent's view, hence the minus sign and the !first that tells
            // the scale whose value it is.
            standing += v.weight * -scale.Final(v.after, cube.value, !first);
            doubled += v.weight * -scale.Final(v.after, 2 * cube.value, !first);
            continue;
        }
        standing += v.weight * -scale.Standing(v.after, v.opponent, theirs, !first);
        // Taken() passes the cube across at twice the value, and Other() then shows it from the
        // opponent's seat, matching the leaf.
        doubled += v.weight * -scale.Standing(v.after, v.opponent, cube.Taken().Other(), !first);
    }
    if (!scale.MayDouble(cube, first)) return standing;
    // The opponent takes or passes, whichever costs it less. With standing 0.9, doubled 1.3 and a
    // pass worth 1, the value is 1; with standing 1.2 the side plays on instead.
    return std::max(standing, std::min(doubled, scale.Passed(cube, first)));
}

// The value is the mover's, just after its move and with the opponent to roll. `first` tells the
// scale whether the mover is the side the whole question is asked for, and is inverted whenever a
// value is taken from the other seat.
double ValueAfter(const NeuralNet& net, const NetBoard& after, const CubeView& moverCube,
                  bool fourSteps, int plies, const CubefulScale& scale, bool first,
                  std::vector<NetMove>& moves) {
    if (HasWon(after)) return scale.Final(FinalChances(after), moverCube.value, first);
    const NetBoard opponent = Swapped(after);
    const CubeView theirs = moverCube.Other();
    // At 0-ply the network judges the opponent's position on roll, and the sign brings the result
    // back to the mover. The opponent's option to double is covered only by the live-cube part of
    // the scale.
    if (plies <= 0) return -scale.Standing(ExpertChances(net, opponent), opponent, theirs, !first);
    // The opponent's rolls, each answered by its best reply; the value of
    // each to the mover, on roll again, with the cube as it stands and
    // after the opponent's double taken.
    std::vector<NetMove> deeper;
    RollLeaves leaves;
    double standing = 0;
    double doubled = 0;
    for (int a = 1; a <= 6; ++a)
        for (int b = a; b <= 6; ++b) {
            const double weight = (a == b ? 1.0 : 2.0) / 36.0;
            LegalMoves(opponent, a, b, fourSteps, moves);
            double best = -10;
            Chances leaf{};
            const NetMove* chosen = nullptr;
            for (const NetMove& m : moves) {
                // A winning reply is compared in the opponent's view, then stored flipped. The
                // other replies are judged with the mover on roll, so `leaf` ends up in the
                // mover's view either way and needs no minus sign below.
                if (HasWon(m.after)) {
                    const Chances f = FinalChances(m.after);
                    if (Equity(f) > best) {
                        best = Equity(f);
                        leaf = Flipped(f);
                        chosen = &m;
                    }
                    continue;
                }
                const Chances c = ExpertChances(net, Swapped(m.after));
                if (-Equity(c) > best) {
                    best = -Equity(c);
                    leaf = c;
                    chosen = &m;
                }
            }
            if (HasWon(chosen->after)) {
                standing += weight * scale.Final(leaf, moverCube.value, first);
                doubled += weight * scale.Final(leaf, 2 * moverCube.value, first);
                continue;
            }
            const NetBoard mine = Swapped(chosen->after);
            // The opponent doubled and the mover took: the mover holds it.
            const CubeView held = theirs.Taken().Other();
            // One ply stops at the network's view of the mover on roll. Any greater depth adds the
            // mover's next roll through LeavesOf, and goes no deeper than that.
            if (plies == 1) {
                standing += weight * scale.Standing(leaf, mine, moverCube, first);
                doubled += weight * scale.Standing(leaf, mine, held, first);
            } else {
                LeavesOf(net, mine, fourSteps, deeper, leaves);
                standing += weight * OnRollValue(leaves, moverCube, scale, first);
                doubled += weight * OnRollValue(leaves, held, scale, first);
            }
        }
    // The opponent doubles before its roll when that is worth more to it,
    // and the mover takes or passes as suits the mover.
    if (scale.MayDouble(theirs, !first)) {
        // In the opponent's view: a take gives it -doubled and a pass the cube's points, and the
        // mover grants the smaller.
        const double theirDouble = std::min(-doubled, scale.Passed(theirs, !first));
        // With standing -0.3, doubled -0.7 and a pass worth 1, the opponent doubles and the mover
        // has -0.7. With doubled at -1.2 the mover passes and has -1.
        return -std::max(-standing, theirDouble);
    }
    return standing;
}

}  // namespace

double CubefulEquityAfter(const NeuralNet& net, const NetBoard& after, const CubeView& moverCube,
                          bool fourSteps, int plies, const CubefulScale& scale,
                          std::vector<NetMove>& moves) {
    return ValueAfter(net, after, moverCube, fourSteps, plies, scale, true, moves);
}

double CubefulEquityAfter(const NeuralNet& net, const NetBoard& after, const CubeView& moverCube,
                          bool fourSteps, int plies, std::vector<NetMove>& moves) {
    // The mover's present cube is the base, so results count in units of that cube and a game at
    // twice its value counts double.
    return ValueAfter(net, after, moverCube, fourSteps, plies, MoneyScale(moverCube.value), true,
                      moves);
}

const char* CubeVerdictText(CubeVerdict v) {
    switch (v) {
        case CubeVerdict::NoDouble:
            return "No double";
        case CubeVerdict::DoubleTake:
            return "Double, take";
        case CubeVerdict::DoublePass:
            return "Double, pass";
        case CubeVerdict::TooGoodToDouble:
            return "Too good to double";
    }
    return "";
}

CubeJudgement JudgeCube(const NeuralNet& net, const NetBoard& board, const CubeView& cube,
                        bool fourSteps, int plies, const CubefulScale& scale,
                        std::vector<NetMove>& moves) {
    CubeJudgement j;
    j.chances = ExpertChances(net, board);
    const CubeView theirs = cube.Other();
    RollLeaves leaves;
    // Both columns, undoubled and doubled, start from these same moves; only the cube differs
    // between them.
    LeavesOf(net, board, fourSteps, moves, leaves);
    for (std::size_t r = 0; r < leaves.size(); ++r) {
        const RollLeaf& leaf = leaves[r];
        RollValue& v = j.rolls[r];
        v.die1 = leaf.die1;
        v.die2 = leaf.die2;
        v.weight = leaf.weight;
        if (leaf.won) {
            // The last argument is false because the leaf's chances belong to the opponent, not to
            // the side being judged.
            v.asItStands = -scale.Final(leaf.after, cube.value, false);
            v.doubled = -scale.Final(leaf.after, 2 * cube.value, false);
        } else if (plies >= 2) {
            // The side's own roll is already the first ply, so one more is asked for here.
            // ValueAfter answers in the mover's view, so there is no minus sign.
            v.asItStands = ValueAfter(net, leaf.moved, cube, fourSteps, 1, scale, true, moves);
            // Taken() without Other(), since ValueAfter expects the mover's own view of the cube.
            v.doubled = ValueAfter(net, leaf.moved, cube.Taken(), fourSteps, 1, scale, true, moves);
        } else {
            v.asItStands = -scale.Standing(leaf.after, leaf.opponent, theirs, false);
            // Doubled and taken: the opponent holds the cube at twice the value.
            v.doubled = -scale.Standing(leaf.after, leaf.opponent, cube.Taken().Other(), false);
        }
    }
    j.noDouble = 0;
    j.doubleTake = 0;
    for (const RollValue& v : j.rolls) {
        j.noDouble += v.weight * v.asItStands;
        j.doubleTake += v.weight * v.doubled;
    }
    j.doublePass = scale.Passed(cube, true);
    // The opponent's loss after a take is compared with its loss after a pass; an equal loss
    // counts as a take.
    j.opponentTakes = j.doubleTake <= j.doublePass;
    // A double must gain something: a tie leaves the cube alone. Too good needs both an opponent
    // who would pass and a game worth more than the pass, such as noDouble 1.1 against 1.
    if (j.DoubleEquity() > j.noDouble)
        j.verdict = j.opponentTakes ? CubeVerdict::DoubleTake : CubeVerdict::DoublePass;
    else
        j.verdict = !j.opponentTakes && j.noDouble > j.doublePass ? CubeVerdict::TooGoodToDouble
                                                                  : CubeVerdict::NoDouble;
    return j;
}

CubeJudgement JudgeCube(const NeuralNet& net, const NetBoard& board, const CubeView& cube,
                        bool fourSteps, std::vector<NetMove>& moves) {
    // The current cube is the base, so doublePass is 1 here.
    return JudgeCube(net, board, cube, fourSteps, 1, MoneyScale(cube.value), moves);
}

double LuckOf(const CubeJudgement& j, int die1, int die2, bool doubled, bool openingRoll) {
    // The rolls are stored with the lower die first, so the dice are sorted before the search.
    const int lo = std::min(die1, die2);
    const int hi = std::max(die1, die2);
    double mine = 0;
    double average = 0;
    double weights = 0;
    for (const RollValue& v : j.rolls) {
        const double value = doubled ? v.doubled : v.asItStands;
        if (v.die1 == lo && v.die2 == hi) mine = value;
        // An opening roll cannot be a double, so doubles stay out of the average.
        if (openingRoll && v.die1 == v.die2) continue;
        average += v.weight * value;
        weights += v.weight;
    }
    // Without the doubles the weights add up to only 30/36, so dividing by their sum keeps this a
    // true average. A positive result means a better roll than average.
    return mine - average / weights;
}

}  // namespace lodrin::engine
