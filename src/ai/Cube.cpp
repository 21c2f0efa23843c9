// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/Cube.h"

#include <algorithm>

#include "ai/Evaluation.h"
#include "game/GameSetup.h"

namespace lodrin {

namespace {

// Weight of a point in the position estimate by the pieces on it.
double PointWeight(int count) {
    // A single piece counts against its side and three are worth the most. Six or more fall to the
    // default; empty points would too, so the caller skips them.
    switch (count) {
        case 1:
            return -2;
        case 2:
            return 3;
        case 3:
            return 5;
        case 4:
            return 4;
        case 5:
            return 3;
        default:
            return 2;
    }
}

}  // namespace

Estimate EstimatePosition(const GameState& g) { return EstimatePosition(g.Board); }

Estimate EstimatePosition(const Position& board) {
    const int c = PipCount(board, Computer);
    const int h = PipCount(board, Human);
    Estimate e;
    // Equal pip counts give exactly 0.5. With 80 pips for the computer and 100 for the human, this
    // is 1.25 - 0.5 = 0.75.
    double a = static_cast<double>(h) / c - 0.5;
    e.Progress = c < h ? 1 - c / 167.0 : 1 - h / 167.0;
    // The lead counts for more as the race runs down: at 80 pips Progress is about 0.52, so 0.75
    // shrinks to about 0.63.
    a = (a - 0.5) * e.Progress + 0.5;
    // The computer enters on points 1 to 6, so each one the human has made lowers the estimate.
    // Three made points at Progress 0.5 cost 0.25.
    if (board.Bar[Computer].Count > 0) {
        int n = 0;
        for (int i = 1; i <= 6; ++i)
            if (board.Pt(i).Owner == Human && board.Pt(i).Count >= 2) ++n;
        a -= (n / 6.0) * e.Progress;
    }
    if (board.Bar[Human].Count > 0) {
        int n = 0;
        for (int i = 19; i <= 24; ++i)
            if (board.Pt(i).Owner == Computer && board.Pt(i).Count >= 2) ++n;
        a += (n / 6.0) * e.Progress;
    }
    const bool race = IsRace(board);
    if (!race) {
        double cs = 0;
        double hs = 0;
        for (int i = 1; i <= 24; ++i) {
            const PointSlot& s = board.Pt(i);
            if (s.Count <= 0) continue;
            if (s.Owner == Computer) cs += PointWeight(s.Count);
            if (s.Owner == Human) hs += PointWeight(s.Count);
        }
        // With contact left, the weights of made points and blots shift the estimate: a point of
        // three pieces is worth 5 / 25 * 0.2 = 0.04 to its owner.
        a = (cs / 25) * 0.2 + a - (hs / 25) * 0.2;
    } else if (board.Off[Computer].Count > 0 || board.Off[Human].Count > 0) {
        // A big pip lead can push the value outside 0 to 1, so it is bounded before being averaged
        // below.
        a = std::clamp(a, 0.0, 1.0);
        // The rest of the bear-off at two pieces a turn, the human first.
        int s1 = board.Off[Computer].Count;
        int s2 = board.Off[Human].Count;
        bool humanTurn = true;
        // One side moves on each pass, so the first to reach 15 ends the count. From 9 off for the
        // computer and 8 for the human, the human stops at 14 and the computer reaches 15 first.
        while (true) {
            if (humanTurn)
                s2 += 2;
            else
                s1 += 2;
            humanTurn = !humanTurn;
            if (s1 >= 15 || s2 >= 15) break;
        }
        a = s1 >= 15 ? (a + e.Progress) / 2 : (a + 1 - e.Progress) / 2;
    }
    e.WinEstimate = std::clamp(a, 0.0, 1.0);
    return e;
}

bool WantDoubleFor(int r, const Estimate& e) {
    // The Progress limits mean that the smaller pip count lies between 84 and 133. All the bounds
    // are strict.
    return r % 8 == 0 && e.WinEstimate > 0.55 && e.WinEstimate < 0.66 && e.Progress > 0.2 &&
           e.Progress < 0.5;
}

bool DropsDouble(const Estimate& e) { return e.Progress >= 0.25 && e.WinEstimate <= 0.25; }

// A concession is considered only late in a bear-off, with the smaller pip count at 55 or less and
// the human having more pieces off.
bool ShouldConcede(const Position& board, const Estimate& e) {
    const int myOff = board.Off[Computer].Count;
    if (!(myOff > 0 && e.Progress > 0.67 && e.WinEstimate < 0.5 && board.Off[Human].Count > myOff))
        return false;
    // What the human still needs, point by point: 1, 2, 2, 3, 4, 4, 5, ...
    int sum = 16 * board.Bar[Human].Count;
    // The bar's weight of 16 equals what this formula gives for point 24, 2 * 8 + 0.
    for (int i = 1; i <= 24; ++i) {
        const PointSlot& s = board.Pt(i);
        if (s.Owner == Human && s.Count > 0) sum += s.Count * (2 * (i / 3) + (i % 3));
    }
    // Half the sum, rounded up: 7 gives 1 + 3 = 4.
    const int h = sum % 2 + sum / 2;
    const int left = 15 - myOff;
    // The computer's turns at four pieces a turn, rounded up: 13 pieces left need 4.
    const int r = left / 4 + (left % 4 > 0 ? 1 : 0);
    return h % 3 > 0 && h < r;
}

}  // namespace lodrin
