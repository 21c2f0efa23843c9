// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/TypedPlay.h"

#include <cstdlib>

#include "game/GameSetup.h"
#include "game/Rules.h"
#include "game/TurnLegality.h"

namespace lodrin {

namespace {

// Plays a combined step on the copy by the plan's dice, each die's step
// checked as the board checks it, and, for a step off the board, by the
// rules of bearing off (the last die may carry the piece past the edge):
// Allowed with the steps appended, or the verdict of the first step
// refused and the copy as it was.
StepVerdict PlayCombined(GameState& game, int from, const CombinedPlan& plan, bool offTheBoard,
                         std::vector<PlannedStep>& out) {
    GameState sim = game;
    std::vector<PlannedStep> steps;
    int cur = from;
    int next = (from == 0 ? 25 : from) - plan.dice[0];
    for (int i = 0; i < plan.count; ++i) {
        const int die = plan.dice[static_cast<std::size_t>(i)];
        const bool off = next <= 0;
        if (offTheBoard && off != (i + 1 == plan.count)) return StepVerdict::WrongDistance;
        const StepVerdict v = CheckStepOn(sim.Board, cur, next);
        if (v != StepVerdict::Allowed) return v;
        // Over several dice to the bins, every step is one die's legal step.
        if (offTheBoard && !IsLegalStep(sim, sim.Board, Human, cur, next, sim.DiceToPlay))
            return StepVerdict::WrongDistance;
        ApplyStepOn(sim.Board, Human, cur, next);
        MarkDiceUsed(sim.DiceToPlay, die);
        steps.push_back({cur, next, next <= 0 ? -1 : next, die});
        if (next == 0) next = -1;
        cur = next;
        next -= plan.After(i);
    }
    game = sim;
    out.insert(out.end(), steps.begin(), steps.end());
    return StepVerdict::Allowed;
}

// A combined step by the board's order of the dice first (the first die
// when its step is allowed), then the other way round.
StepVerdict PlayCombinedEitherWay(GameState& sim, int from, int distance, bool offTheBoard,
                                  std::vector<PlannedStep>& out) {
    const CombinedPlan plan = PlanCombinedStep(sim, from, distance, offTheBoard);
    StepVerdict v = PlayCombined(sim, from, plan, offTheBoard, out);
    if (v != StepVerdict::Allowed && sim.Dice(1) != sim.Dice(2) &&
        PlayCombined(sim, from, Reversed(plan), offTheBoard, out) == StepVerdict::Allowed)
        v = StepVerdict::Allowed;
    return v;
}

}  // namespace

TypedPlan PlanTypedMove(const GameState& g, const std::vector<TypedStep>& typed) {
    TypedPlan plan;
    GameState sim = g;
    for (std::size_t index = 0; index < typed.size(); ++index) {
        const TypedStep& t = typed[index];
        int piece = 0;
        GameState before = sim;
        auto refuse = [&](StepVerdict why, int largerDie = 0) {
            plan.steps.clear();
            plan.refusal = why;
            plan.refused = t;
            plan.refusedAt = index;
            plan.refusedPiece = piece;
            plan.largerDie = largerDie;
            plan.before = before.Board;
            plan.diceLeft = before.DiceToPlay;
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
            piece = k;
            before = sim;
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
                const StepVerdict sub =
                    PlayCombinedEitherWay(sim, from, step.distance, false, plan.steps);
                if (sub != StepVerdict::Allowed) return refuse(sub);
            } else if (step.toBins && v == StepVerdict::WrongDistance) {
                // "8/off" over several dice: the dice one after another, the
                // last bearing the piece off. Refused, it is a distance no
                // dice give, unless a closed point stood on every way.
                const StepVerdict sub = PlayCombinedEitherWay(sim, from, from, true, plan.steps);
                if (sub == StepVerdict::Blocked) return refuse(sub);
                if (sub != StepVerdict::Allowed) return refuse(v);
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
