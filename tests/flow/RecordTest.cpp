// SPDX-License-Identifier: GPL-3.0-or-later
// The game record written by the turn cycle, through the fakes: whole games
// played by the engine for both sides, each human move committed as the
// board took it, read back entry by entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai/Choice.h"
#include "ai/NeuralNet.h"
#include "ai/RaceNet.h"
#include "flow/Opponent.h"
#include "flow/Phase.h"
#include "flow/Steps.h"
#include "flow/TurnCycle.h"
#include "flow/UserData.h"
#include "game/GameSetup.h"
#include "game/TurnLegality.h"
#include "store/GameRecord.h"
#include "store/GameRecorder.h"
#include "store/MatExport.h"
#include "support/Gnubg.h"
#include "support/Rolls.h"
#include "support/TestRig.h"
#include "tools/Training.h"

namespace lodrin::test {
namespace {

struct PlayedTurn {
    int player = Nobody;
    int die1 = 0, die2 = 0;
    std::vector<PlayedStep> steps;  // from the mover's side, without hits
};

std::vector<PlayedStep> Sorted(std::vector<PlayedStep> s) {
    for (PlayedStep& p : s) p.hit = false;
    std::sort(s.begin(), s.end(), [](const PlayedStep& a, const PlayedStep& b) {
        return a.from != b.from ? a.from > b.from : a.to > b.to;
    });
    return s;
}

class RecordFlow : public ::testing::Test {
protected:
    TestRig rig;
    GameState& g = rig.g;
    std::vector<PlayedTurn> human;
    int offers = 0;
    int playAgain = 0;  // "Play again?" is answered Yes this many times

    RecordFlow() {
        g.UserName = "Ann";
        g.DoublingEnabled = true;
        SetUpNewGame(g);
        // The computer's doubles are taken; no second game.
        rig.platform.answerFor = [this](const MessageRecord& m) -> std::optional<MsgAnswer> {
            if (m.text == "I would like to double. Accept?") ++offers;
            if (m.text.find("Play again?") != std::string::npos)
                return playAgain-- > 0 ? MsgAnswer::Yes : MsgAnswer::No;
            return std::nullopt;
        };
    }

    // The human plays the engine's choice for its dice, step by step as the
    // board takes them, and commits.
    void HumanPlays() {
        PlayedTurn t{Human, g.Dice(1), g.Dice(2), {}};
        const MoveList choice = ChooseHumanMove(g).moves;
        for (int i = 1; i <= choice.Count; ++i) {
            const MoveEntry e = choice.Entry(i);
            ASSERT_EQ(ApplyStep(rig.ctx, e.From, e.To, g.Board), StepVerdict::Allowed);
            AppendStep(g, e.From, e.To);
            MarkDiceUsed(g.DiceToPlay, e.From == 0 ? 25 - e.To : e.From - e.To);
            t.steps.push_back({e.From == 0 ? 25 : e.From, e.To < 1 ? 0 : e.To});
        }
        human.push_back(t);
        SetPhase(rig.ctx, TurnPhase::MoveComplete);
        Commit(rig.ctx);
    }

    // Plays from the phase the game is in until the program ends.
    void PlayToTheEnd(int turns = 400) {
        try {
            if (Phase(rig.ctx) == TurnPhase::GameOver) StartGame(rig.ctx);
            for (int i = 0; i < turns; ++i) {
                if (Phase(rig.ctx) == TurnPhase::ToRoll)
                    RollDiceCommand(rig.ctx);
                else if (DiceRolled(rig.ctx))
                    HumanPlays();
                else
                    FAIL() << "no turn to play in phase " << static_cast<int>(Phase(rig.ctx));
            }
            FAIL() << "the game did not end";
        } catch (const ProgramEnded&) {
        }
    }

    GameRecord OnlyGame() {
        const auto read = ReadRecordFile(rig.folder / "Ann.REC");
        EXPECT_TRUE(read);
        if (!read) return {};
        EXPECT_FALSE(read->damaged);
        EXPECT_EQ(read->games.size(), 1u);
        return read->games.empty() ? GameRecord{} : read->games.back();
    }
};

// The record names the level the computer played at: Expert only when its
// weights were loaded, else the Standard level it fell back to.
TEST_F(RecordFlow, TheLevelPlayedIsRecorded) {
    g.Level = Level::Expert;
    PlayToTheEnd();
    EXPECT_EQ(OnlyGame().level, "Standard");

    // Weights of the test's own making: the file tests run again as another
    // user, who may not be able to enter the source tree.
    std::string error;
    ASSERT_TRUE(
        engine::SaveNet(engine::RandomNet(8, 5), (rig.folder / "expert.net").string(), error))
        << error;
    ASSERT_TRUE(
        engine::SaveRaceNet(engine::RandomRaceNet(8, 5), (rig.folder / "race.net").string(), error))
        << error;
    std::optional<engine::NeuralNet> net;
    LoadExpert(rig.ctx, net);
    ASSERT_NE(rig.ctx.expert, nullptr) << rig.ctx.expertError;
    std::filesystem::remove(rig.folder / "Ann.REC");
    PlayToTheEnd();
    EXPECT_EQ(OnlyGame().level, "Expert");
}

TEST_F(RecordFlow, AWholeGameIsRecordedEntryByEntry) {
    PlayToTheEnd();
    const GameRecord game = OnlyGame();
    EXPECT_EQ(game.player, "Ann");
    EXPECT_TRUE(game.doubling);
    EXPECT_EQ(game.level, "Standard");

    // The opening roll as it was shown.
    ASSERT_FALSE(game.events.empty());
    const RecordEvent& opening = game.events.front();
    ASSERT_EQ(opening.kind, RecordEventKind::Opening);
    const std::string said = rig.platform.MessageTexts().front();
    EXPECT_EQ(said.rfind("My roll: " + std::to_string(opening.die1) +
                             "\nYour roll: " + std::to_string(opening.die2) + "\n",
                         0),
              0u)
        << said;

    // The human's moves as played, the turns alternating, the cube's
    // actions as offered and answered.
    std::vector<PlayedTurn> recorded;
    int doubles = 0, takes = 0, last = Nobody;
    for (std::size_t i = 1; i < game.events.size(); ++i) {
        const RecordEvent& e = game.events[i];
        if (e.kind == RecordEventKind::Double) ++doubles;
        if (e.kind == RecordEventKind::Take) {
            ++takes;
            EXPECT_EQ(e.player, Human);
            EXPECT_EQ(e.cubeOwner, Human);
        }
        const bool turn = e.kind == RecordEventKind::Move ||
                          e.kind == RecordEventKind::CannotMove ||
                          e.kind == RecordEventKind::ClosedOut;
        if (!turn) continue;
        EXPECT_NE(e.player, last) << "event " << i;
        last = e.player;
        if (e.player == Human && e.kind != RecordEventKind::ClosedOut)
            recorded.push_back({Human, e.die1, e.die2, Sorted(e.steps)});
    }
    EXPECT_EQ(doubles, offers);
    EXPECT_EQ(takes, offers);
    ASSERT_EQ(recorded.size(), human.size());
    for (std::size_t i = 0; i < human.size(); ++i) {
        EXPECT_EQ(recorded[i].die1, human[i].die1) << "move " << i;
        EXPECT_EQ(recorded[i].die2, human[i].die2) << "move " << i;
        EXPECT_EQ(recorded[i].steps, Sorted(human[i].steps)) << "move " << i;
    }

    // The result as scored, and the moves lead to the board as it ended.
    ASSERT_TRUE(game.result);
    EXPECT_EQ(game.result->winner, g.Winner);
    const GameResult r = ScoreGame(g.Board, g.Winner, g.Conceded, g.CubeValue);
    EXPECT_EQ(game.result->points, r.points);
    EXPECT_EQ(game.result->kind, r.kind);
    EXPECT_EQ(game.FinalCube(), g.CubeValue);
    const auto end = ReplayRecord(game);
    ASSERT_TRUE(end);
    EXPECT_TRUE(SameBoard(*end, g.Board));
    // The match file of the game reads back.
    const auto match = ParseMat(ExportMat({game}, "Ann", ""));
    ASSERT_TRUE(match);
    EXPECT_EQ(match->games.size(), 1u);
}

TEST_F(RecordFlow, AResumedGameCarriesOnInTheSameRecord) {
    // Some turns, then the program ends with the game under way at the
    // human's roll, as a suspension leaves it.
    StartGame(rig.ctx);
    for (int i = 0; i < 6; ++i) {
        if (Phase(rig.ctx) == TurnPhase::ToRoll)
            RollDiceCommand(rig.ctx);
        else if (DiceRolled(rig.ctx))
            HumanPlays();
    }
    while (Phase(rig.ctx) != TurnPhase::ToRoll) HumanPlays();
    const std::size_t before = ReadRecordFile(rig.folder / "Ann.REC")->games.at(0).events.size();

    // The next session: a fresh recorder, the game taken up at the same
    // board and cube.
    rig.ctx.record.reset();
    rig.ctx.turn = {};
    g.SuspendedGameExists = true;
    PlayToTheEnd();
    const GameRecord game = OnlyGame();
    ASSERT_GT(game.events.size(), before);
    EXPECT_EQ(game.events[before].kind, RecordEventKind::Resume);
    EXPECT_FALSE(game.resumedAt);
    ASSERT_TRUE(game.result);
    EXPECT_TRUE(SameBoard(*ReplayRecord(game), g.Board));
    EXPECT_TRUE(ExportableAsMatch(game));
}

TEST_F(RecordFlow, ASuspensionIsRecordedAfterADoubleTakenJustBefore) {
    StartGame(rig.ctx);
    for (int i = 0; i < 6; ++i) {
        if (Phase(rig.ctx) == TurnPhase::ToRoll)
            RollDiceCommand(rig.ctx);
        else if (DiceRolled(rig.ctx))
            HumanPlays();
    }
    while (Phase(rig.ctx) != TurnPhase::ToRoll) HumanPlays();
    // The human doubles, the computer takes, the human suspends.
    const int cube = g.CubeValue * 2;
    g.CubeValue = static_cast<std::int16_t>(cube);
    g.CubeOwner = Computer;
    EXPECT_THROW(SaveSuspendedGame(rig.ctx, {}), ProgramEnded);
    const GameRecord suspended = OnlyGame();
    ASSERT_GE(suspended.events.size(), 3u);
    const auto last = suspended.events.end();
    EXPECT_EQ(last[-3].kind, RecordEventKind::Double);
    EXPECT_EQ(last[-3].player, Human);
    EXPECT_EQ(last[-2].kind, RecordEventKind::Take);
    EXPECT_EQ(last[-2].cubeValue, cube);
    EXPECT_EQ(last[-1].kind, RecordEventKind::Suspend);
    EXPECT_TRUE(suspended.Suspended());
    const std::size_t before = suspended.events.size();

    // The next session takes the game up after the suspension, the cube
    // already turned.
    rig.ctx.record.reset();
    rig.ctx.turn = {};
    g.SuspendedGameExists = true;
    PlayToTheEnd();
    const GameRecord game = OnlyGame();
    ASSERT_GT(game.events.size(), before);
    EXPECT_EQ(game.events[before].kind, RecordEventKind::Resume);
    if (game.events.size() > before + 1) {
        EXPECT_NE(game.events[before + 1].kind, RecordEventKind::Double);
    }
    ASSERT_TRUE(game.result);
    EXPECT_TRUE(SameBoard(*ReplayRecord(game), g.Board));
}

TEST_F(RecordFlow, AGameResumedFromBeforeTheRecordStartsAtItsBoard) {
    // A suspended game with no record: the board a few moves in.
    Position board = StartingPosition();
    PlaySteps(board, Human, {{24, 18}, {13, 10}});
    PlaySteps(board, Computer, {{13, 11}, {6, 5}});
    g.Board = board;
    g.SuspendedGameExists = true;
    PlayToTheEnd();
    const GameRecord game = OnlyGame();
    ASSERT_TRUE(game.resumedAt);
    EXPECT_TRUE(SameBoard(*game.resumedAt, board));
    EXPECT_FALSE(ExportableAsMatch(game));
    ASSERT_TRUE(game.result);
    EXPECT_TRUE(SameBoard(*ReplayRecord(game), g.Board));
}

TEST_F(RecordFlow, ARecordThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
    std::filesystem::create_directory(rig.folder / "Ann.REC");
    PlayToTheEnd();
    int told = 0;
    for (const std::string& t : rig.platform.MessageTexts())
        told += t.rfind("Could not write to " + (rig.folder / "Ann.REC").string(), 0) == 0;
    EXPECT_EQ(told, 1);
    EXPECT_NE(g.Winner, Nobody);
}

// The human bears off the last pieces: the move is recorded before the
// result, and the result is the one the board gives.
TEST_F(RecordFlow, TheHumansLastBearOffIsRecordedBeforeTheResult) {
    Position board = StartingPosition();
    for (int i = 1; i <= 24; ++i) board.Pt(i) = {};
    board.Pt(1) = {2, Human};
    board.Off[Human].Count = 13;
    board.Pt(20) = {15, Computer};
    g.Board = board;
    g.SuspendedGameExists = true;
    rig.platform.randomValues = Roll(2, 1);
    PlayToTheEnd();
    const GameRecord game = OnlyGame();
    ASSERT_FALSE(game.events.empty());
    const RecordEvent& last = game.events.back();
    EXPECT_EQ(last.kind, RecordEventKind::Move);
    EXPECT_EQ(last.player, Human);
    EXPECT_EQ(last.steps, (std::vector<PlayedStep>{{1, 0}, {1, 0}}));
    EXPECT_EQ(game.result, (RecordResult{Human, ResultKind::Gammon, 2}));
    EXPECT_EQ(ResultOfPlay(game), game.result);
}

// The computer on the bar against the human's closed board does not roll,
// and the record says so.
TEST_F(RecordFlow, AShutOutComputerIsRecordedAsClosedOut) {
    Position board = StartingPosition();
    for (int i = 1; i <= 24; ++i) board.Pt(i) = {};
    for (int i = 1; i <= 6; ++i) board.Pt(i) = {2, Human};
    board.Pt(13) = {3, Human};
    board.Bar[Computer].Count = 1;
    board.Pt(24) = {14, Computer};
    g.Board = board;
    g.SuspendedGameExists = true;
    // The human plays 6-6 from the mid-point: the board stays closed.
    rig.platform.randomValues = Roll(6, 6);
    StartGame(rig.ctx);
    RollDiceCommand(rig.ctx);
    HumanPlays();
    ASSERT_TRUE(ClosedBoard(g.Board, Human));
    const GameRecord game = OnlyGame();
    ASSERT_GE(game.events.size(), 2u);
    EXPECT_EQ(game.events.back().kind, RecordEventKind::ClosedOut);
    EXPECT_EQ(game.events.back().player, Computer);
    EXPECT_EQ(game.events[game.events.size() - 2].kind, RecordEventKind::Move);
    EXPECT_EQ(game.events[game.events.size() - 2].player, Human);
}

// The moves of a match game as another program may write them: the dice in
// either order, the steps sorted, hits left to the board.
std::vector<MatAction> MovesOf(const MatGame& g) {
    std::vector<MatAction> out;
    for (MatAction a : g.actions) {
        if (a.kind != MatActionKind::Move) continue;
        if (a.die1 < a.die2) std::swap(a.die1, a.die2);
        a.steps = Sorted(a.steps);
        out.push_back(a);
    }
    return out;
}

TEST_F(RecordFlow, GnuBackgammonReadsTheRecordedGamesBackMoveByMove) {
    const std::string gnubg = FindGnubg();
    if (gnubg.empty()) GTEST_SKIP() << NoGnubg;
    playAgain = 2;
    PlayToTheEnd(1200);
    const auto read = ReadRecordFile(rig.folder / "Ann.REC");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->games.size(), 3u);
    const std::string mat = ExportMat(read->games, "Ann", "");
    const auto ours = ParseMat(mat);
    ASSERT_TRUE(ours);
    const GnubgImport back = GnubgRoundTrip(gnubg, rig.folder, mat);
    ASSERT_TRUE(back.ran) << back.log;
    const auto theirs = ParseMat(back.exported);
    ASSERT_TRUE(theirs) << back.exported;
    ASSERT_EQ(theirs->games.size(), 3u);
    int compared = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // A game with a move standard backgammon does not allow is read as
        // the analysis program can; the others move for move.
        if (!ours->games[i].comments.empty()) continue;
        ++compared;
        EXPECT_EQ(MovesOf(theirs->games[i]), MovesOf(ours->games[i])) << "game " << i + 1;
        Position end = StartingPosition();
        for (const MatAction& a : theirs->games[i].actions)
            if (a.kind == MatActionKind::Move)
                PlaySteps(end, a.column == 0 ? Computer : Human, a.steps);
        EXPECT_TRUE(SameBoard(end, *ReplayRecord(read->games[i]))) << "game " << i + 1;
    }
    RecordProperty("standardGames", compared);
}

}  // namespace
}  // namespace lodrin::test
