// SPDX-License-Identifier: GPL-3.0-or-later
// A match to a number of points: each way a game ends, scored into the
// match and never into the scores files, the Crawford game, the match's end
// and its totals, the preferences during a match, and the score shown
// beside the level and in the caption.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ai/NeuralNet.h"
#include "ai/TdLearning.h"
#include "flow/Commands.h"
#include "flow/GameEnd.h"
#include "flow/Match.h"
#include "flow/Opponent.h"
#include "flow/Phase.h"
#include "flow/Preferences.h"
#include "flow/SessionEnd.h"
#include "flow/UserData.h"
#include "game/GameSetup.h"
#include "game/TurnLegality.h"
#include "store/GameRecord.h"
#include "store/KeptTurn.h"
#include "store/PlayerProfile.h"
#include "support/Boards.h"
#include "support/Rolls.h"
#include "support/TestRig.h"
#include "ui/MainWindow.h"
#include "ui/frmPreferences.h"
#include "ui/frmResign.h"

namespace lodrin {
namespace {

using test::MakeBoard;

struct MatchRig : test::TestRig {
    MatchRig() {
        SetUpNewGame(g);
        g.UserName = "Ann";
        g.DoublingEnabled = true;
    }
    std::string Kept() { return settings.Get("Players", "Ann.Match"); }
    std::string Totals() { return settings.Get("Players", "Ann.MatchTotals"); }
};

// How the game ended.
enum class Ending { HumanBearsOff, ComputerBearsOff, HumanConcedes, ComputerDrops, HumanDrops };

struct RuleCase {
    const char* what;
    MatchScore before;
    Ending ending;
    Position board;
    int cube;
    const char* text;   // the end-of-game box
    const char* kept;   // the profile's match afterwards, "" when it is over
    const char* total;  // the match totals afterwards
};

TEST(Match, EachGameScoresIntoTheMatch) {
    const Position humanGammons = MakeBoard({{20, 15, Computer}});
    const Position humanSingle = MakeBoard({{20, 12, Computer}});
    const Position computerSingle = MakeBoard({{3, 13, Human}});
    const Position computerGammons = MakeBoard({{3, 15, Human}});
    const Position start = StartingPosition();
    const RuleCase cases[] = {
        {"a single game",
         {5, 0, 0, false},
         Ending::HumanBearsOff,
         humanSingle,
         1,
         "You won: 1 point.\n\nMatch to 5 points: you 1, me 0.\n\nNext game?",
         "5 1 0 - Standard",
         ""},
        {"the leader one short: the Crawford game next",
         {5, 3, 2, false},
         Ending::HumanBearsOff,
         humanSingle,
         1,
         "You won: 1 point.\n\nMatch to 5 points: you 4, me 2.\nThe next game is the Crawford "
         "game: neither of us may double.\n\nNext game?",
         "5 4 2 C Standard",
         ""},
        {"a gammon jumps the computer to one short",
         {5, 2, 2, false},
         Ending::ComputerBearsOff,
         computerGammons,
         1,
         "I gammoned you: 2 points.\n\nMatch to 5 points: you 2, me 4.\nThe next game is the "
         "Crawford game: neither of us may double.\n\nNext game?",
         "5 2 4 C Standard",
         ""},
        {"the trailer wins the Crawford game: post-Crawford",
         {5, 4, 2, true},
         Ending::ComputerBearsOff,
         computerSingle,
         1,
         "I won: 1 point.\n\nMatch to 5 points: you 4, me 3.\n\nNext game?",
         "5 4 3 - Standard",
         ""},
        {"the Crawford game wins the match",
         {5, 4, 2, true},
         Ending::HumanBearsOff,
         humanSingle,
         1,
         "You won: 1 point.\n\nYou have won the match to 5 points, 5 to 2.\n\nPlay again?",
         "",
         "Standard 5 1 0"},
        {"a post-Crawford double taken and won",
         {5, 4, 3, false},
         Ending::ComputerBearsOff,
         computerSingle,
         2,
         "I won: 2 points.\n\nI have won the match to 5 points, 5 to 4.\n\nPlay again?",
         "",
         "Standard 5 0 1"},
        {"a gammon wins by more than needed",
         {5, 3, 3, false},
         Ending::HumanBearsOff,
         humanGammons,
         2,
         "You gammoned me: 4 points.\n\nYou have won the match to 5 points, 7 to 3.\n\nPlay "
         "again?",
         "",
         "Standard 5 1 0"},
        {"the human concedes at the start: a backgammon",
         {7, 0, 0, false},
         Ending::HumanConcedes,
         start,
         1,
         "I backgammoned you: 3 points.\n\nMatch to 7 points: you 0, me 3.\n\nNext game?",
         "7 0 3 - Standard",
         ""},
        {"the computer drops a double: a single game at the cube",
         {5, 1, 1, false},
         Ending::ComputerDrops,
         start,
         2,
         "You won: 2 points.\n\nMatch to 5 points: you 3, me 1.\n\nNext game?",
         "5 3 1 - Standard",
         ""},
        {"the human drops a double at 4-4",
         {5, 4, 4, false},
         Ending::HumanDrops,
         start,
         2,
         "I won: 2 points.\n\nI have won the match to 5 points, 6 to 4.\n\nPlay again?",
         "",
         "Standard 5 0 1"},
        {"a one-point match",
         {1, 0, 0, false},
         Ending::HumanBearsOff,
         humanSingle,
         1,
         "You won: 1 point.\n\nYou have won the match to 1 point, 1 to 0.\n\nPlay again?",
         "",
         "Standard 1 1 0"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        MatchRig rig;
        rig.g.Match = c.before;
        rig.g.Board = c.board;
        rig.g.CubeValue = static_cast<std::int16_t>(c.cube);
        rig.platform.messageAnswers = {MsgAnswer::No};
        switch (c.ending) {
            case Ending::HumanBearsOff:
            case Ending::ComputerBearsOff:
                EXPECT_THROW(EndGame(rig.ctx), ProgramEnded);
                break;
            case Ending::HumanConcedes:
                EXPECT_THROW(HumanConcedes(rig.ctx), ProgramEnded);
                break;
            case Ending::ComputerDrops:
            case Ending::HumanDrops:
                rig.g.Winner = c.ending == Ending::ComputerDrops ? Human : Computer;
                EXPECT_THROW(EndGame(rig.ctx), ProgramEnded);
                break;
        }
        ASSERT_EQ(rig.platform.messages.size(), 1u);
        EXPECT_EQ(rig.platform.messages[0].text, c.text);
        EXPECT_EQ(rig.platform.messages[0].buttons, MsgButtons::YesNo);
        // No mid-match keeps the match for the next start; the match's end
        // counts it in the totals.
        EXPECT_EQ(rig.Kept(), c.kept);
        EXPECT_EQ(rig.Totals(), c.total);
        // Match points never reach the scores files.
        EXPECT_FALSE(std::filesystem::exists(rig.folder / "Ann.SCR"));
        EXPECT_FALSE(std::filesystem::exists(rig.folder / "Ann.EXS"));
    }
}

// The Crawford game offers no double to either side; the games before and
// after it do.
TEST(Match, TheCrawfordGameOffersNoDouble) {
    MatchRig rig;
    rig.g.Match = {5, 4, 1, true};
    EXPECT_FALSE(HumanMayDouble(rig.g));
    EXPECT_FALSE(ComputerMayDouble(rig.g));
    rig.g.Match = AfterGame(rig.g.Match, false, 1);
    EXPECT_TRUE(rig.g.Match.PostCrawford());
    EXPECT_TRUE(HumanMayDouble(rig.g));
    EXPECT_TRUE(ComputerMayDouble(rig.g));
}

TEST(Match, TheScoreShowsBesideTheLevelAndInTheCaption) {
    MatchRig rig;
    struct Case {
        MatchScore m;
        const char* label;
        const char* caption;
    };
    const Case cases[] = {
        {{}, "Standard", "Lodrin [Ann]"},
        {{5, 2, 3, false}, "Standard\n2-3/5", "Lodrin [Ann], 5-point match 2-3"},
        {{7, 6, 2, true},
         "Standard\n6-2/7 Crawford",
         "Lodrin [Ann], 7-point match 6-2, Crawford game"},
    };
    for (const Case& c : cases) {
        rig.g.Match = c.m;
        ShowCaption(rig.ctx);
        EXPECT_EQ(rig.main.lblLevel.Text(), c.label);
        EXPECT_EQ(rig.main.Caption(), c.caption);
        // Never in the status line, whose texts are the game's own.
        EXPECT_EQ(rig.main.txtStatus.Text(), "");
    }
    rig.g.Match = {5, 2, 3, false};
    ShowCaption(rig.ctx);
    EXPECT_EQ(rig.main.lblLevel.Accessible().description,
              "Standard; 5-point match: you 2, Lodrin 3");
}

// The dialog asked before each game: a match is chosen only between
// matches, and while one is under way the cube, the doubles rule, the level
// and the match choice are greyed and show the match's.
TEST(Match, ThePreferencesDuringAMatch) {
    MatchRig rig;
    // Money play by default; choosing a match ticks the cube and clears the
    // doubles rule.
    rig.platform.formActions.push_back([](Form& f) {
        auto& d = dynamic_cast<frmPreferences&>(f);
        EXPECT_EQ(d.cmbMatch.Value(), 0);
        EXPECT_EQ(d.cmbMatch.Text(), "Money play");
        EXPECT_TRUE(d.cmbMatch.Enabled());
        d.chkDoubling_Click();
        d.chkDefeatDoubles_Click();
        d.cmbMatch_Change(frmPreferences::MatchItemOf(5));
        EXPECT_EQ(d.cmbMatch.Text(), "5-point match");
        EXPECT_TRUE(d.chkDoubling.Checked());
        EXPECT_FALSE(d.chkDefeatDoubles.Checked());
        EXPECT_FALSE(d.chkDoubling.Enabled());
        EXPECT_FALSE(d.chkDefeatDoubles.Enabled());
        d.cmdDone_Click();
    });
    ShowPreferences(rig.ctx);
    EXPECT_EQ(rig.g.Match, (MatchScore{5, 0, 0, false}));
    EXPECT_TRUE(rig.g.DoublingEnabled);
    EXPECT_FALSE(rig.g.DoublesDefeated);
    EXPECT_EQ(rig.Kept(), "5 0 0 - Standard");

    // The next start reads the match and greys what it holds.
    rig.settings.SaveSetting(AppName, "Players", "Ann.Match", "5 3 4 - Standard");
    rig.g.Match = {};
    LoadMatch(rig.ctx);
    EXPECT_EQ(rig.g.Match, (MatchScore{5, 3, 4, false}));
    bool greyed = false;
    rig.platform.formActions.push_back([&](Form& f) {
        auto& d = dynamic_cast<frmPreferences&>(f);
        greyed = !d.cmbMatch.Enabled() && !d.chkDoubling.Enabled() &&
                 !d.chkDefeatDoubles.Enabled() && !d.optStandard.Enabled() &&
                 !d.optExpert.Enabled() && d.chkDoubling.Checked() &&
                 !d.chkDefeatDoubles.Checked() && d.cmbMatch.Text() == "5-point match";
        d.cmbMatch_Change(0);  // greyed: nothing changes
        d.cmdDone_Click();
    });
    ShowPreferences(rig.ctx);
    EXPECT_TRUE(greyed);
    EXPECT_EQ(rig.g.Match, (MatchScore{5, 3, 4, false}));
}

// Abandon match shows beside the held match choice while a match is under
// way; given up, the match leaves the profile, counts as lost once a game
// of it was played, and the choice, the level and the cube's rules are
// free again for what the player picks next.
TEST(Match, AbandoningAMatchBetweenItsGames) {
    struct Case {
        const char* what;
        const char* kept;   // the profile's match before
        bool suspended;     // a game of it is kept
        MsgAnswer answer;   // to the question
        int pick;           // the length chosen after, when the choice is free
        const char* offer;  // the button: "hidden", "greyed", "offered"
        const char* question;
        MatchScore after;  // the game's match after OK
        const char* keptAfter;
        const char* totals;
    };
    const std::string asked =
        "Abandon the 5-point match at 2-3 (you 2, Lodrin 3)?\n\nIt counts as a match you lost.";
    const Case cases[] = {
        {"given up for money play",
         "5 2 3 - Standard",
         false,
         MsgAnswer::Yes,
         0,
         "offered",
         asked.c_str(),
         {},
         "",
         "Standard 5 0 1"},
        {"kept",
         "5 2 3 - Standard",
         false,
         MsgAnswer::No,
         0,
         "offered",
         asked.c_str(),
         {5, 2, 3, false},
         "5 2 3 - Standard",
         ""},
        {"given up at the Crawford game for another length",
         "7 6 2 C Expert",
         false,
         MsgAnswer::Yes,
         3,
         "offered",
         "Abandon the 7-point match at 6-2 (you 6, Lodrin 2)?\n\nIt counts as a match you lost.",
         {3, 0, 0, false},
         "3 0 0 - Standard",
         "Expert 7 0 1"},
        {"begun again at 0-0: nothing counted",
         "5 0 0 - Expert",
         false,
         MsgAnswer::Yes,
         5,
         "offered",
         "Abandon the 5-point match at 0-0?\n\nNo game of it has been played: it is "
         "not counted.",
         {5, 0, 0, false},
         "5 0 0 - Standard",
         ""},
        {"a game of it suspended",
         "5 2 3 - Standard",
         true,
         MsgAnswer::Yes,
         0,
         "greyed",
         "",
         {5, 2, 3, false},
         "5 2 3 - Standard",
         ""},
        {"money play", "", false, MsgAnswer::Yes, 0, "hidden", "", {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchRig rig;
        const engine::NeuralNet net = engine::RandomNet(8, 4);
        rig.ctx.expert = &net;
        if (*c.kept) rig.settings.SaveSetting(AppName, "Players", "Ann.Match", c.kept);
        LoadMatch(rig.ctx);
        rig.g.SuspendedGameExists = c.suspended;
        rig.platform.messageAnswers = {c.answer};
        std::string offer, state;
        rig.platform.formActions.push_back([&](Form& f) {
            auto& d = dynamic_cast<frmPreferences&>(f);
            offer = !d.cmdAbandon.Visible()   ? "hidden"
                    : !d.cmdAbandon.Enabled() ? "greyed"
                                              : "offered";
            d.cmdAbandon_Click();
            // The standard level is chosen after (the match's own, Expert,
            // was held with it).
            d.optStandard_Click();
            if (d.cmbMatch.Enabled()) d.cmbMatch_Change(frmPreferences::MatchItemOf(c.pick));
            state = std::string(d.cmbMatch.Enabled() ? "free" : "held") +
                    (d.optStandard.Enabled() ? " level free" : " level held") +
                    (d.cmdAbandon.Visible() ? " button" : "");
            d.cmdDone_Click();
        });
        ShowPreferences(rig.ctx);
        EXPECT_EQ(offer, c.offer);
        const bool asks = *c.question != '\0';
        ASSERT_EQ(rig.platform.messages.size(), asks ? 1u : 0u);
        if (asks) {
            EXPECT_EQ(rig.platform.messages[0].text, c.question);
            EXPECT_EQ(rig.platform.messages[0].buttons, MsgButtons::YesNo);
        }
        const bool givenUp = asks && c.answer == MsgAnswer::Yes;
        if (*c.kept) {
            EXPECT_EQ(state, givenUp ? "free level free" : "held level held button");
        }
        EXPECT_EQ(rig.g.Match, c.after);
        EXPECT_EQ(rig.Kept(), c.keptAfter);
        EXPECT_EQ(rig.Totals(), c.totals);
    }
}

TEST(Match, YesGoesOnWithTheMatchOrStartsANewOne) {
    MatchRig rig;
    rig.g.Match = {3, 1, 1, false};
    rig.g.Board = MakeBoard({{20, 12, Computer}});
    std::string shown;
    rig.platform.formActions.push_back([&](Form& f) {
        auto& d = dynamic_cast<frmPreferences&>(f);
        shown = d.cmbMatch.Text() + (d.cmbMatch.Enabled() ? " free" : " held");
        d.cmdDone_Click();
    });
    rig.platform.randomValues = test::Rolls({test::Roll(3, 3), test::Roll(2, 6)});
    EndGame(rig.ctx);
    EXPECT_EQ(shown, "3-point match held");
    EXPECT_EQ(rig.g.Match, (MatchScore{3, 2, 1, true}));
    EXPECT_EQ(rig.g.CubeValue, 1);
    EXPECT_TRUE(rig.g.DoublingEnabled);
    // The record notes the next game's match, the Crawford game.
    const auto record = ReadRecordFile(rig.folder / "Ann.REC");
    ASSERT_TRUE(record);
    ASSERT_FALSE(record->games.empty());
    EXPECT_EQ(record->games.back().match, (MatchScore{3, 2, 1, true}));
}

TEST(Match, AfterTheMatchANewOneOfTheSameLengthIsOffered) {
    MatchRig rig;
    rig.g.Match = {3, 2, 1, true};
    rig.g.Board = MakeBoard({{20, 12, Computer}});
    std::string shown;
    rig.platform.formActions.push_back([&](Form& f) {
        auto& d = dynamic_cast<frmPreferences&>(f);
        shown = d.cmbMatch.Text() + (d.cmbMatch.Enabled() ? " free" : " held");
        d.cmdDone_Click();
    });
    rig.platform.randomValues = test::Rolls({test::Roll(3, 3), test::Roll(2, 6)});
    EndGame(rig.ctx);
    EXPECT_EQ(shown, "3-point match free");
    EXPECT_EQ(rig.g.Match, (MatchScore{3, 0, 0, false}));
    EXPECT_EQ(rig.Kept(), "3 0 0 - Standard");
    EXPECT_EQ(rig.Totals(), "Standard 3 1 0");
}

TEST(Match, TheTotalsByLevelAndLength) {
    MatchRig rig;
    EXPECT_EQ(MatchTotalsText(rig.ctx), "No match has been finished yet.");
    PlayerProfile p = UserProfile(rig.ctx);
    p.AddMatchResult(Level::Expert, 7, false);
    p.AddMatchResult(Level::Standard, 5, true);
    p.AddMatchResult(Level::Expert, 7, true);
    p.AddMatchResult(Level::Expert, 3, false);
    p.AddMatchResult(Level::Standard, 5, true);
    EXPECT_EQ(MatchTotalsText(rig.ctx),
              "Standard, 5-point matches: won 2, lost 0\n"
              "Expert, 3-point matches: won 0, lost 1\n"
              "Expert, 7-point matches: won 1, lost 1");
    DisplayMatchTotals(rig.ctx);
    ASSERT_EQ(rig.platform.messages.size(), 1u);
    EXPECT_EQ(rig.platform.messages[0].title, "Match Scores");
}

// What the profile keeps of a match, and what it refuses to read back as one.
TEST(Match, TheKeptMatchReadsBackOnlyWhenItMakesAMatch) {
    struct Case {
        const char* text;
        bool reads;
    };
    const Case cases[] = {
        {"5 2 3 - Expert", true},
        {"5 4 2 C Standard", true},
        {"25 0 24 C Expert", true},
        {"5 4 4 - Standard", true},
        {"4 1 1 - Standard", false},  // no 4-point match
        {"5 5 1 - Standard", false},  // over already
        {"5 -1 0 - Standard", false},
        {"5 2 3 C Standard", false},  // Crawford at 2-3
        {"5 4 4 C Standard", false},  // both short: no Crawford game
        {"5 2 3 - Master", false},
        {"5 2 3 x Standard", false},
        {"5 2 3 -", false},
        {"", false},
        {"5 2 3 - Standard more", false},
    };
    for (const Case& c : cases) {
        const auto m = ParseMatch(c.text);
        EXPECT_EQ(m.has_value(), c.reads) << c.text;
        if (m) {
            EXPECT_EQ(MatchText(*m), c.text);
        }
    }
}

// Resigning a chosen stake, in money play and in a match: the Standard
// level takes a stake at least the concession's; an accepted one scores the
// stake times the cube with the usual result words; one offer a turn.
TEST(Match, ResignationsOfEachStake) {
    struct Case {
        const char* what;
        MatchScore match;
        Position board;
        int cube;
        ResultKind stake;
        bool accepted;
        const char* result;  // the end-of-game box, when accepted
        const char* kept;
    };
    // The human has borne off: a concession would give a single game.
    Position borneOff = MakeBoard({{3, 14, Human}, {20, 5, Computer}});
    borneOff.Off[Human].Count = 1;
    borneOff.Off[Computer].Count = 10;
    // Nothing off, nothing in the computer's home: a gammon.
    Position gammon = MakeBoard({{7, 15, Human}, {20, 5, Computer}});
    gammon.Off[Computer].Count = 10;
    const Position start = StartingPosition();
    const Case cases[] = {
        {"money, a single game where it is all a concession gives",
         {},
         borneOff,
         2,
         ResultKind::Single,
         true,
         "I won.\n\nMY SCORE: 2\nYOUR SCORE: 0\n\nPlay again?",
         ""},
        {"money, a gammon where a single would do",
         {},
         borneOff,
         1,
         ResultKind::Gammon,
         true,
         "I gammoned you!\n\nMY SCORE: 2\nYOUR SCORE: 0\n\nPlay again?",
         ""},
        {"money, a single game at the start is refused",
         {},
         start,
         1,
         ResultKind::Single,
         false,
         "",
         ""},
        {"money, a backgammon at the start",
         {},
         start,
         1,
         ResultKind::Backgammon,
         true,
         "I backgammoned you!\n\nMY SCORE: 3\nYOUR SCORE: 0\n\nPlay again?",
         ""},
        {"a match, a single game where a gammon is due",
         {5, 1, 1, false},
         gammon,
         2,
         ResultKind::Single,
         false,
         "",
         "5 1 1 - Standard"},
        {"a match, the gammon at the cube of 2",
         {5, 1, 1, false},
         gammon,
         2,
         ResultKind::Gammon,
         true,
         "I gammoned you: 4 points.\n\nI have won the match to 5 points, 5 to 1.\n\nPlay "
         "again?",
         ""},
        {"a match, a single game into the Crawford game",
         {7, 2, 5, false},
         borneOff,
         1,
         ResultKind::Single,
         true,
         "I won: 1 point.\n\nMatch to 7 points: you 2, me 6.\nThe next game is the Crawford "
         "game: neither of us may double.\n\nNext game?",
         "7 2 6 C Standard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchRig rig;
        rig.g.Match = c.match;
        if (c.match.IsMatch()) UserProfile(rig.ctx).WriteMatch({c.match, Level::Standard});
        rig.g.Board = c.board;
        rig.g.CubeValue = static_cast<std::int16_t>(c.cube);
        std::string offered;
        rig.platform.formActions.push_back([&](Form& f) {
            auto& d = dynamic_cast<frmResign&>(f);
            offered = d.optSingle.Text() + "|" + d.optGammon.Text() + "|" + d.optBackgammon.Text();
            if (c.stake == ResultKind::Gammon) d.optGammon_Click();
            if (c.stake == ResultKind::Backgammon) d.optBackgammon_Click();
            d.cmdOK_Click();
        });
        rig.platform.messageAnswers = {MsgAnswer::OK, MsgAnswer::No};
        if (c.accepted) {
            EXPECT_THROW(ResignCommand(rig.ctx), ProgramEnded);
            const auto texts = rig.platform.MessageTexts();
            ASSERT_EQ(texts.size(), 2u);
            EXPECT_EQ(texts[0], "I accept your offer.");
            EXPECT_EQ(texts[1], c.result);
            EXPECT_EQ(rig.g.Winner, Computer);
        } else {
            ResignCommand(rig.ctx);
            EXPECT_EQ(rig.platform.MessageTexts(),
                      std::vector<std::string>{"I decline your offer; the game goes on."});
            EXPECT_EQ(rig.g.Winner, 0);
            // One offer a turn: the next is refused before the dialog.
            ResignCommand(rig.ctx);
            EXPECT_EQ(rig.platform.MessageTexts().back(),
                      "You may offer to resign only once a turn.");
            EXPECT_EQ(rig.platform.formActions.size(), 0u);
        }
        const std::string points = std::to_string(c.cube);
        EXPECT_EQ(offered, "&Single game (" + points + (c.cube == 1 ? " point)" : " points)") +
                               "|&Gammon (" + std::to_string(2 * c.cube) +
                               " points)|&Backgammon (" + std::to_string(3 * c.cube) + " points)");
        EXPECT_EQ(rig.Kept(), c.kept);
    }
}

// Cancel offers nothing, and leaves the turn's offer to be made.
TEST(Match, ACancelledResignationIsNoOffer) {
    MatchRig rig;
    rig.platform.formActions.push_back(
        [](Form& f) { dynamic_cast<frmResign&>(f).cmdCancel_Click(); });
    ResignCommand(rig.ctx);
    EXPECT_TRUE(rig.platform.messages.empty());
    EXPECT_FALSE(rig.ctx.resignationOffered);
    EXPECT_EQ(rig.g.Winner, 0);
}

// A game suspended at each state of a match resumes inside it at the next
// start: the score, the Crawford game and the cube that goes with them, the
// dialog holding the match's choices.
TEST(Match, ASuspendedGameResumesInsideItsMatch) {
    const MatchScore states[] = {
        {5, 0, 0, false},  // the first game
        {5, 3, 2, false},  // before the Crawford game
        {5, 4, 2, true},   // the Crawford game
        {5, 4, 3, false},  // post-Crawford
        {5, 4, 4, false},  // both one short
        {1, 0, 0, false},  // a one-point match
    };
    for (const MatchScore& m : states) {
        SCOPED_TRACE(MatchScoreLine(m));
        MatchRig first;
        first.g.Match = m;
        first.g.CubeValue = m.crawford ? 1 : 2;
        first.g.CubeOwner = m.crawford ? Nobody : Human;
        UserProfile(first.ctx).WriteMatch({m, Level::Standard});
        EXPECT_THROW(SaveSuspendedGame(first.ctx), ProgramEnded);

        MatchRig second;
        for (const auto& entry : std::filesystem::directory_iterator(first.folder))
            std::filesystem::copy_file(entry.path(), second.folder / entry.path().filename());
        second.settings.values = first.settings.values;
        second.g.Match = {};
        second.g.DoublingEnabled = false;
        CheckSuspendedGame(second.ctx);
        ASSERT_TRUE(second.g.SuspendedGameExists);
        LoadMatch(second.ctx);
        bool held = false;
        second.platform.formActions.push_back([&](Form& f) {
            auto& d = dynamic_cast<frmPreferences&>(f);
            held = !d.cmbMatch.Enabled() && !d.chkDoubling.Enabled() && d.chkDoubling.Checked() &&
                   d.cmbMatch.Value() == frmPreferences::MatchItemOf(m.length);
            d.cmdDone_Click();
        });
        ShowPreferences(second.ctx);
        ResumeSuspendedGame(second.ctx);
        EXPECT_TRUE(held);
        EXPECT_EQ(second.g.Match, m);
        EXPECT_EQ(second.g.CubeValue, first.g.CubeValue);
        EXPECT_TRUE(second.g.DoublingEnabled);
        EXPECT_EQ(HumanMayDouble(second.g), !m.crawford);
        EXPECT_EQ(second.main.lblLevel.Text(), "Standard\n" + MatchScoreShort(m));
    }
}

// A game kept in the middle of a turn at a logout names its match beside
// the turn, and the turn is taken up only inside that match: a turn of
// another match, or of money play, is dropped and the game resumes at the
// roll; a turn kept before matches takes whatever match the profile keeps.
TEST(Match, AKeptTurnIsTakenUpOnlyInsideItsMatch) {
    MatchRig rig;
    rig.g.Match = {5, 2, 3, false};
    rig.g.Turn = Human;
    test::SetRoll(rig.g, rig.g.Board, 6, 4);
    SetPhase(rig.ctx, TurnPhase::Moving);
    EXPECT_THROW(EndSession(rig.ctx), ProgramEnded);
    const auto kept = TakeKeptTurn(rig.folder, "Ann");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->match, (MatchScore{5, 2, 3, false}));

    struct Case {
        std::optional<MatchScore> kept;
        MatchScore profile;
        bool takenUp;
    };
    const Case cases[] = {
        {MatchScore{5, 2, 3, false}, {5, 2, 3, false}, true},
        {MatchScore{5, 2, 3, false}, {5, 3, 3, false}, false},
        {MatchScore{5, 2, 3, false}, {}, false},
        {MatchScore{}, {5, 2, 3, false}, false},
        {std::nullopt, {5, 2, 3, false}, true},
    };
    for (const Case& c : cases) {
        MatchRig next;
        next.g.Match = c.profile;
        KeptTurn t;  // the human's turn before the roll
        t.match = c.kept;
        EXPECT_EQ(ResumeKeptTurn(next.ctx, t), c.takenUp);
    }
}

}  // namespace
}  // namespace lodrin
