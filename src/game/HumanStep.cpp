// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/HumanStep.h"

#include "game/GameSetup.h"
#include "game/TurnLegality.h"

namespace lodrin {

// Judges a step the human tries and takes back one already played. BinTarget picks the target of a
// release over the bins, CheckHumanStep weighs the step against the dice and falls back on
// CheckHumanSource to explain a refusal. CheckStepOn looks at a bare position, without dice, and
// UndoStep restores what TakeStep recorded.
int BinTarget(const DiceToPlay& dice, int from) {
    int to = 0;
    for (int i = 1; i <= dice.Count; ++i)
        if (!dice.Slot(i).Used && dice.Slot(i).Pips == from) return 0;
    int smallest = 99;
    for (int i = 1; i <= dice.Count; ++i) {
        const int pips = dice.Slot(i).Pips;
        if (!dice.Slot(i).Used && pips >= from && pips < smallest) {
            smallest = pips;
            // From point 4 with 6-5 unplayed, the 5 wins and the target is -1. The result 0 stands
            // both for an exact die and for no usable die.
            to = from - pips;
        }
    }
    return smallest == 99 ? 0 : to;
}

StepVerdict CheckHumanStep(const GameState& g, DiceToPlay& marking, const HumanStep& s) {
    // A gesture begun on the board starts on a point: the far edge of the
    // lower right quarter reads as 0, which is no point and not the bar.
    if (!s.fromBar && s.from == 0) return StepVerdict::NoPieceThere;
    const bool onBoard = Position::InRange(s.to);
    if (onBoard && IsLegalStep(g, g.Board, Human, s.from, s.to, g.DiceToPlay))
        return s.toBins ? StepVerdict::AsBinGesture : StepVerdict::Allowed;
    // MarkDiceUsed runs before the path is tested, so `marking` can change even when the step is
    // then refused. A step given by one die returns above and leaves `marking` alone.
    if (onBoard && MarkDiceUsed(marking, s.distance) == 1 && CombinedStepPossible(g, s.from, s.to))
        return StepVerdict::AsCombinedStep;
    if (const StepVerdict source = CheckHumanSource(g, s.from, s.fromBar);
        source != StepVerdict::Allowed)
        return source;
    return s.fromBar || s.distance != 0 ? StepVerdict::WrongDistance : StepVerdict::SamePoint;
}

StepVerdict CheckHumanSource(const GameState& g, int from, bool fromBar) {
    if (fromBar)
        return g.Board.Bar[Human].Count == 0 ? StepVerdict::NoPieceThere : StepVerdict::Allowed;
    // Zero is the bar in a human step's numbering, so it counts as a source only through
    // `fromBar`.
    if (!Position::InRange(from) || from == 0) return StepVerdict::NoPieceThere;
    const PointSlot& source = g.Board.Pt(from);
    if (source.Count == 0) return StepVerdict::NoPieceThere;
    if (source.Owner != Human) return StepVerdict::NotYourPiece;
    return StepVerdict::Allowed;
}

StepVerdict CheckStepOn(const Position& position, int from, int to) {
    // An entry from the bar has no source point to check. Without a piece on the bar, 0 is treated
    // like any other point.
    if (!(from == 0 && position.Bar[Human].Count > 0)) {
        if (!Position::InRange(from) || position.Pt(from).Count == 0)
            return StepVerdict::NoPieceThere;
        if (position.Pt(from).Owner != Human) return StepVerdict::NotYourPiece;
    }
    if (!Position::InRange(to)) return StepVerdict::Blocked;
    const PointSlot& target = position.Pt(to);
    if (target.Owner != Human && target.Owner != 0 && target.Count >= 2)
        return StepVerdict::Blocked;
    return StepVerdict::Allowed;
}

// Each record holds the slots as they stood before its own step, so several steps must be undone
// last first.
void UndoStep(Position& position, const StepTaken& t) {
    position.Bar = t.bar;
    position.Off = t.off;
    if (Position::InRange(t.to)) position.Pt(t.to) = t.target;
    if (Position::InRange(t.from)) position.Pt(t.from) = t.source;
}

}  // namespace lodrin
