// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of a single step: landing, legality (entering, bearing off) and
// applying a step with hitting.

#include "game/GameState.h"

namespace lodrin {

// The player may land on the point of `board`: it is closed only when it
// holds two or more of the other player's pieces. A point outside -5..30 is
// never open.
bool TargetOpen(const Position& board, int player, int point);

// Whether the step from -> to is legal for the player on `position` with the
// dice still unplayed in `dice`. Closed points are read from `board` (the
// game's Board, from which every tested position derives within a turn). It
// does not check that `from` holds a piece of the player. Points outside
// -5..30 are never legal.
bool IsLegalStep(const Position& board, const Position& position, int player, int from, int to,
                 const DiceToPlay& dice);
inline bool IsLegalStep(const GameState& g, const Position& position, int player, int from, int to,
                        const DiceToPlay& dice) {
    return IsLegalStep(g.Board, position, player, from, to, dice);
}

// Sends the single piece on `point` to the victim's bar, with nothing drawn.
void HitBlotOn(Position& position, int victim, int point);

// Moves one piece of `player` from -> to on the position without any check,
// drawing or sound; a single opposing piece on the target goes to its bar.
// The computer's searches apply their steps with this.
void ApplyStepOn(Position& position, int player, int from, int to);

// What one applied step touched, for the redraw and the sound: the bar and
// the bin to redraw (a player, or 0), and whether a blot was hit.
struct StepResult {
    int bar = 0;
    int bin = 0;
    bool hit = false;
    bool fromPoint = true;
};

// Moves one piece of `player` from -> to on the position without any check;
// a single opposing piece on the target is handed to hit(victim, point),
// which sends it to the bar. Bearing off leaves the source's Owner as it is.
template <typename Hit>
StepResult ApplyStepWith(Position& position, int p, int from, int to, Hit&& hit) {
    StepResult r;
    const int opponent = p == Computer ? Human : Computer;
    if (to < 1 || to > 24) {
        --position.Pt(from).Count;
        ++position.Off[p].Count;
        r.bin = p;
        return r;
    }
    PointSlot& target = position.Pt(to);
    if (from == 0) {
        r.fromPoint = false;
        --position.Bar[p].Count;
        r.bar = p;
    } else {
        PointSlot& source = position.Pt(from);
        if (--source.Count == 0) source.Owner = 0;
    }
    if (target.Owner != p && target.Count == 1) {
        hit(opponent, to);
        r.hit = true;
        if (r.fromPoint) r.bar = opponent;
    }
    ++target.Count;
    target.Owner = p;
    return r;
}

}  // namespace lodrin
