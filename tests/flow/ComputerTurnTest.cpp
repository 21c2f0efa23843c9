// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's turn and its cube decisions, played through the fakes.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "flow/ComputerTurn.h"
#include "flow/Phase.h"
#include "support/Boards.h"
#include "support/Rolls.h"
#include "support/TestRig.h"
#include "tools/SelfPlay.h"
#include "ui/MainWindow.h"

namespace lodrin {
namespace {

using test::MakeBoard;
using test::OfferDrawThenRoll;

// The computer has borne off 3, the human has one piece left on point 2: a
// race the computer cannot win.
Position LostRace() {
    // The twelve computer pieces and one human piece listed here leave 3 and 14 borne off. The
    // computer needs three turns at four pieces a turn, the human one, which is the gap that the
    // concession rule looks for.
    return MakeBoard({{19, 2, Computer},
                      {20, 2, Computer},
                      {21, 2, Computer},
                      {22, 2, Computer},
                      {23, 2, Computer},
                      {24, 2, Computer},
                      {2, 1, Human}});
}

// A position of the engine's own games where the computer would double.
Position DoublingPosition() {
    Position found;
    bool done = false;
    // The callback sees every turn that self-play reports and has no means of stopping it, so the
    // done flag keeps the first match from being overwritten by later ones.
    engine::SelfPlay(50, 3, [&](const engine::TurnRecord& t) {
        const Estimate e = EstimatePosition(t.board);
        // The 8 is the draw that the offer tests below produce with 0.9; a position found with
        // another draw might not lead to an offer there.
        if (!done && WantDoubleFor(8, e)) {
            found = t.board;
            done = true;
        }
    });
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns a Position.
    EXPECT_TRUE(done);
    return found;
}

class ComputerTurnTest : public ::testing::Test {
protected:
    test::TestRig rig;
    // Bound to the rig's own state, so rig has to stay declared above it: members are initialised
    // in the order of their declaration.
    GameState& g = rig.g;

    void SetUp() override {
        SetUpNewGame(g);
        // The turn spends its first random value on deciding about a double, before the dice. A
        // test that wants other dice must replace the whole sequence, including that first value.
        rig.platform.randomValues = OfferDrawThenRoll(0.0, 1, 3);  // no double, then 1-3
    }

    std::vector<std::string> Messages() const { return rig.platform.MessageTexts(); }
};

// The blink's blank frames are shown as passing texts, which the window
// draws without telling a screen reader; the turn's own texts are settled.
TEST_F(ComputerTurnTest, TheBlinksBlanksAreItsOnlyPassingTexts) {
    std::vector<std::pair<std::string, bool>> shown;
    rig.main.SetListener([&](const Control* c) {
        if (c == &rig.main.txtStatus) shown.emplace_back(c->Text(), c->Passing());
    });
    ComputerTurn(rig.ctx);
    ASSERT_GT(shown.size(), 9u);
    for (const auto& [text, passing] : shown)
        EXPECT_EQ(passing, text.find_first_not_of(' ') == std::string::npos) << "'" << text << "'";
    EXPECT_EQ(shown.back(), std::make_pair(std::string(" Your turn!"), false));
}

TEST_F(ComputerTurnTest, LocksTheCommandsInOrderBlinksAndHandsBack) {
    std::vector<std::string> changes;
    rig.main.SetListener([&](const Control* c) {
        if (c) changes.push_back(c->Name() + (c->Enabled() ? "+" : "-") + "|" + c->Text());
    });
    std::vector<std::string> focus;
    rig.main.SetFocusListener([&](const Control& c) { focus.push_back(c.Name()); });
    ComputerTurn(rig.ctx);

    const std::vector<std::string> locked(changes.begin(), changes.begin() + 14);
    EXPECT_EQ(locked,
              (std::vector<std::string>{
                  "cmdRollDice-|&Roll Dice", "cmdAbort-|&Undo", "cmdCommit-|&Commit",
                  "mnuSuspend-|&Suspend game", "Toolbar1.suspend-|", "mnuDouble-|&Double stakes",
                  "Toolbar1.double-|", "mnuConcede-|&Concede game", "Toolbar1.concede-|",
                  "mnuResign-|Resi&gn...", "mnuColors-|&Colors...", "Toolbar1.colors-|",
                  "mnuSuggest-|&Suggest move", "Toolbar1.suggest-|"}));
    // " My turn!" then four blinks, each with two pauses of SpeedOther x 30.
    std::vector<std::string> status;
    for (const std::string& c : changes)
        if (c.rfind("txtStatus", 0) == 0) status.push_back(c.substr(c.find('|') + 1));
    std::vector<std::string> blink{" My turn!"};
    for (int i = 0; i < 4; ++i) {
        blink.push_back(std::string(12, ' '));
        blink.push_back(" My turn!");
    }
    blink.push_back(" Moving...");
    blink.push_back(" Your turn!");  // the human's turn has begun
    EXPECT_EQ(status, blink);
    // Eight blink pauses, the twelve frames of the roll, the pause before the move.
    std::vector<int> pauses(20, 150);
    pauses.push_back(500);
    EXPECT_EQ(std::vector<int>(rig.platform.pauses.begin(), rig.platform.pauses.begin() + 21),
              pauses);

    // The roll, the move played and kept for the replay, the turn handed back.
    // The move's two steps are played by the flow and each redrawn.
    ASSERT_EQ(rig.display.log.size(), 24u + 6u);
    EXPECT_EQ(rig.display.log[22], "DrawDie(1,12,1)");
    EXPECT_EQ(rig.display.log[23], "DrawDie(2,12,3)");
    EXPECT_EQ(std::vector<std::string>(rig.display.log.begin() + 24, rig.display.log.end()),
              (std::vector<std::string>{"AnimateMove", "RedrawParts(0,0,20,17,0)",
                                        "RedrawParts(0,0,20,19,0)", "ParkCursor", "RedrawBoard",
                                        "ClearDice"}));
    EXPECT_TRUE(g.ReplayAvailable);
    EXPECT_EQ(g.LastMoveList.Count, 2);
    EXPECT_EQ(g.LastComputerDice[1], 1);
    EXPECT_EQ(g.LastComputerDice[2], 3);
    EXPECT_EQ(g.SavedBoard.Points, StartingPosition().Points);
    EXPECT_EQ(g.Turn, Human);
    const auto handBack = std::find(changes.begin() + 13, changes.end(), "cmdRollDice+|&Roll Dice");
    ASSERT_NE(handBack, changes.end());
    // The human's turn offers its commands again, the toolbar with them.
    for (const char* on : {"mnuSuspend+|&Suspend game", "Toolbar1.suspend+|",
                           "mnuColors+|&Colors...", "Toolbar1.colors+|"})
        EXPECT_NE(std::find(handBack, changes.end(), on), changes.end()) << on;
    // The keyboard goes to the board while the computer plays, then back to Roll Dice.
    EXPECT_EQ(focus, (std::vector<std::string>{"picLowerRightBoard", "cmdRollDice"}));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ComputerTurnTest, OpeningRollDiceAreUsedSmallerFirst) {
    SetPhase(rig.ctx, TurnPhase::OpeningRoll);
    g.Dice(1) = 5;
    g.Dice(2) = 3;
    ComputerTurn(rig.ctx);
    EXPECT_EQ(g.Dice(1), 3);
    EXPECT_EQ(g.Dice(2), 5);
    EXPECT_FALSE(OpeningRoll(rig.ctx));
}

TEST_F(ComputerTurnTest, DoublesSearchShowsThinking) {
    for (bool defeated : {false, true}) {
        test::TestRig r;
        SetUpNewGame(r.g);
        r.platform.randomValues = OfferDrawThenRoll(0.0, 4, 4);
        // With this flag a double is played as two steps instead of four, so the same 4-4 roll
        // takes a different path through the search.
        r.g.DoublesDefeated = defeated;
        std::vector<std::string> texts;
        r.main.SetListener([&](const Control* c) {
            if (c == &r.main.txtStatus) texts.push_back(c->Text());
        });
        ComputerTurn(r.ctx);
        // Four steps with " Thinking..." during the search; a double played
        // as two steps is searched like two dice, without it.
        EXPECT_EQ(r.g.LastMoveList.Count, defeated ? 2 : 4);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), " Thinking..."), defeated ? 0 : 1);
        ASSERT_GE(texts.size(), 3u);
        // The last text is the one that hands the turn back, so the one before it must be the
        // move. This holds whether or not the thinking text was shown.
        EXPECT_EQ(texts[texts.size() - 2], " Moving...");
    }
}

TEST_F(ComputerTurnTest, ClosedOutOnTheBarDoesNotRollOrMove) {
    g.Board = MakeBoard({{19, 14, Computer},
                         {1, 2, Human},
                         {2, 2, Human},
                         {3, 2, Human},
                         {4, 2, Human},
                         {5, 2, Human},
                         {6, 5, Human}},
                        1);
    g.ReplayAvailable = true;
    ComputerTurn(rig.ctx);
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    EXPECT_EQ(rig.platform.messages[0].text, "I cannot move.");
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Information);
    EXPECT_FALSE(g.ReplayAvailable);
    EXPECT_EQ(g.MoveList.Count, 0);
    // No roll and no move: only the human's turn being set up is drawn.
    EXPECT_EQ(rig.display.log, (std::vector<std::string>{"RedrawBoard", "ClearDice"}));
    EXPECT_EQ(g.Turn, Human);

    // Off the bar, the same closed board lets the computer roll and move.
    test::TestRig r;
    SetUpNewGame(r.g);
    r.g.Board = MakeBoard({{19, 15, Computer},
                           {1, 2, Human},
                           {2, 2, Human},
                           {3, 2, Human},
                           {4, 2, Human},
                           {5, 2, Human},
                           {6, 5, Human}});
    r.platform.randomValues = OfferDrawThenRoll(0.0, 1, 3);
    ComputerTurn(r.ctx);
    EXPECT_TRUE(r.platform.MessageTexts().empty());
    EXPECT_EQ(r.g.LastComputerDice[1], 1);
    EXPECT_EQ(r.g.LastComputerDice[2], 3);
    EXPECT_EQ(r.g.Board.Pt(19).Count, 13);
    EXPECT_TRUE(r.g.ReplayAvailable);
}

TEST_F(ComputerTurnTest, NoLegalMoveIsSaidUnlessAllPiecesAreOff) {
    // On the bar with 2-5 against closed points 2 and 5.
    g.Board = MakeBoard({{19, 14, Computer}, {2, 2, Human}, {5, 2, Human}, {13, 11, Human}}, 1);
    rig.platform.randomValues = OfferDrawThenRoll(0.0, 2, 5);
    g.ReplayAvailable = true;
    ComputerTurn(rig.ctx);
    ASSERT_EQ(Messages(), std::vector<std::string>{"I have no legal move."});
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::Information);
    EXPECT_FALSE(g.ReplayAvailable);
    EXPECT_EQ(std::count(rig.display.log.begin(), rig.display.log.end(), "AnimateMove"), 0);

    test::TestRig done;
    // The computer has no piece on the board or the bar, so finding no move means it has finished.
    // SearchMove is called directly to reach that state without the rest of a turn, and it must
    // stay silent.
    done.g.Board = MakeBoard({{6, 15, Human}});
    SearchMove(done.ctx);
    EXPECT_TRUE(done.platform.messages.empty());
    EXPECT_FALSE(done.g.ReplayAvailable);
}

// The human who takes the computer's double owns the cube, but may double
// back only at the start of its own turn: while the computer's turn goes on
// (its roll and its move pause) Double stays closed, so that no double is
// answered, and no game ended, inside the computer's turn.
TEST_F(ComputerTurnTest, ATakenDoubleOpensDoubleOnlyAtTheHumansTurn) {
    test::TestRig r;
    r.g.Board = DoublingPosition();
    r.g.DoublingEnabled = true;
    r.platform.randomValues = OfferDrawThenRoll(0.9, 2, 6);  // draws 8
    int pausesWithDouble = 0;
    int pausesAfterTheTake = 0;
    r.platform.onPause = [&](int) {
        if (r.g.CubeOwner != Human || r.g.Turn != Computer) return;
        ++pausesAfterTheTake;
        pausesWithDouble += r.main.mnuDouble.Enabled() || r.main.Button(7)->Enabled();
    };
    ComputerTurn(r.ctx);
    ASSERT_EQ(r.g.CubeOwner, Human);
    EXPECT_GT(pausesAfterTheTake, 0);
    EXPECT_EQ(pausesWithDouble, 0);
    EXPECT_TRUE(r.main.mnuDouble.Enabled());
    EXPECT_TRUE(r.main.Button(7)->Enabled());
}

// A double that cannot be played: the box says so under the turn's own
// status, not under the search's " Thinking...", as it does for two
// different dice; the human's turn then says its own.
TEST_F(ComputerTurnTest, NoLegalMoveOfADoubleIsSaidUnderMyTurn) {
    for (const int die : {2, 5}) {
        SCOPED_TRACE(die);
        test::TestRig r;
        SetUpNewGame(r.g);
        // On the bar against closed points 2 and 5.
        r.g.Board =
            MakeBoard({{19, 14, Computer}, {2, 2, Human}, {5, 2, Human}, {13, 11, Human}}, 1);
        r.platform.randomValues = OfferDrawThenRoll(0.0, die, die);
        std::vector<std::string> statusUnderBox;
        r.platform.answerFor = [&](const test::MessageRecord& m) -> std::optional<MsgAnswer> {
            if (m.text == "I have no legal move.")
                statusUnderBox.push_back(r.main.txtStatus.Text());
            return std::nullopt;
        };
        ComputerTurn(r.ctx);
        EXPECT_EQ(statusUnderBox, std::vector<std::string>{" My turn!"});
        EXPECT_EQ(r.main.txtStatus.Text(), " Your turn!");
    }
}

TEST_F(ComputerTurnTest, OfferedDoubleTakenOrDeclined) {
    const Position board = DoublingPosition();
    for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        test::TestRig r;
        r.g.Board = board;
        r.g.DoublingEnabled = true;
        r.platform.randomValues = OfferDrawThenRoll(0.9, 2, 6);  // draws 8
        // Declining ends the game; "Play again?" No ends the program.
        r.platform.messageAnswers = {answer, MsgAnswer::OK, MsgAnswer::No};
        if (answer == MsgAnswer::Yes)
            ComputerTurn(r.ctx);
        else
            EXPECT_THROW(ComputerTurn(r.ctx), ProgramEnded);
        ASSERT_GE(r.platform.messages.size(), 2u);
        EXPECT_EQ(r.platform.messages[0].text, "I would like to double. Accept?");
        EXPECT_EQ(r.platform.messages[0].icon, MsgIcon::Question);
        EXPECT_EQ(r.platform.messages[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(r.platform.messages[1].icon, MsgIcon::None);
        if (answer == MsgAnswer::Yes) {
            EXPECT_EQ(r.platform.messages[1].text, "Thank you.");
            EXPECT_EQ(r.g.CubeValue, 2);
            // The cube passes to whoever accepts the double, so the human now holds the right to
            // offer the next one and the Double command is open.
            EXPECT_EQ(r.g.CubeOwner, Human);
            EXPECT_TRUE(r.main.mnuDouble.Enabled());
            // The redraw for the cube comes first in the log, ahead of the dice, so the new stakes
            // are visible before the roll.
            EXPECT_EQ(r.display.log.front(), "RedrawParts(0,0,0,0,1)");
            EXPECT_EQ(r.g.Turn, Human);
        } else {
            EXPECT_EQ(r.platform.messages[1].text, "You declined to double.");
            EXPECT_EQ(r.g.Winner, Computer);
            EXPECT_EQ(r.g.CubeValue, 1);         // scored at the stakes before the double
            EXPECT_TRUE(r.display.log.empty());  // no roll and no move this turn
            EXPECT_EQ(r.platform.messages[2].text.substr(0, 7), "I won.\n");
        }
    }
}

TEST_F(ComputerTurnTest, NoOfferWithoutTheCubeButTheDrawIsStillMade) {
    const Position board = DoublingPosition();
    struct Case {
        bool enabled;
        int owner;
        int value;
    };
    // Three reasons for not offering, all on a board where the computer would like to: doubling is
    // switched off, the human owns the cube, or the cube already stands at 32, even though the
    // computer owns it.
    for (const Case c : {Case{false, 0, 1}, Case{true, Human, 2}, Case{true, Computer, 32}}) {
        test::TestRig r;
        r.g.Board = board;
        r.g.DoublingEnabled = c.enabled;
        r.g.CubeOwner = c.owner;
        r.g.CubeValue = static_cast<std::int16_t>(c.value);
        // One draw for the offer that is not made, then the roll.
        r.platform.randomValues = OfferDrawThenRoll(0.9, 2, 6);
        ComputerTurn(r.ctx);
        // The dice prove that the draw was made: had it been skipped, 0.9 would have gone to the
        // first die and the roll would not be 2 and 6.
        EXPECT_EQ(r.g.LastComputerDice[1], 2);
        EXPECT_EQ(r.g.LastComputerDice[2], 6);
        for (const std::string& text : r.platform.MessageTexts())
            EXPECT_NE(text, "I would like to double. Accept?");
    }
}

TEST_F(ComputerTurnTest, ConcedesALostRace) {
    g.Board = LostRace();
    rig.platform.messageAnswers = {MsgAnswer::OK, MsgAnswer::No};  // then "Play again?" No
    EXPECT_THROW(ComputerTurn(rig.ctx), ProgramEnded);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "I concede.");
    EXPECT_EQ(rig.platform.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(Messages()[1].substr(0, 9), "You won.\n");
    EXPECT_EQ(g.Winner, Human);
    EXPECT_TRUE(g.Conceded);
    // The concession is settled before the dice, so no roll, move or redraw is logged.
    EXPECT_TRUE(rig.display.log.empty());
}

TEST(Concession, Arithmetic) {
    // Win estimate first, then progress. Both lie on the conceding side of their limits, so the
    // rows that use this pair depend on the board alone.
    const Estimate hopeless{0.4, 0.7};
    struct Case {
        const char* name;
        Position board;
        Estimate e;
        bool concede;
    };
    // H is the turns the human needs and R the turns the computer needs. Here both are 3, and
    // conceding requires H to be the smaller. The two pieces and 13 borne off still add up to 15.
    Position fivePips = LostRace();  // human pieces weighing 5: H = 3
    fivePips.Pt(2) = {0, 0};
    fivePips.Pt(5) = {1, Human};
    fivePips.Pt(1) = {1, Human};
    fivePips.Off[Human].Count = 13;
    // Both sides have borne off 3, and being level is not enough: the human must be ahead. The
    // other twelve pieces go on point 2 to keep the total at 15.
    Position even = LostRace();
    even.Off[Human].Count = 3;
    even.Pt(2).Count = 12;
    // The three pieces taken back from the bin are added to the two on point 24, which makes five
    // there and fifteen in all.
    Position nothingOff = LostRace();
    nothingOff.Off[Computer].Count = 0;
    nothingOff.Pt(24).Count = 5;
    // The last two rows sit exactly on the limits and must not concede: progress has to be above
    // 0.67 and the estimate below 0.5.
    const Case cases[] = {
        {"one piece on 2, R = 3", LostRace(), hopeless, true},
        {"pieces weighing 5", fivePips, hopeless, false},
        {"the human has not borne off more", even, hopeless, false},
        {"the computer has borne off none", nothingOff, hopeless, false},
        {"progress exactly 0.67", LostRace(), {0.4, 0.67}, false},
        {"estimate exactly 0.5", LostRace(), {0.5, 0.7}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ShouldConcede(c.board, c.e), c.concede) << c.name;
}

TEST(Concession, TurnsLeftRoundUpByFourPieces) {
    // The computer needs a turn for every four pieces it still has, rounded
    // up; it concedes while the human needs fewer. The human's last piece on
    // 2 needs one turn, on 4 two.
    struct Case {
        int computerLeft;
        int humanPoint;
        bool concede;
    };
    // Eight pieces left take two turns, and a human piece on 4 also takes two, so the computer
    // plays on. A ninth piece raises its need to three turns and it concedes.
    const Case cases[] = {
        {4, 2, false}, {5, 2, true}, {8, 4, false}, {9, 4, true}, {12, 4, true}, {13, 4, true},
    };
    for (const Case& c : cases) {
        Position board{};
        // What is not on the board counts as borne off, so 13 left means 2 off. That stays below
        // the human's 14 in every row, and the turn count alone decides.
        board.Off[Computer].Count = static_cast<std::int16_t>(15 - c.computerLeft);
        board.Pt(19) = {static_cast<std::int16_t>(c.computerLeft), Computer};
        board.Pt(c.humanPoint) = {1, Human};
        board.Off[Human].Count = 14;
        EXPECT_EQ(ShouldConcede(board, {0.4, 0.7}), c.concede)
            << c.computerLeft << " left against a piece on " << c.humanPoint;
    }
}

TEST(WantDouble, StrictBounds) {
    struct Case {
        int r;
        Estimate e;
        bool offer;
    };
    const Case cases[] = {
        {8, {0.6, 0.3}, true},
        {7, {0.6, 0.3}, false},
        {8, {0.55, 0.3}, false},
        {8, {0.66, 0.3}, false},
        {8, {0.6, 0.2}, false},
        {8, {0.6, 0.5}, false},
        {8, {0.5501, 0.49}, true},
        {1, {0.6, 0.3}, false},
        // Only the eighth draw: no other draw of 1 to 8 offers.
        {2, {0.6, 0.3}, false},
        {4, {0.6, 0.3}, false},
        {6, {0.6, 0.3}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WantDoubleFor(c.r, c.e), c.offer)
            << c.r << " " << c.e.WinEstimate << " " << c.e.Progress;
}

TEST(AnswerDouble, DropsOnlyAHopelessAdvancedGame) {
    // The limits belong to the dropping side here: an estimate of at most 0.25 together with
    // progress of at least 0.25. The next two lines step just past one limit at a time, and either
    // is enough to take the double.
    EXPECT_TRUE(DropsDouble({0.25, 0.25}));
    EXPECT_FALSE(DropsDouble({0.2500001, 0.25}));
    EXPECT_FALSE(DropsDouble({0.1, 0.2499}));

    test::TestRig take;
    SetUpNewGame(take.g);
    take.g.DoublingEnabled = true;
    // The starting position counts as even, with an estimate of 0.5 and no progress, so the
    // computer takes and becomes the owner. The human's Double has to go off in both the menu and
    // the toolbar.
    AnswerDouble(take.ctx);
    EXPECT_EQ(take.g.CubeValue, 2);
    EXPECT_EQ(take.g.CubeOwner, Computer);
    EXPECT_FALSE(take.main.mnuDouble.Enabled());
    EXPECT_FALSE(take.main.ButtonByKey("double")->Enabled());
    EXPECT_EQ(take.display.log, std::vector<std::string>{"RedrawParts(0,0,0,0,1)"});
    EXPECT_EQ(take.platform.MessageTexts(), std::vector<std::string>{"Double accepted."});
    EXPECT_EQ(take.platform.messages[0].icon, MsgIcon::Information);

    // The computer owns the cube now: a second double does nothing.
    AnswerDouble(take.ctx);
    EXPECT_EQ(take.g.CubeValue, 2);

    test::TestRig drop;
    drop.g.Board = LostRace();
    drop.g.DoublingEnabled = true;
    drop.platform.messageAnswers = {MsgAnswer::OK, MsgAnswer::No};  // then "Play again?" No
    EXPECT_THROW(AnswerDouble(drop.ctx), ProgramEnded);
    EXPECT_EQ(drop.g.Winner, Human);
    EXPECT_EQ(drop.platform.MessageTexts().at(0), "Double declined.");
    // A declined double never reaches the cube, so the game is scored at the old stakes.
    EXPECT_EQ(drop.g.CubeValue, 1);

    // DoublingEnabled is not switched on for this rig, and the call then neither changes the cube
    // nor shows a message.
    test::TestRig off;
    SetUpNewGame(off.g);
    AnswerDouble(off.ctx);
    EXPECT_EQ(off.g.CubeValue, 1);
    EXPECT_TRUE(off.platform.messages.empty());
}

}  // namespace
}  // namespace lodrin
