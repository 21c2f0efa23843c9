// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sharpening the contact network by its own look-ahead: the contact
// positions of seeded self-play games, each valued one roll ahead (the
// chances after the best reply by the network at 0-ply to each of the 21
// rolls, averaged over the 36) or two, and the network trained towards
// those values by plain gradient steps. Every stage gives the same bytes from any
// number of threads.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "ai/NeuralNet.h"

namespace lodrin::engine {

struct SharpenOptions {
    std::string start;   // the network to sharpen
    std::string output;  // written at the end of every epoch
    std::int64_t games = 20'000;
    int epochs = 4;
    double alpha = 0.002;
    std::uint64_t seed = 1;
    int threads = 1;
    // How far ahead the targets look: 1 the chances one roll ahead
    // (OnePlyChances), 2 two rolls ahead (TwoPlyChances).
    int ply = 1;
};

// The positions before the roll, with contact, of `games` self-play games
// of `net` at 0-ply, game k from the dice of seed + k, in game order.
std::vector<NetBoard> ContactPositions(const NeuralNet& net, std::int64_t games, std::uint64_t seed,
                                       int threads);

// The chances of the side on roll one roll ahead: for each roll the result
// it plays best at 0-ply, its chances turned to the side on roll (exact
// when it wins), averaged over the 36 rolls.
Chances OnePlyChances(const NeuralNet& net, const NetBoard& board);

// The chances of the side on roll two rolls ahead: for each roll the move
// the Expert's 1-ply search chooses, valued one roll further (the other
// side's rolls each answered by its best 0-ply reply), averaged over the
// 36 rolls: the value the Expert's 2-ply search gives a position.
Chances TwoPlyChances(const NeuralNet& net, const NetBoard& board);

// Sharpens the network of `start` and writes it to `output`; progress lines
// go to `out`. False with `error` set when a file cannot be read or written.
bool Sharpen(const SharpenOptions& options, std::ostream& out, std::string& error);

}  // namespace lodrin::engine
