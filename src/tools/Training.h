// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Training the Expert's network by temporal-difference self-play, and
// matches of the Expert against the game's own player.
//
// Each game is played by the network against itself at 0-ply. When it ends,
// every position's target is its lambda-return: the outcome for the last
// position, and for the others (1 - lambda) times the next position's
// evaluation plus lambda times the next target (both seen from the side on
// roll). The network then takes one gradient step per position towards its
// target (cross-entropy on each output), from the last position back to the
// first. Several threads play at once; each plays and learns on a copy of
// the weights, adds its game's steps to the shared ones under a lock, and
// takes a fresh copy.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "ai/Expert.h"
#include "ai/NeuralNet.h"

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
};

// Trains and writes the weights file; progress lines go to `out`. False
// with `error` set when a file cannot be read or written.
bool Train(const TrainOptions& options, std::ostream& out, std::string& error);

// Random weights of the given size from the seed.
NeuralNet RandomNet(int hidden, std::uint64_t seed);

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
};

// Games of the Expert against the game's own player, cubeless unless
// `withCube`. Games go in pairs with the same dice, the Expert on either
// side; the standard error is that of the pairs' means. With the cube each
// level offers, answers and concedes as it does as the game's computer.
MatchResult ExpertAgainstStandard(const NeuralNet& net, std::int64_t games, std::uint64_t seed,
                                  int threads, ExpertDepth depth = ExpertDepth::ZeroPly,
                                  bool withCube = false);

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
