// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer player, whatever its level: its move, its offer of a double
// before its roll, its answer to the other side's double, and its
// concession. Every decision is made on the game state as the game's
// computer (player 1) sees it; a side played by the computer's rules from
// the human's chair is turned round first (AsComputer).
//
// The Standard player is the game's own search and cube rules; the Expert
// plays by its network. The game's turn and the matches between levels put
// the same questions in the same order: a draw of 1 to 8 on every turn
// before its roll (the Standard level offers on one turn in eight), the
// offer while the cube may be turned (ComputerMayDouble), the answer of the
// side doubled, then the concession.

#include <iosfwd>
#include <memory>

#include "ai/Expert.h"
#include "ai/NeuralNet.h"
#include "game/GameResult.h"
#include "game/GameState.h"
#include "game/Level.h"

namespace lodrin::engine {

class ComputerPlayer {
public:
    virtual ~ComputerPlayer() = default;
    virtual Level level() const = 0;
    // The move for Dice on Board (DiceToPlay filled), doubles four times
    // unless DoublesDefeated; with a log, the Standard player writes every
    // candidate to it.
    virtual MoveList ChooseMove(const GameState& g, std::ostream* log = nullptr) const = 0;
    // Whether it would double now, `draw` the turn's draw of 1 to 8; asked
    // only while ComputerMayDouble.
    virtual bool WantsToDouble(const GameState& g, int draw) const = 0;
    // Its answer to the human's double, the human on roll.
    virtual bool TakesDouble(const GameState& g) const = 0;
    virtual bool Concedes(const GameState& g) const = 0;
    // Its answer to the human's offer to resign the game for `stake`
    // (a single game, a gammon or a backgammon, times the cube), the human
    // on roll: true takes the points and ends the game.
    virtual bool AcceptsResignation(const GameState& g, ResultKind stake) const = 0;
};

// The Standard level takes a resignation that gives it at least what the
// human's concession would give now (gammons and backgammons counted on the
// board as it stands).
bool StandardAcceptsResignation(const Position& board, ResultKind stake);

// The player of a level; the Expert needs its network (and looks `depth`
// ahead, its 2-ply search on `threads` threads), and without one the
// Standard player plays.
std::unique_ptr<ComputerPlayer> MakeComputerPlayer(Level level, const NeuralNet* expert,
                                                   ExpertDepth depth = ExpertDepth::OnePly,
                                                   int threads = 1);

// The computer offers a double before its roll: the cube may be turned and
// the player wants to. `draw` is drawn by the caller on every turn.
bool ComputerOffersDouble(const ComputerPlayer& player, const GameState& g, int draw);

// The game as the game's computer sees it when `side` (Computer or Human)
// plays its part: the board turned round for the human's side, the cube's
// owner with it, doubling on.
GameState AsComputer(const Position& board, int side, int cubeValue, int cubeOwner);

// The steps of a move chosen on AsComputer's board for `side`, in the real
// board's numbering.
MoveEntry RealStep(const MoveEntry& e, int side);

}  // namespace lodrin::engine
