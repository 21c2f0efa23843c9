// SPDX-License-Identifier: GPL-3.0-or-later
// The fast engine against the plain transcription of its rules: the same
// move, the same score and the same log over thousands of positions and
// every roll, for both sides.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

#include "Reference.h"
#include "ai/Choice.h"
#include "ai/Evaluation.h"
#include "ai/MoveSearch.h"
#include "ai/SearchBoard.h"
#include "game/Rules.h"
#include "game/TurnLegality.h"
#include "support/Boards.h"
#include "tools/SelfPlay.h"

namespace lodrin {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Builds with AddressSanitizer run much slower, so they play fewer games. TestPositions also takes
// a quarter of this number as self-play games (2 here, 10 otherwise), and the main test expects
// more than 50 positions for each game counted here.
constexpr int kGames = 8;
#else
constexpr int kGames = 40;
#endif

// Positions of games in which both sides pick a random longest move, so
// that hits, entries, closed boards, races and bearing off all turn up.
std::vector<Position> RandomGamePositions(unsigned seed, int games) {
    // A fixed seed with plain remainders gives the same games on each run, so a failure can be
    // repeated.
    std::mt19937 rng(seed);
    std::vector<Position> positions;
    for (int game = 0; game < games; ++game) {
        Position board = StartingPosition();
        // The human starts the even games and the computer the odd ones.
        int onRoll = game % 2 ? Computer : Human;
        // The limit ends a game that random play drags out; its positions are kept all the same.
        for (int turn = 0; turn < 400; ++turn) {
            // Recorded before the roll, so a finished board is never among the positions: the game
            // is left below before the loop comes back here.
            positions.push_back(board);
            GameState g;
            test::SetRoll(g, board, 1 + static_cast<int>(rng() % 6),
                          1 + static_cast<int>(rng() % 6));
            // The smaller die goes first. This also makes it irrelevant which of the two arguments
            // above drew its number first. The dice to play are filled after the swap so that they
            // follow the sorted order.
            if (g.Dice(1) > g.Dice(2)) std::swap(g.Dice(1), g.Dice(2));
            FillDiceToPlay(g);
            const engine::SearchTask task = onRoll == Computer ? ComputerSearch(g) : HumanSearch(g);
            std::vector<MoveList> longest;
            engine::ForEachCandidate(task, [&](const MoveList& steps) {
                // A longer candidate throws away the shorter ones collected so far, and a shorter
                // one is passed over. Step counts 1, 2, 1, 2 leave the two candidates with 2
                // steps.
                if (!longest.empty() && steps.Count > longest[0].Count) longest.clear();
                if (longest.empty() || steps.Count == longest[0].Count) longest.push_back(steps);
            });
            // With no candidate the side passes and the board stays as it is; the test also keeps
            // the remainder below from dividing by zero.
            if (!longest.empty()) {
                const MoveList& m = longest[rng() % longest.size()];
                // The human's search works in mirrored numbering, while ApplyStepOn needs the
                // board's own.
                const MoveList steps = onRoll == Computer ? m : HumanNumbering(m);
                for (int i = 1; i <= steps.Count; ++i)
                    ApplyStepOn(board, onRoll, steps.Entry(i).From, steps.Entry(i).To);
            }
            // Must come before the side changes, as only the side that has just moved can have
            // borne off its last piece.
            if (board.Off[onRoll].Count == 15) break;
            onRoll = onRoll == Computer ? Human : Computer;
        }
    }
    return positions;
}

// Random play reaches odd boards that sensible play avoids, and the engine's own games add the
// ones it really meets.
std::vector<Position> TestPositions() {
    std::vector<Position> positions = RandomGamePositions(7, kGames);
    // And the positions of the engine's own games.
    engine::SelfPlay(kGames / 4, 99,
                     [&](const engine::TurnRecord& t) { positions.push_back(t.board); });
    return positions;
}

// defeated only matters for doubles, which then give two steps instead of four.
struct Roll {
    int die1, die2;
    bool defeated;
};

// 21 different rolls, the 6 doubles again as defeated, and 2 rolls with the larger die first: 29
// in all. The count check in the main test relies on there being more than 20.
std::vector<Roll> AllRolls() {
    std::vector<Roll> rolls;
    for (int a = 1; a <= 6; ++a)
        for (int b = a; b <= 6; ++b) {
            rolls.push_back({a, b, false});
            if (a == b) rolls.push_back({a, b, true});
        }
    // Dice typed in by hand may come larger first.
    rolls.push_back({5, 2, false});
    rolls.push_back({6, 1, false});
    return rolls;
}

// Text for failure messages, enough to rebuild the case: each occupied point as point:count x
// owner, then bar and off for owners 1 and 2, then the dice. The assertions stream it only when
// they fail, so passing cases don't pay for it.
std::string Describe(const GameState& g) {
    std::ostringstream out;
    for (int i = 1; i <= 24; ++i)
        if (g.Board.Pt(i).Count > 0)
            out << i << ":" << g.Board.Pt(i).Count << "x" << g.Board.Pt(i).Owner << " ";
    out << "bar " << g.Board.Bar[1].Count << "/" << g.Board.Bar[2].Count << " off "
        << g.Board.Off[1].Count << "/" << g.Board.Off[2].Count << " dice " << g.Dice(1) << g.Dice(2)
        << (g.DoublesDefeated ? " defeated" : "");
    return out.str();
}

TEST(EngineMatchesTranscription, ComputerAndHumanChooseTheSameMoveAndScore) {
    const std::vector<Position> positions = TestPositions();
    // Guards against a run that passes because it had next to nothing to compare: more than 2000
    // positions are needed for 40 games.
    ASSERT_GT(positions.size(), static_cast<std::size_t>(kGames) * 50);
    long compared = 0;
    for (const Position& board : positions) {
        for (const Roll& roll : AllRolls()) {
            GameState g;
            test::SetRoll(g, board, roll.die1, roll.die2, roll.defeated);

            // The computer's choice is made three ways: by the transcription, by the usual entry
            // point and by SearchInOrder. Moves and score must both agree, since equal moves could
            // hide a wrong score. An ASSERT stops the test at the first difference instead of
            // reporting thousands.
            const reference::Result mine = reference::ComputerChoice(g);
            const engine::SearchResult quick = ChooseComputerMove(g);
            const engine::SearchResult ordered = engine::SearchInOrder(ComputerSearch(g), nullptr);
            ASSERT_EQ(quick.moves, mine.moves) << Describe(g);
            ASSERT_EQ(quick.score, mine.score) << Describe(g);
            ASSERT_EQ(ordered.moves, mine.moves) << Describe(g);
            ASSERT_EQ(ordered.score, mine.score) << Describe(g);

            // The same board and dice serve the human, because the state set up here names no side
            // on roll.
            const reference::Result theirs = reference::HumanChoice(g);
            const engine::SearchResult human = ChooseHumanMove(g);
            ASSERT_EQ(human.moves, theirs.moves) << Describe(g);
            ASSERT_EQ(human.score, theirs.score) << Describe(g);
            ++compared;
        }
    }
    EXPECT_GT(compared, static_cast<long>(positions.size()) * 20);
}

TEST(Suggestion, NeverOffersASmallerDieTheHumanMayNotPlayAlone) {
    // The human's move input refuses the smaller die alone when the larger
    // could be played, unless it bears off the last piece.
    const std::vector<Position> positions = RandomGamePositions(21, 30);
    int singles = 0;
    for (const Position& board : positions)
        for (const Roll& roll : AllRolls()) {
            // Doubles have no smaller die.
            if (roll.die1 == roll.die2) continue;
            GameState g;
            test::SetRoll(g, board, roll.die1, roll.die2);
            const MoveList moves = ChooseHumanMove(g).moves;
            if (moves.Count != 1) continue;
            ++singles;
            // Has to run before LargerDiePlayable is read below.
            ComputeLargerDiePlayable(g);
            const MoveEntry step = moves.Entry(1);
            // Recovers the die from the step. The human enters from the bar, written 0, as if from
            // 25: entering on 22 took a 3, just as 8 to 5 does.
            const int die = (step.From == 0 ? 25 : step.From) - step.To;
            Position after = board;
            ApplyStepOn(after, Human, step.From, step.To);
            // Bearing off the last piece ends the game, so the smaller die is allowed then; the
            // step is played on a copy to find out. For rolls listed smaller die first, die2 is
            // the larger, and the suggestion must have used it.
            if (g.LargerDiePlayable && after.Off[Human].Count != 15) {
                EXPECT_GE(die, roll.die2) << Describe(g);
            }
        }
    // Without any one-step suggestion the loop would have checked nothing.
    EXPECT_GT(singles, 0);
}

TEST(EngineMatchesTranscription, DiceAlreadyPlayedAreNotOffered) {
    // The searches test the dice still to play: with one die marked played
    // only the other one moves (and, for the computer, entering tests no
    // dice at all).
    const std::vector<Position> positions = RandomGamePositions(3, 8);
    for (const Position& board : positions)
        for (const Roll& roll : AllRolls())
            for (int used = 1; used <= 2; ++used) {
                GameState g;
                test::SetRoll(g, board, roll.die1, roll.die2, roll.defeated);
                // Marked after SetRoll, on a fresh state for each case, so that exactly one die is
                // out of play. Slots 1 and 2 are both in use even for a defeated double.
                g.DiceToPlay.Slot(used).Used = true;
                const reference::Result mine = reference::ComputerChoice(g);
                const engine::SearchResult quick = ChooseComputerMove(g);
                ASSERT_EQ(quick.moves, mine.moves) << Describe(g) << " used " << used;
                ASSERT_EQ(quick.score, mine.score) << Describe(g) << " used " << used;
                const reference::Result theirs = reference::HumanChoice(g);
                const engine::SearchResult human = ChooseHumanMove(g);
                ASSERT_EQ(human.moves, theirs.moves) << Describe(g) << " used " << used;
                ASSERT_EQ(human.score, theirs.score) << Describe(g) << " used " << used;
            }
}

TEST(EngineMatchesTranscription, LogLinesAreTheSame) {
    const std::vector<Position> positions = RandomGamePositions(11, 6);
    for (const Position& board : positions)
        for (const Roll& roll : AllRolls()) {
            GameState g;
            test::SetRoll(g, board, roll.die1, roll.die2, roll.defeated);
            std::ostringstream log;
            ChooseComputerMove(g, &log);
            // Comparing the whole text also checks the order in which candidates are scored, which
            // the chosen move alone would not show.
            ASSERT_EQ(log.str(), reference::ComputerChoice(g).log) << Describe(g);
        }
}

TEST(EngineMatchesTranscription, EvaluationsAndBlotRisksAgreeOnEveryCandidate) {
    const std::vector<Position> positions = RandomGamePositions(5, 10);
    for (const Position& board : positions) {
        GameState g;
        // One roll is enough here: the evaluations take two boards and no dice, and the candidates
        // only supply varied boards.
        test::SetRoll(g, board, 6, 5);
        // Every candidate of both sides, scored against the board.
        engine::ForEachCandidate(ComputerSearch(g), [&](const MoveList& steps) {
            // Each candidate starts from a fresh copy, so steps of one never carry over into the
            // next. An ASSERT in this callback leaves only the callback, and the search goes on to
            // the next candidate.
            Position after = board;
            for (int i = 1; i <= steps.Count; ++i)
                ApplyStepOn(after, Computer, steps.Entry(i).From, steps.Entry(i).To);
            ASSERT_EQ(EvalMyMove(board, after), reference::EvalMyMove(board, after));
            for (int b = 1; b <= 24; ++b) {
                // Both tests are needed: Count picks out lone pieces, and Owner leaves out the
                // other side's, whose risk has its own function.
                if (after.Pt(b).Count == 1 && after.Pt(b).Owner == Computer) {
                    ASSERT_EQ(BlotRisk(board, after, b), reference::BlotRisk(board, after, b));
                }
            }
            ASSERT_EQ(IsRace(after), reference::IsRace(after));
        });
        engine::ForEachCandidate(HumanSearch(g), [&](const MoveList& mirrored) {
            // Turned back into the board's numbering before it is played, since EvalOppMove and
            // OppBlotRisk take unmirrored boards and points.
            const MoveList steps = HumanNumbering(mirrored);
            Position after = board;
            for (int i = 1; i <= steps.Count; ++i)
                ApplyStepOn(after, Human, steps.Entry(i).From, steps.Entry(i).To);
            ASSERT_EQ(EvalOppMove(board, after), reference::EvalOppMove(board, after));
            for (int b = 1; b <= 24; ++b) {
                if (after.Pt(b).Count == 1 && after.Pt(b).Owner == Human) {
                    ASSERT_EQ(OppBlotRisk(board, after, b),
                              reference::OppBlotRisk(board, after, b));
                }
            }
        });
    }
}

}  // namespace
}  // namespace lodrin
