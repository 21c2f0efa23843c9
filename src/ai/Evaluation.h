// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hand-tuned scoring of candidate moves and its small predicates, for
// both sides. The computer's EvalMyMove compares a candidate with the
// position before the move (always the current Board); the human's
// EvalOppMove mirrors it with its own hit bonus.

#include "game/Position.h"

namespace lodrin {

// The two armies have passed each other: neither bar holds a piece and no
// human piece stands above the computer's rearmost piece.
bool IsRace(const Position& position);

// The point of `board` (the current Board) is open for the human: the
// human's own, or fewer than two pieces.
bool OpenForOpp(const Position& board, int point);
// The same for the computer.
bool OpenForMe(const Position& board, int point);

// How dangerous a lone computer piece on point b of `position` is: the
// human's shots over the 36 ordered rolls turned into expected pips lost,
// halved in the human's home board. Combined shots pass points open on
// `board`.
int BlotRisk(const Position& board, const Position& position, int b);
// The same for a lone human piece, shot at by the computer.
int OppBlotRisk(const Position& board, const Position& position, int b);

// The computer's score of a candidate against the position before the move.
int EvalMyMove(const Position& before, const Position& after);
// The human's score of a candidate against the position before the move.
int EvalOppMove(const Position& before, const Position& after);

}  // namespace lodrin
