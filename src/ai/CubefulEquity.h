// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Money equities with the cube, from the network's cubeless chances.
//
// The conversion follows the Expert's cube rule (ai/Expert.h): with W and L
// the average points the side on roll wins when it wins and loses when it
// loses, p its chance of winning and x the life left in the cube
// (CubeLife), the cubeful equity is
//     (1 - x) * (p (W + L) - L)  +  x * live(p),
// the dead cube's equity and the fully live cube's mixed by the cube's life.
// The live cube's equity runs in straight lines between the points where
// the cube changes hands: from -L at p = 0 to -1 at the take point
// (L - 1/2) / (W + L + 1/2), to +1 at the cash point (L + 1) / (W + L + 1/2),
// and on to +W at p = 1. A side that holds the cube has no take point below
// it (its line runs from -L straight to +1 at the cash point), and a side
// whose opponent holds it has no cash point (from -1 at the take point
// straight to +W). At x = 2/3 the take point of the mix is the rule's
// (L - 1/2) / (W + L + x/2).
//
// Every equity here is per unit of the cube as it stands when the side
// decides; the points are that times the cube's value.

#include <array>
#include <vector>

#include "ai/NetMoves.h"
#include "ai/NeuralNet.h"

namespace lodrin::engine {

// Who holds the cube, seen from the side on roll.
enum class CubeHolder { Centred, OnRoll, Opponent };

// The same cube seen from the other side.
CubeHolder OtherView(CubeHolder h);
// The holder for `side` (Computer or Human) of a cube owned by `owner`
// (Nobody for a centred cube).
CubeHolder HolderFor(int owner, int side);

// The cubeful money equity of the side on roll before its roll.
double CubefulEquity(const Chances& c, double life, CubeHolder holder);

// The cube as a side sees it at its turn: who holds it, its value, whether
// doubling is on at all, and the value from which each side may no longer
// turn it (0: no such bound; the computer's cube stops at its cap).
struct CubeView {
    CubeHolder holder = CubeHolder::Centred;
    int value = 1;
    bool doubling = true;
    int capOnRoll = 0;
    int capOpponent = 0;
    // The side on roll may double now.
    bool MayDouble() const {
        return doubling && holder != CubeHolder::Opponent && (capOnRoll == 0 || value < capOnRoll);
    }
    // The opponent's view of the same cube.
    CubeView Other() const;
    // The cube after the side on roll doubles and the opponent takes, seen
    // from the side on roll.
    CubeView Taken() const;
};

// The cube of a game for `side` at its turn: its value and owner, doubling
// on or off; the computer's cap binds the computer alone.
CubeView CubeViewFor(int side, int cubeValue, int cubeOwner, bool doubling);

// How the cubeful values of one decision are counted, for the side that
// decides (the first side) and its opponent: money equity in units of the
// cube as it stood at the decision, or at a match score the match-winning
// chances on a scale of their own. A value for one side is always the
// other's with its sign turned.
class CubefulScale {
public:
    virtual ~CubefulScale() = default;
    // The value to the side on roll of `board` (not finished), its chances
    // `c`, before its roll with the cube `view` as it sees it; `first` says
    // whether it is the first side.
    virtual double Standing(const Chances& c, const NetBoard& board, const CubeView& view,
                            bool first) const = 0;
    // The value to a side of a finished game, `c` its final chances, the
    // cube at `cubeValue`.
    virtual double Final(const Chances& c, int cubeValue, bool first) const = 0;
    // The value to the side on roll whose double from `view` is passed.
    virtual double Passed(const CubeView& view, bool first) const = 0;
    // Whether the side on roll may double from `view`.
    virtual bool MayDouble(const CubeView& view, bool first) const = 0;
};

// Money play: the Expert's cube rule, in units of the cube `base`.
class MoneyScale final : public CubefulScale {
public:
    explicit MoneyScale(int base) : base_(base) {}
    double Standing(const Chances& c, const NetBoard& board, const CubeView& view,
                    bool first) const override;
    double Final(const Chances& c, int cubeValue, bool first) const override;
    double Passed(const CubeView& view, bool first) const override;
    bool MayDouble(const CubeView& view, bool first) const override;

private:
    int base_;
};

// The cubeful equity of the side that has just moved to `after` (side 0 of
// it), with the opponent on roll next and the cube `moverCube` as the mover
// sees it: 0-ply from the opponent's chances, or 1-ply over the opponent's
// 21 rolls, each answered by its best reply by the network's cubeless
// equity, its double considered before its roll; at 2-ply the mover's own
// turn after each reply is looked at as JudgeCube does (its 21 rolls, its
// double considered before them). `moves` is scratch. Without a scale, in
// money per unit of `moverCube`; with one, the mover its first side.
double CubefulEquityAfter(const NeuralNet& net, const NetBoard& after, const CubeView& moverCube,
                          bool fourSteps, int plies, std::vector<NetMove>& moves);
double CubefulEquityAfter(const NeuralNet& net, const NetBoard& after, const CubeView& moverCube,
                          bool fourSteps, int plies, const CubefulScale& scale,
                          std::vector<NetMove>& moves);

// What the side on roll should do with the cube, from its 21 rolls (each
// played by its best move at 0-ply): its equities for no double, for double
// and take (twice the cube's value, so in units of the cube as it stands),
// and for double and pass (1).
enum class CubeVerdict { NoDouble, DoubleTake, DoublePass, TooGoodToDouble };
const char* CubeVerdictText(CubeVerdict v);  // "Double, take" ...

// One roll of the side on roll, with the equity of its best move for the
// cube as it stands and for the cube doubled and taken.
struct RollValue {
    int die1 = 0;
    int die2 = 0;
    double weight = 0;  // its chance: 1/36 a double, 2/36 otherwise
    double asItStands = 0;
    double doubled = 0;
};

struct CubeJudgement {
    std::array<RollValue, 21> rolls{};
    double noDouble = 0;
    double doubleTake = 0;
    double doublePass = 1;
    Chances chances{};  // the side on roll's cubeless chances before its roll
    // The side on roll's best action; a pass or take is the opponent's
    // best answer to the double.
    CubeVerdict verdict = CubeVerdict::NoDouble;
    bool opponentTakes = true;
    // The equity of doubling: the opponent answers as suits it.
    double DoubleEquity() const { return doubleTake < doublePass ? doubleTake : doublePass; }
    double Best() const { return noDouble > DoubleEquity() ? noDouble : DoubleEquity(); }
};
CubeJudgement JudgeCube(const NeuralNet& net, const NetBoard& board, const CubeView& cube,
                        bool fourSteps, std::vector<NetMove>& moves);
// The same on a scale, the side on roll its first side; at 2-ply each
// roll's best move (by the cubeless 0-ply equity) is valued at 1-ply by
// CubefulEquityAfter.
CubeJudgement JudgeCube(const NeuralNet& net, const NetBoard& board, const CubeView& cube,
                        bool fourSteps, int plies, const CubefulScale& scale,
                        std::vector<NetMove>& moves);

// The luck of each roll: its value (as it stands, or doubled) less the
// average over the 21 rolls, or over the fifteen rolls without a double for
// the opening roll.
double LuckOf(const CubeJudgement& j, int die1, int die2, bool doubled, bool openingRoll);

}  // namespace lodrin::engine
