// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/Analysis.h"

#include <algorithm>
#include <utility>

#include "ai/Expert.h"
#include "ai/NetMoves.h"
#include "ai/Search2Ply.h"
#include "game/GameResult.h"
#include "game/GameSetup.h"

namespace lodrin::engine {

Mark MarkOf(double lost) {
    for (const MarkThreshold& t : kMarks)
        if (lost >= t.from) return t.mark;
    return Mark::None;
}

const char* MarkName(Mark m) {
    for (const MarkThreshold& t : kMarks)
        if (t.mark == m) return t.name;
    return "";
}

namespace {

double Thousandths(double lost, int decisions) {
    return decisions > 0 ? 1000.0 * lost / decisions : 0.0;
}

int Other(int player) { return player == Computer ? Human : Computer; }

// The value of one roll, with the cube as it stands or doubled and taken.
double RollValueOf(const CubeJudgement& j, int die1, int die2, bool doubled) {
    const int lo = std::min(die1, die2);
    const int hi = std::max(die1, die2);
    for (const RollValue& v : j.rolls)
        if (v.die1 == lo && v.die2 == hi) return doubled ? v.doubled : v.asItStands;
    return 0;
}

}  // namespace

double SideSummary::ErrorRate() const {
    return Thousandths(checkerLost + cubeLost, checkerDecisions + cubeDecisions);
}
double SideSummary::CheckerErrorRate() const { return Thousandths(checkerLost, checkerDecisions); }
double SideSummary::CubeErrorRate() const { return Thousandths(cubeLost, cubeDecisions); }

namespace {

// The analysis as it walks through the game's events.
class Analyser {
public:
    Analyser(const NeuralNet& net, const GameTrack& game, const AnalysisOptions& options)
        : net_(net), game_(game), options_(options) {
        position_ = game.resumed ? game.start : StartingPosition();
        cubeValue_ = game.cubeValue;
        cubeOwner_ = game.cubeOwner;
        result_.resumed = game.resumed;
        result_.match = game.match;
    }

    GameAnalysis Run() {
        for (const TrackEvent& e : game_.events) {
            if (!Step(e)) break;
            if (ended_) break;
        }
        Finish();
        return std::move(result_);
    }

private:
    CubeView ViewFor(int player) const {
        return CubeViewFor(player, cubeValue_, cubeOwner_, game_.doubling);
    }
    bool FourSteps() const { return !game_.doublesDefeated; }

    Decision& Add(DecisionKind kind, int player) {
        Decision& d = result_.decisions.emplace_back();
        d.kind = kind;
        d.player = player;
        d.moveNumber = turn_ + 1;
        d.cubeValue = cubeValue_;
        return d;
    }

    void Judge(Decision& d, double played, double best) {
        d.playedEquity = played;
        d.bestEquity = best;
        d.lost = std::max(0.0, best - played);
        d.mark = MarkOf(d.lost);
    }

    // The cube before `player`'s roll, judged once a turn.
    const CubeJudgement& CubeFor(int player) {
        if (cubeTurn_ != turn_ || !cube_) {
            cube_ = JudgeCube(net_, NetBoardOf(position_, player), ViewFor(player), FourSteps(),
                              scratch_);
            cubeTurn_ = turn_;
        }
        return *cube_;
    }

    void CubeDecision(int player, bool doubled) {
        const CubeJudgement& j = CubeFor(player);
        Decision& d = Add(DecisionKind::Cube, player);
        d.doubled = doubled;
        d.verdict = j.verdict;
        d.noDouble = j.noDouble;
        d.doubleTake = j.doubleTake;
        d.doublePass = j.doublePass;
        d.before = {j.chances, j.Best()};
        Judge(d, doubled ? j.DoubleEquity() : j.noDouble, j.Best());
        d.counted = doubled || j.DoubleEquity() > j.noDouble - kMarks[0].from;
    }

    void TakeDecision(int taker, bool took) {
        const CubeJudgement& j = CubeFor(Other(taker));
        Decision& d = Add(DecisionKind::Take, taker);
        d.took = took;
        d.verdict = j.verdict;
        d.noDouble = j.noDouble;
        d.doubleTake = j.doubleTake;
        d.doublePass = j.doublePass;
        // The taker's equities are the doubler's turned round.
        d.before = {Flipped(j.chances), -j.DoubleEquity()};
        Judge(d, took ? -j.doubleTake : -j.doublePass, std::max(-j.doubleTake, -j.doublePass));
        d.counted = true;
    }

    bool Roll(const TrackEvent& e) {
        const int player = e.player;
        Position after = position_;
        if (e.kind == TrackKind::Move && !PlaySteps(after, player, e.steps)) {
            result_.problem =
                "the move of turn " + std::to_string(turn_ + 1) + " does not play on the board";
            return false;
        }
        const bool opening = !game_.resumed && turn_ == 0;
        if (!opening && doubledTurn_ != turn_ && ViewFor(player).MayDouble())
            CubeDecision(player, false);
        const bool doubled = doubledTurn_ == turn_;
        const int luckCube = doubled ? cubeValue_ / 2 : cubeValue_;
        const CubeJudgement& j = CubeFor(player);
        const double luck = LuckOf(j, e.die1, e.die2, doubled, opening);

        Decision& d = Add(DecisionKind::Move, player);
        // The roll's value less its luck is the average over the rolls, in
        // units of the cube before a double; the decision's cube is after it.
        d.before.chances = j.chances;
        d.before.equity = (RollValueOf(j, e.die1, e.die2, doubled) - luck) * luckCube / cubeValue_;
        d.die1 = e.die1;
        d.die2 = e.die2;
        d.played = e.steps;
        d.hasLuck = true;
        d.luck = luck * luckCube;
        result_.sides[player].luck += d.luck;

        const NetBoard board = NetBoardOf(position_, player);
        LegalMoves(board, e.die1, e.die2, FourSteps(), moves_);
        d.legalMoves = static_cast<int>(moves_.size());
        const NetBoard playedBoard = NetBoardOf(after, player);
        std::size_t playedIndex = moves_.size();
        for (std::size_t i = 0; i < moves_.size(); ++i)
            if (moves_[i].after == playedBoard) playedIndex = i;
        if (playedIndex == moves_.size()) {
            d.nonStandard = true;
            ++result_.sides[player].nonStandard;
        } else if (moves_.size() > 1) {
            JudgeMove(d, player, playedIndex);
        } else {
            d.best = d.played;
        }
        position_ = after;
        return true;
    }

    void JudgeMove(Decision& d, int player, std::size_t playedIndex) {
        ranked_.clear();
        for (std::size_t i = 0; i < moves_.size(); ++i)
            ranked_.emplace_back(EquityAfter(net_, moves_[i].after), i);
        std::stable_sort(ranked_.begin(), ranked_.end(),
                         [](const auto& x, const auto& y) { return x.first > y.first; });
        const CubeView cube = ViewFor(player);
        std::size_t bestIndex = playedIndex;
        const double played = CubefulEquityAfter(net_, moves_[playedIndex].after, cube, FourSteps(),
                                                 options_.plies, scratch_);
        double best = played;
        for (std::size_t r = 0; r < ranked_.size() && r < options_.candidates; ++r) {
            if (ranked_[r].first < ranked_.front().first - kZeroPlyFilter.window) break;
            const std::size_t i = ranked_[r].second;
            if (i == playedIndex) continue;
            const double e = CubefulEquityAfter(net_, moves_[i].after, cube, FourSteps(),
                                                options_.plies, scratch_);
            if (e > best) {
                best = e;
                bestIndex = i;
            }
        }
        Judge(d, played, best);
        d.counted = true;
        if (bestIndex == playedIndex) {
            d.best = d.played;
            return;
        }
        const NetMove& m = moves_[bestIndex];
        d.best.clear();
        for (int s = 0; s < m.count; ++s) {
            const NetStep& step = m.steps[static_cast<std::size_t>(s)];
            d.best.push_back(PlayedStep{step.from, std::max(0, static_cast<int>(step.to)), false});
        }
        NormaliseSteps(position_, player, d.best);
    }

    bool Step(const TrackEvent& e) {
        switch (e.kind) {
            case TrackKind::Double:
                CubeDecision(e.player, true);
                doubledTurn_ = turn_;
                return true;
            case TrackKind::Take:
            case TrackKind::Drop: {
                const bool took = e.kind == TrackKind::Take;
                TakeDecision(e.player, took);
                if (!took) {
                    ended_ = true;
                    winner_ = Other(e.player);
                    points_ = cubeValue_;
                    return true;
                }
                cubeValue_ *= 2;
                cubeOwner_ = e.player;
                return true;
            }
            case TrackKind::Concede: {
                ended_ = true;
                winner_ = Other(e.player);
                points_ = ScoreGame(position_, winner_, true, cubeValue_).points;
                return true;
            }
            case TrackKind::ClosedOut:
                ++turn_;
                return true;
            case TrackKind::Move:
            case TrackKind::CannotMove: {
                if (!Roll(e)) return false;
                ++turn_;
                for (int side : {Computer, Human})
                    if (position_.Off[side].Count >= 15) {
                        ended_ = true;
                        winner_ = side;
                        points_ = ScoreGame(position_, side, false, cubeValue_).points;
                    }
                return true;
            }
        }
        return true;
    }

    void Finish() {
        for (const Decision& d : result_.decisions) {
            SideSummary& s = result_.sides[d.player];
            if (!d.counted) continue;
            ++s.marks[static_cast<std::size_t>(d.mark)];
            if (d.kind == DecisionKind::Move) {
                ++s.checkerDecisions;
                s.checkerLost += d.lost;
            } else {
                ++s.cubeDecisions;
                s.cubeLost += d.lost;
            }
        }
        result_.finished = ended_;
        if (ended_) {
            result_.sides[winner_].points = points_;
            result_.sides[Other(winner_)].points = -points_;
        }
        for (int side : {Computer, Human}) {
            SideSummary& s = result_.sides[side];
            s.luckAdjusted = s.points - s.luck + result_.sides[Other(side)].luck;
        }
    }

    const NeuralNet& net_;
    const GameTrack& game_;
    AnalysisOptions options_;
    GameAnalysis result_;
    Position position_;
    int cubeValue_ = 1;
    int cubeOwner_ = Nobody;
    int turn_ = 0;
    int doubledTurn_ = -1;
    int cubeTurn_ = -1;
    std::optional<CubeJudgement> cube_;
    bool ended_ = false;
    int winner_ = Nobody;
    int points_ = 0;
    std::vector<NetMove> moves_;
    std::vector<NetMove> scratch_;
    std::vector<std::pair<double, std::size_t>> ranked_;
};

}  // namespace

GameAnalysis AnalyseGame(const NeuralNet& net, const GameTrack& game,
                         const AnalysisOptions& options) {
    return Analyser(net, game, options).Run();
}

}  // namespace lodrin::engine
