// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small network of random weights for the flow's tests (they read no
// weights file they did not make), with the bear-off table, which counts
// every position with both sides in their home boards exactly: the moves
// and cube decisions of such positions are judged by counting.

#include <memory>

#include "ai/BearoffDb.h"
#include "ai/NeuralNet.h"
#include "ai/TdLearning.h"

namespace lodrin::test {

inline const engine::NeuralNet& SmallNetWithBearoff() {
    static const engine::NeuralNet net = [] {
        engine::NeuralNet n = engine::RandomNet(16, 7);
        n.bearoff = std::make_shared<const engine::BearoffDb>(engine::BearoffDb::Generate());
        return n;
    }();
    return net;
}

}  // namespace lodrin::test
