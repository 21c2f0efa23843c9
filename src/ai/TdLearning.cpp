// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/TdLearning.h"

#include <algorithm>
#include <cmath>

#include "ai/Expert.h"
#include "ai/NetMoves.h"

namespace lodrin::engine {

// Trains the network by self-play. PlayAndLearn plays a game on a private copy of the weights,
// recording the positions and the evaluation of what follows each move; Learn then walks the
// record backwards, changing the private copy and collecting the same steps in delta_, which are
// finally added to the shared weights under the lock. StepTowards takes the same kind of gradient
// step for a single given target, directly on the net it receives. RandomNet draws the weights of
// a new net from a seed.
NeuralNet RandomNet(int hidden, std::uint64_t seed, int inputs) {
    NeuralNet net = NeuralNet::Zero(hidden, inputs);
    DiceGenerator random(seed);
    auto uniform = [&](float scale) {
        // The shift leaves at most 53 bits, which a double holds exactly; dividing by 2^53 gives u
        // from 0 up to but not including 1, so u = 0.75 at scale 0.1 yields 0.05.
        const double u = static_cast<double>(random.Next() >> 11) * (1.0 / 9007199254740992.0);
        return static_cast<float>((2.0 * u - 1.0) * scale);
    };
    for (float& w : net.w1) w = uniform(0.1f);
    for (float& w : net.w2) w = uniform(0.1f);
    return net;
}

namespace {

// The outputs without the clamps of the playing forward pass, and the
// hidden activations, for the gradient.
void TrainingForward(const NeuralNet& net, const float* x, float* hidden, float* out) {
    const auto h = static_cast<std::size_t>(net.hidden);
    std::copy(net.b1.begin(), net.b1.end(), hidden);
    for (std::size_t i = 0; i < static_cast<std::size_t>(net.inputs); ++i) {
        // Most of the work is per input row, and a zero input adds nothing, so its whole row of h
        // weights is skipped.
        if (x[i] == 0.0f) continue;
        const float* row = net.w1.data() + i * h;
        for (std::size_t j = 0; j < h; ++j) hidden[j] += x[i] * row[j];
    }
    for (std::size_t j = 0; j < h; ++j) hidden[j] = Sigmoid(hidden[j]);
    for (std::size_t k = 0; k < static_cast<std::size_t>(kOutputs); ++k) {
        const float* row = net.w2.data() + k * h;
        float z = net.b2[k];
        for (std::size_t j = 0; j < h; ++j) z += row[j] * hidden[j];
        out[k] = Sigmoid(z);
    }
}

}  // namespace

double StepTowards(NeuralNet& net, const float* x, const Chances& target, float alpha,
                   float* hidden, float* dh) {
    const auto h = static_cast<std::size_t>(net.hidden);
    float y[kOutputs];
    TrainingForward(net, x, hidden, y);
    double error = 0;
    std::fill(dh, dh + h, 0.0f);
    for (std::size_t k = 0; k < static_cast<std::size_t>(kOutputs); ++k) {
        // The clamp keeps both logarithms finite and touches only the reported error; the step
        // below uses the unclamped y[k].
        const double p = std::clamp(static_cast<double>(y[k]), 1e-7, 1 - 1e-7);
        error -= target[k] * std::log(p) + (1 - target[k]) * std::log(1 - p);
        // For cross-entropy on a sigmoid the slope of the sigmoid cancels, leaving target minus
        // output: alpha 0.1, target 1 and output 0.75 give dz = 0.025.
        const float dz = alpha * (target[k] - y[k]);
        net.b2[k] += dz;
        float* w = net.w2.data() + k * h;
        for (std::size_t j = 0; j < h; ++j) {
            // Read the weight before the next line changes it: the error passed back must use the
            // weights of the forward pass.
            dh[j] += dz * w[j];
            w[j] += dz * hidden[j];
        }
    }
    for (std::size_t j = 0; j < h; ++j) {
        // h(1 - h) is the sigmoid's slope at the hidden unit, which turns the collected error into
        // the step for its bias and input weights.
        dh[j] *= hidden[j] * (1.0f - hidden[j]);
        net.b1[j] += dh[j];
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(net.inputs); ++i) {
        if (x[i] == 0.0f) continue;
        float* w = net.w1.data() + i * h;
        for (std::size_t j = 0; j < h; ++j) w[j] += x[i] * dh[j];
    }
    return error;
}

TdLearner::TdLearner(TdShared& shared, std::uint64_t seed, double lambda)
    : shared_(shared), dice_(seed), lambda_(lambda) {
    // Other learners may be adding their steps, so the copy is taken under the lock.
    std::lock_guard<std::mutex> guard(shared_.lock);
    local_ = shared_.net;
    delta_ = NeuralNet::Zero(local_.hidden, local_.inputs);
}

std::int64_t TdLearner::PlayAndLearn(double alpha) {
    positions_.clear();
    nextValues_.clear();
    NetBoard board = StartingNetBoard();
    int d1, d2;
    bool first;
    OpeningRoll(dice_, d1, d2, first);
    Chances final{};
    for (int turn = 0; turn < 10'000; ++turn) {
        positions_.push_back(board);
        const ExpertChoice c = ChooseExpertMove(local_, board, d1, d2, true);
        if (HasWon(c.move.after)) {
            final = FinalChances(c.move.after);
            break;
        }
        board = Swapped(c.move.after);
        // nextValues_[t] belongs to the position after positions_[t] and is seen by the opponent,
        // who is then on roll. A winning move breaks out before this line, so the last position
        // has no entry.
        nextValues_.push_back(local_.Evaluate(board));
        Roll(dice_, d1, d2);
    }
    Learn(final, alpha);
    // Locked only now, so that learners play and learn in parallel. Adding the deltas, instead of
    // storing local_, keeps the steps others added since this copy was taken.
    std::lock_guard<std::mutex> guard(shared_.lock);
    Add(shared_.net.w1, delta_.w1);
    Add(shared_.net.b1, delta_.b1);
    Add(shared_.net.w2, delta_.w2);
    Add(shared_.net.b2, delta_.b2);
    ++shared_.net.gamesTrained;
    local_ = shared_.net;
    return ++shared_.finished;
}

void TdLearner::Add(std::vector<float>& to, std::vector<float>& from) {
    for (std::size_t i = 0; i < to.size(); ++i) {
        to[i] += from[i];
        from[i] = 0.0f;
    }
}

void TdLearner::Learn(const Chances& final, double alpha) {
    const std::size_t count = positions_.size();
    const auto h = static_cast<std::size_t>(local_.hidden);
    const auto lambda = static_cast<float>(lambda_);
    const auto a = static_cast<float>(alpha);
    Chances target = final;
    std::vector<float> hidden(h), dh(h);
    float x[kMostInputs];
    float y[kOutputs];
    // Backwards, because each target is built from the one after it; the last position takes the
    // outcome itself.
    for (std::size_t t = count; t-- > 0;) {
        if (t + 1 < count) {
            // The target of the position before: seen from its side.
            const Chances next = Flipped(nextValues_[t]);
            const Chances later = Flipped(target);
            for (int k = 0; k < kOutputs; ++k)
                target[static_cast<std::size_t>(k)] =
                    (1.0f - lambda) * next[static_cast<std::size_t>(k)] +
                    lambda * later[static_cast<std::size_t>(k)];
        }
        local_.Encode(positions_[t], x);
        TrainingForward(local_, x, hidden.data(), y);
        std::fill(dh.begin(), dh.end(), 0.0f);
        // Each step goes into this thread's copy at once, so the next
        // position of the game sees it, and into the shared delta.
        for (std::size_t k = 0; k < static_cast<std::size_t>(kOutputs); ++k) {
            const float dz = a * (target[k] - y[k]);
            delta_.b2[k] += dz;
            local_.b2[k] += dz;
            float* row = delta_.w2.data() + k * h;
            float* w = local_.w2.data() + k * h;
            for (std::size_t j = 0; j < h; ++j) {
                // As in StepTowards, the old weight is read before w[j] changes.
                dh[j] += dz * w[j];
                row[j] += dz * hidden[j];
                w[j] += dz * hidden[j];
            }
        }
        for (std::size_t j = 0; j < h; ++j) {
            dh[j] *= hidden[j] * (1.0f - hidden[j]);
            delta_.b1[j] += dh[j];
            local_.b1[j] += dh[j];
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(local_.inputs); ++i) {
            if (x[i] == 0.0f) continue;
            float* row = delta_.w1.data() + i * h;
            float* w = local_.w1.data() + i * h;
            for (std::size_t j = 0; j < h; ++j) {
                row[j] += x[i] * dh[j];
                w[j] += x[i] * dh[j];
            }
        }
    }
}

}  // namespace lodrin::engine
