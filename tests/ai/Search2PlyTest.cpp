// SPDX-License-Identifier: GPL-3.0-or-later
// The Expert's 2-ply search against a plain reference search written from
// its description, and its threads against one thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ai/BearoffDb.h"
#include "ai/Expert.h"
#include "ai/ExpertEval.h"
#include "ai/NetMoves.h"
#include "ai/NeuralNet.h"
#include "ai/PositionId.h"
#include "ai/Search2Ply.h"

namespace lodrin {
namespace {

using engine::MoveFilter;
using engine::NetBoard;
using engine::NetMove;
using engine::NeuralNet;

// The net is loaded on the first call and kept in one static object that the tests share. A failed
// load is recorded as a test failure and a zero net takes its place, because the lambda has to
// return a net.
const NeuralNet& ShippedExpert() {
    static const NeuralNet net = [] {
        std::string error;
        std::string note;
        auto loaded =
            engine::LoadExpertNets(engine::ExpertFilesIn(LODRIN_PROGRAM_FOLDER), error, note);
        // A note counts as a failure too, even when a net was loaded.
        EXPECT_TRUE(loaded && note.empty()) << error << note;
        return loaded ? std::move(*loaded) : engine::NeuralNet::Zero(4);
    }();
    return net;
}

// The reference: every level written out as it reads, with fresh lists.
struct Reference {
    // Held by reference, so the net must outlive this object.
    const NeuralNet& net;
    bool doublesFour;
    // The candidates the last choice took to 2-ply.
    mutable std::size_t twoPlyCandidates = 0;

    std::vector<NetMove> Moves(const NetBoard& b, int x, int y) const {
        std::vector<NetMove> moves;
        engine::LegalMoves(b, x, y, doublesFour, moves);
        return moves;
    }

    double ZeroPly(const NetBoard& after) const { return engine::EquityAfter(net, after); }

    // The opponent's 21 rolls, each answered by `reply` (the value to the
    // opponent on roll), seen from the mover.
    template <typename Reply>
    double OverRolls(const NetBoard& after, Reply reply) const {
        // A finished game has no replies to average. Its value is already the mover's, so it is
        // returned without the change of sign made below.
        if (engine::HasWon(after)) return engine::Equity(engine::FinalChances(after));
        double sum = 0;
        // Starting y at x visits 21 rolls: 6 doubles of weight 1 and 15 others of weight 2, which
        // add up to 36.
        for (int x = 1; x <= 6; ++x)
            for (int y = x; y <= 6; ++y)
                sum += (x == y ? 1.0 : 2.0) * reply(engine::Swapped(after), x, y);
        // The replies are valued for the opponent, so the mean changes sign to become the mover's.
        return -sum / 36.0;
    }

    double OnePly(const NetBoard& after) const {
        return OverRolls(after, [&](const NetBoard& b, int x, int y) {
            // An empty list would put -10 into the average, so Moves has to give at least one
            // entry for a roll.
            double best = -10;
            for (const NetMove& m : Moves(b, x, y)) best = std::max(best, ZeroPly(m.after));
            return best;
        });
    }

    // The candidates that pass a filter, from a list ranked best first.
    static std::vector<std::pair<double, std::size_t>> Pass(
        std::vector<std::pair<double, std::size_t>> ranked, MoveFilter f) {
        // The sort is stable, so equal equities keep the order they came in, and that order
        // decides which of them f.most cuts off.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& p, const auto& q) { return p.first > q.first; });
        std::vector<std::pair<double, std::size_t>> kept;
        // Both limits apply, and the window is measured from the best entry. With a window of 0.1
        // and a best of 0.3, a 0.25 can pass and a 0.15 cannot. An empty list stays empty, since
        // front() is read only inside the loop.
        for (const auto& r : ranked)
            if (kept.size() < f.most && r.first >= ranked.front().first - f.window)
                kept.push_back(r);
        return kept;
    }

    std::vector<std::pair<double, std::size_t>> RankedZeroPly(
        const std::vector<NetMove>& moves) const {
        // Each equity carries the index of its move, so the link survives the sorting in Pass. The
        // list is still in move order here.
        std::vector<std::pair<double, std::size_t>> ranked;
        for (std::size_t i = 0; i < moves.size(); ++i)
            ranked.emplace_back(ZeroPly(moves[i].after), i);
        return ranked;
    }

    // The opponent's own 1-ply search.
    double ReplySearch(const NetBoard& b, int x, int y) const {
        // The 0-ply equities only decide which replies get a closer look; the answer is the best
        // OnePly value among those.
        const std::vector<NetMove> moves = Moves(b, x, y);
        double best = -10;
        for (const auto& [e, i] : Pass(RankedZeroPly(moves), engine::kReplyFilter))
            best = std::max(best, OnePly(moves[i].after));
        return best;
    }

    double TwoPly(const NetBoard& after) const {
        return OverRolls(after,
                         [&](const NetBoard& b, int x, int y) { return ReplySearch(b, x, y); });
    }

    // The candidates narrow in two stages: 0-ply equities pick those rated by OnePly, and the
    // 1-ply equities pick those rated by TwoPly. The indices refer to moves throughout.
    engine::ExpertChoice Choose(const NetBoard& board, int x, int y) const {
        std::vector<NetMove> moves;
        engine::LegalMoves(board, x, y, x == y && doublesFour, moves);
        engine::ExpertChoice c;
        const auto zero = Pass(RankedZeroPly(moves), engine::kDeepZeroPlyFilter);
        std::vector<std::pair<double, std::size_t>> one;
        for (const auto& [e, i] : zero) one.emplace_back(OnePly(moves[i].after), i);
        const auto kept = Pass(one, engine::kOnePlyFilter);
        // A lone survivor is not searched at 2-ply, so it counts as 0.
        twoPlyCandidates = kept.size() > 1 ? kept.size() : 0;
        c.equity = -10;
        for (const auto& [e, i] : kept) {
            const double two = kept.size() == 1 ? e : TwoPly(moves[i].after);
            // Strictly greater, so on a tie the candidate ranked higher at 1-ply stays.
            if (two > c.equity) {
                c.equity = two;
                c.move = moves[i];
            }
        }
        return c;
    }
};

struct Case {
    const char* id;  // the computer on roll
    int die1, die2;
    bool doublesFour;
};

NetBoard BoardOfId(const char* id) {
    std::string error;
    // A bad id fails the test, and the starting board then lets the caller go on with a usable
    // position.
    const auto p = engine::PositionFromId(id, Computer, error);
    EXPECT_TRUE(p) << error;
    return p ? engine::NetBoardOf(*p, Computer) : engine::StartingNetBoard();
}

// The opening, middle games, a holding game with a double, the same with
// doubles defeated, a race and a bear-off.
const Case kCases[] = {
    {"4HPwATDgc/ABMA", 3, 1, true}, {"ui2AgBvxvTkAAA", 6, 3, true},  {"4NvBASjgc5YDIA", 4, 3, true},
    {"4NcZAyC2bREjAA", 6, 6, true}, {"4NcZAyC2bREjAA", 6, 6, false}, {"v+wGAIDt3QAABg", 5, 3, true},
    {"23EDMAjYdkwIAw", 5, 1, true},
};

TEST(Search2Ply, ChoosesAsThePlainReferenceSearch) {
    const NeuralNet& net = ShippedExpert();
    int searched = 0;
    for (const Case& c : kCases) {
        const NetBoard board = BoardOfId(c.id);
        const Reference ref{net, c.doublesFour};
        const engine::ExpertChoice want = ref.Choose(board, c.die1, c.die2);
        // The first flag is about this roll, the last about the rolls looked at ahead.
        const engine::ExpertChoice got =
            engine::ChooseExpertMove(net, board, c.die1, c.die2, c.die1 == c.die2 && c.doublesFour,
                                     engine::ExpertDepth::TwoPly, c.doublesFour);
        EXPECT_TRUE(got.move.after == want.move.after) << c.id << " " << c.die1 << c.die2;
        EXPECT_DOUBLE_EQ(got.equity, want.equity) << c.id << " " << c.die1 << c.die2;
        // The 2-ply equity of a candidate, by itself.
        EXPECT_DOUBLE_EQ(engine::TwoPlyEquity(net, want.move.after, c.doublesFour),
                         ref.TwoPly(want.move.after))
            << c.id;
        searched += ref.twoPlyCandidates > 1 ? 1 : 0;
    }
    // Most of them go as far as 2-ply.
    EXPECT_GE(searched, 4);
}

TEST(Search2Ply, ThreadsChooseAsOneThread) {
    const NeuralNet& net = ShippedExpert();
    for (const Case& c : kCases) {
        const NetBoard board = BoardOfId(c.id);
        const bool four = c.die1 == c.die2 && c.doublesFour;
        const engine::ExpertChoice one = engine::ChooseExpertMove(
            net, board, c.die1, c.die2, four, engine::ExpertDepth::TwoPly, c.doublesFour, 1);
        // Floating-point sums depend on the order of adding, so equal bits mean the result does
        // not depend on how the work is split.
        for (int threads : {2, 3, 8}) {
            const engine::ExpertChoice many =
                engine::ChooseExpertMove(net, board, c.die1, c.die2, four,
                                         engine::ExpertDepth::TwoPly, c.doublesFour, threads);
            EXPECT_TRUE(many.move.after == one.move.after) << c.id << " threads " << threads;
            // The same bits, not merely close.
            EXPECT_EQ(many.equity, one.equity) << c.id << " threads " << threads;
        }
    }
}

TEST(Search2Ply, AWinningMoveAndASingleMoveNeedNoSearch) {
    const NeuralNet& net = ShippedExpert();
    NetBoard last;
    // Each side adds up to 15 pieces. Either die takes off the mover's last piece, and the
    // opponent already has 5 off, so the win is worth a single game, 1.0.
    last.side[0][0] = 14;
    last.side[0][2] = 1;
    last.side[1][0] = 5;
    last.side[1][6] = 10;
    const auto win = engine::ChooseExpertMove(net, last, 6, 5, false, engine::ExpertDepth::TwoPly);
    EXPECT_TRUE(engine::HasWon(win.move.after));
    EXPECT_DOUBLE_EQ(win.equity, 1.0);
    EXPECT_EQ(engine::kExpertPlies[2].plies, 2);
    EXPECT_EQ(engine::kExpertPlies[2].depth, engine::ExpertDepth::TwoPly);
}

}  // namespace
}  // namespace lodrin
