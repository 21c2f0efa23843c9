// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player of either level: the level's own rules behind one
// interface, the cube turned only while it may be, and a side played from
// the human's chair turned round and back.
#include <gtest/gtest.h>

#include "ai/Choice.h"
#include "ai/ComputerPlayer.h"
#include "ai/Cube.h"
#include "ai/Expert.h"
#include "ai/SearchBoard.h"
#include "ai/TdLearning.h"
#include "game/GameSetup.h"
#include "game/Rules.h"
#include "support/Boards.h"
#include "tools/SelfPlay.h"

namespace lodrin {
namespace {

using engine::ComputerPlayer;

// Each answer given through the player interface is compared with a direct call of the level's own
// function on the same state, over positions met in self-play. The interface must therefore add no
// judgement of its own.
TEST(ComputerPlayer, EachLevelDecidesByItsOwnRules) {
    // The expected Expert answers come from this same network, so random weights serve as well as
    // trained ones; what counts is that both sides of a comparison read one net.
    const engine::NeuralNet net = engine::RandomNet(8, 17);
    EXPECT_EQ(engine::MakeComputerPlayer(Level::Standard, &net)->level(), Level::Standard);
    EXPECT_EQ(engine::MakeComputerPlayer(Level::Expert, &net)->level(), Level::Expert);
    // Without its network the Expert cannot play: the Standard player does.
    EXPECT_EQ(engine::MakeComputerPlayer(Level::Expert, nullptr)->level(), Level::Standard);

    const auto standard = engine::MakeComputerPlayer(Level::Standard, nullptr);
    // The depth given here has to be the one passed to ExpertMoveList below, or the two could
    // settle on different moves.
    const auto expert =
        engine::MakeComputerPlayer(Level::Expert, &net, engine::ExpertDepth::OnePly);
    int turns = 0;
    engine::SelfPlay(6, 40, [&](const engine::TurnRecord& t) {
        // The board is copied as it stands and the expected moves are asked for Computer, so a
        // human turn would first have to be turned round.
        if (t.onRoll != Computer) return;
        GameState g;
        g.Board = t.board;
        g.Dice(1) = static_cast<std::int16_t>(t.die1);
        g.Dice(2) = static_cast<std::int16_t>(t.die2);
        g.DoublingEnabled = true;
        // The dice are set before this call, which has only the state to work from.
        FillDiceToPlay(g);
        ++turns;
        EXPECT_EQ(standard->ChooseMove(g), ChooseComputerMove(g).moves);
        EXPECT_EQ(expert->ChooseMove(g),
                  engine::ExpertMoveList(net, g, Computer, engine::ExpertDepth::OnePly));
        // One estimate serves the Standard level's expected double, take and concession, so all
        // three are judged on the same reading of the position.
        const Estimate e = EstimatePosition(g);
        // The Standard level's wish to double depends on the draw as well as the estimate, so each
        // draw from 1 to 8 is compared. The Expert's rule takes no draw, and a single value is
        // enough for it.
        for (int draw = 1; draw <= 8; ++draw)
            EXPECT_EQ(standard->WantsToDouble(g, draw), WantDoubleFor(draw, e));
        EXPECT_EQ(standard->TakesDouble(g), !DropsDouble(e));
        EXPECT_EQ(standard->Concedes(g), ShouldConcede(g.Board, e));
        EXPECT_EQ(expert->WantsToDouble(g, 3), engine::ExpertOffersDouble(net, g));
        EXPECT_EQ(expert->TakesDouble(g), engine::ExpertTakesDouble(net, g));
        EXPECT_EQ(expert->Concedes(g), engine::ExpertConcedes(net, g));
        // The Standard rule takes the kind of result itself, while the Expert's takes its worth in
        // points, hence the conversion for the second comparison only.
        for (ResultKind stake : {ResultKind::Single, ResultKind::Gammon, ResultKind::Backgammon}) {
            EXPECT_EQ(standard->AcceptsResignation(g, stake),
                      engine::StandardAcceptsResignation(g.Board, stake));
            EXPECT_EQ(expert->AcceptsResignation(g, stake),
                      engine::ExpertAcceptsResignation(net, g, StakePoints(stake)));
        }
    });
    // The callback returns early on human turns; without this floor, a run that compared little or
    // nothing would still pass.
    EXPECT_GT(turns, 100);
}

// A player that always wants to double.
class Eager final : public ComputerPlayer {
public:
    Level level() const override { return Level::Standard; }
    MoveList ChooseMove(const GameState&, std::ostream*) const override { return {}; }
    // Yes to any state and any draw, so a refusal in the cube test below cannot come from the
    // player's own judgement.
    bool WantsToDouble(const GameState&, int) const override { return true; }
    bool TakesDouble(const GameState&) const override { return true; }
    bool Concedes(const GameState&) const override { return false; }
    bool AcceptsResignation(const GameState&, ResultKind) const override { return true; }
};

TEST(ComputerPlayer, OffersOnlyWhileTheCubeMayTurn) {
    struct Case {
        bool doubling;
        int value, owner;
        bool offers;
    };
    // The computer may turn a centred cube or its own, but not the human's. Its own cube at 16 is
    // offered and at 32 is not, which places the upper limit between those two. The last case
    // differs from the first only in having doubling switched off.
    const Case cases[] = {
        {true, 1, Nobody, true},   {true, 2, Computer, true},   {true, 16, Computer, true},
        {true, 2, Human, false},   {true, 32, Computer, false}, {true, 64, Nobody, false},
        {false, 1, Nobody, false},
    };
    const Eager eager;
    for (const Case& c : cases) {
        GameState g;
        g.DoublingEnabled = c.doubling;
        g.CubeValue = static_cast<std::int16_t>(c.value);
        g.CubeOwner = static_cast<std::int16_t>(c.owner);
        EXPECT_EQ(engine::ComputerOffersDouble(eager, g, 8), c.offers)
            << c.doubling << " " << c.value << " " << c.owner;
    }
}

// The Standard level takes a resignation worth at least the human's
// concession on the board as it stands.
TEST(ComputerPlayer, StandardTakesAResignationWorthTheConcession) {
    struct Case {
        const char* what;
        Position board;
        ResultKind least;  // the smallest stake it takes
    };
    // Pieces borne off are entered by hand after the board is made, so that each side still adds
    // up to fifteen: here 14 on the board and 1 off.
    Position offOne = test::MakeBoard({{1, 14, Human}, {19, 14, Computer}});
    offOne.Off[Human].Count = 1;
    offOne.Off[Computer].Count = 1;
    Position noneOff = test::MakeBoard({{7, 15, Human}, {20, 5, Computer}});
    noneOff.Off[Computer].Count = 10;
    // The single human piece on 22 stands within the computer's home, points 19 to 24, and the
    // human has nothing off; that raises the least stake from a gammon to a backgammon.
    Position backHome = test::MakeBoard({{3, 14, Human}, {22, 1, Human}, {1, 5, Computer}});
    backHome.Off[Computer].Count = 10;
    const Case cases[] = {
        {"both sides have borne off", offOne, ResultKind::Single},
        {"the human has nothing off", noneOff, ResultKind::Gammon},
        {"a human piece in the computer's home", backHome, ResultKind::Backgammon},
        {"the start", StartingPosition(), ResultKind::Backgammon},
    };
    // Each board is tried with all three stakes, so the refusals are checked too: where the least
    // is a gammon, a single must be refused and a gammon or backgammon taken.
    for (const Case& c : cases)
        for (ResultKind stake : {ResultKind::Single, ResultKind::Gammon, ResultKind::Backgammon})
            EXPECT_EQ(engine::StandardAcceptsResignation(c.board, stake),
                      StakePoints(stake) >= StakePoints(c.least))
                << c.what << " " << StakePoints(stake);
}

// The human's side played by a computer player: the board and the cube's
// owner turned round, and the move chosen there played back on the real
// board as the human's.
TEST(ComputerPlayer, TheHumansChairIsTheBoardTurnedRound) {
    // The two sides are deliberately unlike: the human has four pieces on 6, the computer five on
    // 19. Turned round, 19 holds four and 6 holds five, so a board left unturned would fail the
    // comparison. The usual starting position turns into itself and would not show it.
    const Position board = test::MakeBoard({{24, 2, Human},
                                            {13, 5, Human},
                                            {6, 4, Human},
                                            {3, 4, Human},
                                            {1, 2, Computer},
                                            {12, 5, Computer},
                                            {17, 3, Computer},
                                            {19, 5, Computer}});
    struct Owner {
        int real, seen;
    };
    for (const Owner o : {Owner{Nobody, Nobody}, Owner{Human, Computer}, Owner{Computer, Human}}) {
        const GameState g = engine::AsComputer(board, Human, 4, o.real);
        EXPECT_EQ(g.CubeOwner, o.seen);
        EXPECT_EQ(g.CubeValue, 4);
        EXPECT_TRUE(g.DoublingEnabled);
        EXPECT_EQ(g.Board, engine::Mirrored(board));
        // For the computer's own side nothing is turned: board and owner come back as given.
        EXPECT_EQ(engine::AsComputer(board, Computer, 4, o.real).CubeOwner, o.real);
        EXPECT_EQ(engine::AsComputer(board, Computer, 4, o.real).Board, board);
    }
    const engine::NeuralNet net = engine::RandomNet(8, 5);
    // The direct call further down leaves its depth to the default, so the two agree only while
    // that default chooses as ZeroPly does.
    const auto expert =
        engine::MakeComputerPlayer(Level::Expert, &net, engine::ExpertDepth::ZeroPly);
    // Starting the second die at the first gives each of the 21 different rolls once.
    for (int d1 = 1; d1 <= 6; ++d1)
        for (int d2 = d1; d2 <= 6; ++d2) {
            GameState g = engine::AsComputer(board, Human, 1, Nobody);
            g.Dice(1) = static_cast<std::int16_t>(d1);
            g.Dice(2) = static_cast<std::int16_t>(d2);
            FillDiceToPlay(g);
            Position played = board;
            const MoveList moves = expert->ChooseMove(g);
            for (int i = 1; i <= moves.Count; ++i) {
                // The step was chosen on the turned board and must be turned back before it is
                // applied, since `played` is the real board and the piece moved is the human's.
                const MoveEntry e = engine::RealStep(moves.Entry(i), Human);
                ApplyStepOn(played, Human, e.From, e.To);
            }
            // The same move as the Expert chooses for the human on the real
            // board.
            GameState real;
            real.Board = board;
            real.Dice(1) = g.Dice(1);
            real.Dice(2) = g.Dice(2);
            Position expected = board;
            const MoveList human = engine::ExpertMoveList(net, real, Human);
            for (int i = 1; i <= human.Count; ++i)
                ApplyStepOn(expected, Human, human.Entry(i).From, human.Entry(i).To);
            // Final positions are compared, not move lists, because the same position can be
            // reached by steps in another order.
            EXPECT_EQ(played, expected) << d1 << d2;
            // Two empty lists would also leave equal boards, so the position must have changed on
            // each roll.
            EXPECT_NE(played, board) << d1 << d2;
        }
    // A point n turns into 25 - n, here 22 into 3, but a 0 stays 0 and does not become 25.
    EXPECT_EQ(engine::RealStep({0, 22}, Human), (MoveEntry{0, 3}));
    // The same subtraction carries past the board's end: 20 becomes 5 and 26 becomes -1.
    EXPECT_EQ(engine::RealStep({20, 26}, Human), (MoveEntry{5, -1}));
    EXPECT_EQ(engine::RealStep({20, 26}, Computer), (MoveEntry{20, 26}));
}

}  // namespace
}  // namespace lodrin
