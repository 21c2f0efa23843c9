// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/TurnLegality.h"

#include <algorithm>

#include "game/GameSetup.h"
#include "game/Round.h"
#include "game/Rules.h"

namespace lodrin {

// Tests the human's steps against the unplayed dice and settles what follows each one, with
// IsLegalStep judging every single step. ComputeLargerDiePlayable must run before any die is
// played, because DecideAfterStep later reads its flag to tell a refused move from dice that are
// merely given up. Combined gestures are tested or planned as successive single-die steps,
// counting the bar (from 0) as 25. The remaining functions are plain tests on the board and the
// cube.
bool HumanHasLegalStep(const GameState& g, const DiceToPlay& dice) {
    const Position& b = g.Board;
    for (int i = 1; i <= dice.Count; ++i) {
        if (dice.Slot(i).Used) continue;
        const int pips = dice.Slot(i).Pips;
        for (int from = 24; from >= 0; --from) {
            const int to = from == 0 ? 25 - pips : from - pips;
            const bool hasPiece = from > 0 ? (b.Pt(from).Owner == Human && b.Pt(from).Count > 0)
                                           : b.Bar[Human].Count > 0;
            if (hasPiece && IsLegalStep(b, b, Human, from, to, dice)) return true;
        }
    }
    return false;
}

bool CombinedStepPossible(const GameState& g, int from, int to) {
    const Position& board = g.Board;
    const DiceToPlay& dice = g.DiceToPlay;
    const int base = from == 0 ? 25 : from;
    const int distance = base - to;
    const int d1 = g.Dice(1);
    const int d2 = g.Dice(2);

    if (d1 != d2) {
        Position p = board;
        if (from == 0) --p.Bar[Human].Count;  // the piece has entered
        // Bar to 18 with 4 and 3: distance 7, by way of 21 or 22. The second step is judged on p,
        // where the bar piece no longer counts.
        auto way = [&](int first, int second) {
            const int mid = base - first;
            return DiceAvailable(first, dice) && TargetOpen(board, Human, mid) &&
                   IsLegalStep(board, board, Human, from, mid, dice) &&
                   DiceAvailable(second, dice) && IsLegalStep(board, p, Human, mid, to, dice);
        };
        return (way(d1, d2) || way(d2, d1)) && distance == d1 + d2;
    }

    // A double: as many steps of the die as the distance holds, at least one.
    const int die = d1;
    Position p = board;
    // Marks go on this copy, so each pass needs another unplayed die while the game's own dice
    // stay untouched.
    DiceToPlay d = dice;
    // From 13 to 1 with fours: 12 / 4 gives three steps, landing on 9, 5 and 1.
    int n = RoundHalfEven(static_cast<double>(distance) / die);
    if (n < 1) n = 1;
    int cur = from;
    int mid = base - die;
    bool result = true;
    for (int k = 1; k <= n; ++k) {
        if (DiceAvailable(die, d) && TargetOpen(board, Human, mid) && distance >= die &&
            IsLegalStep(board, p, Human, cur, mid, d)) {
            MarkDiceUsed(d, die);
            cur = mid;
            mid -= die;
            if (from == 0 && p.Bar[Human].Count > 0) --p.Bar[Human].Count;
        } else {
            result = false;
        }
    }
    return result;
}

AfterStep DecideAfterStep(GameState& g) {
    AfterStep r;
    if (!HumanHasLegalStep(g, g.DiceToPlay)) {
        const int larger = g.Dice(1) > g.Dice(2) ? g.Dice(1) : g.Dice(2);
        // With 6 and 2, playing the 2 so that the 6 no longer fits is refused if the 6 was
        // playable at the start. A finished bear-off is exempt.
        if (DiceAvailable(larger, g.DiceToPlay) && g.LargerDiePlayable &&
            g.Board.Off[Human].Count != 15) {
            r.LargerDieRefused = true;
            r.LargerDie = larger;
        } else {
            // Giving up the dice marks them used, which lets the test below report the turn
            // complete.
            for (int i = 1; i <= g.DiceToPlay.Count; ++i) g.DiceToPlay.Slot(i).Used = true;
        }
    }
    if (AllDiceUsed(g)) r.Complete = true;
    return r;
}

bool ClosedBoard(const Position& position, int player) {
    const int first = player == Computer ? 19 : 1;
    const int other = player == Computer ? Human : Computer;
    for (int i = first; i < first + 6; ++i) {
        const PointSlot& s = position.Pt(i);
        if (s.Count < 2 || s.Owner == other) return false;
    }
    return true;
}

bool HumanMayDouble(const GameState& g) {
    return g.DoublingEnabled && g.CubeOwner != Computer && !g.Match.crawford;
}

CombinedPlan PlanCombinedStep(const GameState& g, int from, int distance, bool offTheBoard) {
    const int d1 = g.Dice(1);
    const int d2 = g.Dice(2);
    const int base = from == 0 ? 25 : from;
    CombinedPlan plan;
    if (d1 != d2) {
        // Only the first die's step is tested here; a caller must still check the second.
        const bool firstFirst = IsLegalStep(g, g.Board, Human, from, base - d1, g.DiceToPlay);
        plan.dice = {firstFirst ? d1 : d2, firstFirst ? d2 : d1, 0, 0};
        plan.count = 2;
        return plan;
    }
    // Off the board rounds up: 7 pips with threes takes (7 + 2) / 3 = 3 steps, where rounding 2.33
    // would give 2.
    int n =
        offTheBoard ? (distance + d1 - 1) / d1 : RoundHalfEven(static_cast<double>(distance) / d1);
    // dice has four entries, and After and Reversed index it by count.
    if (n > 4) n = 4;
    if (n < 0) n = 0;
    plan.dice = {d1, d1, d1, d1};
    plan.count = n;
    return plan;
}

CombinedPlan Reversed(const CombinedPlan& plan) {
    CombinedPlan r = plan;
    // Only the used entries turn round: {5, 3, 0, 0} becomes {3, 5, 0, 0}.
    std::reverse(r.dice.begin(), r.dice.begin() + plan.count);
    return r;
}

bool ComputerMayDouble(const GameState& g) {
    return g.DoublingEnabled && g.CubeOwner != Human && g.CubeValue < kComputerCubeCap &&
           !g.Match.crawford;
}

bool GameOver(const GameState& g) {
    return g.Board.Off[Computer].Count == 15 || g.Board.Off[Human].Count == 15;
}

void ComputeLargerDiePlayable(GameState& g) {
    g.LargerDiePlayable = false;
    if (g.Dice(1) == g.Dice(2) || !HumanHasLegalStep(g, g.DiceToPlay)) return;
    DiceToPlay copy = g.DiceToPlay;
    const int smaller = g.Dice(1) < g.Dice(2) ? g.Dice(1) : g.Dice(2);
    // With the smaller die spent on the copy, only the larger one is left to find a step.
    MarkDiceUsed(copy, smaller);
    g.LargerDiePlayable = HumanHasLegalStep(g, copy);
}

}  // namespace lodrin
