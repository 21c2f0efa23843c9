// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a game: the result and its points, the running totals, "Play
// again?" answered both ways, and whole games played through the fakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "flow/GameEnd.h"
#include "flow/Phase.h"
#include "flow/Steps.h"
#include "flow/TurnCycle.h"
#include "game/GameResult.h"
#include "game/GameSetup.h"
#include "game/Rules.h"
#include "game/TurnLegality.h"
#include "store/Scores.h"
#include "support/Boards.h"
#include "support/Rolls.h"
#include "support/TestRig.h"
#include "ui/MainWindow.h"
#include "ui/frmPreferences.h"

namespace lodrin {
namespace {

using test::MakeBoard;

// The points are the kind's factor (1, 2 or 3) times the cube, so a gammon at cube 2 gives 2 * 2 =
// 4. The human moves from 24 down to 1 and the computer the other way; a loser with nothing off
// and a piece on the bar or in the winner's home is backgammoned. That home is 19 to 24 for a
// losing human and 1 to 6 for a losing computer, so the human's farthest piece on 19 costs 3 at
// cube 1, while on 18 it is a gammon.
TEST(ScoreGame, ResultsAndPoints) {
    struct Case {
        const char* what;
        Position board;
        int winner;
        // Tells a game given up from one ended by a dropped double, which the board alone cannot:
        // from the starting position a concession counts as a backgammon, 3 points at cube 1, but
        // a drop as a single game at the cube's value.
        bool conceded;
        int cube;
        ResultKind kind;
        int points;
        const char* line;
    };
    const Position start = StartingPosition();
    const Case cases[] = {
        {"the human bears off against 3 off", MakeBoard({{20, 12, Computer}}), Human, false, 2,
         ResultKind::Single, 2, "You won."},
        {"the human has a piece on the bar", MakeBoard({{1, 14, Human}}, 0, 1), Computer, false, 1,
         ResultKind::Backgammon, 3, "I backgammoned you!"},
        {"the human's farthest piece on 19", MakeBoard({{19, 1, Human}, {3, 14, Human}}), Computer,
         false, 1, ResultKind::Backgammon, 3, "I backgammoned you!"},
        {"the human's farthest piece on 18", MakeBoard({{18, 1, Human}, {3, 14, Human}}), Computer,
         false, 2, ResultKind::Gammon, 4, "I gammoned you!"},
        {"the computer's farthest piece on 6", MakeBoard({{6, 1, Computer}, {20, 14, Computer}}),
         Human, false, 1, ResultKind::Backgammon, 3, "You backgammoned me."},
        {"the computer's farthest piece on 7", MakeBoard({{7, 1, Computer}, {20, 14, Computer}}),
         Human, false, 1, ResultKind::Gammon, 2, "You gammoned me."},
        // One piece borne off is enough to save the gammon.
        {"the human has one piece off", MakeBoard({{24, 1, Human}, {3, 13, Human}}), Computer,
         false, 1, ResultKind::Single, 1, "I won."},
        {"the computer has one piece off", MakeBoard({{1, 1, Computer}, {20, 13, Computer}}), Human,
         false, 4, ResultKind::Single, 4, "You won."},
        {"the human concedes with one piece off", MakeBoard({{24, 14, Human}}), Computer, true, 1,
         ResultKind::Single, 1, "I won."},
        {"the human concedes at the start", start, Computer, true, 1, ResultKind::Backgammon, 3,
         "I backgammoned you!"},
        {"the computer drops a double at 2", start, Human, false, 2, ResultKind::Single, 2,
         "You won."},
        {"the human drops a double at 1", start, Computer, false, 1, ResultKind::Single, 1,
         "I won."},
    };
    for (const Case& c : cases) {
        const GameResult r = ScoreGame(c.board, c.winner, c.conceded, c.cube);
        EXPECT_EQ(r.kind, c.kind) << c.what;
        EXPECT_EQ(r.points, c.points) << c.what;
        // Compares the characters, not the pointers. The line is chosen by winner and kind, so the
        // cube has no part in it.
        EXPECT_STREQ(ResultLine(c.winner, r.kind), c.line) << c.what;
    }
}

class GameEndTest : public ::testing::Test {
protected:
    test::TestRig rig;
    // Refers into rig, so it has to stay declared after it.
    GameState& g = rig.g;

    // Tests begin from the starting position with the cube at 1. The name picks the files and
    // settings they look at, such as Ann.DEF in the folder and the key Ann under ThreeD.
    GameEndTest() {
        SetUpNewGame(g);
        g.UserName = "Ann";
    }
    // Reads the stored totals at each call, so a test sees what was written and not a figure held
    // in the game's state. Without a file the totals count from 0.
    Scores Totals() { return ReadScores(rig.ctx.dataFolder, rig.g.UserName); }
    // WriteScores returns something that tests true on failure. ASSERT_FALSE leaves this helper
    // only, so the calling test would still run on. The casts are there because braces refuse to
    // narrow an int; the arguments have to fit in 16 bits.
    void WriteTotals(int computer, int human) {
        ASSERT_FALSE(
            WriteScores(rig.ctx.dataFolder, rig.g.UserName,
                        {static_cast<std::int16_t>(computer), static_cast<std::int16_t>(human)}));
    }
};

TEST_F(GameEndTest, NoSavesThe3DSettingAndEnds) {
    WriteTotals(4, 7);
    g.Board = MakeBoard({{20, 15, Computer}});  // all the human's off, none of the computer's
    g.CubeValue = 2;
    // The open log, its menu text and the leftover status line are set so that the checks below
    // can show the end of the game closing or resetting each of them.
    rig.development.log = std::make_unique<std::ostringstream>();
    rig.main.mnuLog.SetText("No &Log");
    rig.look.ThreeDPieces = false;
    rig.main.txtStatus.SetText(" Click 'Commit' or 'Undo'");
    rig.platform.messageAnswers = {MsgAnswer::No};
    // The program's end reaches the test as an exception, so control comes back here and the state
    // left behind can be examined.
    EXPECT_THROW(EndGame(rig.ctx), ProgramEnded);

    // The test names no winner: it is found from the board, where the human has no piece left.
    EXPECT_EQ(g.Winner, Human);
    EXPECT_EQ(Totals(), (Scores{4, 11}));  // a gammon at 2
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    const test::MessageRecord& m = rig.platform.messages[0];
    EXPECT_EQ(m.text, "You gammoned me.\n\nMY SCORE: 4\nYOUR SCORE: 11\n\nPlay again?");
    EXPECT_EQ(m.title, "Lodrin");
    EXPECT_EQ(m.icon, MsgIcon::Question);
    EXPECT_EQ(m.buttons, MsgButtons::YesNo);
    EXPECT_EQ(rig.platform.sounds, std::vector<std::string>{"YouWon.wav"});
    EXPECT_EQ(rig.main.txtStatus.Text(), "");
    EXPECT_EQ(rig.development.log, nullptr);
    EXPECT_EQ(rig.main.mnuLog.Text(), "&Log");
    EXPECT_EQ(rig.settings.Get("ThreeD", "Ann"), "False");
    EXPECT_GE(rig.settings.flushes, 1);
}

TEST_F(GameEndTest, YesStartsTheNextGameWithThePreferencesAndAFreshCube) {
    // The user's defaults ask for the lighter pieces.
    std::ofstream(rig.folder / "Ann.DEF", std::ios::binary) << std::string("\x01\x00\x01\x00", 4);
    // A winner already set is kept although both sides still have their pieces on the board. The
    // game then counts as a single one at the cube: 1 * 4 = 4, added to totals of 0.
    g.Winner = Computer;  // the human declined a double
    g.CubeValue = 4;
    g.CubeOwner = Human;
    g.SuspendedGameExists = true;
    bool lighter = false;
    bool doublingOffered = false;
    // Runs while the preferences form is up. What the form shows is copied to locals for the
    // checks after EndGame, and Done is clicked so that the new game can go on.
    rig.platform.formActions.push_back([&](Form& f) {
        auto& d = dynamic_cast<frmPreferences&>(f);
        lighter = d.optWhite.Checked();
        doublingOffered = d.chkDoubling.Enabled();
        d.cmdDone_Click();
    });
    // The opening roll 3-3 is a tie and is thrown again without a message, so the box below names
    // just the 2 and the 6. The higher die is the human's, who starts.
    rig.platform.randomValues = test::Rolls({test::Roll(3, 3), test::Roll(2, 6)});
    EndGame(rig.ctx);

    EXPECT_EQ(Totals(), (Scores{4, 0}));
    const std::vector<std::string> texts = rig.platform.MessageTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "I won.\n\nMY SCORE: 4\nYOUR SCORE: 0\n\nPlay again?");
    EXPECT_EQ(texts[1], "My roll: 2\nYour roll: 6\nYou will start!");
    EXPECT_EQ(rig.platform.sounds.front(), "IWon.wav");
    EXPECT_TRUE(lighter);
    EXPECT_TRUE(doublingOffered);
    EXPECT_EQ(rig.platform.randomizeCalls, 1);
    // A new game from the opening roll: the cube at 1 in the middle.
    EXPECT_EQ(g.CubeValue, 1);
    EXPECT_EQ(g.CubeOwner, 0);
    EXPECT_EQ(g.Winner, 0);
    EXPECT_FALSE(g.SuspendedGameExists);
    EXPECT_EQ(g.Board.Points, StartingPosition().Points);
    EXPECT_TRUE(DiceRolled(rig.ctx));  // the human plays the opening 2 and 6
    EXPECT_EQ(g.HumanLight, 1);
}

TEST_F(GameEndTest, PlayAgainInsideTheComputersTurnLeavesCommitAlone) {
    // The human commits; the computer bears off its last piece, the game is
    // scored and a new one starts inside the computer's turn. Commit sees the
    // new game and leaves its controls as the new game set them.
    g.Board = MakeBoard({{24, 1, Computer}, {6, 15, Human}});
    g.Turn = Human;
    test::SetRoll(g, g.Board, 5, 6);
    // Both dice count as played, so Commit takes the turn as finished although no step was made.
    // Slots are numbered from 1.
    for (int i = 1; i <= 2; ++i) g.DiceToPlay.Slot(i).Used = true;
    // Queued in the order they are drawn: the computer's offer draw, its roll of 1 and 2, which
    // takes the piece on 24 off, then the new game's opening roll of 5 to 2. No answer is queued
    // for "Play again?", and the fake's default starts another game.
    rig.platform.randomValues = test::Rolls({test::OfferDrawThenRoll(0.0, 1, 2), test::Roll(5, 2)});
    rig.platform.randomValues.push_back(0.0);  // the new game's first offer draw
    Commit(rig.ctx);

    const std::vector<std::string> texts = rig.platform.MessageTexts();
    // Guards the indexing below; the new game may show more boxes than these two.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "I gammoned you!\n\nMY SCORE: 2\nYOUR SCORE: 0\n\nPlay again?");
    EXPECT_EQ(texts[1], "My roll: 5\nYour roll: 2\nI will start!");
    // By now the computer has played its opening 5 and 2 and the human is to roll. The outer
    // Commit returns after all this, so anything it still set for the old game would show in these
    // checks.
    EXPECT_EQ(Phase(rig.ctx), TurnPhase::ToRoll);
    EXPECT_EQ(g.Turn, Human);
    EXPECT_EQ(g.CubeValue, 1);
    EXPECT_EQ(rig.main.txtStatus.Text(), " Your turn!");
    EXPECT_TRUE(rig.main.cmdRollDice.Enabled());
    EXPECT_FALSE(rig.main.mnuReplay.Enabled());
}

TEST_F(GameEndTest, NothingIsOfferedWhileTheResultShows) {
    // The winning move is complete and Commit ends the game: while "Play
    // again?" waits, Undo and Commit are closed with every other command.
    g.Board = MakeBoard({{20, 2, Computer}});
    // Opens Commit and Undo first, so that finding them closed during the box is the work of
    // EndGame.
    SetPhase(rig.ctx, TurnPhase::MoveComplete);
    std::string during;
    // Called while a box is showing, which is the one moment the controls can be seen in that
    // state; EndGame leaves by an exception right after the answer.
    rig.platform.answerFor = [&](const test::MessageRecord& box) -> std::optional<MsgAnswer> {
        if (box.buttons == MsgButtons::YesNo) {
            for (const Control* c :
                 {&rig.main.cmdRollDice, &rig.main.cmdAbort, &rig.main.cmdCommit,
                  &rig.main.mnuSuspend, &rig.main.mnuConcede, &rig.main.mnuDouble,
                  &rig.main.mnuColors, &rig.main.mnuSuggest, &rig.main.mnuReplay})
                during += c->Enabled() ? '+' : '-';
            return MsgAnswer::No;
        }
        return std::nullopt;
    };
    EXPECT_THROW(EndGame(rig.ctx), ProgramEnded);
    // One character for each control in the order listed above, so a '+' in third place would mean
    // cmdCommit. The string would be empty had the question never been asked.
    EXPECT_EQ(during, "---------");
    EXPECT_EQ(Phase(rig.ctx), TurnPhase::GameOver);
}

// The human's back pieces still stand in the computer's home, so giving up at once costs a
// backgammon: 3 * 1 points on totals of 0.
TEST_F(GameEndTest, HumanConcedesAtTheStart) {
    rig.platform.messageAnswers = {MsgAnswer::No};
    EXPECT_THROW(HumanConcedes(rig.ctx), ProgramEnded);
    EXPECT_EQ(g.Winner, Computer);
    EXPECT_TRUE(g.Conceded);
    EXPECT_EQ(Totals(), (Scores{3, 0}));
}

// The human of a whole game: rolls, plays the first legal step of the larger
// die it can, then of the smaller, and commits.
void PlayHumanTurn(test::TestRig& rig) {
    GameState& g = rig.g;
    // The dice may already be down, as when the human won the opening roll; rolling again would
    // replace them.
    if (!DiceRolled(rig.ctx)) RollDiceCommand(rig.ctx);
    if (g.Turn != Human || !DiceRolled(rig.ctx)) return;  // no move, or the game has moved on
    // Each pass plays one step and then looks at the dice afresh. A double needs four passes, so 8
    // is merely a stop against an endless loop.
    for (int guard = 0; guard < 8 && DiceRolled(rig.ctx); ++guard) {
        std::vector<int> order;
        for (int i = 1; i <= g.DiceToPlay.Count; ++i) order.push_back(i);
        // Larger die first; the slots of a double are equal and keep their order.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return g.DiceToPlay.Slot(a).Pips > g.DiceToPlay.Slot(b).Pips;
        });
        bool played = false;
        for (const int slot : order) {
            if (played) break;
            const DieSlot& die = g.DiceToPlay.Slot(slot);
            if (die.Used) continue;
            // 0 stands for the bar and is tried last. That works because IsLegalStep refuses other
            // steps while a piece waits there.
            for (int from = 24; from >= 0 && !played; --from) {
                const bool own =
                    from == 0 ? g.Board.Bar[Human].Count > 0
                              : g.Board.Pt(from).Owner == Human && g.Board.Pt(from).Count > 0;
                // The bar counts as point 25, so a 3 enters on 22. Bearing off gives 0 or less:
                // from 2 with a 5, to is -3, which is recorded below as -1.
                const int to = (from == 0 ? 25 : from) - die.Pips;
                if (!own || !IsLegalStep(g, g.Board, Human, from, to, g.DiceToPlay)) continue;
                const int pips = die.Pips;
                if (ApplyStep(rig.ctx, from, to, g.Board) == StepVerdict::Allowed) {
                    AppendStep(g, from, to < 1 ? -1 : to);
                    MarkDiceUsed(g.DiceToPlay, pips);
                    CheckAfterStep(rig.ctx);
                    played = true;
                }
            }
        }
        if (!played) break;
    }
    // Also reached when some dice could not be played. The computer's whole turn runs inside this
    // call, and ProgramEnded may come out of it.
    Commit(rig.ctx);
}

TEST_F(GameEndTest, WholeSeededGameRunsToItsEndAndScores) {
    for (int seed = 0; seed < 3; ++seed) {
        SCOPED_TRACE(seed);
        // A rig for each seed instead of the fixture's, so the totals start at 0 and the sounds
        // and messages belong to one game.
        test::TestRig r;
        SetUpNewGame(r.g);
        r.g.UserName = "Ann";
        r.g.DoublingEnabled = true;
        // Skips 0, 7 or 14 draws of the fake's random sequence.
        for (int i = 0; i < seed * 7; ++i) r.platform.Random();  // a game of its own
        r.platform.answerFor = [](const test::MessageRecord& m) -> std::optional<MsgAnswer> {
            if (m.text.find("Play again?") != std::string::npos) return MsgAnswer::No;
            return std::nullopt;  // doubles taken, everything else OK
        };
        bool ended = false;
        try {
            StartGame(r.ctx);
            // The bound makes a game that never finishes fail at the check of ended instead of
            // hanging.
            for (int turn = 0; turn < 1000; ++turn) PlayHumanTurn(r);
        } catch (const ProgramEnded&) {
            ended = true;
        }
        ASSERT_TRUE(ended);
        // A real game: many rolls of both sides before its end.
        const auto rolls = std::count(r.platform.sounds.begin(), r.platform.sounds.end(),
                                      std::string("RollSnd.wav"));
        EXPECT_GT(rolls, 20);
        const Scores totals = ReadScores(r.ctx.dataFolder, r.g.UserName);
        EXPECT_GT(totals.computer + totals.human, 0);
        // One game gives points to one side, so the other's total is still 0.
        EXPECT_TRUE(totals.computer == 0 || totals.human == 0);
        const std::string& last = r.platform.messages.back().text;
        EXPECT_NE(last.find("Play again?"), std::string::npos);
        // Borne off, conceded, or won through a dropped double, which leaves pieces on the board
        // and shows in Winner alone.
        EXPECT_TRUE(GameOver(r.g) || r.g.Conceded || r.g.Winner != 0);
    }
}

}  // namespace
}  // namespace lodrin
