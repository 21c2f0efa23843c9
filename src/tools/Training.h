// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The training runner of the Expert's network, and matches of the Expert
// against the game's own player. The runner plays the games of the
// temporal-difference learning (ai/TdLearning) on several threads, lowers
// the step size as the games go, reports its progress, and at each
// checkpoint writes the weights file and plays a check match against the
// Standard level.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "ai/Expert.h"
#include "ai/NeuralNet.h"
#include "ai/TdLearning.h"

namespace lodrin::engine {

struct TrainOptions {
    std::int64_t games = 200'000;
    std::uint64_t seed = 1;
    int threads = 1;
    int hidden = 128;
    double alpha = 0.02;             // the step size at the start
    double alphaHalfLife = 100'000;  // alpha / sqrt(1 + games / this)
    double alphaLeast = 0.002;
    double lambda = 0.7;
    std::int64_t checkEvery = 20'000;  // games between checkpoints
    std::int64_t checkGames = 400;     // games of each check against Standard
    std::string output;                // the weights file written at each checkpoint
    std::string start;                 // a weights file to go on from, or empty
    // The network reads the contact features beside the raw inputs; a
    // starting network without them gains them with zero weights.
    bool contactInputs = false;
};

// Trains and writes the weights file; progress lines go to `out`. False
// with `error` set when a file cannot be read or written.
bool Train(const TrainOptions& options, std::ostream& out, std::string& error);

struct MatchResult {
    std::int64_t games = 0;
    double points = 0;  // won by the Expert, net
    double perGame = 0;
    double standardError = 0;
    std::int64_t wins = 0;
    std::int64_t gammons = 0;      // won by the Expert, with backgammons
    std::int64_t lostGammons = 0;  // lost by the Expert, with backgammons
    // With the cube: the games with a double offered, ended by a drop, and
    // ended by a concession.
    std::int64_t doubled = 0;
    std::int64_t dropped = 0;
    std::int64_t conceded = 0;
    // The Expert's moves whose result is none of the standard legal ones.
    std::int64_t illegal = 0;
};

// Games of the Expert against the game's own player, cubeless unless
// `withCube`. Games go in pairs with the same dice, the Expert on either
// side; the standard error is that of the pairs' means. With the cube each
// level offers, answers and concedes as it does as the game's computer.
// With `doublesDefeated` a double is played twice, by both levels and in
// the Expert's look-ahead. Every move of the Expert is checked against the
// standard legal moves of its dice.
MatchResult ExpertAgainstStandard(const NeuralNet& net, std::int64_t games, std::uint64_t seed,
                                  int threads, ExpertDepth depth = ExpertDepth::ZeroPly,
                                  bool withCube = false, bool doublesDefeated = false);

// One seeded game of the Expert against itself: the number of turns it took
// and the points the winner scored (1 to 3), or 0 turns when it did not end
// within the limit.
struct ExpertGame {
    int turns = 0;
    int points = 0;
    int winner = 0;  // 0 for the side that began
};
ExpertGame ExpertSelfPlayGame(const NeuralNet& net, std::uint64_t seed, int turnLimit = 5000);

}  // namespace lodrin::engine
