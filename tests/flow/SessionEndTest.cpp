// SPDX-License-Identifier: GPL-3.0-or-later
// The game kept when the desktop session ends in the middle of it, through
// the fakes: the session ends inside the pause or the box the game waits
// in, and a second start in the same folder resumes it, compared with the
// same game played on without the interruption.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ai/Choice.h"
#include "ai/Cube.h"
#include "ai/Evaluation.h"
#include "flow/CommandTable.h"
#include "flow/ComputerTurn.h"
#include "flow/GameEnd.h"
#include "flow/HumanInput.h"
#include "flow/Phase.h"
#include "flow/SessionEnd.h"
#include "flow/Suggest.h"
#include "flow/TurnCycle.h"
#include "flow/UserData.h"
#include "game/GameSetup.h"
#include "game/TurnLegality.h"
#include "store/GameRecord.h"
#include "store/KeptTurn.h"
#include "store/SuspendedGame.h"
#include "support/Boards.h"
#include "support/FileHelpers.h"
#include "support/RandomGames.h"
#include "support/Rolls.h"
#include "support/TestRig.h"
#include "tools/SelfPlay.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

// The opening roll the computer wins with 5-3 and plays without a double;
// then the human's roll of 6-4, then the computer's of 2-1 after no double.
std::deque<double> Script() {
    std::deque<double> d = Roll(5, 3);
    d.push_back(0.0);  // no double at the opening
    for (double v : Roll(6, 4)) d.push_back(v);
    d.push_back(0.0);
    for (double v : Roll(2, 1)) d.push_back(v);
    return d;
}

// The entries a move list holds (those past its count are left-overs).
std::vector<MoveEntry> Entries(const MoveList& list) {
    return {list.Entries.begin() + 1, list.Entries.begin() + 1 + list.Count};
}

// One start of the program for "Ann" in a folder of its own.
struct Start {
    TestRig rig;
    GameState& g = rig.g;
    Context& ctx = rig.ctx;
    // Runs once, at the first pause or box it returns true for.
    std::function<bool()> endHere;

    Start() {
        g.UserName = "Ann";
        g.DoublingEnabled = true;
        SetUpNewGame(g);
        rig.platform.onPause = [this](int) { MaybeEnd(); };
        rig.platform.answerFor = [this](const MessageRecord&) -> std::optional<MsgAnswer> {
            MaybeEnd();
            return std::nullopt;
        };
    }

    void MaybeEnd() {
        if (endHere && endHere()) {
            endHere = nullptr;
            EndSession(ctx);
        }
    }

    // The next start in this run's folder: the files and settings of
    // `before`, then start-up's resume and the game start.
    void StartAfter(const Start& before) {
        for (const auto& entry : fs::directory_iterator(before.rig.folder))
            fs::copy_file(entry.path(), rig.folder / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        rig.settings.values = before.rig.settings.values;
        CheckSuspendedGame(ctx);
        ASSERT_TRUE(g.SuspendedGameExists);
        ResumeSuspendedGame(ctx);
        StartGame(ctx);
    }

    // The human's first step of the engine's choice, as a typed move plays it.
    void HumanStep(int index) {
        const MoveList choice = ChooseHumanMove(g).moves;
        ASSERT_GT(choice.Count, index);
        const MoveEntry e = choice.Entry(index + 1);
        const int die = (e.From == 0 ? 25 : e.From) - e.To;
        ASSERT_EQ(PlayAllowedStep(ctx, e.From, e.To, e.To, die), StepVerdict::Allowed);
    }
    void HumanMove() {
        const int steps = ChooseHumanMove(g).moves.Count;
        for (int i = 0; i < steps && DiceRolled(ctx); ++i) HumanStep(0);
    }

    bool Exists(const char* ext) const {
        return fs::exists(rig.folder / ("Ann" + std::string(ext)));
    }

    std::vector<std::string> Texts() const { return rig.platform.MessageTexts(); }
};

// The game ends at each point of a turn; the next start goes on with the
// same board, dice and steps as the game that was not interrupted.
TEST(SessionEnd, EachPointOfATurnResumesWhereItStood) {
    enum class At { Roll, OneStep, ComputersMove };
    struct Case {
        At at;
        const char* name;
        TurnPhase resumed;
        bool kept;  // a kept turn beside the suspended game
    };
    const Case cases[] = {
        {At::Roll, "at the roll", TurnPhase::ToRoll, false},
        {At::OneStep, "one step taken", TurnPhase::Stepping, true},
        {At::ComputersMove, "the computer's move chosen", TurnPhase::ToRoll, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The game played on, to the moment the other is resumed at.
        Start whole;
        whole.rig.platform.randomValues = Script();
        StartGame(whole.ctx);
        ASSERT_EQ(Phase(whole.ctx), TurnPhase::ToRoll);
        if (c.at != At::Roll) {
            RollDiceCommand(whole.ctx);
            whole.HumanStep(0);
        }
        if (c.at == At::ComputersMove) {
            whole.HumanMove();
            Commit(whole.ctx);
            ASSERT_EQ(Phase(whole.ctx), TurnPhase::ToRoll);
        }

        Start ended;
        ended.rig.platform.randomValues = Script();
        StartGame(ended.ctx);
        try {
            switch (c.at) {
                case At::Roll:
                    EndSession(ended.ctx);
                case At::OneStep:
                    RollDiceCommand(ended.ctx);
                    ended.HumanStep(0);
                    EndSession(ended.ctx);
                case At::ComputersMove: {
                    RollDiceCommand(ended.ctx);
                    ended.HumanMove();
                    // The pause before the glide: the move is chosen (the
                    // glide itself is the real window's test).
                    ended.endHere = [&] {
                        return ended.ctx.marks.computerMove == TurnMarks::ComputerMove::Chosen;
                    };
                    Commit(ended.ctx);
                    FAIL() << "the session did not end";
                    break;
                }
            }
        } catch (const ProgramEnded&) {
        }
        EXPECT_TRUE(ended.Exists(".BGS"));
        EXPECT_EQ(ended.Exists(".BGT"), c.kept);
        EXPECT_EQ(ended.rig.settings.Get("ThreeD", "Ann"), "True");

        Start next;
        next.StartAfter(ended);
        EXPECT_EQ(next.Texts().front(), "Let's resume the game you suspended.");
        EXPECT_FALSE(next.Exists(".BGS"));
        EXPECT_FALSE(next.Exists(".BGT"));
        EXPECT_EQ(Phase(next.ctx), c.resumed);
        EXPECT_TRUE(SameBoard(next.g.Board, whole.g.Board));
        EXPECT_EQ(next.g.CubeValue, whole.g.CubeValue);
        if (c.resumed != TurnPhase::ToRoll) {
            EXPECT_EQ(next.g.Dice, whole.g.Dice);
            EXPECT_EQ(next.g.DiceToPlay, whole.g.DiceToPlay);
            EXPECT_EQ(Entries(next.g.MoveList), Entries(whole.g.MoveList));
            EXPECT_EQ(next.ctx.input.TakenCount, whole.ctx.input.TakenCount);
            // Undo takes the step back to the board the turn began with.
            RunCommand(next.ctx, CommandId::cmdAbort, CommandSource::Button);
            RunCommand(whole.ctx, CommandId::cmdAbort, CommandSource::Button);
            EXPECT_TRUE(SameBoard(next.g.Board, whole.g.Board));
            EXPECT_EQ(Phase(next.ctx), TurnPhase::Moving);
        }
    }
}

// The opening roll with its winner or still rolling, and the human's dice
// still rolling: the next start plays on with the dice as they stood, never
// a new roll.
TEST(SessionEnd, TheOpeningAndARollResumeWithTheirDice) {
    struct Case {
        const char* name;
        std::deque<double> draws;
        // The session ends while the dice roll: the human's, or the
        // opening's.
        bool rolling;
        TurnPhase resumed;
        bool opening = false;
    };
    const std::deque<double> humanOpens = Roll(3, 5);
    const Case cases[] = {
        {"the human won the opening", humanOpens, false, TurnPhase::Moving},
        {"the computer won the opening", Script(), false, TurnPhase::ToRoll},
        {"the human's dice rolling", Script(), true, TurnPhase::Moving},
        {"the opening still rolling", Script(), true, TurnPhase::ToRoll, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start whole;
        whole.rig.platform.randomValues = c.draws;
        StartGame(whole.ctx);
        if (c.rolling && !c.opening) RollDiceCommand(whole.ctx);

        Start ended;
        ended.rig.platform.randomValues = c.draws;
        int rollingPauses = 0;
        ended.endHere = [&] {
            const TurnPhase rolls = c.opening ? TurnPhase::OpeningRoll : TurnPhase::Rolling;
            if (c.rolling) return Phase(ended.ctx) == rolls && ++rollingPauses == 5;
            return !ended.Texts().empty() && ended.Texts().back().rfind("My roll", 0) == 0;
        };
        try {
            StartGame(ended.ctx);
            if (c.rolling && !c.opening) RollDiceCommand(ended.ctx);
            FAIL() << "the session did not end";
        } catch (const ProgramEnded&) {
        }

        Start next;
        next.StartAfter(ended);
        EXPECT_EQ(Phase(next.ctx), c.resumed);
        EXPECT_TRUE(SameBoard(next.g.Board, whole.g.Board));
        EXPECT_EQ(next.g.Dice, whole.g.Dice);
        // The record goes on with the game begun at the opening.
        const auto record = ReadRecordFile(next.rig.folder / "Ann.REC");
        ASSERT_TRUE(record);
        ASSERT_EQ(record->games.size(), 1u);
        ASSERT_FALSE(record->games[0].events.empty());
        EXPECT_EQ(record->games[0].events[0].kind, RecordEventKind::Opening);
        EXPECT_FALSE(record->games[0].resumedAt);
    }
}

// The session ends while the opening roll ties on the screen, in a frame of
// the roll or in the pause before it is rolled again: the game has not
// begun, nothing is kept, and the record is as it was before the game
// started (with a game of before, or none); the next start plays a new game,
// recorded from its opening.
TEST(SessionEnd, ATiedOpeningLeavesNoGameInTheRecord) {
    struct Case {
        const char* name;
        bool earlierGame;
        int pause;  // the pause of the opening the session ends in
    };
    const Case cases[] = {
        {"in a frame, after a game", true, 1},
        {"before the roll again, after a game", true, 13},
        {"in a frame, the first game", false, 1},
        {"before the roll again, the first game", false, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start ended;
        const fs::path record = ended.rig.folder / "Ann.REC";
        GameRecord earlier = RandomGame(3);
        earlier.player = "Ann";
        if (c.earlierGame) WriteText(record, FormatGame(earlier));
        const std::string before = c.earlierGame ? ReadText(record) : "";
        ended.rig.platform.randomValues = Rolls({Roll(4, 4), Script()});
        int pauses = 0;
        ended.endHere = [&] {
            return Phase(ended.ctx) == TurnPhase::OpeningRoll && ++pauses == c.pause;
        };
        EXPECT_THROW(StartGame(ended.ctx), ProgramEnded);
        EXPECT_EQ(ended.g.Dice(1), 4);
        EXPECT_EQ(ended.g.Dice(2), 4);
        EXPECT_FALSE(ended.Exists(".BGS"));
        EXPECT_FALSE(ended.Exists(".BGT"));
        EXPECT_EQ(fs::exists(record) ? ReadText(record) : "", before);

        Start next;
        for (const auto& entry : fs::directory_iterator(ended.rig.folder))
            fs::copy_file(entry.path(), next.rig.folder / entry.path().filename());
        CheckSuspendedGame(next.ctx);
        EXPECT_FALSE(next.g.SuspendedGameExists);
        next.rig.platform.randomValues = Script();
        StartGame(next.ctx);
        const auto read = ReadRecordFile(next.rig.folder / "Ann.REC");
        ASSERT_TRUE(read);
        ASSERT_EQ(read->games.size(), c.earlierGame ? 2u : 1u);
        if (c.earlierGame) {
            EXPECT_EQ(read->games[0], earlier);
        }
        const GameRecord& played = read->games.back();
        EXPECT_FALSE(played.damaged);
        ASSERT_FALSE(played.events.empty());
        EXPECT_EQ(played.events[0].kind, RecordEventKind::Opening);
    }
}

// The record of the game carries on through the session's end: one game,
// suspended and resumed, finished.
TEST(SessionEnd, TheRecordCarriesOnThroughTheKeep) {
    Start ended;
    ended.rig.platform.randomValues = Script();
    StartGame(ended.ctx);
    RollDiceCommand(ended.ctx);
    ended.HumanStep(0);
    EXPECT_THROW(EndSession(ended.ctx), ProgramEnded);

    Start next;
    next.StartAfter(ended);
    ASSERT_EQ(Phase(next.ctx), TurnPhase::Stepping);
    // Plays on to the end: the human concedes after its move.
    next.HumanMove();
    next.rig.platform.randomValues = OfferDrawThenRoll(0.0, 2, 1);
    Commit(next.ctx);
    next.rig.platform.answerFor = [](const MessageRecord& m) -> std::optional<MsgAnswer> {
        if (m.text.find("Play again?") != std::string::npos) return MsgAnswer::No;
        return std::nullopt;
    };
    EXPECT_THROW(HumanConcedes(next.ctx), ProgramEnded);

    const auto read = ReadRecordFile(next.rig.folder / "Ann.REC");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->games.size(), 1u);
    const GameRecord& game = read->games[0];
    EXPECT_FALSE(game.damaged);
    EXPECT_TRUE(game.result);
    EXPECT_FALSE(game.resumedAt);  // the game from its opening, not a new one
    std::vector<RecordEventKind> kinds;
    for (const RecordEvent& e : game.events) kinds.push_back(e.kind);
    using K = RecordEventKind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Opening, K::Move, K::Suspend, K::Resume, K::Move, K::Move,
                                     K::Concede}));
    // The human's move resumed with its dice.
    EXPECT_EQ(game.events[4].die1, 4);
    EXPECT_EQ(game.events[4].die2, 6);
}

Position DoublingPosition() {
    Position found;
    bool done = false;
    engine::SelfPlay(50, 3, [&](const engine::TurnRecord& t) {
        if (!done && WantDoubleFor(8, EstimatePosition(t.board))) {
            found = t.board;
            done = true;
        }
    });
    EXPECT_TRUE(done);
    return found;
}

// A double waiting for its answer when the session ends is offered again
// at the next start, before anything else of the game.
TEST(SessionEnd, ADoubleOnOfferIsAskedAgain) {
    for (const char* box : {"I would like to double. Accept?", "Double declined."}) {
        SCOPED_TRACE(box);
        const bool computers = std::string(box) == "I would like to double. Accept?";
        Start ended;
        ended.g.Board = DoublingPosition();
        ended.rig.platform.randomValues = {0.9};  // the computer offers
        ended.endHere = [&] { return !ended.Texts().empty() && ended.Texts().back() == box; };
        if (computers) {
            EXPECT_THROW(ComputerTurn(ended.ctx), ProgramEnded);
        } else {
            // The human doubles a computer that drops: two of the human's
            // pieces left against a computer that has all to bear off.
            ended.g.Board = MakeBoard({{1, 2, Human}, {19, 15, Computer}});
            ended.g.Turn = Human;
            BeginHumanTurn(ended.ctx);
            ASSERT_EQ(Phase(ended.ctx), TurnPhase::ToRoll);
            EXPECT_THROW(AnswerDouble(ended.ctx), ProgramEnded);
        }
        EXPECT_TRUE(ended.Exists(".BGT"));

        Start next;
        next.rig.platform.messageAnswers = {MsgAnswer::OK, MsgAnswer::Yes};
        next.rig.platform.randomValues = Roll(2, 1);
        next.rig.platform.answerFor = [](const MessageRecord& m) -> std::optional<MsgAnswer> {
            if (m.text.find("Play again?") != std::string::npos) return MsgAnswer::No;
            return std::nullopt;
        };
        try {
            next.StartAfter(ended);
        } catch (const ProgramEnded&) {
        }
        ASSERT_GE(next.Texts().size(), 2u);
        EXPECT_EQ(next.Texts()[0], "Let's resume the game you suspended.");
        if (computers) {
            EXPECT_EQ(next.Texts()[1], box);
            EXPECT_EQ(next.g.CubeValue, 2);  // taken this time
            EXPECT_EQ(next.g.CubeOwner, Human);
        } else {
            EXPECT_EQ(next.Texts()[1], "Double declined.");
            EXPECT_EQ(next.g.Winner, Human);
        }
        // One game in the record, carried on through the keep.
        const auto record = ReadRecordFile(next.rig.folder / "Ann.REC");
        ASSERT_TRUE(record);
        ASSERT_EQ(record->games.size(), 1u);
        EXPECT_FALSE(record->games[0].damaged);
        EXPECT_EQ(record->games[0].result.has_value(), !computers);
    }
}

// A kept turn that is damaged, or belongs to another suspended game, is not
// used: the game resumes at the human's roll from the board the turn began
// with, and the file is gone.
TEST(SessionEnd, AKeptTurnThatDoesNotFitIsIgnored) {
    Start ended;
    ended.rig.platform.randomValues = Script();
    StartGame(ended.ctx);
    RollDiceCommand(ended.ctx);
    const Position turnStart = ended.g.Board;
    ended.HumanStep(0);
    EXPECT_THROW(EndSession(ended.ctx), ProgramEnded);
    const fs::path kept = ended.rig.folder / "Ann.BGT";
    const Bytes good = ReadRaw(kept);

    // A change made as the program would write it, its own check sum
    // made again.
    const auto sealed = [](Bytes& b) {
        const std::uint32_t crc = Crc32(Bytes(b.begin(), b.begin() + 44));
        for (std::size_t i = 0; i < 4; ++i) b[44 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    };
    const std::vector<std::pair<const char*, std::function<void(Bytes&)>>> damages = {
        {"a byte changed", [](Bytes& b) { b[15] ^= 0x01; }},
        {"cut short", [](Bytes& b) { b.resize(b.size() - 1); }},
        {"one byte more", [](Bytes& b) { b.push_back(0); }},
        {"another game's", [&](Bytes& b) { b[8] ^= 0xFF, sealed(b); }},
        {"a later version", [&](Bytes& b) { b[4] = 2, sealed(b); }},
        {"a step that cannot be played", [&](Bytes& b) { b[19] = 30, sealed(b); }},
        {"more dice played than steps", [&](Bytes& b) { b[43] = 3, sealed(b); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        Bytes bad = good;
        damage(bad);
        WriteRaw(kept, bad);
        Start next;
        next.StartAfter(ended);
        EXPECT_EQ(Phase(next.ctx), TurnPhase::ToRoll);
        EXPECT_TRUE(SameBoard(next.g.Board, turnStart));
        EXPECT_FALSE(next.Exists(".BGT"));
        EXPECT_EQ(next.Texts(), std::vector<std::string>{"Let's resume the game you suspended."});
    }
    // Unchanged, the same file resumes the step.
    WriteRaw(kept, good);
    Start next;
    next.StartAfter(ended);
    EXPECT_EQ(Phase(next.ctx), TurnPhase::Stepping);
}

// The session manager's keep is removed when the session goes on: at the
// game's next change, or when the window is closed.
TEST(SessionEnd, ACancelledLogoutRemovesWhatWasKept) {
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "played on");
        Start run;
        run.rig.platform.randomValues = Script();
        StartGame(run.ctx);
        RollDiceCommand(run.ctx);
        run.HumanStep(0);
        KeepForSession(run.ctx);
        // Kept as the session's end would, and the game goes on.
        EXPECT_TRUE(run.Exists(".BGS"));
        EXPECT_TRUE(run.Exists(".BGT"));
        EXPECT_EQ(run.rig.settings.Get("Players", "Ann.SuspendedLevel"), "Standard");
        EXPECT_EQ(Phase(run.ctx), TurnPhase::Stepping);
        const auto record = ReadRecordFile(run.rig.folder / "Ann.REC");
        ASSERT_TRUE(record);
        EXPECT_FALSE(record->games.back().Suspended());
        if (closed) {
            EXPECT_THROW(CloseProgram(run.ctx), ProgramEnded);
        } else {
            run.HumanStep(0);
        }
        EXPECT_FALSE(run.Exists(".BGS"));
        EXPECT_FALSE(run.Exists(".BGT"));
        EXPECT_FALSE(run.rig.settings.Has("Players", "Ann.SuspendedLevel"));
    }
}

// While the suggestion plays onto the board, the game kept is the one under
// it.
TEST(SessionEnd, ASuggestionUnderWayKeepsTheGameUnderIt) {
    Start ended;
    ended.rig.platform.randomValues = Script();
    StartGame(ended.ctx);
    RollDiceCommand(ended.ctx);
    const Position board = ended.g.Board;
    const Dice dice = ended.g.Dice;
    int pauses = 0;
    ended.endHere = [&] { return ++pauses == 3; };
    EXPECT_THROW(SuggestMove(ended.ctx), ProgramEnded);

    Start next;
    next.StartAfter(ended);
    EXPECT_EQ(Phase(next.ctx), TurnPhase::Moving);
    EXPECT_TRUE(SameBoard(next.g.Board, board));
    EXPECT_EQ(next.g.Dice, dice);
    EXPECT_EQ(next.g.MoveList.Count, 0);
}

// Nothing is in play before the first game: nothing is kept.
TEST(SessionEnd, NoGameKeepsNothing) {
    Start run;
    EXPECT_THROW(EndSession(run.ctx), ProgramEnded);
    EXPECT_FALSE(run.Exists(".BGS"));
    EXPECT_FALSE(run.rig.settings.Has("ThreeD", "Ann"));
}

}  // namespace
}  // namespace lodrin::test
