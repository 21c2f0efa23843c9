// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/Expert.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ai/ExpertEval.h"
#include "ai/Search2Ply.h"
#include "game/GameResult.h"
#include "game/GameSetup.h"
#include "game/TurnLegality.h"

namespace lodrin::engine {

double EquityAfter(const NeuralNet& net, const NetBoard& after) {
    if (HasWon(after)) return Equity(FinalChances(after));
    // The opponent is on roll next: its chances, seen from the mover.
    return -Equity(ExpertChances(net, Swapped(after)));
}

namespace {

// The best 0-ply equity of side 0 with the dice.
double BestZeroPly(const NeuralNet& net, const NetBoard& board, int die1, int die2, bool fourSteps,
                   std::vector<NetMove>& moves) {
    LegalMoves(board, die1, die2, fourSteps, moves);
    double best = -10;
    for (const NetMove& m : moves) best = std::max(best, EquityAfter(net, m.after));
    return best;
}

}  // namespace

Chances RollAheadChances(const NeuralNet& net, const NetBoard& board, bool fourSteps) {
    thread_local std::vector<NetMove> moves;
    std::array<double, kOutputs> sum{};
    for (int a = 1; a <= 6; ++a)
        for (int b = a; b <= 6; ++b) {
            LegalMoves(board, a, b, fourSteps, moves);
            double best = -10;
            Chances chosen{};
            for (const NetMove& m : moves) {
                const Chances c = HasWon(m.after) ? FinalChances(m.after)
                                                  : Flipped(ExpertChances(net, Swapped(m.after)));
                const double e = Equity(c);
                if (e > best) {
                    best = e;
                    chosen = c;
                }
            }
            const double weight = a == b ? 1.0 : 2.0;
            for (std::size_t k = 0; k < static_cast<std::size_t>(kOutputs); ++k)
                sum[k] += weight * chosen[k];
        }
    Chances c{};
    for (std::size_t k = 0; k < static_cast<std::size_t>(kOutputs); ++k)
        c[k] = static_cast<float>(sum[k] / 36.0);
    return c;
}

double OnePlyEquity(const NeuralNet& net, const NetBoard& after, bool repliesFourSteps,
                    std::vector<NetMove>& moves) {
    if (HasWon(after)) return Equity(FinalChances(after));
    const NetBoard opponent = Swapped(after);
    double sum = 0;
    for (int a = 1; a <= 6; ++a)
        for (int b = a; b <= 6; ++b) {
            const double weight = a == b ? 1.0 : 2.0;
            sum += weight * BestZeroPly(net, opponent, a, b, repliesFourSteps, moves);
        }
    return -sum / 36.0;
}

ExpertChoice ChooseExpertMove(const NeuralNet& net, const NetBoard& board, int die1, int die2,
                              bool fourSteps, ExpertDepth depth, bool repliesFourSteps,
                              int threads) {
    thread_local std::vector<NetMove> moves;
    thread_local std::vector<NetMove> replies;
    thread_local std::vector<std::pair<double, std::size_t>> ranked;
    LegalMoves(board, die1, die2, fourSteps, moves);
    ExpertChoice choice;
    choice.candidates = static_cast<int>(moves.size());
    ranked.clear();
    for (std::size_t i = 0; i < moves.size(); ++i)
        ranked.emplace_back(EquityAfter(net, moves[i].after), i);
    // The first of equal equities wins, so the choice does not depend on
    // the sort.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    std::size_t best = ranked.front().second;
    choice.equity = ranked.front().first;
    if (depth == ExpertDepth::TwoPly && ranked.size() > 1)
        return ChooseTwoPly(net, moves, ranked, repliesFourSteps, threads);
    if (depth == ExpertDepth::OnePly && ranked.size() > 1) {
        double bestEquity = -10;
        for (std::size_t r = 0; r < ranked.size() && r < kZeroPlyFilter.most; ++r) {
            if (ranked[r].first < ranked.front().first - kZeroPlyFilter.window) break;
            const double e =
                OnePlyEquity(net, moves[ranked[r].second].after, repliesFourSteps, replies);
            if (e > bestEquity) {
                bestEquity = e;
                best = ranked[r].second;
            }
        }
        choice.equity = bestEquity;
    }
    choice.move = moves[best];
    return choice;
}

MoveList ExpertMoveList(const NeuralNet& net, const GameState& g, int player, ExpertDepth depth,
                        int threads) {
    const NetBoard board = NetBoardOf(g.Board, player);
    const ExpertChoice c = ChooseExpertMove(net, board, g.Dice(1), g.Dice(2), PlaysFourSteps(g),
                                            depth, !g.DoublesDefeated, threads);
    MoveList list;
    for (int i = 0; i < c.move.count; ++i) {
        ++list.Count;
        list.Entry(list.Count) = GameStep(c.move.steps[static_cast<std::size_t>(i)], player);
    }
    return list;
}

namespace {

// Side 0 bears off all its pieces within `rolls` of its own rolls, whatever
// they are.
bool SurelyFinishes(const NetBoard& board, int rolls) {
    if (rolls <= 0) return false;
    int pieces = 0;
    for (int k = 1; k <= 25; ++k) {
        if (k > 6 && board.side[0][static_cast<std::size_t>(k)] > 0) return false;
        pieces += board.side[0][static_cast<std::size_t>(k)];
    }
    // Without doubles a roll bears off at most two pieces.
    if (pieces > 2 * rolls) return false;
    std::vector<NetMove> moves;
    for (int a = 1; a <= 6; ++a)
        for (int b = a; b <= 6; ++b) {
            LegalMoves(board, a, b, true, moves);
            bool finishes = false;
            for (const NetMove& m : moves) {
                // The other side's turn between changes nothing of side 0.
                finishes = HasWon(m.after) || SurelyFinishes(m.after, rolls - 1);
                if (finishes) break;
            }
            if (!finishes) return false;
        }
    return true;
}

}  // namespace

double CubeLife(const NetBoard& board) {
    // The doubler's last roll, or a game that ends within its next two
    // rolls: no redouble is left to make.
    if (SurelyFinishes(Swapped(board), 1) || SurelyFinishes(board, 2)) return 0.0;
    return 2.0 / 3.0;
}

namespace {

// The average points a side wins when it wins and loses when it loses.
struct Values {
    double win = 1;
    double lose = 1;
};

Values ValuesOf(const Chances& c) {
    Values v;
    const double pw = c[OutWin];
    const double pl = 1.0 - pw;
    if (pw > 1e-9) v.win = (pw + c[OutWinGammon] + c[OutWinBackgammon]) / pw;
    if (pl > 1e-9) v.lose = (pl + c[OutLoseGammon] + c[OutLoseBackgammon]) / pl;
    return v;
}

}  // namespace

bool TakesDouble(const Chances& doublerChances, double life) {
    const Chances taker = Flipped(doublerChances);
    const Values v = ValuesOf(taker);
    const double takePoint = (v.lose - 0.5) / (v.win + v.lose + 0.5 * life);
    return taker[OutWin] >= takePoint;
}

bool OffersDouble(const Chances& c, double life, bool cubeOwned, int cubeValue) {
    if (cubeValue >= kComputerCubeCap) return false;
    const double e = Equity(c);
    if (!TakesDouble(c, life)) return e <= 1.0;
    return e >= (cubeOwned ? kDoubleOwned : kDoubleCentred) * life && e > 0;
}

bool Concedes(const Chances& c, int concessionPoints) {
    // The winning chance so small is not worth counting against the
    // concession: its part in the equity is left out.
    constexpr double kLeastWin = 0.0005;
    if (c[OutWin] >= kLeastWin) return false;
    const double expectedLoss = -Equity(c) + 2.0 * c[OutWin];
    return static_cast<double>(concessionPoints) <= expectedLoss + 0.001;
}

bool AcceptsResignation(const Chances& onRoll, int stakePoints) {
    // What the side asked expects from playing on is what the side on roll
    // expects to lose; a hair of rounding in the network's sums is not held
    // against the offer.
    return static_cast<double>(stakePoints) >= -Equity(onRoll) - 1e-6;
}

bool ExpertOffersDouble(const NeuralNet& net, const GameState& g) {
    const NetBoard board = NetBoardOf(g.Board, Computer);
    return OffersDouble(RollAheadChances(net, board, !g.DoublesDefeated), CubeLife(board),
                        g.CubeOwner == Computer, g.CubeValue);
}

bool ExpertTakesDouble(const NeuralNet& net, const GameState& g) {
    // The human doubles before its roll: it is the side on roll.
    const NetBoard board = NetBoardOf(g.Board, Human);
    return TakesDouble(RollAheadChances(net, board, !g.DoublesDefeated), CubeLife(board));
}

bool ExpertConcedes(const NeuralNet& net, const GameState& g) {
    const int points = ScoreGame(g.Board, Human, true, 1).points;
    return Concedes(ExpertChances(net, NetBoardOf(g.Board, Computer)), points);
}

bool ExpertAcceptsResignation(const NeuralNet& net, const GameState& g, int stakePoints) {
    return AcceptsResignation(ExpertChances(net, NetBoardOf(g.Board, Human)), stakePoints);
}

}  // namespace lodrin::engine
