// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/TypedPlay.h"

#include <cstdlib>

#include "game/GameSetup.h"
#include "game/Round.h"
#include "game/Rules.h"
#include "game/TurnLegality.h"

namespace lodrin {

namespace {

// Plays a combined step on the copy with the dice in the order given, each
// die's step checked as the board checks it: Allowed with the steps
// appended, or the verdict of the first step refused and the copy as it was.
StepVerdict PlayCombined(GameState& game, int from, const int (&s)[6], int n,
                         std::vector<PlannedStep>& out) {
    GameState sim = game;
    std::vector<PlannedStep> steps;
    int cur = from;
    int next = (from == 0 ? 25 : from) - s[1];
    for (int i = 1; i <= n && i <= 4; ++i) {
        const StepVerdict v = CheckStepOn(sim.Board, cur, next);
        if (v != StepVerdict::Allowed) return v;
        ApplyStepOn(sim.Board, Human, cur, next);
        MarkDiceUsed(sim.DiceToPlay, s[i]);
        steps.push_back({cur, next, next == 0 ? -1 : next, s[i]});
        if (next == 0) next = -1;
        cur = next;
        next -= s[i + 1];
    }
    game = sim;
    out.insert(out.end(), steps.begin(), steps.end());
    return StepVerdict::Allowed;
}

}  // namespace

TypedPlan PlanTypedMove(const GameState& g, const std::vector<TypedStep>& typed) {
    TypedPlan plan;
    GameState sim = g;
    for (const TypedStep& t : typed) {
        auto refuse = [&](StepVerdict why, int largerDie = 0) {
            plan.steps.clear();
            plan.refusal = why;
            plan.refused = t;
            plan.largerDie = largerDie;
            return plan;
        };
        const bool fromBar = t.from == TypedBar;
        const int from = fromBar ? 0 : t.from;
        // Nothing is read outside the board: a start beyond it holds nothing.
        if (!fromBar && (from < 1 || from > 24)) return refuse(StepVerdict::NoPieceThere);
        // The pieces of "13/7(2)" share the dice a combined step marks, as
        // the pieces picked up for one gesture do.
        DiceToPlay marking = sim.DiceToPlay;
        for (int k = 0; k < t.count; ++k) {
            HumanStep step{from, t.to, 0, fromBar, false};
            int recordTo = t.to;
            if (t.to == TypedOff && !fromBar) {
                step.to = BinTarget(sim.DiceToPlay, from);
                step.toBins = true;
                recordTo = -1;
            }
            step.distance = fromBar ? 25 - step.to : std::abs(step.to - from);
            const StepVerdict v = CheckHumanStep(sim, marking, step);
            if (v == StepVerdict::Allowed || v == StepVerdict::AsBinGesture) {
                // The dice allow it; the step itself is checked as it is
                // played (a piece of the human's there, an open target).
                const StepVerdict played = CheckStepOn(sim.Board, from, step.to);
                if (played != StepVerdict::Allowed) return refuse(played);
                ApplyStepOn(sim.Board, Human, from, step.to);
                MarkDiceUsed(sim.DiceToPlay, step.distance);
                plan.steps.push_back({from, step.to, recordTo, step.distance});
            } else if (v == StepVerdict::AsCombinedStep) {
                const int d1 = sim.Dice(1);
                const int d2 = sim.Dice(2);
                const int base = fromBar ? 25 : from;
                int s[6] = {0, d2, d1, 0, 0, 0};
                if (IsLegalStep(sim, sim.Board, Human, from, base - d1, sim.DiceToPlay)) {
                    s[1] = d1;
                    s[2] = d2;
                }
                int n = 2;
                if (d1 == d2) {
                    n = RoundHalfEven(static_cast<double>(step.distance) / d1);
                    s[3] = s[4] = s[2];
                }
                // The board's order first (the first die when its step is
                // allowed), then the other way round.
                StepVerdict sub = PlayCombined(sim, from, s, n, plan.steps);
                if (sub != StepVerdict::Allowed && d1 != d2) {
                    const int other[6] = {0, s[2], s[1], 0, 0, 0};
                    if (PlayCombined(sim, from, other, n, plan.steps) == StepVerdict::Allowed)
                        sub = StepVerdict::Allowed;
                }
                if (sub != StepVerdict::Allowed) return refuse(sub);
            } else {
                // A step that goes nowhere says nothing on the board; typed,
                // it is a distance no die gives.
                return refuse(v == StepVerdict::SamePoint ? StepVerdict::WrongDistance : v);
            }
            const AfterStep after = DecideAfterStep(sim);
            if (after.LargerDieRefused) return refuse(StepVerdict::LargerDieFirst, after.LargerDie);
        }
    }
    return plan;
}

}  // namespace lodrin
