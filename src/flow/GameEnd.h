// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end of every game: who won and how, the points times the cube added
// to the running totals, the result with both totals, and "Play again?".

#include "game/GameResult.h"
#include "game/GameState.h"

namespace lodrin {

struct Context;

// Scores the game in Winner (0: the side with fifteen pieces off) and asks
// "Play again?". Yes sets up and starts the next game inside this call; No
// saves the 3-D setting and ends the program, so the call never returns.
void EndGame(Context& ctx);

// The game's result for `winner`: the stake the human resigned times the
// cube, or the game scored on the board.
GameResult ResultOfGame(const GameState& g, int winner);

// The human gives the game up: the computer wins, gammons and backgammons
// counted on the position as it stands.
void HumanConcedes(Context& ctx);

}  // namespace lodrin
