// SPDX-License-Identifier: GPL-3.0-or-later
// Moves typed on the keyboard: each is played as the same steps dragged on
// the board would be (the same board, steps for Undo, dice, messages and
// controls), or refused whole with a message that says which step and why,
// or not read; refused or not read, the line is asked again as typed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai/GnubgId.h"
#include "flow/CommandTable.h"
#include "flow/HumanInput.h"
#include "flow/Phase.h"
#include "flow/TypedInput.h"
#include "game/GameSetup.h"
#include "game/TurnLegality.h"
#include "support/Boards.h"
#include "support/TestRig.h"
#include "ui/MainEvents.h"
#include "ui/MainWindow.h"

namespace lodrin {
namespace {

using test::MakeBoard;

// Where the quadrants lie in the window (index 0 unused) and the human's
// bar, in twips, to drag on them as the mouse does.
struct Origin {
    int x, y;
};
constexpr Origin kQuadrantOrigin[5] = {{0, 0}, {3048, 2878}, {158, 2878}, {158, 780}, {3048, 780}};
constexpr Origin kLowerBarOrigin{2594, 2940};

struct Column {
    int quadrant, column;
};
Column ColumnOf(int point) {  // the design layout
    if (point <= 6) return {1, 6 - point};
    if (point <= 12) return {2, 12 - point};
    if (point <= 18) return {3, point - 13};
    return {4, point - 19};
}
Origin Centre(int point, Origin origin) {
    const Column c = ColumnOf(point);
    const Origin q = kQuadrantOrigin[c.quadrant];
    return {q.x + 188 + 390 * c.column - origin.x, q.y + 800 - origin.y};
}

// One side of the comparison: a game at the human's roll.
struct Side {
    test::TestRig rig;

    void Roll(const Position& board, int die1, int die2) {
        GameState& g = rig.g;
        test::SetRoll(g, board, die1, die2);
        g.Turn = Human;
        SetPhase(rig.ctx, TurnPhase::Moving);
        ComputeLargerDiePlayable(g);
        ClearMoveList(g);
        rig.main.cmdAbort.SetEnabled(false);
        rig.main.cmdCommit.SetEnabled(false);
        rig.main.txtStatus.SetText(" Move piece(s)");
    }
    void Type(const std::string& text) {
        rig.platform.inputAnswers.push_back(text);
        RunCommand(rig.ctx, CommandId::mnuTypeMove, CommandSource::Menu);
    }
    // A drag from a point (25: the bar) to a point, or off (0) to the right
    // of the lower right quadrant, where the bins are.
    void Drag(int from, int to) {
        if (from == 25) {
            const Origin up = Centre(to, kLowerBarOrigin);
            LowerBarMouseDown(rig.ctx);
            LowerBarMouseUp(rig.ctx, LeftButton, up.x, up.y);
            return;
        }
        const Column c = ColumnOf(from);
        const Origin o = kQuadrantOrigin[c.quadrant];
        const Origin down = Centre(from, o);
        const Origin up = to == 0 ? Origin{2400, 800} : Centre(to, o);
        QuadrantMouseDown(rig.ctx, c.quadrant, down.x);
        QuadrantMouseUp(rig.ctx, c.quadrant, LeftButton, up.x, up.y);
    }

    std::vector<MoveEntry> Moves() const {
        std::vector<MoveEntry> v;
        for (int i = 1; i <= rig.g.MoveList.Count; ++i) v.push_back(rig.g.MoveList.Entry(i));
        return v;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> v;
        for (const auto& m : rig.platform.messages) v.push_back(m.title + "|" + m.text);
        return v;
    }
};

struct Drag {
    int from, to;
};

struct SameCase {
    const char* typed;
    Position board;
    int die1, die2;
    std::vector<Drag> drags;  // the same move on the board
};

// The human's pieces: one on 24, the rest on 1; the computer holds 16.
Position OnlyTheLargerDie() {
    return MakeBoard({{24, 1, Human}, {1, 14, Human}, {16, 2, Computer}});
}

TEST(TypedMove, PlaysAsTheSameStepsDragged) {
    const Position start = StartingPosition();
    const Position enterAndHit =
        MakeBoard({{22, 1, Computer}, {6, 5, Human}, {8, 3, Human}, {13, 5, Human}}, 0, 2);
    const Position allHome = MakeBoard({{6, 3, Human}, {5, 3, Human}, {4, 2, Human}});
    const Position fromFour = MakeBoard({{4, 2, Human}, {3, 2, Human}});
    const SameCase cases[] = {
        {"8/5 6/5", start, 3, 5, {{8, 5}, {6, 5}}},
        {"13/7", start, 4, 2, {{13, 7}}},               // one step over both dice
        {"13/11/7", start, 4, 2, {{13, 11}, {11, 7}}},  // the same, written as a chain
        {"24/18 13/10", start, 6, 3, {{24, 18}, {13, 10}}},
        {"13/7(2) 8/2(2)", start, 6, 6, {{13, 7}, {13, 7}, {8, 2}, {8, 2}}},
        {"24/16", start, 4, 4, {{24, 16}}},  // two fours in one step
        {"bar/22* bar/20", enterAndHit, 3, 5, {{25, 22}, {25, 20}}},
        {"bar/22 13/8", enterAndHit, 3, 5, {{25, 22}, {13, 8}}},  // the * may be left out
        {"6/off 5/off", allHome, 6, 5, {{6, 0}, {5, 0}}},
        {"4/off 3/off", fromFour, 6, 5, {{4, 0}, {3, 0}}},  // larger dice bear off
        // Refused by each of the board's rules, and nothing played.
        {"7/4", start, 3, 1, {{7, 4}}},
        {"12/9", start, 3, 1, {{12, 9}}},
        {"8/3", start, 3, 1, {{8, 3}}},
        {"24/19", start, 5, 2, {{24, 19}}},  // a closed point
        {"13/8", enterAndHit, 3, 5, {{13, 8}}},
        {"5/8", start, 3, 1, {{5, 8}}},
        {"24/22", OnlyTheLargerDie(), 6, 2, {{24, 22}}},  // the larger die must be played
    };
    for (const SameCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Side typed, dragged;
        typed.Roll(c.board, c.die1, c.die2);
        dragged.Roll(c.board, c.die1, c.die2);
        typed.Type(c.typed);
        for (const Drag& d : c.drags) dragged.Drag(d.from, d.to);

        const bool refused = !dragged.rig.platform.messages.empty();
        if (refused) {
            // One box, the program's own with the warning icon; what it
            // says is the typed move's (below).
            ASSERT_EQ(typed.rig.platform.messages.size(), 1u);
            EXPECT_EQ(typed.rig.platform.messages[0].title, "Lodrin");
            EXPECT_EQ(typed.rig.platform.messages[0].icon, MsgIcon::Warning);
            // Whole or not at all: the board, the steps and the dice as rolled.
            EXPECT_EQ(typed.rig.g.Board, c.board);
            EXPECT_TRUE(typed.Moves().empty());
            EXPECT_FALSE(typed.rig.main.cmdAbort.Enabled());
            continue;
        }
        EXPECT_EQ(typed.Messages(), dragged.Messages());
        EXPECT_EQ(typed.rig.g.Board, dragged.rig.g.Board);
        EXPECT_EQ(typed.Moves(), dragged.Moves());
        EXPECT_EQ(typed.rig.g.DiceToPlay, dragged.rig.g.DiceToPlay);
        EXPECT_EQ(typed.rig.main.cmdAbort.Enabled(), dragged.rig.main.cmdAbort.Enabled());
        EXPECT_EQ(typed.rig.main.cmdCommit.Enabled(), dragged.rig.main.cmdCommit.Enabled());
        EXPECT_EQ(typed.rig.main.mnuSuggest.Enabled(), dragged.rig.main.mnuSuggest.Enabled());
        EXPECT_EQ(typed.rig.main.txtStatus.Text(), dragged.rig.main.txtStatus.Text());
        EXPECT_EQ(typed.rig.platform.sounds, dragged.rig.platform.sounds);
    }
}

// The board of a GNUbg ID, the human on roll with its dice.
Position BoardOf(const std::string& gnubgId) {
    std::string error;
    const auto state = engine::FromGnubgId(gnubgId, error);
    EXPECT_TRUE(state) << error;
    return state ? state->board : Position{};
}

// A step written as one move over several dice is a combined step, bearing
// off included: it plays as the dice one after another would, each by the
// board's rules.
TEST(TypedMove, AStepOverSeveralDicePlaysAsItsSingleSteps) {
    // The human's last piece outside its home is on 8; it rolled 5-3.
    const Position lastOutside = BoardOf("9zMHBAD3XiMAAA:QYkVAAAAAAAA");
    ASSERT_EQ(lastOutside.Pt(8).Owner, Human);
    const Position start = StartingPosition();
    const Position eightAndHome = MakeBoard({{8, 1, Human}, {6, 4, Human}, {2, 2, Human}});
    const Position eightAndTwo = MakeBoard({{8, 1, Human}, {2, 2, Human}});
    const Position fiveAndTwo = MakeBoard({{5, 1, Human}, {2, 2, Human}});
    const Position fiveAndOne = MakeBoard({{5, 1, Human}, {1, 2, Human}});
    const Position behindBoth = MakeBoard({{5, 1, Human}, {2, 2, Computer}, {1, 2, Human}});
    struct Case {
        const char* typed;
        Position board;
        int die1, die2;
        const char* same;  // the same move, one die a step
    };
    const Case cases[] = {
        {"8/off", lastOutside, 3, 5, "8/5 5/off"},
        {"13/5", start, 4, 4, "13/9 9/5"},
        {"24/18", start, 3, 3, "24/21 21/18"},
        {"8/off", eightAndHome, 4, 4, "8/4 4/off"},
        {"8/off 6/2", eightAndHome, 4, 4, "8/4 4/off 6/2"},
        {"8/off", eightAndHome, 2, 2, "8/6 6/4 4/2 2/off"},  // all four twos
        {"8/off", eightAndTwo, 3, 3, "8/5 5/2 2/off"},       // the last three past the edge
        {"5/off", fiveAndTwo, 4, 1, "5/1 1/off"},
        {"5/off", fiveAndOne, 2, 2, "5/3 3/1 1/off"},
        {"5/off", behindBoth, 3, 4, "5/1 1/off"},  // 2 is closed: the 4 first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " with " + std::to_string(c.die1) +
                     std::to_string(c.die2));
        Side combined, single;
        combined.Roll(c.board, c.die1, c.die2);
        single.Roll(c.board, c.die1, c.die2);
        combined.Type(c.typed);
        single.Type(c.same);
        EXPECT_EQ(combined.Messages(), std::vector<std::string>{});
        ASSERT_EQ(single.Messages(), std::vector<std::string>{});
        EXPECT_EQ(combined.rig.g.Board, single.rig.g.Board);
        EXPECT_EQ(combined.Moves(), single.Moves());
        EXPECT_EQ(combined.rig.g.DiceToPlay, single.rig.g.DiceToPlay);
        EXPECT_NE(combined.rig.g.Board, c.board);
    }
    // Refused with one message that says why, and nothing played: a piece
    // that the dice do not carry off, a point closed on the way, bearing off
    // before every piece is home, and more dice than were rolled.
    const Position blocked =
        MakeBoard({{8, 1, Human}, {6, 4, Human}, {5, 2, Computer}, {3, 2, Computer}});
    const Position outside = MakeBoard({{9, 1, Human}, {8, 1, Human}, {6, 4, Human}});
    struct Refusal {
        const char* typed;
        Position board;
        int die1, die2;
        const char* text;
    };
    const Refusal refusals[] = {
        {"8/off", lastOutside, 1, 2,
         "8/off: no die left to play bears this piece off; the dice left to play are 1 and 2."},
        {"8/off", blocked, 3, 5,
         "8/off: every way it could go stops on a point held by my pieces; the dice left to play "
         "are 3 and 5."},
        {"9/off", outside, 5, 4,
         "9/off: pieces are borne off only once all your pieces are in your home board."},
        {"8/off", eightAndHome, 1, 6,
         "8/off: no die left to play bears this piece off; the dice left to play are 1 and 6."},
        // From 2 with a 3 while 6 holds pieces.
        {"8/off", eightAndHome, 3, 3,
         "8/off: no die left to play bears this piece off; the dice left to play are 3, 3, 3 "
         "and 3."},
        // The dice are used up.
        {"8/off 6/off", eightAndHome, 3, 5,
         "6/off: no die left to play bears this piece off; all the dice are played."},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(std::string(r.typed) + " with " + std::to_string(r.die1) +
                     std::to_string(r.die2));
        Side s;
        s.Roll(r.board, r.die1, r.die2);
        s.Type(r.typed);
        ASSERT_EQ(s.rig.platform.messages.size(), 1u);
        EXPECT_EQ(s.rig.platform.messages[0].text, r.text);
        EXPECT_EQ(s.rig.g.Board, r.board);
        EXPECT_TRUE(s.Moves().empty());
    }
}

// A typed move refused says which step, why, and where the dice decide it
// the dice still to play; then the line opens again with the text as typed,
// the cursor where the step refused begins. The mouse keeps the board's own
// short messages.
TEST(TypedMove, ARefusalNamesTheStepAndWhyAndAsksAgain) {
    struct Case {
        const char* typed;
        Position board;
        int die1, die2;
        const char* text;
        std::size_t cursor;  // where the step refused begins
    };
    const Position start = StartingPosition();
    const Position onTheBar =
        MakeBoard({{22, 1, Computer}, {6, 5, Human}, {8, 3, Human}, {13, 5, Human}}, 0, 2);
    const Position barAndOne =
        MakeBoard({{22, 1, Computer}, {6, 5, Human}, {8, 3, Human}, {13, 5, Human}}, 0, 1);
    const Position sixOnNineteen = MakeBoard({{24, 1, Human},
                                              {23, 1, Human},
                                              {13, 5, Human},
                                              {6, 8, Human},
                                              {19, 6, Computer},
                                              {12, 9, Computer}});
    const Position heldNineteen = MakeBoard({{19, 2, Computer}, {6, 5, Human}}, 0, 1);
    const Position twoOnThirteen = MakeBoard({{13, 2, Human}, {6, 5, Human}});
    const Case cases[] = {
        {"13/9 6/4", start, 4, 1, "6/4 moves 2; the die left to play is 1.", 5},
        {"24/20 23/19 13/9(2)", sixOnNineteen, 4, 4, "23/19: point 19 is held by my pieces.", 6},
        {"24/19", start, 5, 2, "24/19: point 19 is held by my pieces.", 0},
        {"8/3", start, 3, 1, "8/3 moves 5; the dice left to play are 3 and 1.", 0},
        {"13/5  6/5", start, 4, 4, "6/5 moves 1; the dice left to play are 4 and 4.", 6},
        {"8/5 6/5 6/5", start, 3, 1, "6/5 moves 1; all the dice are played.", 8},
        {"7/4", start, 3, 1, "7/4: you have no piece on point 7.", 0},
        {"10/3", start, 5, 2, "10/3: you have no piece on point 10.", 0},
        {"8/5 7/4", start, 3, 1, "7/4: you have no piece on point 7.", 4},
        {"bar/22", start, 3, 1, "bar/22: you have no piece on the bar.", 0},
        {"13/9(3)", twoOnThirteen, 4, 4, "13/9(3): you have only 2 pieces on point 13.", 0},
        {"12/9", start, 3, 1, "12/9: point 12 holds my pieces, not yours.", 0},
        {"6/9", start, 3, 1, "6/9: your pieces move from higher points to lower ones.", 0},
        {"13/30", start, 3, 1, "13/30: there is no point 30.", 0},
        {"24/18/15", start, 6, 6, "18/15 moves 3; the dice left to play are 6, 6 and 6.", 3},
        {"24/18 18/15 13/8", start, 6, 3, "13/8 moves 5; all the dice are played.", 12},
        {"13/8", onTheBar, 3, 5, "13/8: your pieces on the bar must enter first.", 0},
        {"13/8", barAndOne, 3, 5, "13/8: your piece on the bar must enter first.", 0},
        {"bar/19", heldNineteen, 6, 6, "bar/19: point 19 is held by my pieces.", 0},
        {"24/22", OnlyTheLargerDie(), 6, 2,
         "24/22: only one of the dice can be played, and then it must be the larger, 6; the dice "
         "left to play are 6 and 2.",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Side s;
        s.Roll(c.board, c.die1, c.die2);
        s.Type(c.typed);
        ASSERT_EQ(s.rig.platform.messages.size(), 1u);
        EXPECT_EQ(s.rig.platform.messages[0].title, "Lodrin");
        EXPECT_EQ(s.rig.platform.messages[0].text, c.text);
        EXPECT_EQ(s.rig.platform.messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(s.rig.g.Board, c.board);
        EXPECT_TRUE(s.Moves().empty());
        // Asked again (and cancelled here) with the text and the cursor.
        ASSERT_EQ(s.rig.platform.inputs.size(), 2u);
        EXPECT_EQ(s.rig.platform.inputs[0].defaultText, "");
        EXPECT_EQ(s.rig.platform.inputs[1].defaultText, c.typed);
        EXPECT_EQ(s.rig.platform.inputs[1].cursor, c.cursor);
        EXPECT_EQ(s.rig.platform.inputs[1].title, "Lodrin [Type Move]");
    }
    // The "24/19" and "13/9 6/4" on the board: the board's messages, as before.
    Side dragged;
    dragged.Roll(start, 5, 2);
    dragged.Drag(24, 19);
    Side twoAndFour;
    twoAndFour.Roll(start, 4, 1);
    twoAndFour.Drag(13, 9);
    twoAndFour.Drag(6, 4);
    EXPECT_EQ(dragged.Messages(),
              std::vector<std::string>{"Lodrin|Piece cannot be moved that distance!"});
    EXPECT_EQ(twoAndFour.Messages(),
              std::vector<std::string>{"Lodrin|Piece cannot be moved that distance!"});
}

// Asked again, the move mended plays; text that cannot be read is asked
// again too, the cursor on the part not read.
TEST(TypedMove, AMoveMendedAfterARefusalPlays) {
    Side s;
    s.Roll(StartingPosition(), 4, 1);
    s.rig.platform.inputAnswers = {"13/9 6/4", "13/9 6/5"};
    RunCommand(s.rig.ctx, CommandId::mnuTypeMove, CommandSource::Menu);
    EXPECT_EQ(s.rig.platform.messages.size(), 1u);
    EXPECT_EQ(s.Moves(), (std::vector<MoveEntry>{{13, 9}, {6, 5}}));
    EXPECT_EQ(s.rig.platform.inputs.size(), 2u);

    Side t;
    t.Roll(StartingPosition(), 4, 1);
    t.rig.platform.inputAnswers = {"13/9 6-5", "13/9 6/5"};
    RunCommand(t.rig.ctx, CommandId::mnuTypeMove, CommandSource::Menu);
    ASSERT_EQ(t.rig.platform.inputs.size(), 2u);
    EXPECT_EQ(t.rig.platform.inputs[1].defaultText, "13/9 6-5");
    EXPECT_EQ(t.rig.platform.inputs[1].cursor, 5u);
    EXPECT_EQ(t.Moves(), (std::vector<MoveEntry>{{13, 9}, {6, 5}}));
}

TEST(TypedMove, EachPieceGlidesBeforeItsStepIsPlayed) {
    Side s;
    s.Roll(MakeBoard({{22, 1, Computer}, {6, 5, Human}, {8, 3, Human}, {13, 5, Human}}, 0, 2), 3,
           5);
    s.Type("bar/22* bar/20");
    std::vector<std::string> glides;
    for (const std::string& e : s.rig.display.log)
        if (e.rfind("GlidePiece", 0) == 0 || e.rfind("RedrawParts", 0) == 0) glides.push_back(e);
    ASSERT_GE(glides.size(), 3u);
    EXPECT_EQ(glides[0], "GlidePiece(0,22)");
    EXPECT_NE(std::find(glides.begin(), glides.end(), "GlidePiece(0,20)"), glides.end());
    // Each glide comes before the redraw of its own step, and nothing moves
    // the pointer.
    EXPECT_EQ(glides[1].rfind("RedrawParts", 0), 0u);
    for (const std::string& e : s.rig.platform.log)
        EXPECT_EQ(e.find("SetCursorPos"), std::string::npos) << e;
    // The hit and both landings, as the same drags sound.
    EXPECT_EQ(s.rig.platform.sounds,
              (std::vector<std::string>{"BarSnd.wav", "MoveSnd.wav", "MoveSnd.wav"}));
}

TEST(TypedMove, NothingIsOfferedWhileAPieceTravels) {
    Side s;
    s.Roll(StartingPosition(), 3, 1);
    int glides = 0;
    // The position copied while a piece travels is the roll's, as before
    // the move was typed.
    const std::string rolled = engine::GnubgIdOfGame(s.rig.g, s.rig.ctx.turn.Now);
    s.rig.display.onGlide = [&] {
        ++glides;
        frmMain& m = s.rig.main;
        EXPECT_EQ(Phase(s.rig.ctx), TurnPhase::Gliding);
        EXPECT_EQ(engine::GnubgIdOfGame(s.rig.g, s.rig.ctx.turn.Now), rolled);
        EXPECT_FALSE(BoardTakesGestures(s.rig.ctx));
        for (const Control* c : {&m.cmdRollDice, &m.cmdAbort, &m.cmdCommit, &m.mnuConcede,
                                 &m.mnuSuggest, &m.mnuTypeMove, &m.mnuSuspend, &m.mnuDouble})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        // A drag in the pause plays nothing.
        s.Drag(13, 10);
    };
    s.Type("8/5 6/5");
    EXPECT_EQ(glides, 2);
    EXPECT_EQ(s.Moves(), (std::vector<MoveEntry>{{8, 5}, {6, 5}}));
    EXPECT_EQ(s.rig.g.Board.Pt(13).Count, 5);
    EXPECT_TRUE(s.rig.main.cmdCommit.Enabled());
    EXPECT_TRUE(s.rig.main.cmdAbort.Enabled());
    EXPECT_TRUE(s.rig.main.mnuConcede.Enabled());
}

TEST(TypedMove, ALaterStepRefusedTakesNothingFromTheEarlierOnes) {
    Side s;
    const Position start = StartingPosition();
    s.Roll(start, 3, 1);
    s.Type("8/5 6/2");  // 8/5 is legal on its own
    ASSERT_EQ(s.rig.platform.messages.size(), 1u);
    EXPECT_EQ(s.rig.platform.messages[0].text, "6/2 moves 4; the die left to play is 1.");
    EXPECT_EQ(s.rig.g.Board, start);
    EXPECT_TRUE(s.Moves().empty());
    EXPECT_EQ(s.rig.g.DiceToPlay.Slot(1).Used, false);
    EXPECT_EQ(s.rig.g.DiceToPlay.Slot(2).Used, false);
    EXPECT_TRUE(s.rig.platform.sounds.empty());
}

TEST(TypedMove, PartTypedPartDraggedThenUndoneAndTypedAgain) {
    Side s;
    const Position start = StartingPosition();
    s.Roll(start, 3, 1);
    s.Type("8/5");
    EXPECT_TRUE(s.rig.main.cmdAbort.Enabled());
    EXPECT_FALSE(s.rig.main.cmdCommit.Enabled());
    EXPECT_FALSE(s.rig.main.mnuSuggest.Enabled());
    s.Drag(6, 5);
    EXPECT_TRUE(s.rig.main.cmdCommit.Enabled());
    EXPECT_EQ(s.rig.main.txtStatus.Text(), " Click 'Commit' or 'Undo'");
    EXPECT_EQ(s.Moves(), (std::vector<MoveEntry>{{8, 5}, {6, 5}}));

    RunCommand(s.rig.ctx, CommandId::cmdAbort, CommandSource::Button);
    EXPECT_EQ(s.rig.g.Board.Pt(8).Count, 3);
    EXPECT_EQ(s.rig.g.Board.Pt(6).Count, 5);
    EXPECT_EQ(s.rig.g.Board.Pt(5).Count, 0);
    s.Type("6/5");
    s.Type("8/5");
    EXPECT_EQ(s.Moves(), (std::vector<MoveEntry>{{6, 5}, {8, 5}}));
    EXPECT_TRUE(s.rig.main.cmdCommit.Enabled());
    EXPECT_TRUE(s.rig.platform.messages.empty());
}

TEST(TypedMove, AHitIsUndoneWithTheStep) {
    Side s;
    const Position board =
        MakeBoard({{22, 1, Computer}, {6, 5, Human}, {8, 3, Human}, {13, 5, Human}}, 0, 2);
    s.Roll(board, 3, 5);
    s.Type("bar/22*");
    EXPECT_EQ(s.rig.g.Board.Bar[Computer].Count, 1);
    EXPECT_EQ(s.rig.g.Board.Pt(22).Owner, Human);
    EXPECT_EQ(s.Moves(), (std::vector<MoveEntry>{{22, 0}, {0, 22}}));
    RunCommand(s.rig.ctx, CommandId::cmdAbort, CommandSource::Button);
    EXPECT_EQ(s.rig.g.Board.Bar[Computer].Count, 0);
    EXPECT_EQ(s.rig.g.Board.Pt(22).Owner, Computer);
    EXPECT_EQ(s.rig.g.Board.Bar[Human].Count, 2);
}

TEST(TypedMove, TextThatIsNoMoveGetsOneMessageWithAnExample) {
    struct Case {
        const char* typed;
        const char* mentions;
    };
    for (const Case& c : {Case{"8-5", "\"8-5\""}, Case{"8/5 13", "\"13\""}, Case{"  ", "Type"}}) {
        SCOPED_TRACE(c.typed);
        Side s;
        s.Roll(StartingPosition(), 3, 5);
        s.Type(c.typed);
        ASSERT_EQ(s.rig.platform.messages.size(), 1u);
        const std::string& text = s.rig.platform.messages[0].text;
        EXPECT_NE(text.find(c.mentions), std::string::npos) << text;
        EXPECT_NE(text.find("for example 8/5 6/5"), std::string::npos) << text;
        EXPECT_EQ(s.rig.g.Board, StartingPosition());
        EXPECT_TRUE(s.Moves().empty());
    }
}

// The line says which dice are still to play, as the steps before it left
// them; the human's dice are shown again after every step and Undo, faded
// only when the player asks for it.
TEST(TypedMove, TheLineAndTheDiceSayWhatIsLeftToPlay) {
    Side s;
    s.Roll(StartingPosition(), 4, 4);
    s.rig.display.diceLeftShown.clear();
    s.Type("13/5");
    s.Type("24/20");
    s.rig.platform.inputAnswers.push_back(std::nullopt);
    RunCommand(s.rig.ctx, CommandId::mnuTypeMove, CommandSource::Menu);
    ASSERT_EQ(s.rig.platform.inputs.size(), 3u);
    const std::string examples =
        "\nYour move (for example 8/5 6/5, bar/22, 6/off 5/off or 13/7(2)):";
    EXPECT_EQ(s.rig.platform.inputs[0].prompt,
              "The dice left to play are 4, 4, 4 and 4." + examples);
    EXPECT_EQ(s.rig.platform.inputs[1].prompt, "The dice left to play are 4 and 4." + examples);
    EXPECT_EQ(s.rig.platform.inputs[2].prompt, "The die left to play is 4." + examples);
    // Shown after each of the three steps (and as each glide ends), unfaded.
    EXPECT_GE(s.rig.display.diceLeftShown.size(), 3u);
    EXPECT_EQ(
        std::count(s.rig.display.diceLeftShown.begin(), s.rig.display.diceLeftShown.end(), true),
        0);

    s.rig.main.mnuDimUsedDice.SetChecked(true);
    s.rig.display.diceLeftShown.clear();
    RunCommand(s.rig.ctx, CommandId::cmdAbort, CommandSource::Button);
    EXPECT_EQ(s.rig.display.diceLeftShown, std::vector<bool>{true});
    EXPECT_FALSE(s.rig.g.DiceToPlay.Slot(1).Used);

    // Not in the computer's turn.
    s.rig.display.diceLeftShown.clear();
    s.rig.g.Turn = Computer;
    SetPhase(s.rig.ctx, TurnPhase::Moving);
    EXPECT_TRUE(s.rig.display.diceLeftShown.empty());
}

TEST(TypedMove, AsksOnlyWhileTheBoardTakesSteps) {
    Side s;
    s.Roll(StartingPosition(), 3, 5);
    s.rig.platform.inputAnswers.push_back(std::nullopt);  // Cancel
    TypeMoveCommand(s.rig.ctx);
    ASSERT_EQ(s.rig.platform.inputs.size(), 1u);
    EXPECT_EQ(s.rig.platform.inputs[0].title, "Lodrin [Type Move]");
    // The box opens over the status line, below the board and the dice.
    const Control& status = s.rig.main.txtStatus;
    ASSERT_TRUE(s.rig.platform.inputs[0].topLeft);
    EXPECT_EQ(s.rig.platform.inputs[0].topLeft->x, 100 + status.Left() / 15);
    EXPECT_EQ(s.rig.platform.inputs[0].topLeft->y, 100 + status.Top() / 15);
    EXPECT_TRUE(s.rig.platform.messages.empty());
    EXPECT_TRUE(s.Moves().empty());

    // Before the roll, and once the move is complete, nothing is asked.
    SetPhase(s.rig.ctx, TurnPhase::ToRoll);
    s.Type("8/3");
    EXPECT_EQ(s.rig.platform.inputs.size(), 1u);
    s.rig.platform.inputAnswers.clear();
    SetPhase(s.rig.ctx, TurnPhase::Moving);
    s.Type("8/3 6/3");
    EXPECT_TRUE(s.rig.main.cmdCommit.Enabled());
    s.Type("13/8");
    EXPECT_EQ(s.rig.platform.inputs.size(), 2u);
}

}  // namespace
}  // namespace lodrin
