// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The analysis of a played game: every decision of both sides judged by the
// Expert's network, the luck of every roll, and each side's totals.
//
// A move where the rules left a choice is compared with the best move the
// network finds at the analysis depth (the best few by their cubeless 0-ply
// equity, and the played move, each looked at again over the opponent's 21
// rolls, and at 2-ply over the mover's next roll too); a cube decision (to
// double or not at the start of a turn where the side could turn the cube,
// to take or to pass) with the equities of ai/CubefulEquity's JudgeCube.
// Every equity is a cubeful money equity per unit of the cube as it stood
// when the side decided; the points at stake are that times the cube's
// value. The luck of a roll is the equity of its best move (at 0-ply)
// against the average over the 21 rolls.
//
// A match game whose score is known is judged in match-winning chances
// (ai/MatchScale): each equity is the deciding side's chance of the match,
// what a decision lost and a roll's luck are chances of the match, and the
// marks are read from the loss on the scale of money equity (a single win
// +1, a single loss -1 at the cube as it stood), so a gammon that cannot
// change the match costs nothing.
//
// Each side is judged among the moves the game allowed it: the standard
// moves, doubles played twice when the game defeats them. A move the
// game's own computer made outside standard backgammon is labelled so and
// counted apart, never as an error.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ai/CubefulEquity.h"
#include "ai/NeuralNet.h"
#include "game/GameTrack.h"
#include "game/MatchScore.h"
#include "game/MoveNotation.h"
#include "game/Position.h"

namespace lodrin::engine {

class MatchEquityTable;

// The marks of a decision, from the equity it lost: the one table of them.
enum class Mark { None, Doubtful, Bad, VeryBad };
struct MarkThreshold {
    Mark mark;
    double from;  // the least equity lost that earns it
    const char* name;
};
inline constexpr MarkThreshold kMarks[] = {
    {Mark::VeryBad, 0.16, "very bad"},
    {Mark::Bad, 0.08, "bad"},
    {Mark::Doubtful, 0.04, "doubtful"},
};
Mark MarkOf(double lost);
const char* MarkName(Mark m);  // "" for none

// A game as the analysis reads it (game/GameTrack.h).
using ::lodrin::GameTrack;
using ::lodrin::TrackEvent;
using ::lodrin::TrackKind;

enum class DecisionKind { Move, Cube, Take };

// The game as the deciding side sees it just before deciding: its cubeless
// chances (before its roll, for a move or a roll it cannot play) and its
// cubeful money equity per unit of the decision's cube. Before a cube
// decision that is the equity of the best cube action; before a move, of the
// cube as it stands once the turn's cube action is over (after a double
// taken, the doubled cube's); before a take, of the better answer.
struct Standing {
    Chances chances{};
    double equity = 0;
};

struct Decision {
    DecisionKind kind = DecisionKind::Move;
    int player = Nobody;
    int moveNumber = 0;  // the turn of the game, both sides counted, from 1
    int cubeValue = 1;   // the cube as it stood
    Standing before;
    // A move: the dice, the steps played and the best found; a roll that
    // could not be played has no steps and no choice.
    int die1 = 0;
    int die2 = 0;
    std::vector<PlayedStep> played;
    std::vector<PlayedStep> best;
    int legalMoves = 0;
    // A cube decision: doubled or not; a take decision: taken or passed.
    bool doubled = false;
    bool took = false;
    CubeVerdict verdict = CubeVerdict::NoDouble;  // the best cube action
    double noDouble = 0, doubleTake = 0, doublePass = 1;
    // The equities of the choice made and of the best, and what was lost.
    double playedEquity = 0;
    double bestEquity = 0;
    double lost = 0;
    // What was lost on the scale of money equity, which the mark is read
    // from: the same as `lost` in money play.
    double normalisedLost = 0;
    Mark mark = Mark::None;
    // A decision that counts towards the error rate: a move with more than
    // one legal result, a take decision, a double made, and a cube decision
    // where doubling was right or close (within kVeryBad of right).
    bool counted = false;
    // The move is not one of the standard moves of the roll.
    bool nonStandard = false;
    // The roll's luck (a move, or a roll that could not be played).
    bool hasLuck = false;
    double luck = 0;
};

struct SideSummary {
    int checkerDecisions = 0;  // counted moves
    int cubeDecisions = 0;     // counted cube and take decisions
    // Per unit cube, summed; in a match on the scale of money equity
    // (`normalisedLost`), so that error rates compare across games.
    double checkerLost = 0;
    double cubeLost = 0;
    // In a match the chances of the match lost, summed (`lost`); the same
    // as the above in money play.
    double checkerLostChance = 0;
    double cubeLostChance = 0;
    std::array<int, 4> marks{};  // by Mark
    int nonStandard = 0;
    double luck = 0;  // in points: each roll's luck times the cube
    // The points the side won (negative when it lost), and those less its
    // luck and plus the other side's.
    double points = 0;
    double luckAdjusted = 0;
    // Average equity lost per counted decision, in thousandths.
    double ErrorRate() const;
    double CheckerErrorRate() const;
    double CubeErrorRate() const;
    // In a match, in thousandths of the chance of the match per decision;
    // the same as ErrorRate in money play.
    double ChanceErrorRate() const;
};

struct GameAnalysis {
    std::vector<Decision> decisions;
    SideSummary sides[3];  // by player code
    bool finished = false;
    bool resumed = false;
    bool match = false;
    // A match game judged in match-winning chances at `score`.
    bool matchChances = false;
    MatchScore score{};
    // Why the analysis stopped before the game's end, when it did.
    std::string problem;
    // Stopped by its caller (AnalysisOptions::proceed) before the end.
    bool stopped = false;
};

struct AnalysisOptions {
    // 0, 1 or 2. At 2-ply the moves and the cube are looked at one roll
    // further: each candidate over the opponent's rolls and the mover's own
    // turn after them, the cube over the side's rolls and the opponent's.
    int plies = 1;
    // The moves looked at again besides the played one: the best this many
    // by 0-ply within the 1-ply search's window of the best; at 2-ply the
    // best of those at 1-ply by the 2-ply search's filter (ai/Search2Ply).
    std::size_t candidates = 5;
    // Asked before each event of the game, from the thread analysing it:
    // false stops the analysis there. It may wait, to hold the analysis.
    std::function<bool()> proceed;
};

GameAnalysis AnalyseGame(const NeuralNet& net, const GameTrack& game,
                         const AnalysisOptions& options = {});

// Whether AnalyseGame judges `game` in match-winning chances: a match game
// whose score is known and not over.
bool JudgedInMatchChances(const GameTrack& game);

// One decision of a game in play judged as the analysis of a game judges
// it, with the same equities, marks and depth: in money equities per unit
// of the cube, or in a match whose score is known on its chances of the
// match (the loss then in the chance of the match given up, the mark read
// from the money scale), as AnalyseGame does. The decision's turn number
// and luck are left to the caller.
class DecisionJudge {
public:
    explicit DecisionJudge(const NeuralNet& net, const MatchScore& score = {},
                           const AnalysisOptions& options = {});
    // Judged on a match's chances (else money).
    bool MatchChances() const { return table_ != nullptr; }

    // The move of `player` with the dice from `before` to `after`, the cube
    // `cube` as the mover sees it: the legal moves, the best found (empty
    // when it is the played one), the equities, the loss and its mark,
    // whether it counts. A move that is none of the standard moves is
    // labelled so, and judged against the best of them only when
    // `judgeNonStandard` (the human's game lets a move end with a die
    // unplayed that standard backgammon would have it play).
    Decision Move(const Position& before, const Position& after, int player, int die1, int die2,
                  const CubeView& cube, bool fourSteps, bool judgeNonStandard = false) const;
    // The cube decision of `player`, on roll at `board` with the cube
    // `cube` as it sees it: doubled or not.
    Decision Double(const Position& board, int player, const CubeView& cube, bool fourSteps,
                    bool doubled) const;
    // The answer of `player`'s opponent to `player`'s double at `board`:
    // taken or passed.
    Decision Answer(const Position& board, int player, const CubeView& cube, bool fourSteps,
                    bool took) const;

private:
    CubeJudgement CubeOf(const Position& board, int player, const CubeView& cube,
                         bool fourSteps) const;

    const NeuralNet& net_;
    MatchScore score_;
    AnalysisOptions options_;
    const MatchEquityTable* table_ = nullptr;
};

}  // namespace lodrin::engine
