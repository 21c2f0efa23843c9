// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The training of the Expert's race network (ai/RaceNet), and the
// `lodrin-engine train-race` command that runs it.
//
// The positions are the races of seeded games of the Expert against itself
// at 0-ply, from the moment contact is broken to the end, and beside them
// races made up at random, for the rarer shapes games seldom show. Each round gives
// every position a target, its value one roll ahead: the average over the
// 21 rolls of the chances after the best move, each result valued by the
// bear-off table when both sides are home, exactly when the game is over,
// and by the race network of the round before otherwise (the contact
// network in the first round). The network is then fitted to the targets.
// Since a race only gets shorter, the exact values at its end reach one
// roll further back with every round. A bear-off position's target is the
// table's own value. Targets are worked out on several threads, each
// position by itself, and the fit runs on one in a seeded order, so the
// same command gives the same file on any machine and number of threads.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "ai/NetMoves.h"
#include "ai/NeuralNet.h"
#include "ai/RaceNet.h"

namespace lodrin::engine {

struct RaceTrainOptions {
    std::int64_t games = 20'000;  // self-play games whose races are the positions
    std::uint64_t seed = 1;
    int threads = 1;
    int hidden = 64;
    int rounds = 8;
    int madeUp = 4;       // races made up at random beside each game's
    int epochs = 4;       // passes over the positions in each round
    double alpha = 0.05;  // the step size of the fit, halved over each round's epochs
    std::string output;   // written after every round
    std::string start;    // a race network to go on from, or empty
};

// The race and bear-off positions (before the roll) of `games` seeded games
// of `expert` against itself at 0-ply, each game's followed by `madeUp`
// races made up at random (the rearmost pieces past each other, the rest
// mostly towards home), in the order of the games.
std::vector<NetBoard> RacePositions(const NeuralNet& expert, std::int64_t games, std::uint64_t seed,
                                    int threads, int madeUp = 0);

// The target of one position: its value one roll ahead by `leaves` (the
// Expert's evaluation with its race network and table), or the table's
// value when both sides are home.
Chances RaceTarget(const NeuralNet& leaves, const NetBoard& board, std::vector<NetMove>& moves);

// Trains and writes the race network; `expert` (the contact network with
// the bear-off table) plays the games and values the first round's leaves.
// Progress lines go to `out`. False with `error` set when a file cannot be
// read or written.
bool TrainRace(const NeuralNet& expert, const RaceTrainOptions& options, std::ostream& out,
               std::string& error);

// `lodrin-engine train-race --output FILE [--games N] [--seed S]
// [--threads T] [--hidden H] [--rounds R] [--epochs E] [--start FILE]
// [--weights FILE]`, the contact network `defaultWeights` unless --weights
// names another, the bear-off table the one beside it; the exit status.
int RunTrainRace(const std::vector<std::string>& args, const std::string& defaultWeights,
                 std::ostream& out, std::ostream& err);

}  // namespace lodrin::engine
