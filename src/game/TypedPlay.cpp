#include "game/TypedPlay.h"

#include <cstdlib>

#include "game/GameSetup.h"
#include "game/Round.h"
#include "game/Rules.h"
#include "game/TurnLegality.h"

namespace lodrin {

namespace {

// The target of a step off the board from `from`, as a release over the bins
// gives it: the exact die when one is unplayed (target 0), else the smallest
// unplayed die larger than the point (target from - die), else 0.
int OffTarget(const DiceToPlay& dice, int from) {
    for (int i = 1; i <= dice.Count; ++i)
        if (!dice.Slot(i).Used && dice.Slot(i).Pips == from) return 0;
    int smallest = 99;
    for (int i = 1; i <= dice.Count; ++i) {
        const int pips = dice.Slot(i).Pips;
        if (!dice.Slot(i).Used && pips >= from && pips < smallest) smallest = pips;
    }
    return smallest == 99 ? 0 : from - smallest;
}

// A single step as the board's own step check takes it: a piece of the
// human's on the source and the target not closed.
bool StepAllowed(const Position& b, int from, int to) {
    if (from == 0) {
        if (b.Bar[Human].Count == 0) return false;
    } else if (!Position::InRange(from) || b.Pt(from).Count == 0 || b.Pt(from).Owner != Human) {
        return false;
    }
    return TargetOpen(b, Human, to);
}

// Plays a combined step on the copy with the dice in the order given, each
// die's step checked as it is played; false (and the copy as it was) when a
// step of it is not allowed.
bool PlayCombined(GameState& sim, int from, int to, const int (&s)[6], int n,
                  std::vector<PlannedStep>& out) {
    GameState trial = sim;
    std::vector<PlannedStep> steps;
    int cur = from;
    int next = (from == 0 ? 25 : from) - s[1];
    for (int i = 1; i <= n && i <= 4; ++i) {
        if (!StepAllowed(trial.Board, cur, next)) return false;
        ApplyStepOn(trial.Board, Human, cur, next);
        MarkDiceUsed(trial.DiceToPlay, s[i]);
        steps.push_back({cur, next, next == 0 ? -1 : next, s[i]});
        if (next == 0) next = -1;
        cur = next;
        next -= s[i + 1];
    }
    // The last step ends where the piece was sent, or off the board.
    if (cur != to && !(to < 1 && cur < 1)) return false;
    sim = trial;
    out.insert(out.end(), steps.begin(), steps.end());
    return true;
}

}  // namespace

TypedPlan PlanTypedMove(const GameState& g, const std::vector<TypedStep>& typed) {
    TypedPlan plan;
    GameState sim = g;
    bool complete = false;
    for (const TypedStep& t : typed) {
        for (int k = 0; k < t.count; ++k) {
            auto refuse = [&](TypedRefusal why) {
                plan.steps.clear();
                plan.refusal = why;
                plan.refused = t;
                return plan;
            };
            const int from = t.from == TypedBar ? 0 : t.from;
            int to = t.to;
            int recordTo = to;
            if (t.to == TypedOff && from >= 1 && from <= 24) {
                to = OffTarget(sim.DiceToPlay, from);
                recordTo = -1;
            }
            const int distance = from == 0 ? 25 - to : std::abs(to - from);
            const bool sourceOk = from >= 0 && from <= 24;
            // Nothing is read outside the board: such a step is one no die
            // takes.
            const bool inRange = sourceOk && Position::InRange(to);
            if (!complete && inRange &&
                IsLegalStep(sim, sim.Board, Human, from, to, sim.DiceToPlay)) {
                // The dice allow it; the step itself is checked as it is
                // played (a piece of the human's there, an open target).
                if (!StepAllowed(sim.Board, from, to)) {
                    if (from != 0 && sim.Board.Pt(from).Count == 0)
                        return refuse(TypedRefusal::NoPiece);
                    if (from != 0 && sim.Board.Pt(from).Owner != Human)
                        return refuse(TypedRefusal::NotYourPiece);
                    return refuse(TypedRefusal::Blocked);
                }
                ApplyStepOn(sim.Board, Human, from, to);
                MarkDiceUsed(sim.DiceToPlay, distance);
                plan.steps.push_back({from, to, recordTo, distance});
            } else {
                DiceToPlay d = sim.DiceToPlay;
                bool played = false;
                if (!complete && inRange && MarkDiceUsed(d, distance) == 1 &&
                    CombinedStepPossible(sim, from, to)) {
                    const int d1 = sim.Dice(1);
                    const int d2 = sim.Dice(2);
                    const int base = from == 0 ? 25 : from;
                    int n = 2;
                    if (d1 == d2) n = RoundHalfEven(static_cast<double>(distance) / d1);
                    const bool firstLegal =
                        IsLegalStep(sim, sim.Board, Human, from, base - d1, sim.DiceToPlay);
                    const int a = firstLegal ? d1 : d2;
                    const int b = firstLegal ? d2 : d1;
                    int order[6] = {0, a, b, d1 == d2 ? b : 0, d1 == d2 ? b : 0, 0};
                    played = PlayCombined(sim, from, to, order, n, plan.steps);
                    if (!played && d1 != d2) {
                        int other[6] = {0, b, a, 0, 0, 0};
                        played = PlayCombined(sim, from, to, other, n, plan.steps);
                    }
                }
                if (!played) {
                    if (from == 0) {
                        return refuse(sim.Board.Bar[Human].Count == 0
                                          ? TypedRefusal::NoPiece
                                          : TypedRefusal::WrongDistance);
                    }
                    if (!sourceOk || sim.Board.Pt(from).Count == 0)
                        return refuse(TypedRefusal::NoPiece);
                    if (sim.Board.Pt(from).Owner != Human)
                        return refuse(TypedRefusal::NotYourPiece);
                    return refuse(TypedRefusal::WrongDistance);
                }
            }
            const AfterStep after = DecideAfterStep(sim);
            if (after.LargerDieRefused) {
                TypedPlan r = refuse(TypedRefusal::LargerDieFirst);
                r.largerDie = after.LargerDie;
                return r;
            }
            if (after.Complete) complete = true;
        }
    }
    return plan;
}

}  // namespace lodrin
