// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Match equities: a side's chance of winning a match from a score, worked
// out by the project from the Expert's own gammon rates, and the cube model
// that turns a position's chances at a score into cube decisions.
//
// The cube model, before the Crawford game, is the continuous one of
// Keeler and Spencer carried to match scores as Zadeh did: a side's winning
// chance p moves without jumps, so a double comes exactly at the taker's
// take point and is taken there, and a side's chance of the match is linear
// in p between the points where one side cashes. Its take points are found
// from the highest cube down: the taker's chance holding the cube at 2c is
// the line from where it would redouble (cashing 2c) to the doubler's win
// at 2c. Real games jump, and a cube is worth less than the model says:
// as Janowski did for money play, a side's chance is the mix
// x * (the model's live cube) + (1 - x) * (the dead cube's p W + (1-p) L)
// with x the cube's efficiency, for the table 0.85 (the value at which
// the table lies nearest to tables rolled out by analysis programs).
//
// Wins are gammons and backgammons in fixed parts (the rates), a gammon
// scoring twice the cube and a backgammon three times. In the Crawford game
// nobody may double: each side wins half the time with its gammons.
// Post-Crawford the trailer doubles at its first turn, so each game is
// played for two points; the leader, one point short, drops that double
// when the opening rolls have left the trailer better placed than a take
// would leave it: at two points short against one whenever the trailer is
// above even, which costs the leader nothing (the free drop). The opening
// rolls leave the trailer's chance kFirstDoubleSpread either side of even.

#include <array>

#include "game/MatchScore.h"

namespace lodrin::engine {

struct NeuralNet;

// The parts of a side's wins that are gammons (without the backgammons)
// and backgammons.
struct GammonRates {
    double gammon = 0;
    double backgammon = 0;
};

// The Expert's gammon rates: its network's chances at the starting
// position, the side on roll's and its opponent's averaged.
GammonRates ExpertGammonRates(const NeuralNet& net);

// The longest match the table covers.
inline constexpr int kMostAway = 25;
// The cube's efficiency in the table (see above).
inline constexpr double kTableCubeEfficiency = 0.85;
// How far from even the trailer's winning chance lies, either way, when it
// first may double post-Crawford: what the free drop takes off its chance
// at two points short against one is half of it.
inline constexpr double kFirstDoubleSpread = 0.024;

class MatchEquityTable {
public:
    explicit MatchEquityTable(const GammonRates& rates = {},
                              double efficiency = kTableCubeEfficiency,
                              double spread = kFirstDoubleSpread);

    // The chance of winning the match for the side `me` points short (away)
    // against the other side `them` short, before a game: the Crawford game
    // when `crawford` (one side one point short for the first time), else
    // a game before the Crawford game or after it. A side with nothing left
    // to win (away 0 or less) has won. Aways beyond kMostAway are read as
    // kMostAway.
    double Equity(int me, int them, bool crawford = false) const;

    // The same after a game at (me, them) that `me` won by `points` (or, with
    // negative points, lost): the next game is the Crawford game when this
    // one brought a side to one point short and was played before it.
    double AfterGame(int me, int them, bool crawfordNow, int points) const;

    // The trailer's chance `away` points short against one, post-Crawford.
    double PostCrawford(int away) const;

    const GammonRates& Rates() const { return rates_; }
    double Efficiency() const { return efficiency_; }

private:
    GammonRates rates_;
    double efficiency_;
    // pre_[a][b]: both sides two or more short; crawford_[b]: the side one
    // short in the Crawford game against b; post_[b]: the trailer b short
    // post-Crawford. Index 0 unused.
    std::array<std::array<double, kMostAway + 1>, kMostAway + 1> pre_{};
    std::array<double, kMostAway + 1> crawford_{};
    std::array<double, kMostAway + 1> post_{};
};

// The table of the Expert's network (its rates, the table's efficiency),
// worked out once for each set of rates and kept while the program runs.
const MatchEquityTable& ExpertMatchEquity(const NeuralNet& net);

// The points a side is short of the match, and the other side's.
struct Aways {
    int me = 0;
    int them = 0;
    bool crawford = false;
};
// From a match score: `computerSide` true for the computer's aways first.
Aways AwaysOf(const MatchScore& score, bool computerSide);

// A game in play at a score: what the cube model says for the side on roll
// (A) against the other (B), with this game's own gammon rates for each
// side (in a position's chances), the cube at `cube` and its owner.
enum class MatchCubeHolder { Centre, OnRoll, Other };

class MatchCube {
public:
    // `a`, `b` the aways of the side on roll and the other, before the
    // Crawford game or after it (in the Crawford game nobody doubles).
    MatchCube(const MatchEquityTable& table, Aways aways, const GammonRates& onRoll,
              const GammonRates& other, double efficiency);

    // The side on roll's chance of the match with winning chance p, the
    // cube at `cube` held by `holder`.
    double Value(double p, int cube, MatchCubeHolder holder) const;
    // The same, when the side on roll doubles now and the other takes.
    double Taken(double p, int cube) const { return Value(p, 2 * cube, MatchCubeHolder::Other); }
    // The side on roll's chance when its double is dropped: it wins `cube`.
    double Dropped(int cube) const;
    // Whether a double from `cube` could change anything: the side on roll
    // still needs more than `cube` points to win the match, and it is not
    // the Crawford game.
    bool MayDouble(int cube) const;

private:
    double Win(int cube) const;   // the side on roll wins at `cube`, gammons in
    double Lose(int cube) const;  // the other side wins
    double CashB(int cube) const;
    double Next(int aPoints, int bPoints) const;
    // The side on roll's take point of the other's double from `cube`, and
    // the other's take point of the side on roll's double, both as the side
    // on roll's winning chance.
    double TakePointA(int cube) const;
    double TakePointB(int cube) const;
    double Live(double p, int cube, MatchCubeHolder holder) const;
    double Blend(double p, int cube, MatchCubeHolder holder) const;

    const MatchEquityTable& table_;
    Aways aways_;
    GammonRates onRoll_, other_;
    double efficiency_;
    static constexpr int kLevels = 8;  // cubes 1 to 128
    mutable std::array<double, kLevels> takeA_{};
    mutable std::array<double, kLevels> takeB_{};
    mutable std::array<bool, kLevels> knownA_{};
    mutable std::array<bool, kLevels> knownB_{};
};

}  // namespace lodrin::engine
