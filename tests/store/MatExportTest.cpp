// SPDX-License-Identifier: GPL-3.0-or-later
// The match file of recorded games, read back by our own reader and, when
// GNU Backgammon is installed, imported into it and exported again.
#include <gtest/gtest.h>

#include <sstream>

#include "game/GameSetup.h"
#include "game/StandardPlays.h"
#include "store/MatExport.h"
#include "support/FileHelpers.h"
#include "support/Gnubg.h"
#include "support/RandomGames.h"
#include "support/StoreRig.h"
#include "ui/frmUName.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

int PlayerOf(int column) { return column == 0 ? Computer : Human; }

// What the match file should say of a game: its moves, cube actions and
// the winner's points, in order.
std::vector<MatAction> Expected(const GameRecord& g) {
    std::vector<MatAction> out;
    for (const RecordEvent& e : g.events) {
        MatAction a;
        a.column = e.player == Computer ? 0 : 1;
        switch (e.kind) {
            case RecordEventKind::Move:
            case RecordEventKind::CannotMove:
                a.kind = MatActionKind::Move;
                a.die1 = e.die1;
                a.die2 = e.die2;
                a.steps = e.steps;
                break;
            case RecordEventKind::ClosedOut:
                a.kind = MatActionKind::Move;
                a.die1 = a.die2 = 6;
                break;
            case RecordEventKind::Double:
                a.kind = MatActionKind::Double;
                break;
            case RecordEventKind::Take:
                a.kind = MatActionKind::Take;
                break;
            case RecordEventKind::Drop:
                a.kind = MatActionKind::Drop;
                break;
            default:
                continue;
        }
        out.push_back(a);
    }
    if (g.result) {
        MatAction w;
        w.kind = MatActionKind::Wins;
        w.column = g.result->winner == Computer ? 0 : 1;
        w.value = g.result->points;
        out.push_back(w);
    }
    return out;
}

// The actions compared the way another program may write them: the dice in
// either order, the steps in its own order, the cube's value left aside.
std::vector<MatAction> Comparable(std::vector<MatAction> actions) {
    Position board = StartingPosition();
    for (MatAction& a : actions) {
        if (a.kind == MatActionKind::Double) a.value = 0;
        if (a.kind != MatActionKind::Move) continue;
        if (a.die1 < a.die2) std::swap(a.die1, a.die2);
        NormaliseSteps(board, PlayerOf(a.column), a.steps);
        PlaySteps(board, PlayerOf(a.column), a.steps);
    }
    return actions;
}

// The position a game's match lines lead to.
Position EndOf(const MatGame& g) {
    Position board = StartingPosition();
    for (const MatAction& a : g.actions)
        if (a.kind == MatActionKind::Move) {
            EXPECT_TRUE(PlaySteps(board, PlayerOf(a.column), a.steps));
        }
    return board;
}

// A seed whose game shows a double taken, a hit, an entry from the bar, a
// bear-off and a gammon.
std::uint32_t RichSeed() {
    for (std::uint32_t seed = 1;; ++seed) {
        const GameTraits t = TraitsOf(RandomGame(seed, {true, false}));
        if (t.take && t.hit && t.entry && t.bearOff && t.gammon) return seed;
    }
}

std::vector<GameRecord> Session() {
    std::vector<GameRecord> games{RandomGame(RichSeed(), {true, false})};
    for (std::uint32_t seed = 100; seed < 140; ++seed) games.push_back(RandomGame(seed));
    return games;
}

void ExpectSameGames(const MatMatch& match, const std::vector<GameRecord>& games,
                     const std::string& human) {
    ASSERT_EQ(match.games.size(), games.size());
    int scores[2] = {0, 0};
    for (std::size_t i = 0; i < games.size(); ++i) {
        const MatGame& m = match.games[i];
        EXPECT_EQ(m.names[0], "Lodrin");
        EXPECT_EQ(m.names[1], human);
        EXPECT_EQ(m.scores[0], scores[0]) << "game " << i + 1;
        EXPECT_EQ(m.scores[1], scores[1]) << "game " << i + 1;
        EXPECT_EQ(Comparable(m.actions), Comparable(Expected(games[i]))) << "game " << i + 1;
        EXPECT_EQ(EndOf(m), *ReplayRecord(games[i])) << "game " << i + 1;
        scores[games[i].result->winner == Computer ? 0 : 1] += games[i].result->points;
    }
}

TEST(MatExport, AGameWithTheCubeHitsTheBarABearOffAndAGammonReadsBack) {
    const GameRecord game = RandomGame(RichSeed(), {true, false});
    const std::string text = ExportMat({game}, "Ann Lee", "2026.12.20");
    // A money session with the rules stated, and no comment inside a
    // standard game.
    EXPECT_EQ(text.rfind("; [Site \"Lodrin\"]\n", 0), 0u);
    EXPECT_NE(text.find("; [Jacoby \"Off\"]\n"), std::string::npos);
    EXPECT_NE(text.find("\n 0 point match\n"), std::string::npos);
    EXPECT_NE(text.find("\n Game 1\n Lodrin : 0                     Ann Lee : 0\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" Doubles => 2"), std::string::npos);
    EXPECT_NE(text.find(" Takes"), std::string::npos);
    EXPECT_NE(text.find("25/"), std::string::npos);
    EXPECT_NE(text.find("/0"), std::string::npos);
    EXPECT_NE(text.find("*"), std::string::npos);
    EXPECT_NE(text.find("Wins " + std::to_string(game.result->points) + " points"),
              std::string::npos);
    const auto inGame = text.substr(text.find(" Game 1"));
    EXPECT_EQ(inGame.find(';'), std::string::npos) << inGame;

    const auto match = ParseMat(text);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->length, 0);
    ExpectSameGames(*match, {game}, "Ann Lee");
}

TEST(MatExport, ASessionReadsBackWithRunningScores) {
    const std::vector<GameRecord> games = Session();
    const auto match = ParseMat(ExportMat(games, "Ann Lee", ""));
    ASSERT_TRUE(match);
    ExpectSameGames(*match, games, "Ann Lee");
}

TEST(MatExport, RulesStandardBackgammonLacksAreNamedBeforeTheirMove) {
    // The computer plays the 1 of 6-1 alone from 7 where the 6 could be played
    // from 13; a double played twice with doubles defeated; closed out.
    GameRecord g;
    g.doublesDefeated = true;
    RecordEvent open;
    open.kind = RecordEventKind::Opening;
    open.die1 = 6;
    open.die2 = 1;
    RecordEvent m1;
    m1.kind = RecordEventKind::Move;
    m1.player = Computer;
    m1.die1 = 6;
    m1.die2 = 1;
    m1.steps = {{6, 5}};
    RecordEvent m2 = m1;
    m2.player = Human;
    m2.die1 = m2.die2 = 3;
    m2.steps = {{24, 21}, {24, 21}};
    RecordEvent m3;
    m3.kind = RecordEventKind::ClosedOut;
    m3.player = Computer;
    g.events = {open, m1, m2, m3};
    const std::string text = ExportMat({g}, "Ann", "");
    // The comments of both moves of a line come before it.
    EXPECT_NE(text.find("; move 1, Lodrin 6-1: the smaller die is played alone where the larger "
                        "could be played\n; move 2, Ann 3-3: the double 3-3 is played as two "
                        "steps (doubles defeated), not four\n  1) 61: 6/5"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("; move 3, Lodrin: closed out on the bar, does not roll (written as 66, "
                        "which cannot enter)\n  2) 66:"),
              std::string::npos)
        << text;
    const auto match = ParseMat(text);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->games[0].comments.size(), 3u);
}

TEST(MatExport, AGameResumedFromAPositionIsLeftOut) {
    GameRecord resumed = RandomGame(7);
    resumed.resumedAt = StartingPosition();
    const auto match = ParseMat(ExportMat({resumed, RandomGame(8)}, "Ann", ""));
    ASSERT_TRUE(match);
    ASSERT_EQ(match->games.size(), 1u);
    EXPECT_FALSE(ExportableAsMatch(resumed));
}

TEST(MatExport, GnuBackgammonImportsTheSameMovesAndFinalPositions) {
    const std::string gnubg = FindGnubg();
    if (gnubg.empty()) GTEST_SKIP() << NoGnubg;
    StoreRig rig;
    const std::vector<GameRecord> games = Session();
    const GnubgImport back =
        GnubgRoundTrip(gnubg, rig.folder, ExportMat(games, "Ann Lee", "2026.12.20"));
    ASSERT_TRUE(back.ran) << back.log;
    EXPECT_EQ(back.log.find("nvalid"), std::string::npos) << back.log;
    EXPECT_EQ(back.log.find("nrecognised"), std::string::npos) << back.log;
    const auto match = ParseMat(back.exported);
    ASSERT_TRUE(match) << back.exported;
    ExpectSameGames(*match, games, "Ann Lee");
}

}  // namespace
}  // namespace lodrin::test

namespace lodrin::test {
namespace {

// A game written line by line, in the record's own words.
GameRecord Written(const std::string& lines) {
    const RecordFileContent read = ParseRecords("game: 2026-12-20 16:21:05\nplayer: Ann\n" + lines);
    EXPECT_FALSE(read.damaged) << lines;
    return read.games.empty() ? GameRecord{} : read.games[0];
}

// The exact lines of a game: the first double offers 2, a cube action
// stands one space into its column, and the winner's line goes into the
// winner's column, on the last line when that ends in the left column.
TEST(MatExport, TheGamesLinesStandInTheirColumns) {
    struct Case {
        const char* what;
        std::string record;
        std::string game;
    } cases[] = {
        {"the computer's double dropped after a double taken",
         "opening: computer 3, human 1\ncomputer 3-1: 8/5 6/5\nhuman: doubles\n"
         "computer: takes, cube 2 owned by computer\nhuman 6-4: 24/18 13/9\ncomputer: doubles\n"
         "human: drops\nresult: computer wins single, 2 points\nend\n",
         " Game 1\n"
         " Lodrin : 0                     Ann : 0\n"
         "  1) 31: 8/5 6/5                  Doubles => 2\n"
         "  2)  Takes                      64: 24/18 13/9\n"
         "  3)  Doubles => 4                Drops\n"
         "      Wins 2 points\n\n"},
        {"the human's double dropped",
         "opening: computer 1, human 3\nhuman 3-1: 8/5 6/5\ncomputer 6-4: 24/18 13/9\n"
         "human: doubles\ncomputer: drops\nresult: human wins single, 1 point\nend\n",
         " Game 1\n"
         " Lodrin : 0                     Ann : 0\n"
         "  1)                             31: 8/5 6/5\n"
         "  2) 64: 24/18 13/9               Doubles => 2\n"
         "  3)  Drops                       Wins 1 point\n\n"},
        {"the computer concedes after its move",
         "opening: computer 1, human 3\nhuman 3-1: 8/5 6/5\ncomputer 6-4: 24/18 13/9\n"
         "computer: concedes\nresult: human wins backgammon, 3 points\nend\n",
         " Game 1\n"
         " Lodrin : 0                     Ann : 0\n"
         "  1)                             31: 8/5 6/5\n"
         "  2) 64: 24/18 13/9               Wins 3 points\n\n"},
        {"the human concedes after its move",
         "opening: computer 1, human 3\nhuman 3-1: 8/5 6/5\nhuman: concedes\n"
         "result: computer wins backgammon, 3 points\nend\n",
         " Game 1\n"
         " Lodrin : 0                     Ann : 0\n"
         "  1)                             31: 8/5 6/5\n"
         "      Wins 3 points\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameRecord g = Written(c.record);
        ASSERT_TRUE(ExportableAsMatch(g)) << WhyNotExportable(g);
        const std::string text = ExportMat({g}, "Ann", "");
        EXPECT_EQ(text.substr(text.find(" Game 1\n")), c.game);
        const auto match = ParseMat(text);
        ASSERT_TRUE(match);
        ASSERT_EQ(match->games.size(), 1u);
        EXPECT_EQ(Comparable(match->games[0].actions), Comparable(Expected(g)));
    }
}

// A name as the match file holds it: what a user's name may hold, bounded as
// the game bounds it; a colon, which parts a name from its score, is a space.
TEST(MatExport, NamesAreBoundedAsTheGameBoundsThem) {
    struct Case {
        std::string name;
        std::string written;
    } cases[] = {
        {"Ann Lee", "Ann Lee"},
        {"Ann: Lee", "Ann  Lee"},
        {" : ", "Player"},
        {"Ann\r\nLee", "Ann  Lee"},
        {"\"Ann\"", "Ann"},
        {std::string(10'000'000, 'a'), std::string(MaxUserNameLength, 'a')},
        {"a" + std::string(40, ' ') + "b", "a"},
    };
    const GameRecord game = RandomGame(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(MatName(c.name), c.written);
        const std::string text = ExportMat({game}, c.name, "");
        EXPECT_LT(text.size(), 2 * ExportMat({game}, "Ann", "").size());
        EXPECT_NE(text.find("; [Player 2 \"" + c.written + "\"]\n"), std::string::npos);
        const auto match = ParseMat(text);
        ASSERT_TRUE(match);
        ASSERT_EQ(match->games.size(), 1u);
        EXPECT_EQ(match->games[0].names[1], c.written);
        EXPECT_EQ(Comparable(match->games[0].actions), Comparable(Expected(game)));
    }
}

// A game whose record was changed by hand so that it no longer plays, or
// whose result cannot follow from its play, is left out and says why.
TEST(MatExport, AGameWhoseMovesOrResultCannotFollowIsLeftOut) {
    struct Case {
        const char* what;
        std::string record;
        std::string why;
    } cases[] = {
        {"a step changed by hand to another distance",
         "opening: computer 3, human 1\ncomputer 3-1: 8/5 6/5\nhuman 6-4: 24/18 13/8\n",
         "\"human 6-4: 24/18 13/8\", cannot be played on the board the game has reached"},
        {"a step changed by hand to start from an empty point",
         "opening: computer 3, human 1\ncomputer 3-1: 8/5 6/5\nhuman 6-4: 23/17 13/9\n",
         "\"human 6-4: 23/17 13/9\", cannot be played on the board the game has reached"},
        {"a double played five times",
         "opening: computer 3, human 1\ncomputer 3-1: 8/5 6/5\nhuman 1-1: 6/5(3) 8/7(2)\n",
         "\"human 1-1: 6/5(3) 8/7(2)\", cannot be played on the board the game has reached"},
        {"a backgammon after a drop",
         "opening: computer 3, human 1\ncomputer 3-1: 8/5 6/5\ncomputer: doubles\nhuman: drops\n"
         "result: computer wins backgammon, 192 points\nend\n",
         "\"result: computer wins backgammon, 192 points\" does not follow from the game's "
         "moves, cube and position (they give \"result: computer wins single, 1 point\")"},
        {"a result after three moves",
         "opening: computer 3, human 1\ncomputer 3-1: 8/5 6/5\nhuman 6-4: 24/18 13/9\n"
         "computer 2-1: 13/11 6/5\nresult: human wins single, 1 point\nend\n",
         "\"result: human wins single, 1 point\" does not follow from the game's moves, cube and "
         "position (no side has won)"},
        {"the drop's winner changed",
         "opening: computer 3, human 1\ncomputer 3-1: 8/5 6/5\ncomputer: doubles\nhuman: drops\n"
         "result: human wins single, 1 point\nend\n",
         "\"result: human wins single, 1 point\" does not follow from the game's moves, cube and "
         "position (they give \"result: computer wins single, 1 point\")"},
        {"a drop without a double",
         "opening: computer 3, human 1\ncomputer 3-1: 8/5 6/5\nhuman: drops\n"
         "result: computer wins single, 1 point\nend\n",
         "\"result: computer wins single, 1 point\" does not follow from the game's moves, cube "
         "and position (no side has won)"},
        {"the points of a concession doubled",
         "opening: computer 3, human 1\ncomputer 3-1: 8/5 6/5\nhuman: concedes\n"
         "result: computer wins gammon, 4 points\nend\n",
         "\"result: computer wins gammon, 4 points\" does not follow from the game's moves, cube "
         "and position (they give \"result: computer wins backgammon, 3 points\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameRecord g = Written(c.record);
        EXPECT_EQ(WhyNotExportable(g), c.why);
        EXPECT_FALSE(ExportableAsMatch(g));
        const auto match = ParseMat(ExportMat({g, RandomGame(8)}, "Ann", ""));
        ASSERT_TRUE(match);
        ASSERT_EQ(match->games.size(), 1u);
        EXPECT_EQ(Comparable(match->games[0].actions), Comparable(Expected(RandomGame(8))));
    }
    // Every game played at random is exported, its result as played.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const GameRecord g = RandomGame(seed);
        EXPECT_EQ(WhyNotExportable(g), "") << "seed " << seed;
        EXPECT_EQ(ResultOfPlay(g), g.result) << "seed " << seed;
    }
}

}  // namespace
}  // namespace lodrin::test

namespace lodrin::test {
namespace {

// Games of a match to `length` from cubeless random games, with the score
// before each as the game keeps it.
struct PlayedMatch {
    std::vector<GameRecord> games;
    std::vector<MatchScore> before;
    MatchScore final;
};

PlayedMatch MatchOf(int length, std::uint32_t seed) {
    PlayedMatch m;
    MatchScore score{length, 0, 0, false};
    while (!score.Over()) {
        const GameRecord g = RandomGame(seed++);
        m.games.push_back(g);
        m.before.push_back(score);
        score = AfterGame(score, g.result->winner == Human, g.result->points);
    }
    m.final = score;
    return m;
}

// A seed from which a match to `length` has a Crawford game that is not its
// last game.
std::uint32_t SeedWithCrawford(int length) {
    for (std::uint32_t seed = 1;; seed += 10) {
        const PlayedMatch m = MatchOf(length, seed);
        for (std::size_t i = 0; i + 1 < m.before.size(); ++i)
            if (m.before[i].crawford) return seed;
    }
}

TEST(MatExport, AMatchWritesItsLengthTheScoreBeforeEachGameAndMarksTheCrawfordGame) {
    const PlayedMatch m = MatchOf(5, SeedWithCrawford(5));
    const std::string text = ExportMatch(m.games, m.before, 5, "Ann Lee", "2026.12.20");
    EXPECT_NE(text.find("\n 5 point match\n"), std::string::npos) << text;
    EXPECT_NE(text.find("; [Crawford \"On\"]\n"), std::string::npos);
    EXPECT_EQ(text.find("Money games"), std::string::npos);
    // The scores the writer counts itself are the ones the game kept.
    std::ostringstream running;
    MatWriter writer(running, "Ann Lee", "2026.12.20", 5);
    for (const GameRecord& g : m.games) writer.Add(g);
    EXPECT_EQ(running.str(), text);
    // A match whose first game here began at 2-3 (the earlier ones left
    // out): each record's own score is written.
    std::vector<GameRecord> kept = m.games;
    MatchScore score{5, 2, 3, false};
    for (GameRecord& g : kept) {
        g.match = score;
        if (score.Over()) break;
        score = AfterGame(score, g.result->winner == Human, g.result->points);
    }
    std::ostringstream fromRecords;
    MatWriter recordsWriter(fromRecords, "Ann Lee", "", 5);
    recordsWriter.Add(kept.front());
    EXPECT_NE(fromRecords.str().find(" Game 1\n Lodrin : 3 "), std::string::npos)
        << fromRecords.str();

    const auto match = ParseMat(text);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->length, 5);
    ASSERT_EQ(match->games.size(), m.games.size());
    int crawfordGames = 0;
    for (std::size_t i = 0; i < m.games.size(); ++i) {
        const MatGame& g = match->games[i];
        EXPECT_EQ(g.scores[0], m.before[i].computer) << "game " << i + 1;
        EXPECT_EQ(g.scores[1], m.before[i].human) << "game " << i + 1;
        EXPECT_EQ(g.crawford, m.before[i].crawford) << "game " << i + 1;
        crawfordGames += g.crawford;
        EXPECT_EQ(Comparable(g.actions), Comparable(Expected(m.games[i]))) << "game " << i + 1;
    }
    EXPECT_EQ(crawfordGames, 1);
    // The Crawford game's score line, as written.
    for (std::size_t i = 0; i < m.games.size(); ++i)
        if (m.before[i].crawford) {
            const std::string line = " Lodrin : " + std::to_string(m.before[i].computer);
            const std::string expected =
                " " + line.substr(1) + std::string(31 - (line.size() - 1), ' ') +
                "Ann Lee : " + std::to_string(m.before[i].human) + " (Crawford)\n";
            EXPECT_NE(text.find("\n Game " + std::to_string(i + 1) + "\n" + expected),
                      std::string::npos)
                << text;
        }
}

// GNU Backgammon reads the match with its length, each game's score and
// the final score; it finds the Crawford game from the scores itself, so
// the score before each game is what tells it.
TEST(MatExport, GnuBackgammonImportsAMatchWithItsScores) {
    const std::string gnubg = FindGnubg();
    if (gnubg.empty()) GTEST_SKIP() << NoGnubg;
    StoreRig rig;
    for (int length : {1, 5, 11}) {
        SCOPED_TRACE(std::to_string(length) + "-point match");
        const PlayedMatch m = MatchOf(length, SeedWithCrawford(length == 1 ? 3 : length));
        const GnubgImport back = GnubgRoundTrip(
            gnubg, rig.folder, ExportMatch(m.games, m.before, length, "Ann Lee", "2026.12.20"));
        ASSERT_TRUE(back.ran) << back.log;
        EXPECT_EQ(back.log.find("nvalid"), std::string::npos) << back.log;
        EXPECT_EQ(back.log.find("nrecognised"), std::string::npos) << back.log;
        const auto match = ParseMat(back.exported);
        ASSERT_TRUE(match) << back.exported;
        EXPECT_EQ(match->length, length);
        ASSERT_EQ(match->games.size(), m.games.size()) << back.exported;
        for (std::size_t i = 0; i < m.games.size(); ++i) {
            EXPECT_EQ(match->games[i].scores[0], m.before[i].computer) << "game " << i + 1;
            EXPECT_EQ(match->games[i].scores[1], m.before[i].human) << "game " << i + 1;
        }
        const MatGame& last = match->games.back();
        ASSERT_FALSE(last.actions.empty());
        const MatAction& wins = last.actions.back();
        ASSERT_EQ(wins.kind, MatActionKind::Wins);
        int final[2] = {last.scores[0], last.scores[1]};
        final[wins.column] += wins.value;
        EXPECT_EQ(final[0], m.final.computer);
        EXPECT_EQ(final[1], m.final.human);
    }
}

}  // namespace
}  // namespace lodrin::test
