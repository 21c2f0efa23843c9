// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/MatchPlay.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ai/NetMoves.h"
#include "ai/RaceEval.h"
#include "ai/Search2Ply.h"
#include "game/GameResult.h"
#include "game/GameSetup.h"

namespace lodrin::engine {

MatchValues::MatchValues(const MatchEquityTable& table, Aways mover, int cube)
    : table_(&table), aways_(mover), cube_(cube) {
    for (int k = 0; k < 3; ++k) {
        // Slot k holds the result worth k + 1 times the cube: at cube 2, win[1] is the chance
        // after winning 4 points and lose[1] the chance after losing 4, which AfterGame takes as a
        // negative count.
        win[k] = table.AfterGame(mover.me, mover.them, mover.crawford, (k + 1) * cube);
        lose[k] = table.AfterGame(mover.me, mover.them, mover.crawford, -(k + 1) * cube);
    }
}

// The outputs are nested: wins include gammons, and gammons include backgammons. Each must be
// reduced to its own part before weighing, or a gammon would count twice. With w 0.6, wg 0.2, wbg
// 0.05, lg 0.1 and lbg 0 the weights are 0.4, 0.15, 0.05, 0.3, 0.1 and 0, which add up to 1.
double MatchValues::Chance(const Chances& c) const {
    const double w = c[OutWin];
    const double wg = c[OutWinGammon];
    const double wbg = c[OutWinBackgammon];
    const double lg = c[OutLoseGammon];
    const double lbg = c[OutLoseBackgammon];
    return (w - wg) * win[0] + (wg - wbg) * win[1] + wbg * win[2] + (1 - w - lg) * lose[0] +
           (lg - lbg) * lose[1] + lbg * lose[2];
}

double MatchValues::Of(const Chances& c) const {
    // Half the distance from a single loss to a single win is one point;
    // a single win always leaves more than a single loss.
    const double mid = (win[0] + lose[0]) / 2;
    // The floor keeps the division in the return finite. With win[0] 0.7 and lose[0] 0.4, mid is
    // 0.55 and half 0.15, so a match chance of 0.85 reads as +2.
    const double half = std::max((win[0] - lose[0]) / 2, 1e-9);
    return (Chance(c) - mid) / half;
}

double MatchValues::ChanceOf(double value) const {
    const double mid = (win[0] + lose[0]) / 2;
    const double half = std::max((win[0] - lose[0]) / 2, 1e-9);
    return mid + half * value;
}

GammonRates OwnRates(const Chances& c) {
    const double w = c[OutWin];
    // With practically no wins there is nothing to divide by, so both rates are zero.
    if (w <= 1e-9) return {};
    // Rates are shares of the wins, not of all games, and the gammon share leaves out backgammons
    // as GammonRates expects: w 0.6, wg 0.2 and wbg 0.05 give 0.25 and about 0.083. The clamps
    // stop a gammon output below the backgammon one from giving a negative rate.
    return {std::max(0.0, static_cast<double>(c[OutWinGammon] - c[OutWinBackgammon])) / w,
            std::max(0.0, static_cast<double>(c[OutWinBackgammon])) / w};
}

GammonRates OtherRates(const Chances& c) { return OwnRates(Flipped(c)); }

double MatchValueAfter(const NeuralNet& net, const MatchValues& values, const NetBoard& after) {
    // A finished game is scored from its result, without asking the network.
    if (HasWon(after)) return values.Of(FinalChances(after));
    // The opponent is on roll next: its chances, seen from the mover.
    return values.Of(Flipped(ExpertChances(net, Swapped(after))));
}

namespace {

// The best 0-ply value of side 0 with the dice, by its own values.
double BestZeroPly(const NeuralNet& net, const MatchValues& values, const NetBoard& board, int d1,
                   int d2, bool fourSteps, std::vector<NetMove>& moves) {
    LegalMoves(board, d1, d2, fourSteps, moves);
    double best = -10;
    for (const NetMove& m : moves) best = std::max(best, MatchValueAfter(net, values, m.after));
    return best;
}

// The mover's value after `after` over the opponent's 21 rolls, each
// answered by its best reply at 0-ply.
double OnePly(const NeuralNet& net, const MatchValues& values, const NetBoard& after,
              bool repliesFourSteps) {
    if (HasWon(after)) return values.Of(FinalChances(after));
    std::vector<NetMove> moves;
    const NetBoard opponent = Swapped(after);
    // Replies are chosen by the opponent's own match values, with the aways exchanged, because a
    // gammon may matter to one side and not to the other.
    const MatchValues theirs = values.Other();
    double sum = 0;
    // Starting b at a visits each of the 21 distinct rolls once. The 15 mixed rolls count twice
    // and the 6 doubles once, so the weights add up to the 36 divided by below.
    for (int a = 1; a <= 6; ++a)
        for (int b = a; b <= 6; ++b)
            sum += (a == b ? 1.0 : 2.0) *
                   BestZeroPly(net, theirs, opponent, a, b, repliesFourSteps, moves);
    // The sum is in the opponent's values; the sign turns it back to the mover's.
    return -sum / 36.0;
}

// The value to the side on roll of its own 1-ply search with the dice.
double OnePlySearch(const NeuralNet& net, const MatchValues& values, const NetBoard& board, int d1,
                    int d2, bool fourSteps) {
    std::vector<NetMove> moves;
    LegalMoves(board, d1, d2, fourSteps, moves);
    std::vector<std::pair<double, std::size_t>> ranked;
    for (std::size_t i = 0; i < moves.size(); ++i)
        ranked.emplace_back(MatchValueAfter(net, values, moves[i].after), i);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    // A lone move needs no comparison, so its 0-ply value is returned without the deeper look.
    if (ranked.size() == 1) return ranked.front().first;
    double best = -10;
    for (std::size_t r = 0; r < ranked.size() && r < kReplyFilter.most; ++r) {
        // The list is sorted best first, so the first move outside the window ends the scan.
        if (ranked[r].first < ranked.front().first - kReplyFilter.window) break;
        best = std::max(best, OnePly(net, values, moves[ranked[r].second].after, fourSteps));
    }
    return best;
}

// The mover's value after `after` over the opponent's 21 rolls, each
// answered by the opponent's own 1-ply search.
double TwoPly(const NeuralNet& net, const MatchValues& values, const NetBoard& after,
              bool repliesFourSteps) {
    if (HasWon(after)) return values.Of(FinalChances(after));
    const NetBoard opponent = Swapped(after);
    const MatchValues theirs = values.Other();
    double sum = 0;
    for (int a = 1; a <= 6; ++a)
        for (int b = a; b <= 6; ++b)
            sum += (a == b ? 1.0 : 2.0) *
                   OnePlySearch(net, theirs, opponent, a, b, a != b || repliesFourSteps);
    // After a mixed roll OnePlySearch is given true whatever repliesFourSteps says, and it hands
    // that flag on to OnePly for the answers one level further down. Only after a double does
    // repliesFourSteps itself reach that level.
    return -sum / 36.0;
}

}  // namespace

double MatchValueAt(const NeuralNet& net, const MatchValues& values, const NetBoard& after,
                    int plies, bool repliesFourSteps) {
    // Depths outside 0 to 2 fall to the nearest one: a negative count is treated as 0, and
    // anything above 2 as 2.
    if (plies <= 0) return MatchValueAfter(net, values, after);
    return plies == 1 ? OnePly(net, values, after, repliesFourSteps)
                      : TwoPly(net, values, after, repliesFourSteps);
}

ExpertChoice ChooseMatchMove(const NeuralNet& net, const MatchValues& values, const NetBoard& board,
                             int die1, int die2, bool fourSteps, ExpertDepth depth,
                             bool repliesFourSteps) {
    std::vector<NetMove> moves;
    // At least one entry is needed here even when the dice cannot be played, because
    // ranked.front() is read below without a check.
    LegalMoves(board, die1, die2, fourSteps, moves);
    ExpertChoice choice;
    choice.candidates = static_cast<int>(moves.size());
    std::vector<std::pair<double, std::size_t>> ranked;
    for (std::size_t i = 0; i < moves.size(); ++i)
        ranked.emplace_back(MatchValueAfter(net, values, moves[i].after), i);
    // The first of equal values wins, so the choice does not depend on the
    // sort.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    std::size_t best = ranked.front().second;
    choice.equity = ranked.front().first;
    // With a single candidate the search is skipped at every depth, and choice.equity stays its
    // 0-ply value.
    if (depth != ExpertDepth::ZeroPly && ranked.size() > 1) {
        std::vector<std::pair<double, std::size_t>> onePly;
        // The 2-ply search takes more candidates to 1-ply (ai/Search2Ply).
        const MoveFilter& first =
            depth == ExpertDepth::TwoPly ? kDeepZeroPlyFilter : kZeroPlyFilter;
        for (std::size_t r = 0; r < ranked.size() && r < first.most; ++r) {
            // For example, with a best value of 0.30 and a window of 0.10, the first move below
            // 0.20 ends the loop. The filter has to let the top move through, since onePly.front()
            // is read afterwards.
            if (ranked[r].first < ranked.front().first - first.window) break;
            // The second member stays the index into moves, not the rank, so the choice can still
            // be looked up after re-sorting.
            onePly.emplace_back(
                OnePly(net, values, moves[ranked[r].second].after, repliesFourSteps),
                ranked[r].second);
        }
        std::stable_sort(onePly.begin(), onePly.end(),
                         [](const auto& x, const auto& y) { return x.first > y.first; });
        best = onePly.front().second;
        choice.equity = onePly.front().first;
        // If only one move survives the first filter, it is chosen with its 1-ply value and no
        // 2-ply search is run.
        if (depth == ExpertDepth::TwoPly && onePly.size() > 1) {
            double bestValue = -10;
            for (std::size_t r = 0; r < onePly.size() && r < kOnePlyFilter.most; ++r) {
                if (onePly[r].first < onePly.front().first - kOnePlyFilter.window) break;
                const double v =
                    TwoPly(net, values, moves[onePly[r].second].after, repliesFourSteps);
                // The strict comparison leaves a tie with the move that ranked higher at 1-ply.
                if (v > bestValue) {
                    bestValue = v;
                    best = onePly[r].second;
                }
            }
            choice.equity = bestValue;
        }
    }
    choice.move = moves[best];
    return choice;
}

namespace {

// Both sides' rates come from the same chances, and the cube's life left serves as the model's
// efficiency in place of the table's own.
MatchCube CubeOf(const MatchEquityTable& table, const Chances& c, double life, Aways aways) {
    return MatchCube(table, aways, OwnRates(c), OtherRates(c), life);
}

}  // namespace

bool MatchOffersDouble(const MatchEquityTable& table, const Chances& c, double life, Aways aways,
                       int cube, MatchCubeHolder holder) {
    if (holder == MatchCubeHolder::Other) return false;
    const MatchCube model = CubeOf(table, c, life, aways);
    if (!model.MayDouble(cube)) return false;
    const double p = c[OutWin];
    // The other side picks whichever answer is worse for the doubler. With taken 0.62, dropped
    // 0.60 and no double 0.58, the double is worth 0.60 and is offered; were playing on worth 0.65
    // through gammons, it would be held back.
    const double doubled = std::min(model.Taken(p, cube), model.Dropped(cube));
    // The small margin keeps rounding from turning an equal choice into a double.
    return doubled > model.Value(p, cube, holder) + 1e-9;
}

bool MatchTakesDouble(const MatchEquityTable& table, const Chances& doubler, double life,
                      Aways doublerAways, int cube) {
    const MatchCube model = CubeOf(table, doubler, life, doublerAways);
    // Both figures are the doubler's match chances, so the taker wants the lower one. Taken 0.58
    // against dropped 0.60 is a take, and so is a tie.
    return model.Taken(doubler[OutWin], cube) <= model.Dropped(cube);
}

bool MatchConcedes(const MatchEquityTable& table, const Chances& c, Aways aways, int cube,
                   int points) {
    // As in money play, a winning chance this small does not hold the game.
    constexpr double kLeastWin = 0.0005;
    if (c[OutWin] >= kLeastWin) return false;
    const double conceded = table.AfterGame(aways.me, aways.them, aways.crawford, -points * cube);
    // The chances of playing on with the wins counted as single losses.
    Chances lost = c;
    // Zeroing all three win outputs moves their weight into single losses, since Chance works
    // those out as 1 - w - lg. With lg 0.3 and lbg 0.1, single losses become 0.7, gammons 0.2 and
    // backgammons 0.1.
    lost[OutWin] = 0;
    lost[OutWinGammon] = 0;
    lost[OutWinBackgammon] = 0;
    // The tolerance lets a concession through when it costs next to nothing: 0.2000 against
    // 0.20005 for playing on still concedes.
    return conceded >= MatchValues(table, aways, cube).Chance(lost) - 1e-4;
}

bool MatchAcceptsResignation(const MatchEquityTable& table, const Chances& asked, Aways aways,
                             int cube, int points) {
    const MatchValues values(table, aways, cube);
    // Here points already include the cube, unlike in MatchConcedes, which multiplies by it.
    const double accepted = table.AfterGame(aways.me, aways.them, aways.crawford, points);
    return accepted >= values.Chance(asked) - 1e-6;
}

MoveList ExpertMatchMoveList(const NeuralNet& net, const GameState& g, int player,
                             ExpertDepth depth) {
    const MatchValues values(ExpertMatchEquity(net), AwaysOf(g.Match, player == Computer),
                             g.CubeValue);
    // Two separate flags go in: PlaysFourSteps(g) governs the present roll, while DoublesDefeated
    // governs the replies looked at in the search.
    const ExpertChoice c = ChooseMatchMove(net, values, NetBoardOf(g.Board, player), g.Dice(1),
                                           g.Dice(2), PlaysFourSteps(g), depth, !g.DoublesDefeated);
    MoveList list;
    for (int i = 0; i < c.move.count; ++i) {
        // Entries are numbered from 1, so the count goes up before it is used as an index. A move
        // without steps gives an empty list.
        ++list.Count;
        list.Entry(list.Count) = GameStep(c.move.steps[static_cast<std::size_t>(i)], player);
    }
    return list;
}

bool ExpertMatchOffersDouble(const NeuralNet& net, const GameState& g) {
    const NetBoard board = NetBoardOf(g.Board, Computer);
    // Any owner but Computer is passed as Centre, so the answer has meaning only while the human
    // does not own the cube.
    return MatchOffersDouble(
        ExpertMatchEquity(net), ExpertChances(net, board), CubeLife(board), AwaysOf(g.Match, true),
        g.CubeValue, g.CubeOwner == Computer ? MatchCubeHolder::OnRoll : MatchCubeHolder::Centre);
}

bool ExpertMatchTakesDouble(const NeuralNet& net, const GameState& g) {
    // The human doubles before its roll: it is the side on roll.
    const NetBoard board = NetBoardOf(g.Board, Human);
    // The aways must be the human's first, to match chances worked out for the human as doubler.
    // CubeValue is the cube before the double.
    return MatchTakesDouble(ExpertMatchEquity(net), ExpertChances(net, board), CubeLife(board),
                            AwaysOf(g.Match, false), g.CubeValue);
}

bool ExpertMatchConcedes(const NeuralNet& net, const GameState& g) {
    // The human is scored as winner at a unit cube, because MatchConcedes multiplies by CubeValue
    // itself.
    const int points = ScoreGame(g.Board, Human, true, 1).points;
    return MatchConcedes(ExpertMatchEquity(net), ExpertChances(net, NetBoardOf(g.Board, Computer)),
                         AwaysOf(g.Match, true), g.CubeValue, points);
}

bool ExpertMatchAcceptsResignation(const NeuralNet& net, const GameState& g, int stakePoints) {
    // The human, on roll, offers: the Expert's chances are its own turned.
    const Chances human = ExpertChances(net, NetBoardOf(g.Board, Human));
    // The stake is turned into whole points here: 2 per unit at cube 4 is passed as 8.
    return MatchAcceptsResignation(ExpertMatchEquity(net), Flipped(human), AwaysOf(g.Match, true),
                                   g.CubeValue, stakePoints * g.CubeValue);
}

bool DoubleCanChangeMatch(const GameState& g) {
    if (!g.Match.IsMatch()) return true;
    // In a match to 7 with the computer on 5, a cube of 1 is below the 2 points needed and a
    // double can matter; a cube of 2 already covers them.
    return g.CubeValue < g.Match.length - g.Match.computer;
}

}  // namespace lodrin::engine
