// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/ComputerPlayer.h"

#include "ai/Choice.h"
#include "ai/Cube.h"
#include "ai/MatchPlay.h"
#include "ai/SearchBoard.h"
#include "game/GameResult.h"
#include "game/TurnLegality.h"

namespace lodrin::engine {

namespace {

// The game's own player: its search, and the cube rules of its estimate.
class StandardPlayer final : public ComputerPlayer {
public:
    Level level() const override { return Level::Standard; }
    MoveList ChooseMove(const GameState& g, std::ostream* log) const override {
        return ChooseComputerMove(g, log).moves;
    }
    // In a match, no double that cannot change it (the Crawford game has
    // none for either side).
    bool WantsToDouble(const GameState& g, int draw) const override {
        // Both conditions must hold, so in a match where a double changes nothing the position is
        // not even estimated. Of the draws 1 to 8, only 8 can lead to an offer.
        return DoubleCanChangeMatch(g) && WantDoubleFor(draw, EstimatePosition(g));
    }
    bool TakesDouble(const GameState& g) const override {
        // Taking is the exact opposite of dropping: while Progress is below 0.25 the double is
        // taken, however poor the estimate.
        return !DropsDouble(EstimatePosition(g));
    }
    bool Concedes(const GameState& g) const override {
        return ShouldConcede(g.Board, EstimatePosition(g));
    }
    bool AcceptsResignation(const GameState& g, ResultKind stake) const override {
        return StandardAcceptsResignation(g.Board, stake);
    }
};

// The network's player; its draw is not used.
class ExpertPlayer final : public ComputerPlayer {
public:
    // The network is held by reference, not copied, so it must outlive the player.
    ExpertPlayer(const NeuralNet& net, ExpertDepth depth, int threads)
        : net_(net), depth_(depth), threads_(threads) {}
    Level level() const override { return Level::Expert; }
    // In a match every decision is made at the score (ai/MatchPlay).
    MoveList ChooseMove(const GameState& g, std::ostream*) const override {
        // The match search is not given the thread count; only the search outside a match uses it.
        if (g.Match.IsMatch()) return ExpertMatchMoveList(net_, g, Computer, depth_);
        return ExpertMoveList(net_, g, Computer, depth_, threads_);
    }
    bool WantsToDouble(const GameState& g, int) const override {
        if (g.Match.IsMatch()) return ExpertMatchOffersDouble(net_, g);
        return ExpertOffersDouble(net_, g);
    }
    bool TakesDouble(const GameState& g) const override {
        if (g.Match.IsMatch()) return ExpertMatchTakesDouble(net_, g);
        return ExpertTakesDouble(net_, g);
    }
    bool Concedes(const GameState& g) const override {
        if (g.Match.IsMatch()) return ExpertMatchConcedes(net_, g);
        return ExpertConcedes(net_, g);
    }
    bool AcceptsResignation(const GameState& g, ResultKind stake) const override {
        // The stake goes on as points alone; the cube can still be read from the state.
        if (g.Match.IsMatch()) return ExpertMatchAcceptsResignation(net_, g, StakePoints(stake));
        return ExpertAcceptsResignation(net_, g, StakePoints(stake));
    }

private:
    const NeuralNet& net_;
    ExpertDepth depth_;
    int threads_;
};

}  // namespace

bool StandardAcceptsResignation(const Position& board, ResultKind stake) {
    // The cube is left at 1 on both sides of the comparison. An offer worth 1 point is refused
    // while the board would score 2, and an equal offer is accepted.
    return StakePoints(stake) >= ScoreGame(board, Computer, true, 1).points;
}

std::unique_ptr<ComputerPlayer> MakeComputerPlayer(Level level, const NeuralNet* expert,
                                                   ExpertDepth depth, int threads) {
    // A null network falls through to the Standard player whatever the level asked for, and depth
    // and threads are then ignored. The caller keeps ownership of the network.
    if (level == Level::Expert && expert)
        return std::make_unique<ExpertPlayer>(*expert, depth, threads);
    return std::make_unique<StandardPlayer>();
}

bool ComputerOffersDouble(const ComputerPlayer& player, const GameState& g, int draw) {
    // The order matters: the player is asked only once the cube may be turned, as WantsToDouble
    // expects.
    return ComputerMayDouble(g) && player.WantsToDouble(g, draw);
}

// Only the board, the cube and the doubling flag are filled in. Everything else keeps its default,
// so the dice must be set before the result goes to ChooseMove.
GameState AsComputer(const Position& board, int side, int cubeValue, int cubeOwner) {
    GameState g;
    g.Board = side == Computer ? board : Mirrored(board);
    g.CubeValue = static_cast<std::int16_t>(cubeValue);
    // Ownership becomes relative to the side: a cube held by Human turns into Computer's when side
    // is Human, and a centred cube stays centred.
    g.CubeOwner = static_cast<std::int16_t>(cubeOwner == Nobody ? Nobody
                                            : cubeOwner == side ? Computer
                                                                : Human);
    g.DoublingEnabled = true;
    return g;
}

MoveEntry RealStep(const MoveEntry& e, int side) {
    if (side == Computer) return e;
    // From 0 is the bar in both numberings and must not be turned into 25. A step from 0 to 3
    // becomes 0 to 22, and one from 1 to 7 becomes 24 to 18.
    return {static_cast<std::int16_t>(e.From == 0 ? 0 : 25 - e.From),
            static_cast<std::int16_t>(25 - e.To)};
}

}  // namespace lodrin::engine
