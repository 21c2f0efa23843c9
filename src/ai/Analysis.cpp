// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/Analysis.h"

#include <algorithm>
#include <utility>

#include "ai/Expert.h"
#include "ai/MatchEquity.h"
#include "ai/MatchScale.h"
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
double SideSummary::ChanceErrorRate() const {
    return Thousandths(checkerLostChance + cubeLostChance, checkerDecisions + cubeDecisions);
}

namespace {

// The scale of one side's decisions at the cube as it stood: money, or the
// match's chances; and how its values are shown.
class SideScale {
public:
    SideScale(const MatchEquityTable* table, const MatchScore& score, int player, int cube) {
        if (table)
            match_.emplace(*table, AwaysOf(score, player == Computer), cube);
        else
            money_.emplace(cube);
    }
    const CubefulScale& operator*() const {
        if (match_) return *match_;
        return *money_;
    }
    // A value of the side's as shown: money equity, or its match-winning
    // chance; the same for a value of its opponent's.
    double Shown(double v) const { return match_ ? match_->ChanceOf(v) : v; }
    double ShownForOther(double v) const { return match_ ? 1.0 - match_->ChanceOf(-v) : v; }
    // What one unit of the scale is, as shown.
    double Unit() const { return match_ ? match_->Unit() : 1.0; }

private:
    std::optional<MoneyScale> money_;
    std::optional<MatchScale> match_;
};

// `played` and `best` on the decider's scale; `forOther` when they are
// the values of the decider's opponent's scale turned round.
void Judge(Decision& d, const SideScale& scale, double played, double best, bool forOther = false) {
    d.playedEquity = forOther ? scale.ShownForOther(played) : scale.Shown(played);
    d.bestEquity = forOther ? scale.ShownForOther(best) : scale.Shown(best);
    d.normalisedLost = std::max(0.0, best - played);
    d.lost = d.normalisedLost * scale.Unit();
    d.mark = MarkOf(d.normalisedLost);
}

// The cube decision of the side on roll, judged on its scale.
Decision CubeAction(const CubeJudgement& j, const SideScale& scale, bool doubled) {
    Decision d;
    d.kind = DecisionKind::Cube;
    d.doubled = doubled;
    d.verdict = j.verdict;
    d.noDouble = scale.Shown(j.noDouble);
    d.doubleTake = scale.Shown(j.doubleTake);
    d.doublePass = scale.Shown(j.doublePass);
    d.before = {j.chances, scale.Shown(j.Best())};
    Judge(d, scale, doubled ? j.DoubleEquity() : j.noDouble, j.Best());
    d.counted = doubled || j.DoubleEquity() > j.noDouble - kMarks[0].from;
    return d;
}

// The answer to a double, judged on the doubler's scale turned round.
Decision TakeAction(const CubeJudgement& j, const SideScale& scale, bool took) {
    Decision d;
    d.kind = DecisionKind::Take;
    d.took = took;
    d.verdict = j.verdict;
    // The doubler's, as in its own cube decision.
    d.noDouble = scale.Shown(j.noDouble);
    d.doubleTake = scale.Shown(j.doubleTake);
    d.doublePass = scale.Shown(j.doublePass);
    // The taker's equities are the doubler's turned round.
    d.before = {Flipped(j.chances), scale.ShownForOther(-j.DoubleEquity())};
    Judge(d, scale, took ? -j.doubleTake : -j.doublePass, std::max(-j.doubleTake, -j.doublePass),
          true);
    d.counted = true;
    return d;
}

// The judge of one move, with its scratch kept from one move to the next:
// the legal moves, the played one among them, and the best of the
// candidates against it. A played move outside the standard moves is
// labelled, and judged against them only when `judgeNonStandard`; the best
// is left empty when it is the played move.
class MoveJudge {
public:
    Decision Run(const NeuralNet& net, const Position& before, const Position& after, int player,
                 int die1, int die2, const CubeView& cube, const SideScale& scale, bool fourSteps,
                 const AnalysisOptions& options, bool judgeNonStandard) {
        Decision d;
        d.kind = DecisionKind::Move;
        d.die1 = die1;
        d.die2 = die2;
        LegalMoves(NetBoardOf(before, player), die1, die2, fourSteps, moves_);
        d.legalMoves = static_cast<int>(moves_.size());
        const NetBoard playedBoard = NetBoardOf(after, player);
        std::size_t playedIndex = moves_.size();
        for (std::size_t i = 0; i < moves_.size(); ++i)
            if (moves_[i].after == playedBoard) playedIndex = i;
        d.nonStandard = playedIndex == moves_.size();
        if (d.nonStandard ? !judgeNonStandard || moves_.empty() : moves_.size() < 2) return d;

        ranked_.clear();
        for (std::size_t i = 0; i < moves_.size(); ++i)
            ranked_.emplace_back(EquityAfter(net, moves_[i].after), i);
        std::stable_sort(ranked_.begin(), ranked_.end(),
                         [](const auto& x, const auto& y) { return x.first > y.first; });
        const auto valueOf = [&](const NetBoard& board, int plies) {
            return CubefulEquityAfter(net, board, cube, fourSteps, plies, *scale, scratch_);
        };
        // The candidates by 0-ply, then at 1-ply; at 2-ply the best of
        // those by the 2-ply search's filter once more, and the played move
        // at the same depth as the moves it is compared with.
        const int first = std::min(options.plies, 1);
        std::vector<std::pair<double, std::size_t>> looked;
        for (std::size_t r = 0; r < ranked_.size() && r < options.candidates; ++r) {
            if (ranked_[r].first < ranked_.front().first - kZeroPlyFilter.window) break;
            const std::size_t i = ranked_[r].second;
            if (i != playedIndex) looked.emplace_back(valueOf(moves_[i].after, first), i);
        }
        std::stable_sort(looked.begin(), looked.end(),
                         [](const auto& x, const auto& y) { return x.first > y.first; });
        if (options.plies >= 2) {
            std::size_t kept = 0;
            const double top = looked.empty() ? 0 : looked.front().first;
            while (kept < looked.size() && kept < kOnePlyFilter.most &&
                   looked[kept].first >= top - kOnePlyFilter.window)
                ++kept;
            looked.resize(kept);
            for (auto& [e, i] : looked) e = valueOf(moves_[i].after, 2);
        }
        const double played = valueOf(playedBoard, std::min(options.plies, 2));
        std::size_t bestIndex = playedIndex;
        double best = played;
        for (const auto& [e, i] : looked)
            if (e > best) {
                best = e;
                bestIndex = i;
            }
        Judge(d, scale, played, best);
        d.counted = true;
        if (bestIndex == playedIndex) return d;
        const NetMove& m = moves_[bestIndex];
        for (int s = 0; s < m.count; ++s) {
            const NetStep& step = m.steps[static_cast<std::size_t>(s)];
            d.best.push_back(PlayedStep{step.from, std::max(0, static_cast<int>(step.to)), false});
        }
        NormaliseSteps(before, player, d.best);
        return d;
    }

private:
    std::vector<NetMove> moves_;
    std::vector<NetMove> scratch_;
    std::vector<std::pair<double, std::size_t>> ranked_;
};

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
        if (JudgedInMatchChances(game)) {
            table_ = &ExpertMatchEquity(net);
            result_.matchChances = true;
            result_.score = game.score;
        }
    }

    GameAnalysis Run() {
        for (const TrackEvent& e : game_.events) {
            if (options_.proceed && !options_.proceed()) {
                result_.stopped = true;
                break;
            }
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

    // A decision judged on its own, placed in the game: its side, its turn
    // and the cube as it stood.
    Decision& Add(Decision d, int player) {
        d.player = player;
        d.moveNumber = turn_ + 1;
        d.cubeValue = cubeValue_;
        return result_.decisions.emplace_back(std::move(d));
    }

    SideScale ScaleFor(int player) const {
        return SideScale(table_, game_.score, player, cubeValue_);
    }

    // The cube before `player`'s roll, judged once a turn, and the scale
    // it was judged on.
    const CubeJudgement& CubeFor(int player) {
        if (cubeTurn_ != turn_ || !cube_) {
            cubeScale_.emplace(ScaleFor(player));
            cube_ = JudgeCube(net_, NetBoardOf(position_, player), ViewFor(player), FourSteps(),
                              std::min(options_.plies, 2), **cubeScale_, scratch_);
            cubeTurn_ = turn_;
        }
        return *cube_;
    }

    void CubeDecision(int player, bool doubled) {
        const CubeJudgement& j = CubeFor(player);
        Add(CubeAction(j, *cubeScale_, doubled), player);
    }

    void TakeDecision(int taker, bool took) {
        const CubeJudgement& j = CubeFor(Other(taker));
        Add(TakeAction(j, *cubeScale_, took), taker);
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
        if (!opening && doubledTurn_ != turn_ &&
            (*ScaleFor(player)).MayDouble(ViewFor(player), true))
            CubeDecision(player, false);
        const bool doubled = doubledTurn_ == turn_;
        const CubeJudgement& j = CubeFor(player);
        // In points (the cube before this turn's double), or in the side's
        // chance of the match.
        const double luckUnit = table_ ? cubeScale_->Unit() : doubled ? cubeValue_ / 2 : cubeValue_;
        const double luck = LuckOf(j, e.die1, e.die2, doubled, opening);

        Decision& d =
            Add(judge_.Run(net_, position_, after, player, e.die1, e.die2, ViewFor(player),
                           ScaleFor(player), FourSteps(), options_, false),
                player);
        // The roll's value less its luck is the average over the rolls, in
        // units of the cube before a double; the decision's cube is after it.
        // In a match, the side's chance of the match.
        d.before.chances = j.chances;
        const double average = RollValueOf(j, e.die1, e.die2, doubled) - luck;
        d.before.equity = table_ ? cubeScale_->Shown(average) : average * luckUnit / cubeValue_;
        d.played = e.steps;
        d.hasLuck = true;
        d.luck = luck * luckUnit;
        result_.sides[player].luck += d.luck;
        if (d.nonStandard)
            ++result_.sides[player].nonStandard;
        else if (d.best.empty())
            d.best = d.played;
        position_ = after;
        return true;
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
                s.checkerLost += d.normalisedLost;
                s.checkerLostChance += d.lost;
            } else {
                ++s.cubeDecisions;
                s.cubeLost += d.normalisedLost;
                s.cubeLostChance += d.lost;
            }
        }
        result_.finished = ended_;
        if (ended_) {
            result_.sides[winner_].points = points_;
            result_.sides[Other(winner_)].points = -points_;
        }
        for (int side : {Computer, Human}) {
            SideSummary& s = result_.sides[side];
            // In a match, what the result did to the side's chance of the
            // match, as its luck is counted.
            double result = s.points;
            if (table_) {
                const Aways a = AwaysOf(game_.score, side == Computer);
                result = table_->AfterGame(a.me, a.them, a.crawford, static_cast<int>(s.points)) -
                         table_->Equity(a.me, a.them, a.crawford);
                if (!ended_) result = 0;
            }
            s.luckAdjusted = result - s.luck + result_.sides[Other(side)].luck;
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
    std::optional<SideScale> cubeScale_;
    const MatchEquityTable* table_ = nullptr;
    bool ended_ = false;
    int winner_ = Nobody;
    int points_ = 0;
    MoveJudge judge_;
    std::vector<NetMove> scratch_;
};

}  // namespace

bool JudgedInMatchChances(const GameTrack& game) {
    return game.match && game.score.IsMatch() && !game.score.Over();
}

GameAnalysis AnalyseGame(const NeuralNet& net, const GameTrack& game,
                         const AnalysisOptions& options) {
    return Analyser(net, game, options).Run();
}

DecisionJudge::DecisionJudge(const NeuralNet& net, const MatchScore& score,
                             const AnalysisOptions& options)
    : net_(net), score_(score), options_(options) {
    if (score.IsMatch() && !score.Over()) table_ = &ExpertMatchEquity(net);
}

Decision DecisionJudge::Move(const Position& before, const Position& after, int player, int die1,
                             int die2, const CubeView& cube, bool fourSteps,
                             bool judgeNonStandard) const {
    Decision d = MoveJudge().Run(net_, before, after, player, die1, die2, cube,
                                 SideScale(table_, score_, player, cube.value), fourSteps, options_,
                                 judgeNonStandard);
    d.player = player;
    d.cubeValue = cube.value;
    return d;
}

CubeJudgement DecisionJudge::CubeOf(const Position& board, int player, const CubeView& cube,
                                    bool fourSteps) const {
    std::vector<NetMove> scratch;
    return JudgeCube(net_, NetBoardOf(board, player), cube, fourSteps, std::min(options_.plies, 2),
                     *SideScale(table_, score_, player, cube.value), scratch);
}

Decision DecisionJudge::Double(const Position& board, int player, const CubeView& cube,
                               bool fourSteps, bool doubled) const {
    Decision d = CubeAction(CubeOf(board, player, cube, fourSteps),
                            SideScale(table_, score_, player, cube.value), doubled);
    d.player = player;
    d.cubeValue = cube.value;
    return d;
}

Decision DecisionJudge::Answer(const Position& board, int player, const CubeView& cube,
                               bool fourSteps, bool took) const {
    Decision d = TakeAction(CubeOf(board, player, cube, fourSteps),
                            SideScale(table_, score_, player, cube.value), took);
    d.player = player == Computer ? Human : Computer;
    d.cubeValue = cube.value;
    return d;
}

}  // namespace lodrin::engine
