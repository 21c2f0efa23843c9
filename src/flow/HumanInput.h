// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The human's moves with the mouse: a press on a point or on the human's bar
// picks pieces up, the release over a point, over the bins or on the same
// point (to choose how many pieces of a double to move) plays or refuses the
// steps, and Undo takes the whole move back.

#include "game/GameState.h"
#include "game/HumanStep.h"

namespace lodrin {

struct Context;

// A mouse coordinate in twips as the input reads it: the nearest 16-bit
// integer, a half going to the even neighbour (beyond the 16-bit range it
// stays at the nearest end).
int MouseTwips(double v);

// The point under a horizontal position of a quadrant area (1 lower right,
// 2 lower left, 3 upper left, 4 upper right) in the current layout. The far
// edges give the values 0, 6, 7, 12, 13, 18, 19 or 25.
int PointFromX(const GameState& g, int quadrant, int x);

// The point under a release position of a gesture begun in the quadrant,
// also when the pointer has left it: across the bar, over the other half of
// the board, and to the right of quadrant 1 (0, -1, -2, ...: over the bins
// when the computer plays clockwise).
int PointFromXY(const GameState& g, int quadrant, int x, int y);

// No piece picked up (as the program starts).
void ClearSelection(Context& ctx);
// No step taken this turn (as the human's turn begins).
void ForgetSteps(Context& ctx);
// The board as the human's turn began: this turn's steps taken back.
Position BoardBeforeSteps(const Context& ctx);

// The board takes gestures: the human's turn, after the roll and before the
// move is complete or refused.
bool BoardTakesGestures(const Context& ctx);

// A press on a quadrant: the point becomes FromPoint and its pieces are shown
// picked up.
void PickUpPieces(Context& ctx, int quadrant, int x);
// A press on the human's bar.
void PickUpBarPieces(Context& ctx);

// The release of a gesture begun in a quadrant, in that quadrant's twips.
void ReleaseOnQuadrant(Context& ctx, int quadrant, int button, double x, double y);
// The release of a gesture begun on the human's bar, in the bar's twips.
void ReleaseOnBar(Context& ctx, int button, double x, double y);

// The selection click of a double: the left button picks one more piece of
// the point (at most 4, never more than `count`), any other button one fewer.
void AdjustSelection(Context& ctx, int button, int point, int count);

// Plays FromPoint -> ToPoint with one die and records it as {FromPoint,
// recordTo}; returns ApplyStep's verdict.
StepVerdict ApplySingleStep(Context& ctx, int recordTo, int distance);
// Plays a gesture covering several dice as successive steps; returns the
// verdict of the last ApplyStep.
StepVerdict ApplyCombinedStep(Context& ctx, int distance);

// Plays one step the rule has already allowed (a step of a typed move) as
// a gesture's step is played: applied, heard and redrawn, kept for Undo,
// recorded as {from, recordTo} with its die used, then the check after a
// step.
StepVerdict PlayAllowedStep(Context& ctx, int from, int to, int recordTo, int die);

// The keys' gestures (flow/BoardKeys), from and to a place of the board
// (a point, the human's bar BarPlace or borne-off pieces BinPlace of
// display/BoardFocus.h) rather than a position, under the same rule as the
// mouse's. All of them do nothing unless the board takes gestures.
//
// Picks pieces up from a place: refused at once with the rule's message
// where no piece of the human's stands (the bins never give one).
void PickUpWithKeys(Context& ctx, int place);
// Puts the pieces carried down on a place: each plays the step there as a
// release of the mouse over it would (onto the bins, with the die the dice
// choose); the place they came from puts them back.
void PutDownWithKeys(Context& ctx, int place);
// One more (or one fewer) piece of a double carried, as the mouse's
// selection click chooses them: at most four, never more than the place
// holds, never fewer than one. With nothing carried, `more` picks up from
// `place`.
void ChangeCarried(Context& ctx, int place, bool more);
// The pieces carried go back, nothing played (Escape).
void PutBackCarried(Context& ctx);
// The same without a word, whether or not the board takes gestures: a
// press of the mouse or a change of the phase ends the keys' carry.
void DropKeyCarry(Context& ctx);
// The place the keys carry pieces from (NoPlace when they carry none) and
// how many.
int CarriedFrom(const Context& ctx);
int CarriedCount(const Context& ctx);

// Takes back every step of the move, each giving back what it took (hit
// pieces return to their points), and gives back all dice.
void UndoMove(Context& ctx);

// The main window's handlers for the board and the bars. The board's are
// ignored unless the board takes gestures; the computer's bar refuses at any
// time.
void QuadrantMouseDown(Context& ctx, int quadrant, double x);
void QuadrantMouseUp(Context& ctx, int quadrant, int button, double x, double y);
void LowerBarMouseDown(Context& ctx);
void LowerBarMouseUp(Context& ctx, int button, double x, double y);
void UpperBarMouseUp(Context& ctx);

}  // namespace lodrin
