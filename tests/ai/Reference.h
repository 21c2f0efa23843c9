// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plain transcription of the computer player's rules, kept beside the fast
// engine: full positions copied for every trial step, the legality test of
// the rules module, every term of both evaluations and both blot risks
// counted over the 36 rolls, and the four searches in their own numbering
// and order. The tests check that the engine chooses exactly what this
// chooses.

#include <string>

#include "game/GameState.h"

namespace lodrin::reference {

bool IsRace(const Position& p);
bool OpenForOpp(const Position& board, int x);
bool OpenForMe(const Position& board, int x);
int BlotRisk(const Position& board, const Position& p, int b);
int OppBlotRisk(const Position& board, const Position& p, int b);
int EvalMyMove(const Position& before, const Position& after);
int EvalOppMove(const Position& before, const Position& after);

struct Result {
    MoveList moves;
    int score = -100;
    std::string log;  // the evaluation log lines the search writes
};

// The computer's searches (SearchMove, SearchDoubles) and the human's
// (SuggestSearch, SuggestDoubles) on g.Board with g.Dice and g.DiceToPlay.
Result SearchMove(const GameState& g);
Result SearchDoubles(const GameState& g);
Result SuggestSearch(const GameState& g);
Result SuggestDoubles(const GameState& g);

// The search the game would run for the side.
Result ComputerChoice(const GameState& g);
Result HumanChoice(const GameState& g);

}  // namespace lodrin::reference
