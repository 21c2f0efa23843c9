// SPDX-License-Identifier: GPL-3.0-or-later
#include "Reference.h"

#include <algorithm>
#include <cmath>

#include "game/GameSetup.h"
#include "game/Rules.h"
#include "game/TurnLegality.h"

namespace lodrin::reference {

namespace {

// Count is tested along with Owner because Owner alone does not prove that a checker is there:
// when TryOppStep bears off the last checker of a point, the count drops to 0 but Owner stays
// Human.
bool Holds(const Position& p, int i, int player) {
    return p.Pt(i).Owner == player && p.Pt(i).Count > 0;
}

// The first character is the sign, a space for zero and above, and a space closes the number: 5
// gives " 5 " and -3 gives "-3 ".
std::string Num(int n) {
    return std::string(n < 0 ? "-" : " ").append(std::to_string(n < 0 ? -n : n)).append(" ");
}

}  // namespace

// The computer moves up towards 24 and the human down towards 1, so there is contact while a human
// checker stands above the computer's rearmost one. The scan leaves that rearmost point in r, or
// 24 when points 1 to 23 hold none, and then the second loop has nothing to test. A checker on
// either bar also rules out a race.
bool IsRace(const Position& p) {
    int r = 1;
    while (r < 24 && !Holds(p, r, Computer)) ++r;
    bool human = false;
    for (int i = r + 1; i <= 24; ++i)
        if (Holds(p, i, Human)) human = true;
    return p.Bar[Computer].Count == 0 && p.Bar[Human].Count == 0 && !human;
}

bool OpenForOpp(const Position& board, int x) {
    return board.Pt(x).Owner == Human || board.Pt(x).Count < 2;
}

bool OpenForMe(const Position& board, int x) {
    return board.Pt(x).Owner == Computer || board.Pt(x).Count < 2;
}

// Counts the ways the human can hit a computer blot on b over the 36 ordered rolls, then weighs
// them by b, the pips the checker has travelled from the bar and would lose. Shooters are read
// from p, the position after the move, but the landing points of a two-dice shot from board. With
// b = 10 and one human checker on 16, a six hits in 11 rolls and a sum of six in 5, so 16 / 36 *
// 10 = 4.44 rounds to 4.
int BlotRisk(const Position& board, const Position& p, int b) {
    int count = 0;
    const bool bar = p.Bar[Human].Count > 0;
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) {
            if (b + i <= 24 && Holds(p, b + i, Human)) ++count;
            if (b + i == 25 && bar) ++count;
            // The i != j test keeps a double from counting the same shooter on a point twice.
            if (b + j <= 24 && Holds(p, b + j, Human) && i != j) ++count;
            if (b + j == 25 && bar) ++count;
            // A shot using both dice needs one of its two possible stopping points open; either
            // order of the dice will do.
            const bool open = (b + j <= 24 && OpenForOpp(board, b + j)) ||
                              (b + i <= 24 && OpenForOpp(board, b + i));
            if (b + i + j <= 24 && Holds(p, b + i + j, Human) && open) ++count;
            if (b + i + j == 25 && bar && open) ++count;
        }
    int risk = static_cast<int>(std::floor(static_cast<double>(count) / 36 * b + 0.5));
    // A blot on 1 to 6 has little way to lose, so its risk is halved, rounding down: 3 becomes 1.
    if (b < 7) risk = risk / 2;
    return risk;
}

// Mirror of BlotRisk for a human blot: shooters come from below, the computer's bar counts as
// point 0, and the weight is 25 - b, the distance the human has covered. Sixteen hits on b = 20
// give 16 / 36 * 5 = 2.22, rounded to 2, then halved to 1.
int OppBlotRisk(const Position& board, const Position& p, int b) {
    int count = 0;
    const bool bar = p.Bar[Computer].Count > 0;
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) {
            if (b - i >= 1 && Holds(p, b - i, Computer)) ++count;
            if (b - i == 0 && bar) ++count;
            if (b - j >= 1 && Holds(p, b - j, Computer) && i != j) ++count;
            if (b - j == 0 && bar) ++count;
            const bool open =
                (b - j >= 1 && OpenForMe(board, b - j)) || (b - i >= 1 && OpenForMe(board, b - i));
            if (b - i - j >= 1 && Holds(p, b - i - j, Computer) && open) ++count;
            if (b - i - j == 0 && bar && open) ++count;
        }
    int risk = static_cast<int>(std::floor(static_cast<double>(count) / 36 * (25 - b) + 0.5));
    if (b > 18) risk = risk / 2;
    return risk;
}

namespace {

int PiecesOn(const Position& p, int player, int first, int last) {
    int n = 0;
    for (int i = first; i <= last; ++i)
        if (Holds(p, i, player)) n += p.Pt(i).Count;
    return n;
}

}  // namespace

// Scores a whole move by comparing its start with its end, so the searches pass g.Board as before
// even when after is several steps on. Higher is better for the computer. The terms up to the race
// test apply in both phases; the rest depends on whether after still has contact.
int EvalMyMove(const Position& before, const Position& after) {
    const Position& board = before;
    int score = 0;
    if (after.Off[Computer].Count > before.Off[Computer].Count)
        score += 3 * (after.Off[Computer].Count - before.Off[Computer].Count);
    // A hit earns more the further the human checker had come: (25 - i) / 3 + 2 gives 10 on point
    // 1, 7 on point 10 and 2 on point 24. The point must belong to the computer after the move for
    // the bonus to count.
    if (after.Bar[Human].Count > before.Bar[Human].Count)
        for (int i = 1; i <= 24; ++i)
            if (before.Pt(i).Count == 1 && before.Pt(i).Owner == Human &&
                after.Pt(i).Owner == Computer)
                score += (25 - i) / 3 + 2;
    // Net number of checkers that left points 1 to 6. One gives 5 points and two give 6, so the
    // first matters most; checkers entering from the bar reduce d.
    const int d = PiecesOn(before, Computer, 1, 6) - PiecesOn(after, Computer, 1, 6);
    if (d > 0) score += d + 4;
    if (before.Pt(1).Owner == Computer && after.Pt(1).Count < before.Pt(1).Count) score += 1;

    if (!IsRace(after)) {
        if (!(ClosedBoard(after, Computer) && board.Bar[Human].Count != 0))
            for (int i = 1; i <= 24; ++i)
                if (after.Pt(i).Count == 1 && after.Pt(i).Owner == Computer) {
                    const int r = BlotRisk(board, after, i);
                    // The extra point sets even a small risk apart from none; a risk that rounds
                    // to 0 costs nothing.
                    if (r > 0) score -= r + 1;
                }
        int n = 0;
        int m = 0;
        for (int i = 19; i <= 24; ++i) {
            if (Holds(after, i, Computer) && after.Pt(i).Count >= 2) ++n;
            if (Holds(after, i, Computer) && after.Pt(i).Count == 1) ++m;
        }
        // Three made points in 19 to 24 are the break-even: none gives -3 and six give +3. Single
        // checkers there cost a further point each, on top of their blot risk.
        score += n - 3;
        score -= m;
    } else {
        // Despite its name, this counts the checkers that left points 1 to 18.
        const int home = PiecesOn(before, Computer, 1, 18) - PiecesOn(after, Computer, 1, 18);
        if (home > 0) score += 3 * home;
        // Applies just to the move that breaks contact. t is the pips the human still needs to
        // bring checkers to 6 or below, less those the computer needs to reach 19 or above, so a
        // positive t means the computer leads.
        if (!IsRace(before)) {
            int t = 0;
            for (int i = 7; i <= 24; ++i)
                if (Holds(after, i, Human)) t += (i - 6) * after.Pt(i).Count;
            for (int i = 1; i <= 18; ++i)
                if (Holds(after, i, Computer)) t -= (19 - i) * after.Pt(i).Count;
            // Division truncates towards zero and a quotient of 1 or -1 is dropped, so a lead
            // counts from 8 pips: t = 7 adds nothing, t = 8 adds 2 and t = -9 subtracts 2.
            const int q = t / 4;
            if (std::abs(q) > 1) score += q;
        }
        // With no computer checker left outside 19 to 24, each occupied point there adds one,
        // which favours spreading the checkers over stacking them.
        if (PiecesOn(after, Computer, 1, 18) == 0)
            for (int i = 19; i <= 24; ++i)
                if (after.Pt(i).Count > 0) ++score;
    }
    return score;
}

// Mirror of EvalMyMove, with higher scores better for the human: home is 1 to 6 and the far end is
// 19 to 24. The hit term is not an exact mirror, so a change to one function cannot simply be
// copied to the other.
int EvalOppMove(const Position& before, const Position& after) {
    const Position& board = before;
    int score = 0;
    if (after.Off[Human].Count > before.Off[Human].Count)
        score += 3 * (after.Off[Human].Count - before.Off[Human].Count);
    // The bonus is i / 3 + 1, from 1 on point 1 to 9 on point 24. It asks only that the computer
    // no longer owns the point, so a hit still counts when the human checker moves on with its
    // next step.
    if (after.Bar[Computer].Count > before.Bar[Computer].Count)
        for (int i = 1; i <= 24; ++i)
            if (before.Pt(i).Count == 1 && before.Pt(i).Owner == Computer &&
                after.Pt(i).Owner != Computer)
                score += i / 3 + 1;
    const int d = PiecesOn(before, Human, 19, 24) - PiecesOn(after, Human, 19, 24);
    if (d > 0) score += d + 4;
    if (before.Pt(24).Owner == Human && after.Pt(24).Count < before.Pt(24).Count) score += 1;

    if (!IsRace(after)) {
        if (!(ClosedBoard(after, Human) && board.Bar[Computer].Count != 0))
            for (int i = 1; i <= 24; ++i)
                if (after.Pt(i).Count == 1 && after.Pt(i).Owner == Human) {
                    const int r = OppBlotRisk(board, after, i);
                    if (r > 0) score -= r + 1;
                }
        int n = 0;
        int m = 0;
        for (int i = 1; i <= 6; ++i) {
            if (Holds(after, i, Human) && after.Pt(i).Count >= 2) ++n;
            if (Holds(after, i, Human) && after.Pt(i).Count == 1) ++m;
        }
        score += n - 3;
        score -= m;
    } else {
        const int home = PiecesOn(before, Human, 7, 24) - PiecesOn(after, Human, 7, 24);
        if (home > 0) score += 3 * home;
        if (!IsRace(before)) {
            int t = 0;
            for (int i = 1; i <= 18; ++i)
                if (Holds(after, i, Computer)) t += (19 - i) * after.Pt(i).Count;
            for (int i = 7; i <= 24; ++i)
                if (Holds(after, i, Human)) t -= (i - 6) * after.Pt(i).Count;
            const int q = t / 4;
            if (std::abs(q) > 1) score += q;
        }
        if (PiecesOn(after, Human, 7, 24) == 0)
            for (int i = 1; i <= 6; ++i)
                if (after.Pt(i).Count > 0) ++score;
    }
    return score;
}

namespace {

// The computer's trial step.
void TryStep(const Position& source, Position& target, int from, int to) {
    // Working on a copy leaves source intact for the next trial from the same position. The blot
    // has to be taken off before ApplyStepOn puts the computer's checker on the point.
    target = source;
    if (target.Pt(to).Count == 1 && target.Pt(to).Owner == Human) HitBlotOn(target, Human, to);
    ApplyStepOn(target, Computer, from, to);
}

// The human's trial step.
void TryOppStep(const Position& source, Position& target, int from, int to) {
    target = source;
    if (to >= 1 && to <= 24 && target.Pt(to).Count == 1 && target.Pt(to).Owner == Computer) {
        target.Pt(to).Count = 0;
        ++target.Bar[Computer].Count;
    }
    // A target outside 1 to 24 means bearing off. Entry from the bar lands on 25 - die, which is
    // 19 to 24, so the bearing-off branch does not meet from = 0.
    if (to >= 1 && to <= 24) {
        if (from == 0) {
            --target.Bar[Human].Count;
        } else {
            --target.Pt(from).Count;
            if (target.Pt(from).Count == 0) target.Pt(from).Owner = 0;
        }
        ++target.Pt(to).Count;
        target.Pt(to).Owner = Human;
    } else {
        --target.Pt(from).Count;
        ++target.Off[Human].Count;
    }
}

bool ComputerCandidate(const GameState& g, const Position& p, int from, int to) {
    return IsLegalStep(g.Board, p, Computer, from, to, g.DiceToPlay) &&
           (Holds(p, from, Computer) || (from == 0 && p.Bar[Computer].Count > 0));
}

bool HumanCandidate(const GameState& g, const Position& p, int from, int to) {
    return IsLegalStep(g.Board, p, Human, from, to, g.DiceToPlay) &&
           ((from > 0 && Holds(p, from, Human)) || (from == 0 && p.Bar[Human].Count > 0));
}

// Move entries are numbered from 1 while steps starts at 0. The searches do not replace a longer
// move with a shorter one, so no leftover entries need clearing.
void Store(Result& r, const MoveEntry* steps, int count, int score) {
    r.moves.Count = static_cast<std::int16_t>(count);
    for (int i = 0; i < count; ++i) r.moves.Entry(i + 1) = steps[i];
    r.score = score;
}

MoveEntry Entry(int from, int to) {
    return {static_cast<std::int16_t>(from), static_cast<std::int16_t>(to)};
}

// Needs at least one step, since steps[0] is read unconditionally. Later steps each go on their
// own line with a leading comma.
void LogSteps(Result& r, const MoveEntry* steps, int count) {
    r.log += Num(steps[0].From) + " to " + Num(steps[0].To) + "\r\n";
    for (int i = 1; i < count; ++i)
        r.log += ", " + Num(steps[i].From) + " to " + Num(steps[i].To) + "\r\n";
}

void LogScore(Result& r, int score) { r.log += " evaluated at " + Num(score) + "\r\n"; }

}  // namespace

// Tries both orders of the dice, and after each legal first step every legal second one. The bar
// is point 0, so from + die also gives the entry point. With no legal step the result keeps its
// starting score of -100 and no moves.
Result SearchMove(const GameState& g) {
    Result r;
    Position trial1, trial2;
    MoveEntry steps[2];
    // The order of trials decides ties, because an equal later score replaces the stored move; it
    // also fixes the order of the log.
    const int order[25] = {0,  24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13,
                           12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1};
    for (int k = 1; k <= 2; ++k) {
        const int first = g.Dice(k);
        const int second = g.Dice(3 - k);
        for (int from1 : order) {
            const int to1 = from1 + first;
            if (!ComputerCandidate(g, g.Board, from1, to1)) continue;
            TryStep(g.Board, trial1, from1, to1);
            steps[0] = Entry(from1, to1);
            LogSteps(r, steps, 1);
            int s = EvalMyMove(g.Board, trial1);
            LogScore(r, s);
            // A single step competes only until a two-step move is stored. The Count == 0 test
            // accepts the first legal step whatever its score.
            if ((s >= r.score && r.moves.Count < 2) || r.moves.Count == 0) Store(r, steps, 1, s);
            for (int from2 : order) {
                const int to2 = from2 + second;
                if (!ComputerCandidate(g, trial1, from2, to2)) continue;
                TryStep(trial1, trial2, from2, to2);
                steps[1] = Entry(from2, to2);
                LogSteps(r, steps, 2);
                s = EvalMyMove(g.Board, trial2);
                LogScore(r, s);
                // The first two-step move displaces a single step even with a worse score, say -4
                // against 9; after that, two-step moves compete by score and the last of equals
                // wins.
                if ((s >= r.score && r.moves.Count == 2) || r.moves.Count < 2)
                    Store(r, steps, 2, s);
            }
        }
    }
    return r;
}

namespace {

// The From points of a doubles level: the bar, then from `start` in the
// direction `step` to the last point.
int LevelOrder(int* out, bool human, int level, int prev) {
    int n = 0;
    out[n++] = 0;
    if (!human) {
        // Deeper levels start at the previous From point, so the same steps are not tried again in
        // reverse order. After 8 the computer tries 0, 8, 9 and on to 24. A previous step from the
        // bar gives prev = 0 and restarts the full range.
        const int start = level == 1 ? 1 : (prev > 0 ? prev : 1);
        for (int i = start; i <= 24; ++i) out[n++] = i;
    } else {
        const int start = level == 1 ? 24 : (prev > 0 ? prev : 24);
        for (int i = start; i >= 1; --i) out[n++] = i;
    }
    return n;
}

// Depth-first search over up to four steps of the same die, shared by both sides through the
// callables. trials[depth] is built from trials[depth - 1], so siblings may overwrite it once
// their deeper trials are finished. The lambda receives itself as self in order to recurse.
template <typename Candidate, typename Try, typename Eval, typename Target>
void Doubles(const GameState& g, Result& r, bool human, bool log, Candidate candidate, Try tryStep,
             Eval eval, Target target) {
    Position trials[5];
    trials[0] = g.Board;
    MoveEntry steps[4];
    auto level = [&](auto&& self, int depth, int prev) -> void {
        int order[26];
        const int n = LevelOrder(order, human, depth, prev);
        for (int k = 0; k < n; ++k) {
            const int from = order[k];
            const int to = target(from);
            if (!candidate(trials[depth - 1], from, to)) continue;
            tryStep(trials[depth - 1], trials[depth], from, to);
            steps[depth - 1] = Entry(from, to);
            if (log) LogSteps(r, steps, depth);
            const int s = eval(trials[depth]);
            if (log) LogScore(r, s);
            // A longer sequence replaces a shorter one whatever the scores, and one of equal
            // length must be strictly better, so the first of equals wins, unlike in SearchMove.
            // With three steps stored at 5, another three at 5 are refused, four at -2 are taken
            // and two at 20 are refused.
            if ((s > r.score && r.moves.Count < depth + 1) || r.moves.Count < depth)
                Store(r, steps, depth, s);
            if (depth < 4) self(self, depth + 1, from);
        }
    };
    level(level, 1, 0);
}

}  // namespace

// Reads just the first die, so the caller must have checked that both are equal, as ComputerChoice
// does.
Result SearchDoubles(const GameState& g) {
    Result r;
    const int d = g.Dice(1);
    Doubles(
        g, r, false, true,
        [&](const Position& p, int from, int to) { return ComputerCandidate(g, p, from, to); },
        TryStep, [&](const Position& p) { return EvalMyMove(g.Board, p); },
        [&](int from) { return from + d; });
    return r;
}

Result SuggestSearch(const GameState& g) {
    Result r;
    Position trial1, trial2;
    MoveEntry steps[2];
    // The human's move input refuses the smaller die alone when the larger
    // could be played (unless it ends the game), so such a move is not
    // offered.
    GameState rules = g;
    // Runs on a copy because g is const and the result is written into the state.
    ComputeLargerDiePlayable(rules);
    const int larger = std::max(g.Dice(1), g.Dice(2));
    // Filters single steps only; a two-step move uses both dice and is stored without this test. A
    // count of 15 borne off is the exception for ending the game.
    auto offered = [&](int die, const Position& after) {
        return die == larger || !rules.LargerDiePlayable || after.Off[Human].Count == 15;
    };
    for (int k = 1; k <= 2; ++k) {
        const int first = g.Dice(k);
        const int second = g.Dice(3 - k);
        // The human enters from the far end: a 3 from the bar lands on 22. From a point, a result
        // of 0 or less is a bearing off.
        auto target = [](int from, int die) { return from == 0 ? 25 - die : from - die; };
        for (int from1 = 0; from1 <= 24; ++from1) {
            const int to1 = target(from1, first);
            if (!HumanCandidate(g, g.Board, from1, to1)) continue;
            TryOppStep(g.Board, trial1, from1, to1);
            steps[0] = Entry(from1, to1);
            int s = EvalOppMove(g.Board, trial1);
            if (((s >= r.score && r.moves.Count < 2) || r.moves.Count == 0) &&
                offered(first, trial1))
                Store(r, steps, 1, s);
            for (int from2 = 0; from2 <= 24; ++from2) {
                const int to2 = target(from2, second);
                if (!HumanCandidate(g, trial1, from2, to2)) continue;
                TryOppStep(trial1, trial2, from2, to2);
                steps[1] = Entry(from2, to2);
                s = EvalOppMove(g.Board, trial2);
                if ((s >= r.score && r.moves.Count == 2) || r.moves.Count < 2)
                    Store(r, steps, 2, s);
            }
        }
    }
    return r;
}

Result SuggestDoubles(const GameState& g) {
    Result r;
    const int d = g.Dice(1);
    Doubles(
        g, r, true, false,
        [&](const Position& p, int from, int to) { return HumanCandidate(g, p, from, to); },
        TryOppStep, [&](const Position& p) { return EvalOppMove(g.Board, p); },
        [&](int from) { return from == 0 ? 25 - d : from - d; });
    return r;
}

// A double with DoublesDefeated set goes to SearchMove, which limits it to two steps instead of
// four.
Result ComputerChoice(const GameState& g) {
    return g.Dice(1) == g.Dice(2) && !g.DoublesDefeated ? SearchDoubles(g) : SearchMove(g);
}

Result HumanChoice(const GameState& g) {
    return g.Dice(1) == g.Dice(2) && !g.DoublesDefeated ? SuggestDoubles(g) : SuggestSearch(g);
}

}  // namespace lodrin::reference
