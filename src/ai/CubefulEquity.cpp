// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/CubefulEquity.h"

#include <algorithm>

#include "ai/Expert.h"
#include "ai/NetMoves.h"
#include "ai/RaceEval.h"
#include "game/TurnLegality.h"

namespace lodrin::engine {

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

CubeView CubeView::Other() const {
    CubeView v = *this;
    v.holder = OtherView(holder);
    std::swap(v.capOnRoll, v.capOpponent);
    return v;
}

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
    v.capOnRoll = side == Computer ? kComputerCubeCap : 0;
    v.capOpponent = side == Computer ? 0 : kComputerCubeCap;
    return v;
}

namespace {

// The live cube's equity of the side on roll: straight lines between the
// points where the cube changes hands (the header says which).
double LiveEquity(double p, double w, double l, CubeHolder holder) {
    const double takePoint = (l - 0.5) / (w + l + 0.5);
    const double cashPoint = (l + 1.0) / (w + l + 0.5);
    const double beyondCash = 1.0 + (w - 1.0) * (p - cashPoint) / (1.0 - cashPoint);
    switch (holder) {
        case CubeHolder::Centred:
            if (p < takePoint) return -l + (l - 1.0) * p / takePoint;
            if (p < cashPoint) return -1.0 + 2.0 * (p - takePoint) / (cashPoint - takePoint);
            return beyondCash;
        case CubeHolder::OnRoll:
            if (p < cashPoint) return -l + (1.0 + l) * p / cashPoint;
            return beyondCash;
        case CubeHolder::Opponent:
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
    const double w = (p + c[OutWinGammon] + c[OutWinBackgammon]) / p;
    const double l = (1.0 - p + c[OutLoseGammon] + c[OutLoseBackgammon]) / (1.0 - p);
    return (1.0 - life) * dead + life * LiveEquity(p, w, l, holder);
}

namespace {

// The cubeful equity of the side on roll of `board` (not finished) at
// 0-ply, from its chances `c`.
double StandingEquity(const Chances& c, const NetBoard& board, const CubeView& cube) {
    if (!cube.doubling) return Equity(c);
    return CubefulEquity(c, CubeLife(board), cube.holder);
}

}  // namespace

double CubefulEquityAfter(const NeuralNet& net, const NetBoard& after, const CubeView& moverCube,
                          bool fourSteps, int plies, std::vector<NetMove>& moves) {
    if (HasWon(after)) return Equity(FinalChances(after));
    const NetBoard opponent = Swapped(after);
    const CubeView theirs = moverCube.Other();
    if (plies <= 0) return -StandingEquity(ExpertChances(net, opponent), opponent, theirs);
    // The opponent's rolls, each answered by its best reply; the value of
    // each to the mover, on roll again, with the cube as it stands and
    // after the opponent's double taken.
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
                standing += weight * Equity(leaf);
                doubled += weight * 2.0 * Equity(leaf);
                continue;
            }
            const NetBoard mine = Swapped(chosen->after);
            standing += weight * StandingEquity(leaf, mine, moverCube);
            // The opponent doubled and the mover took: the mover holds it.
            doubled += weight * 2.0 * StandingEquity(leaf, mine, theirs.Taken().Other());
        }
    // The opponent doubles before its roll when that is worth more to it,
    // and the mover takes or passes as suits the mover.
    if (theirs.MayDouble()) {
        const double theirDouble = std::min(-doubled, 1.0);
        return -std::max(-standing, theirDouble);
    }
    return standing;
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
                        bool fourSteps, std::vector<NetMove>& moves) {
    CubeJudgement j;
    j.chances = ExpertChances(net, board);
    const CubeView theirs = cube.Other();
    std::size_t r = 0;
    for (int a = 1; a <= 6; ++a)
        for (int b = a; b <= 6; ++b, ++r) {
            RollValue& v = j.rolls[r];
            v.die1 = a;
            v.die2 = b;
            v.weight = (a == b ? 1.0 : 2.0) / 36.0;
            LegalMoves(board, a, b, fourSteps, moves);
            // The best move by the cubeless equity, then its cubeful values.
            double best = -10;
            Chances after{};
            const NetMove* chosen = nullptr;
            for (const NetMove& m : moves) {
                const Chances c = HasWon(m.after) ? Flipped(FinalChances(m.after))
                                                  : ExpertChances(net, Swapped(m.after));
                if (-Equity(c) > best) {
                    best = -Equity(c);
                    after = c;
                    chosen = &m;
                }
            }
            if (HasWon(chosen->after)) {
                v.asItStands = -Equity(after);
                v.doubled = 2.0 * v.asItStands;
                continue;
            }
            const NetBoard opponent = Swapped(chosen->after);
            v.asItStands = -StandingEquity(after, opponent, theirs);
            // Doubled and taken: the opponent holds the cube at twice the value.
            v.doubled = -2.0 * StandingEquity(after, opponent, cube.Taken().Other());
        }
    j.noDouble = 0;
    j.doubleTake = 0;
    for (const RollValue& v : j.rolls) {
        j.noDouble += v.weight * v.asItStands;
        j.doubleTake += v.weight * v.doubled;
    }
    j.doublePass = 1.0;
    j.opponentTakes = j.doubleTake <= j.doublePass;
    if (j.DoubleEquity() > j.noDouble)
        j.verdict = j.opponentTakes ? CubeVerdict::DoubleTake : CubeVerdict::DoublePass;
    else
        j.verdict = !j.opponentTakes && j.noDouble > j.doublePass ? CubeVerdict::TooGoodToDouble
                                                                  : CubeVerdict::NoDouble;
    return j;
}

double LuckOf(const CubeJudgement& j, int die1, int die2, bool doubled, bool openingRoll) {
    const int lo = std::min(die1, die2);
    const int hi = std::max(die1, die2);
    double mine = 0;
    double average = 0;
    double weights = 0;
    for (const RollValue& v : j.rolls) {
        const double value = doubled ? v.doubled : v.asItStands;
        if (v.die1 == lo && v.die2 == hi) mine = value;
        if (openingRoll && v.die1 == v.die2) continue;
        average += v.weight * value;
        weights += v.weight;
    }
    return mine - average / weights;
}

}  // namespace lodrin::engine
