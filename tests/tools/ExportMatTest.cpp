// SPDX-License-Identifier: GPL-3.0-or-later
// lodrin-engine export-mat: a user's record file as a .mat match.
#include <gtest/gtest.h>

#include <sstream>

#include "game/GameSetup.h"
#include "store/GameRecord.h"
#include "store/MatExport.h"
#include "support/FileHelpers.h"
#include "support/RandomGames.h"
#include "support/StoreRig.h"
#include "tools/ExportMat.h"

namespace lodrin::test {
namespace {

namespace fs = std::filesystem;

TEST(ExportMat, ExportsTheRecordFileLeavingOutResumedGames) {
    StoreRig rig;
    const fs::path file = rig.folder / "Ann Lee.REC";
    GameRecord resumed = RandomGame(7);
    resumed.resumedAt = StartingPosition();
    WriteText(file, FormatGame(RandomGame(1)) + "\n" + FormatGame(resumed) + "\n" +
                        FormatGame(RandomGame(2)));
    std::ostringstream out, err;
    EXPECT_EQ(RunExportMat({file.string()}, out, err), 0);
    EXPECT_EQ(err.str(),
              "lodrin-engine: 1 game is left out: resumed from a position, not played from the "
              "start\n");
    // The user's name comes from the file's name when the games carry none.
    EXPECT_EQ(out.str(), ExportMat({RandomGame(1), RandomGame(2)}, "Ann Lee", ""));
    const auto match = ParseMat(out.str());
    ASSERT_TRUE(match);
    EXPECT_EQ(match->games.size(), 2u);
}

TEST(ExportMat, RefusesAMissingFileAndAMissingName) {
    StoreRig rig;
    std::ostringstream none, why;
    EXPECT_EQ(RunExportMat({(rig.folder / "Nobody.REC").string()}, none, why), 2);
    EXPECT_NE(why.str().find("cannot read"), std::string::npos);
    std::ostringstream usage;
    EXPECT_EQ(RunExportMat({}, none, usage), 2);
    EXPECT_EQ(usage.str(), "usage: lodrin-engine export-mat [--match N] FILE\n");
    EXPECT_EQ(none.str(), "");
}

// The games of a match to `length` from cubeless random games, each with the score
// before it as the game records it; `games` 0 plays the match out.
std::vector<GameRecord> MatchGames(int length, std::uint32_t seed, int games = 0) {
    std::vector<GameRecord> m;
    MatchScore score{length, 0, 0, false};
    while (!score.Over() && (games == 0 || static_cast<int>(m.size()) < games)) {
        GameRecord g = RandomGame(seed++, {.cube = false});
        g.match = score;
        score = AfterGame(score, g.result->winner == Human, g.result->points);
        m.push_back(std::move(g));
    }
    return m;
}

std::vector<MatchScore> ScoresOf(const std::vector<GameRecord>& games) {
    std::vector<MatchScore> scores;
    for (const GameRecord& g : games) scores.push_back(g.match);
    return scores;
}

std::string Formatted(const std::vector<const std::vector<GameRecord>*>& parts) {
    std::string text;
    for (const auto* part : parts)
        for (const GameRecord& g : *part) {
            if (!text.empty()) text += '\n';
            text += FormatGame(g);
        }
    return text;
}

// A record of money games and matches: the money games are exported as the
// money session they make, each match left out and named with the number
// that exports it; --match N exports that match at the scores its games
// were played at, whatever games lie between.
TEST(ExportMat, ExportsTheMoneyGamesOrOneMatchOfTheRecord) {
    StoreRig rig;
    const fs::path file = rig.folder / "Ann Lee.REC";
    const std::vector<GameRecord> money1{RandomGame(1)}, money2{RandomGame(2), RandomGame(3)};
    const std::vector<GameRecord> five = MatchGames(5, 10);
    const std::vector<GameRecord> three = MatchGames(3, 40, 2);  // not finished
    // The same length again from 0-0: a match of its own.
    const std::vector<GameRecord> again = MatchGames(3, 60, 1);
    ASSERT_GE(five.size(), 3u);
    ASSERT_FALSE(three.back().match.Over());
    WriteText(file, Formatted({&money1, &five, &money2, &three, &again}));

    std::ostringstream out, err;
    EXPECT_EQ(RunExportMat({file.string()}, out, err), 0);
    EXPECT_EQ(out.str(), ExportMat({RandomGame(1), RandomGame(2), RandomGame(3)}, "Ann Lee", ""));
    const auto line = [](int length, int number, std::size_t games, const GameRecord& first) {
        return "lodrin-engine: the " + std::to_string(length) + "-point match " +
               std::to_string(number) + " (" + std::to_string(games) +
               (games == 1 ? " game" : " games") + " from " + first.started +
               ") is left out of the money games: --match " + std::to_string(number) +
               " exports it\n";
    };
    EXPECT_EQ(err.str(),
              line(5, 1, five.size(), five[0]) + line(3, 2, 2, three[0]) + line(3, 3, 1, again[0]));

    struct Case {
        const char* number;
        const std::vector<GameRecord>* games;
        int length;
    };
    for (const Case& c : {Case{"1", &five, 5}, Case{"2", &three, 3}, Case{"3", &again, 3}}) {
        SCOPED_TRACE(std::string("--match ") + c.number);
        std::ostringstream matchOut, matchErr;
        EXPECT_EQ(RunExportMat({"--match", c.number, file.string()}, matchOut, matchErr), 0);
        EXPECT_EQ(matchErr.str(), "");
        EXPECT_EQ(matchOut.str(),
                  ExportMatch(*c.games, ScoresOf(*c.games), c.length, "Ann Lee", ""));
        const auto read = ParseMat(matchOut.str());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->length, c.length);
        ASSERT_EQ(read->games.size(), c.games->size());
        for (std::size_t i = 0; i < read->games.size(); ++i) {
            EXPECT_EQ(read->games[i].scores[0], (*c.games)[i].match.computer) << i;
            EXPECT_EQ(read->games[i].scores[1], (*c.games)[i].match.human) << i;
        }
    }
    // The option may follow the file too.
    std::ostringstream after, afterErr;
    EXPECT_EQ(RunExportMat({file.string(), "--match", "1"}, after, afterErr), 0);
    EXPECT_EQ(after.str(), ExportMatch(five, ScoresOf(five), 5, "Ann Lee", ""));
}

TEST(ExportMat, RefusesAMatchTheRecordDoesNotHold) {
    StoreRig rig;
    const fs::path file = rig.folder / "Ann Lee.REC";
    const std::vector<GameRecord> money{RandomGame(1)};
    const std::vector<GameRecord> five = MatchGames(5, 10, 1);
    WriteText(file, Formatted({&money, &five}));
    const fs::path moneyOnly = rig.folder / "Bob.REC";
    WriteText(moneyOnly, FormatGame(RandomGame(2)));
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::string f = file.string(), m = moneyOnly.string();
    const std::string badNumber =
        "lodrin-engine: --match takes a match's number, 1 for the file's first\n";
    const std::string usage = "usage: lodrin-engine export-mat [--match N] FILE\n";
    for (const Case& c : {
             Case{{"--match", "2", f},
                  "lodrin-engine: " + f + " holds no match 2: it holds match 1 only\n"},
             Case{{"--match", "1", m},
                  "lodrin-engine: " + m + " holds no match 1: it holds no match at all\n"},
             Case{{"--match", "0", f}, badNumber},
             Case{{"--match", "-1", f}, badNumber},
             Case{{"--match", "x", f}, badNumber},
             Case{{"--match", "99999999999", f}, badNumber},
             Case{{"--match", "", f}, badNumber},
             Case{{f, "--match"}, usage},
             Case{{"--match", "1"}, usage},
             Case{{"--matches", f}, usage},
             Case{{f, f}, usage},
         }) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::ostringstream out, err;
        EXPECT_EQ(RunExportMat(c.args, out, err), 2);
        EXPECT_EQ(err.str(), c.err);
        EXPECT_EQ(out.str(), "");
    }
}

}  // namespace
}  // namespace lodrin::test

namespace lodrin::test {
namespace {

// The player is named as the record names it, whatever the file is called;
// a game that cannot be exported is named with its line and why.
TEST(ExportMat, NamesThePlayerFromTheRecordAndEveryGameLeftOut) {
    StoreRig rig;
    const fs::path file = rig.folder / "Copy of games.REC";
    std::string changed = FormatGame(RandomGame(3));
    // The third move of the game, changed by hand to one that cannot play.
    const std::size_t third = changed.find("\nhuman ", changed.find("\nhuman ") + 1);
    const std::size_t colon = changed.find(": ", third);
    changed = changed.substr(0, colon + 2) + "24/1(2)" + changed.substr(changed.find('\n', colon));
    const std::string first = FormatGame(RandomGame(1));
    WriteText(file, first + "\n" + changed);
    std::size_t gameLine = 1;
    for (char c : first) gameLine += c == '\n';
    gameLine += 1;  // the empty line between
    std::size_t moveLine = gameLine;
    for (std::size_t i = 0; i < third + 1; ++i) moveLine += changed[i] == '\n';
    std::string move = changed.substr(third + 1);
    move = move.substr(0, move.find('\n'));

    std::ostringstream out, err;
    EXPECT_EQ(RunExportMat({file.string()}, out, err), 0);
    EXPECT_EQ(err.str(), "lodrin-engine: the game of " + RandomGame(3).started + " on line " +
                             std::to_string(gameLine) + " is left out: line " +
                             std::to_string(moveLine) + ", \"" + move +
                             "\", cannot be played on the board the game has reached\n");
    EXPECT_NE(out.str().find("; [Player 2 \"Ann Lee\"]\n"), std::string::npos);
    EXPECT_EQ(out.str(), ExportMat({RandomGame(1)}, "Ann Lee", ""));
}

// A 10 MB name in a hand-edited record gives a match file of the usual size.
TEST(ExportMat, AHugeNameInTheRecordIsBounded) {
    StoreRig rig;
    const fs::path file = rig.folder / "Ann.REC";
    GameRecord g = RandomGame(2);
    g.player = std::string(10'000'000, 'x');
    WriteText(file, FormatGame(g));
    std::ostringstream out, err;
    EXPECT_EQ(RunExportMat({file.string()}, out, err), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_LT(out.str().size(), 2 * ExportMat({RandomGame(2)}, "Ann", "").size());
    const auto match = ParseMat(out.str());
    ASSERT_TRUE(match);
    ASSERT_EQ(match->games.size(), 1u);
    EXPECT_EQ(match->games[0].names[1], MatName(g.player));
    EXPECT_LE(match->games[0].names[1].size(), 32u);
}

}  // namespace
}  // namespace lodrin::test
