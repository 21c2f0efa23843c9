// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Learning the Expert's network by temporal-difference self-play.
//
// Each game is played by the network against itself at 0-ply. When it ends,
// every position's target is its lambda-return: the outcome for the last
// position, and for the others (1 - lambda) times the next position's
// evaluation plus lambda times the next target (both seen from the side on
// roll). The network then takes one gradient step per position towards its
// target (cross-entropy on each output), from the last position back to the
// first. Several learners may play at once; each plays and learns on a copy
// of the weights, adds its game's steps to the shared ones under a lock, and
// takes a fresh copy.

#include <cstdint>
#include <mutex>
#include <vector>

#include "ai/Dice.h"
#include "ai/NeuralNet.h"

namespace lodrin::engine {

// Random weights of the given size from the seed.
NeuralNet RandomNet(int hidden, std::uint64_t seed, int inputs = kInputs);

// One cross-entropy gradient step of `net` towards `target` on the encoded
// inputs `x`, at the step size `alpha`; returns the error before the step
// (the cross-entropy summed over the outputs). `hidden` and `dh` are
// scratch of the hidden layer's size.
double StepTowards(NeuralNet& net, const float* x, const Chances& target, float alpha,
                   float* hidden, float* dh);

// The weights the learners share, and the games they have finished.
struct TdShared {
    std::mutex lock;
    NeuralNet net;
    std::int64_t finished = 0;
};

class TdLearner {
public:
    // The learner's dice come from `seed`.
    TdLearner(TdShared& shared, std::uint64_t seed, double lambda);

    // Plays one game and learns from it at the step size `alpha`; returns
    // the number of games finished by all learners once its steps are
    // added (and counted in the shared network's gamesTrained).
    std::int64_t PlayAndLearn(double alpha);

private:
    static void Add(std::vector<float>& to, std::vector<float>& from);
    void Learn(const Chances& final, double alpha);

    TdShared& shared_;
    DiceGenerator dice_;
    double lambda_;
    NeuralNet local_;
    NeuralNet delta_;
    std::vector<NetBoard> positions_;
    std::vector<Chances> nextValues_;  // after the move of each position but the last
};

}  // namespace lodrin::engine
