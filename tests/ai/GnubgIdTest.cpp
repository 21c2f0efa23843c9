// SPDX-License-Identifier: GPL-3.0-or-later
// GNUbg IDs: known IDs written out bit by bit from the published layout,
// read back, the IDs refused, and the ID of a game while it is played.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ai/Base64.h"
#include "ai/GnubgId.h"
#include "ai/PositionId.h"
#include "game/GameSetup.h"
#include "game/Rules.h"
#include "support/Boards.h"

namespace lodrin {
namespace {

using engine::FromGnubgId;
using engine::GnubgId;
using engine::GnubgIdOfGame;
using engine::GnubgState;

// The human with two pieces on its ace point, the computer with one on its
// own; the rest borne off. With the computer on roll the key holds the
// human's run first: bits 0-1 set, then the computer's single piece at bit
// 27, which is byte 0 = 0x03 and byte 3 = 0x08.
Position AcePoints() { return test::MakeBoard({{1, 2, Human}, {24, 1, Computer}}); }

struct Known {
    const char* what;
    Position board;
    int onRoll, cubeValue, cubeOwner, die1, die2;
    const char* id;
};

// Match keys by hand, byte 0 first:
//  70 09 ..  cube 1 centred (bits 4, 5), player 1 on roll (bits 6, 11), playing (bit 8)
//  30 01 ..  the same with player 0 on roll
//  41 89 0A  cube 2 (bit 0) owned by player 0, player 1 on roll, dice 5 (bits 15, 17), 2 (bit 19)
//  12 01 1B  cube 4 (bit 1) owned by player 1 (bit 4), player 0 on roll, dice 6 and 6
const Known kKnown[] = {
    {"start, human on roll", StartingPosition(), Human, 1, Nobody, 0, 0,
     "4HPwATDgc/ABMA:cAkAAAAAAAAA"},
    {"start, computer on roll", StartingPosition(), Computer, 1, Nobody, 0, 0,
     "4HPwATDgc/ABMA:MAEAAAAAAAAA"},
    {"human rolled 52, computer owns a 2", StartingPosition(), Human, 2, Computer, 5, 2,
     "4HPwATDgc/ABMA:QYkKAAAAAAAA"},
    {"computer rolled 66, human owns a 4", AcePoints(), Computer, 4, Human, 6, 6,
     "AwAACAAAAAAAAA:EgEbAAAAAAAA"},
};

TEST(GnubgId, KnownIdsBothWays) {
    for (const Known& k : kKnown) {
        SCOPED_TRACE(k.what);
        GnubgState s{k.board, k.onRoll, k.cubeValue, k.cubeOwner, k.die1, k.die2};
        EXPECT_EQ(GnubgId(s), k.id);

        std::string error;
        const auto back = FromGnubgId(k.id, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->board, k.board);
        EXPECT_EQ(back->onRoll, k.onRoll);
        EXPECT_EQ(back->cubeValue, k.cubeValue);
        EXPECT_EQ(back->cubeOwner, k.cubeOwner);
        EXPECT_EQ(back->die1, k.die1);
        EXPECT_EQ(back->die2, k.die2);
    }
}

TEST(GnubgId, RefusesWhatIsNoGnubgId) {
    struct Case {
        const char* id;
        const char* error;
    };
    const Case cases[] = {
        {"4HPwATDgc/ABMA", "GNUbg ID must be a position ID and a match ID joined by ':'"},
        {"4HPwATDgc/ABMA:cAkAAAAAAAA", "match ID must have 12 characters"},
        {"4HPwATDgc/ABMA:cAkAAAAAAA-A", "invalid character in match ID"},
        // Owner bits 01 read backwards as 10: no such owner.
        {"4HPwATDgc/ABMA:IAEAAAAAAAAA", "match ID has no valid cube owner"},
        // A 3 on the first die and nothing on the second.
        {"4HPwATDgc/ABMA:MIEBAAAAAAAA", "match ID has invalid dice"},
        // Three bits hold a die of 7, on either die.
        {"4HPwATDgc/ABMA:cIkHAAAAAAAA", "match ID has invalid dice"},
        {"4HPwATDgc/ABMA:cIkcAAAAAAAA", "match ID has invalid dice"},
        {"4HPwATDgc/ABM:cAkAAAAAAAAA", "position ID must have 14 characters"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(FromGnubgId(c.id, error)) << c.id;
        EXPECT_EQ(error, c.error) << c.id;
    }
}

// The fields of a Match ID in their order and widths, written out bit by bit;
// the defaults are a money game in play, cube 1 centred, player 1 on roll.
struct MatchFields {
    unsigned cubeLog = 0, owner = 3, onRoll = 1, crawford = 0, state = 1, turn = 1, doubled = 0,
             resignation = 0, die1 = 0, die2 = 0, length = 0, score0 = 0, score1 = 0, padding = 0;
};

std::string MatchIdOf(const MatchFields& f) {
    std::vector<std::uint8_t> key(9, 0);
    int bit = 0;
    auto put = [&](unsigned value, int width) {
        for (int i = 0; i < width; ++i, ++bit)
            if ((value >> i) & 1u)
                key[static_cast<std::size_t>(bit / 8)] |=
                    static_cast<std::uint8_t>(1u << (bit % 8));
    };
    put(f.cubeLog, 4);
    put(f.owner, 2);
    put(f.onRoll, 1);
    put(f.crawford, 1);
    put(f.state, 3);
    put(f.turn, 1);
    put(f.doubled, 1);
    put(f.resignation, 2);
    put(f.die1, 3);
    put(f.die2, 3);
    put(f.length, 15);
    put(f.score0, 15);
    put(f.score1, 15);
    put(f.padding, 6);
    return engine::ToBase64(key);
}

// What a money game in play cannot hold is refused with the reason; the
// scores of a money session are not the game's and go unread.
TEST(GnubgId, RefusesWhatTheGameCannotHold) {
    const std::string start = "4HPwATDgc/ABMA:";
    ASSERT_EQ(MatchIdOf({}), "cAkAAAAAAAAA");  // the known starting ID
    auto with = [](auto change) {
        MatchFields f;
        change(f);
        return MatchIdOf(f);
    };
    const std::pair<std::string, const char*> refused[] = {
        {with([](MatchFields& f) { f.state = 0; }), "match ID has no game in play"},
        {with([](MatchFields& f) { f.state = 2; }), "match ID has no game in play"},
        {with([](MatchFields& f) { f.state = 3; }), "match ID has no game in play"},
        {with([](MatchFields& f) { f.crawford = 1; }),
         "match ID has a Crawford game in money play"},
        {with([](MatchFields& f) {
             f.doubled = 1;
             f.turn = 0;
         }),
         "match ID has a double offered"},
        {with([](MatchFields& f) {
             f.resignation = 1;
             f.turn = 0;
         }),
         "match ID has a resignation offered"},
        {with([](MatchFields& f) { f.resignation = 3; }), "match ID has a resignation offered"},
        {with([](MatchFields& f) { f.turn = 0; }),
         "match ID has the turn with the side not on roll"},
        {with([](MatchFields& f) { f.padding = 1; }), "match ID has bits set beyond its fields"},
        {with([](MatchFields& f) { f.padding = 32; }), "match ID has bits set beyond its fields"},
        {with([](MatchFields& f) { f.owner = 0; }), "a cube of 1 cannot be owned"},
        {with([](MatchFields& f) { f.owner = 1; }), "a cube of 1 cannot be owned"},
        // A match beyond the longest, a score that has won it, and a
        // Crawford flag the score does not allow or with a cube turned.
        {with([](MatchFields& f) { f.length = 26; }), "match length must be 0 (money play) to 25"},
        {with([](MatchFields& f) { f.length = 32767; }),
         "match length must be 0 (money play) to 25"},
        {with([](MatchFields& f) {
             f.length = 5;
             f.score0 = 5;
         }),
         "a score must be below the match length"},
        {with([](MatchFields& f) {
             f.length = 5;
             f.score1 = 7;
         }),
         "a score must be below the match length"},
    };
    for (const auto& [matchId, reason] : refused) {
        std::string error;
        EXPECT_FALSE(FromGnubgId(start + matchId, error)) << matchId;
        EXPECT_EQ(error, reason) << matchId;
    }

    // A finished game, and an empty board (every piece off), are no game.
    for (const std::string& position :
         {engine::PositionId(test::MakeBoard({{24, 15, Computer}}), Human),
          engine::PositionId(test::MakeBoard({{1, 15, Human}}), Human),
          std::string("AAAAAAAAAAAAAA")}) {
        std::string error;
        EXPECT_FALSE(FromGnubgId(position + ":" + MatchIdOf({}), error)) << position;
        EXPECT_EQ(error, "the game is over") << position;
    }

    // A money session's scores.
    std::string error;
    const auto session = FromGnubgId(start + with([](MatchFields& f) {
                                         f.score0 = 3;
                                         f.score1 = 32767;
                                     }),
                                     error);
    ASSERT_TRUE(session) << error;
    EXPECT_EQ(GnubgId(*session), start + "cAkAAAAAAAAA");
}

// A match's length, its score before the game (the computer's as player
// 0's) and the Crawford flag, both ways; the flag only where exactly one
// side is a point short, and never with a cube turned.
TEST(GnubgId, MatchesBothWaysAndTheCrawfordFlagFitsTheScore) {
    const std::string start = "4HPwATDgc/ABMA:";
    struct Case {
        MatchFields fields;
        const char* refusal;  // nullptr: read back as written
    };
    auto match = [](unsigned length, unsigned computer, unsigned human, unsigned crawford) {
        MatchFields f;
        f.length = length;
        f.score0 = computer;
        f.score1 = human;
        f.crawford = crawford;
        return f;
    };
    MatchFields crawfordCube = match(5, 4, 2, 1);
    crawfordCube.cubeLog = 1;
    crawfordCube.owner = 0;
    MatchFields postCrawfordCube = match(5, 4, 2, 0);
    postCrawfordCube.cubeLog = 1;
    postCrawfordCube.owner = 1;
    const char* const needsOne =
        "a Crawford game needs one side, and only one, a point short of the match";
    const Case cases[] = {
        {match(1, 0, 0, 0), nullptr},
        {match(5, 2, 3, 0), nullptr},
        {match(5, 4, 2, 1), nullptr},
        {match(5, 0, 4, 1), nullptr},
        {match(25, 24, 13, 1), nullptr},
        {match(5, 4, 4, 0), nullptr},  // double match point
        {postCrawfordCube, nullptr},
        {match(5, 2, 3, 1), needsOne},
        {match(5, 4, 4, 1), needsOne},
        {match(1, 0, 0, 1), needsOne},
        {crawfordCube, "nobody may double in the Crawford game"},
    };
    for (const Case& c : cases) {
        const std::string id = start + MatchIdOf(c.fields);
        SCOPED_TRACE(id);
        std::string error;
        const auto s = FromGnubgId(id, error);
        if (c.refusal) {
            EXPECT_FALSE(s);
            EXPECT_EQ(error, c.refusal);
            continue;
        }
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->match.length, static_cast<int>(c.fields.length));
        EXPECT_EQ(s->match.computer, static_cast<int>(c.fields.score0));
        EXPECT_EQ(s->match.human, static_cast<int>(c.fields.score1));
        EXPECT_EQ(s->match.crawford, c.fields.crawford == 1);
        EXPECT_EQ(GnubgId(*s), id);
    }

    // The format description's own example: a 9-point match at 2-4, cube 2
    // owned by player 0, player 1 on roll with 5 and 2.
    std::string error;
    const auto example = FromGnubgId("4HPwATDgc/ABMA:QYkqASAAIAAA", error);
    ASSERT_TRUE(example) << error;
    EXPECT_EQ(example->match, (MatchScore{9, 4, 2, false}));
    EXPECT_EQ(example->cubeValue, 2);
    EXPECT_EQ(example->die1 + example->die2, 7);

    // The game's copy carries the match it is given.
    GameState g;
    SetUpNewGame(g);
    g.Turn = Human;
    GnubgState expected{StartingPosition(), Human, 1, Nobody, 0, 0, MatchScore{5, 2, 4, true}};
    EXPECT_EQ(GnubgIdOfGame(g, TurnPhase::ToRoll, expected.match), GnubgId(expected));
    EXPECT_NE(GnubgId(expected), GnubgIdOfGame(g, TurnPhase::ToRoll));
}

// The running game: whose turn, which board and whether the dice go in.
TEST(GnubgId, OfTheGameAsItStands) {
    GameState g;
    SetUpNewGame(g);
    g.Turn = Human;
    EXPECT_EQ(GnubgIdOfGame(g, TurnPhase::ToRoll), "4HPwATDgc/ABMA:cAkAAAAAAAAA");

    // The human rolled 5 and 2 and has played 13/8 and 6/4, hitting a
    // computer blot on 4: the ID still shows the roll to be played from the
    // position before it, with the cube the computer took at 2.
    Position before = StartingPosition();
    before.Pt(19).Count = 4;
    before.Pt(4) = {1, Computer};
    g.Board = before;
    g.CubeValue = 2;
    g.CubeOwner = Computer;
    g.Dice(1) = 5;
    g.Dice(2) = 2;
    ClearMoveList(g);
    ApplyStepOn(g.Board, Human, 13, 8);
    AppendStep(g, 13, 8);
    AppendStep(g, 4, 0);  // the hit is recorded before its step
    ApplyStepOn(g.Board, Human, 6, 4);
    AppendStep(g, 6, 4);
    ASSERT_EQ(g.Board.Bar[Computer].Count, 1);
    GnubgState expected{before, Human, 2, Computer, 5, 2};
    EXPECT_EQ(GnubgIdOfGame(g, TurnPhase::Stepping), GnubgId(expected));

    // Stopped by the larger-die rule (a die unplayed): still the roll to
    // play from the start of the turn.
    FillDiceToPlay(g);
    g.DiceToPlay.Slot(1).Used = true;
    EXPECT_EQ(GnubgIdOfGame(g, TurnPhase::LargerDieRefused), GnubgId(expected));

    // The move complete, waiting for Commit: the board as it stands, the
    // computer to roll.
    g.DiceToPlay.Slot(2).Used = true;
    EXPECT_EQ(GnubgIdOfGame(g, TurnPhase::MoveComplete),
              GnubgId({g.Board, Computer, 2, Computer, 0, 0}));

    // The computer's turn, part way through its move: the position its turn
    // began from, the computer to roll.
    g.Turn = Computer;
    g.SavedBoard = before;
    EXPECT_EQ(GnubgIdOfGame(g, TurnPhase::ComputersTurn),
              GnubgId({before, Computer, 2, Computer, 0, 0}));
}

TEST(GnubgId, WhileDiceRollOrReplayRunsNothingHalfDoneIsTaken) {
    GameState g;
    SetUpNewGame(g);
    g.Turn = Human;
    g.Dice(1) = 4;
    g.Dice(2) = 2;

    // The dice still on their way: not yet a roll to play.
    EXPECT_EQ(GnubgIdOfGame(g, TurnPhase::Rolling), "4HPwATDgc/ABMA:cAkAAAAAAAAA");

    // The opening roll: nobody is on roll yet, and the last game's steps
    // still in MoveList are not taken back.
    AppendStep(g, 6, -1);
    EXPECT_EQ(GnubgIdOfGame(g, TurnPhase::OpeningRoll), "4HPwATDgc/ABMA:cAkAAAAAAAAA");
    ClearMoveList(g);

    // A replay shows the computer's move again from SavedBoard; the game
    // stands after that move with the human to roll.
    g.SavedBoard = StartingPosition();
    g.LastMoveList = {};
    AppendStep(g.LastMoveList, 17, 20);
    AppendStep(g.LastMoveList, 19, 20);
    g.Board = g.SavedBoard;  // part way through the replay
    Position after = StartingPosition();
    ApplyStepOn(after, Computer, 17, 20);
    ApplyStepOn(after, Computer, 19, 20);
    EXPECT_EQ(GnubgIdOfGame(g, TurnPhase::Replay), GnubgId({after, Human, 1, Nobody, 0, 0}));
}

TEST(GnubgId, BearingOffAndEnteringAreTakenBack) {
    GameState g;
    const Position before = test::MakeBoard({{3, 2, Human}, {20, 2, Computer}}, 0, 1);
    g.Board = before;
    g.Turn = Human;
    g.Dice(1) = 3;
    g.Dice(2) = 3;
    ClearMoveList(g);
    for (auto [from, to] : {std::pair{0, 22}, std::pair{3, -1}, std::pair{3, -1}}) {
        ApplyStepOn(g.Board, Human, from, to);
        AppendStep(g, from, to);
    }
    ASSERT_EQ(g.Board.Off[Human].Count, 14);
    EXPECT_EQ(GnubgIdOfGame(g, TurnPhase::Stepping), GnubgId({before, Human, 1, Nobody, 3, 3}));
}

}  // namespace
}  // namespace lodrin
