// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Expert's benchmarks share: the whole set of networks as the game
// plays with them (both networks and the table; random weights where the
// files are missing), and the bench set's turns as the networks see them.

#include <string>
#include <vector>

#include "ai/ExpertEval.h"
#include "ai/NeuralNet.h"
#include "ai/TdLearning.h"
#include "tools/SelfPlay.h"

namespace lodrin::bench {

inline const engine::NeuralNet& ExpertNet() {
    static const engine::NeuralNet net = [] {
        std::string error;
        std::string note;
        auto loaded =
            engine::LoadExpertNets(engine::ExpertFilesIn(LODRIN_PROGRAM_FOLDER), error, note);
        return loaded ? *loaded : engine::RandomNet(128, 1);
    }();
    return net;
}

struct Turn {
    engine::NetBoard board;
    int die1, die2;
};

inline const std::vector<Turn>& BenchTurns() {
    static const std::vector<Turn> turns = [] {
        std::vector<Turn> t;
        for (const engine::TurnRecord& r : engine::BenchSet())
            t.push_back({engine::NetBoardOf(r.board, r.onRoll), r.die1, r.die2});
        return t;
    }();
    return turns;
}

}  // namespace lodrin::bench
