// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded self-play and `lodrin-engine analyse`: the games written as the
// game writes them, and their analysis read back from its JSON lines.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "store/GameRecord.h"
#include "store/MatExport.h"
#include "tools/AnalyseCommand.h"
#include "tools/EngineCommands.h"
#include "tools/ExportMat.h"

namespace lodrin {
namespace {

// Runs the engine's commands inside the test process and checks what they write. The fixture gives
// each test a folder; self-play or a hand-written text fills a record or .mat file there, the
// analysis reads it, and its JSON lines are parsed into flat maps. The tests then add up the
// decision lines and hold them against the summaries, the recorded results and the match scores.
// The last test asks for hints and compares them with the list of legal moves.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Standard input is empty here, so a command that reads questions has to be run through RunEngine
// directly, as the hint test does.
Outcome Engine(std::vector<std::string> args) {
    std::istringstream in;
    std::ostringstream out, err;
    const int status = RunEngine(args, in, out, err);
    return {status, out.str(), err.str()};
}

// The two literals are joined at compile time, so LODRIN_SOURCE_FOLDER must be defined as a quoted
// string. The tests that use the weights need this file in the source tree.
const std::string kWeights = LODRIN_SOURCE_FOLDER "/assets/expert.net";

// A flat JSON object: every value a string, a number or true/false, kept
// as its text (a string without its quotes). nullopt when the line is not
// one.
using JsonObject = std::map<std::string, std::string>;
// One index, i, walks the line from left to right, and each step checks it against the length
// before reading. Nested objects, arrays and null are refused, because a bare value has to be
// true, false or a number.
std::optional<JsonObject> ParseFlatJson(const std::string& line) {
    JsonObject o;
    std::size_t i = 0;
    // Reads a quoted string at i, appends it to s and leaves i after the closing quote. A
    // backslash is dropped and the next character kept as it stands, so \" gives a quote but \n
    // gives the letter n. False means there was no opening or no closing quote.
    const auto string = [&](std::string& s) {
        if (i >= line.size() || line[i] != '"') return false;
        for (++i; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\') ++i;
            if (i < line.size()) s += line[i];
        }
        return i++ < line.size();
    };
    if (line.empty() || line[i++] != '{') return std::nullopt;
    while (i < line.size() && line[i] != '}') {
        std::string key, value;
        if (!string(key) || i >= line.size() || line[i++] != ':') return std::nullopt;
        if (i < line.size() && line[i] == '"') {
            if (!string(value)) return std::nullopt;
        } else {
            while (i < line.size() && line[i] != ',' && line[i] != '}') value += line[i++];
            if (value != "true" && value != "false") {
                std::istringstream n(value);
                double d;
                // The number must use up the whole value: 12 reaches the end of the stream, while
                // 12x stops at the x and is refused.
                if (!(n >> d) || !n.eof()) return std::nullopt;
            }
        }
        // A repeated key is an error in the output; without this check the later value would
        // silently replace the earlier one.
        if (o.count(key)) return std::nullopt;
        o[key] = value;
        if (i < line.size() && line[i] == ',') ++i;
    }
    // i has to stand on the closing brace and that brace has to be the last character, which
    // refuses both a line cut short and text after the object.
    if (i + 1 != line.size()) return std::nullopt;
    return o;
}

// A line that does not parse fails the test but is left out of the result, so the remaining lines
// are still checked.
std::vector<JsonObject> JsonLines(const std::string& text) {
    std::vector<JsonObject> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto o = ParseFlatJson(line);
        EXPECT_TRUE(o) << line;
        if (o) lines.push_back(*o);
    }
    return lines;
}

// A missing key fails the test and counts as 0, where at() alone would throw. A value that does
// not start with a number, such as true, still makes stod throw.
double Number(const JsonObject& o, const std::string& key) {
    EXPECT_TRUE(o.count(key)) << key;
    return o.count(key) ? std::stod(o.at(key)) : 0;
}

// The process id in the folder's name keeps test processes that run at the same time apart. Tests
// within one process use the same name one after another, so TearDown must empty it between them.
// SetUp only names the record; each test writes it.
class RecordedGames : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("lodrin-analyse-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        record_ = (folder_ / "Selfplay.REC").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
    std::string record_;
};

TEST_F(RecordedGames, WrittenAsTheGameWritesThem) {
    const Outcome r = Engine({"selfplay", "--record", record_, "--games", "6", "--seed", "11",
                              "--cube", "--level", "expert", "--against", "standard", "--weights",
                              kWeights, "--ply", "0", "--threads", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto content = ReadRecordFile(record_);
    ASSERT_TRUE(content);
    EXPECT_FALSE(content->damaged);
    // The number of games is asserted, not just expected, because the comparison further down
    // indexes the first six.
    ASSERT_EQ(content->games.size(), 6u);
    for (const GameRecord& g : content->games) {
        EXPECT_EQ(g.level, "Expert");
        EXPECT_TRUE(g.doubling);
        EXPECT_FALSE(UnplayableMove(g)) << FormatGame(g);
        ASSERT_TRUE(g.result) << FormatGame(g);
        // The result written in the record must also follow from the moves and cube actions
        // themselves.
        EXPECT_EQ(ResultOfPlay(g), g.result) << FormatGame(g);
    }
    // The same seed plays the same games, whatever the threads.
    const std::string again = (folder_ / "again.REC").string();
    // This run leaves out --threads, while the first asked for two; everything else that shapes
    // the play is the same.
    ASSERT_EQ(
        Engine({"selfplay", "--record", again, "--games", "6", "--seed", "11", "--cube", "--level",
                "expert", "--against", "standard", "--weights", kWeights, "--ply", "0"})
            .status,
        0);
    const auto second = ReadRecordFile(again);
    ASSERT_TRUE(second);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(second->games[i].events, content->games[i].events) << i;
}

TEST_F(RecordedGames, AnalysedAsJsonLinesThatAddUp) {
    ASSERT_EQ(
        Engine({"selfplay", "--record", record_, "--games", "4", "--seed", "5", "--cube",
                "--against", "standard", "--level", "expert", "--weights", kWeights, "--ply", "0"})
            .status,
        0);
    const Outcome r = Engine({"analyse", record_, "--json", "--weights", kWeights});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<JsonObject> lines = JsonLines(r.out);
    const auto games = ReadRecordFile(record_)->games;
    // The totals of each game and side, from its decision lines.
    struct Totals {
        double checkerLost = 0, luck = 0;
        int checker = 0, cube = 0;
    };
    // Keyed by game number and side, since each side of each game has a summary of its own.
    std::map<std::pair<int, std::string>, Totals> totals;
    int summaries = 0;
    for (const JsonObject& o : lines) {
        const int game = static_cast<int>(Number(o, "game"));
        ASSERT_GE(game, 1);
        ASSERT_LE(game, 4);
        // The first line of a game and side creates its totals at zero. A summary is compared with
        // what has been added so far, so it has to come after the decision lines it sums up.
        Totals& t = totals[{game, o.at("side")}];
        if (o.count("summary")) {
            ++summaries;
            EXPECT_EQ(o.at("equities"), "money");
            EXPECT_EQ(o.at("finished"), "true");
            EXPECT_EQ(Number(o, "checkerDecisions"), t.checker);
            EXPECT_EQ(Number(o, "cubeDecisions"), t.cube);
            EXPECT_NEAR(Number(o, "luck"), t.luck, 1e-3);
            if (t.checker > 0) {
                // The rate is in thousandths of a point per counted decision: 0.05 lost over 20
                // moves gives 1000 * 0.05 / 20 = 2.5. The tolerance leaves room for the rounding
                // of the printed values.
                EXPECT_NEAR(Number(o, "checkerErrorRate"), 1000 * t.checkerLost / t.checker, 0.02);
            }
            // Game numbers in the output start at 1, the vector's indices at 0.
            const GameRecord& g = games[static_cast<std::size_t>(game - 1)];
            const int side = o.at("side") == "computer" ? Computer : Human;
            // Points are signed from the side's own view: a game won by 2 is 2 in the winner's
            // summary and -2 in the loser's.
            EXPECT_EQ(Number(o, "points"),
                      g.result->winner == side ? g.result->points : -g.result->points);
            continue;
        }
        // The standing before the decision: chances that make sense, and
        // before a move the roll's value less its luck.
        const double win = Number(o, "win");
        EXPECT_GE(win, 0);
        EXPECT_LE(win, 1);
        // The chances are nested: a backgammon counts as a gammon too, and a gammon as a win, so
        // each can be no larger than the next. The 1e-4 allows for rounding.
        EXPECT_LE(Number(o, "winBackgammon"), Number(o, "winGammon") + 1e-4);
        EXPECT_LE(Number(o, "winGammon"), win + 1e-4);
        EXPECT_LE(Number(o, "loseBackgammon"), Number(o, "loseGammon") + 1e-4);
        EXPECT_LE(Number(o, "loseGammon"), 1 - win + 1e-4);
        EXPECT_LE(std::abs(Number(o, "equityBefore")), 3.0);
        if (o.at("kind") == "cube") {
            // No roll lies between the standing and a cube decision, so the two values agree
            // without any luck to take off.
            EXPECT_NEAR(Number(o, "equityBefore"), Number(o, "bestEquity"), 2e-4);
        }
        const double lost = Number(o, "lost");
        // The loss is the shortfall from the best choice and never negative: a best of 0.120
        // against 0.095 played gives 0.025.
        EXPECT_NEAR(lost, std::max(0.0, Number(o, "bestEquity") - Number(o, "equity")), 2e-4);
        EXPECT_GE(lost, 0);
        // Luck is added before the counted check, because the summary's luck takes in the rolls of
        // uncounted decisions as well.
        if (o.count("luck")) t.luck += Number(o, "luck");
        if (o.at("counted") != "true") continue;
        if (o.at("kind") == "move") {
            ++t.checker;
            t.checkerLost += lost;
        } else {
            ++t.cube;
        }
    }
    // Four games with two sides each.
    EXPECT_EQ(summaries, 8);

    // The same games exported as a match are the same decisions.
    std::ostringstream mat, err;
    ASSERT_EQ(RunExportMat({record_}, mat, err), 0) << err.str();
    const std::string matFile = (folder_ / "Selfplay.mat").string();
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // analysis opens the file.
    std::ofstream(matFile) << mat.str();
    const Outcome fromMat = Engine({"analyse", matFile, "--json", "--weights", kWeights});
    ASSERT_EQ(fromMat.status, 0) << fromMat.err;
    // The output must match byte for byte, so nothing in it may depend on which of the two formats
    // was read.
    EXPECT_EQ(fromMat.out, r.out);
}

TEST_F(RecordedGames, FilesThatCannotBeAnalysed) {
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"analyse"}, "usage: lodrin-engine analyse"},
        {{"analyse", (folder_ / "missing.REC").string(), "--weights", kWeights}, "cannot read"},
        {{"analyse", folder_.string(), "--weights", kWeights}, "cannot read"},
        {{"analyse", record_, "--weights", (folder_ / "none.net").string()},
         "the Expert level is not available"},
        {{"selfplay", "--record", (folder_ / "no" / "such" / "x.REC").string(), "--games", "1"},
         "cannot write"},
        {{"selfplay", "--record", record_, "--games", "0"}, "cannot read --games 0"},
    };
    // The record has to exist before the loop, so that a missing record cannot be what makes the
    // case with the missing weights fail.
    std::ofstream(record_) << "game: 2026-12-20 16:21:05\n";
    for (const auto& c : cases) {
        const Outcome r = Engine(c.args);
        EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.error;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
    // A damaged record is analysed as far as it reads, and says so.
    std::ofstream(record_) << "game: 2026-12-20 16:21:05\nplayer: Ann\nhuman 3-1: 8/5 6/5\n"
                              "computer 9-9: nonsense\n";
    // Damage alone does not change the status: the readable moves go to the output, the warning to
    // the error stream, and the run still ends with 0.
    const Outcome r = Engine({"analyse", record_, "--weights", kWeights, "--no-bearoff"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("game 1 turn 1 human move 3-1: 8/5 6/5"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("could not be read"), std::string::npos) << r.err;
}

// A match's games, from the .mat the match play writes and from records
// with their "match:" lines, are judged in match-winning chances at each
// game's score.
TEST_F(RecordedGames, MatchGamesInMatchWinningChances) {
    ASSERT_EQ(
        Engine({"selfplay", "--match", "3", "--games", "1", "--seed", "3", "--level", "expert",
                "--weights", kWeights, "--ply", "0", "--mat-folder", folder_.string()})
            .status,
        0);
    const std::string mat = (folder_ / "match-1.mat").string();
    const Outcome r = Engine({"analyse", mat, "--json", "--weights", kWeights});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ostringstream text;
    text << std::ifstream(mat).rdbuf();
    const auto match = ParseMat(text.str());
    ASSERT_TRUE(match);
    int summaries = 0;
    for (const JsonObject& o : JsonLines(r.out)) {
        const auto game = static_cast<std::size_t>(Number(o, "game"));
        ASSERT_GE(game, 1u);
        ASSERT_LE(game, match->games.size());
        if (o.count("summary")) {
            ++summaries;
            const MatGame& g = match->games[game - 1];
            EXPECT_EQ(o.at("equities"), "match");
            EXPECT_EQ(Number(o, "matchLength"), 3);
            // In a MatGame the computer's score comes first and the human's second.
            EXPECT_EQ(Number(o, "scoreComputer"), g.scores[0]);
            EXPECT_EQ(Number(o, "scoreHuman"), g.scores[1]);
            EXPECT_EQ(o.at("crawford"), g.crawford ? "true" : "false");
            continue;
        }
        // Chances of the match, and a loss read on the money scale, where
        // a point is worth less than the whole match.
        for (const char* key : {"equity", "bestEquity"}) {
            EXPECT_GE(Number(o, key), -1e-4) << key;
            EXPECT_LE(Number(o, key), 1 + 1e-4) << key;
        }
        // Dividing by a point's worth in match chances, which is below 1, can only make the loss
        // larger.
        EXPECT_GE(Number(o, "normalisedLost") + 1e-4, Number(o, "lost"));
    }
    // The count comes from the parsed match, as a match to 3 points may take from one to five
    // games.
    EXPECT_EQ(summaries, 2 * static_cast<int>(match->games.size()));

    // A record's game of a match carries its score; one without a score
    // line is money play.
    const auto records = ParseRecords(
        "game: 2026-12-20 16:21:05\nplayer: Ann\ndoubling: on\nmatch: 5 4 2 crawford\n"
        "opening: computer 5, human 3\ncomputer 5-3: 8/3 6/3\nhuman 6-4: 24/18 13/9\n"
        "game: 2026-12-20 16:31:05\nplayer: Ann\ndoubling: on\n"
        "opening: computer 5, human 3\ncomputer 5-3: 8/3 6/3\nhuman 6-4: 24/18 13/9\n");
    ASSERT_EQ(records.games.size(), 2u);
    const engine::GameTrack t = engine::TrackOfRecord(records.games[0]);
    EXPECT_TRUE(t.match);
    // The record's match line gives the length, then the human's score, then the computer's: 5 4 2
    // is a 5-point match with the human at 4 and the computer at 2, as the text output below
    // confirms. The human is one point from winning, which fits the Crawford game.
    EXPECT_EQ(t.score, (MatchScore{5, 4, 2, true}));
    EXPECT_FALSE(engine::TrackOfRecord(records.games[1]).match);
    std::ofstream(record_) << FormatGame(records.games[0]) << FormatGame(records.games[1]);
    const Outcome fromRecord = Engine({"analyse", record_, "--weights", kWeights});
    ASSERT_EQ(fromRecord.status, 0) << fromRecord.err;
    EXPECT_NE(fromRecord.out.find("match-winning chances, 5-point match at computer 2, human 4, "
                                  "the Crawford game"),
              std::string::npos)
        << fromRecord.out;
    // No cube in the Crawford game; the money game has its cube decision.
    std::map<std::string, int> cubeDecisions;
    for (const JsonObject& o :
         JsonLines(Engine({"analyse", record_, "--json", "--weights", kWeights}).out))
        if (!o.count("summary") && o.at("kind") == "cube") ++cubeDecisions[o.at("game")];
    // Reading a game that had no cube line creates its entry at 0, so the absence of decisions is
    // what this checks.
    EXPECT_EQ(cubeDecisions["1"], 0);
    // The opening roll comes with no chance to double, which leaves the human's turn before the
    // 6-4 as the one cube decision.
    EXPECT_EQ(cubeDecisions["2"], 1);
    EXPECT_NE(fromRecord.out.find("(money equities, unfinished)"), std::string::npos)
        << fromRecord.out;
}

// The hint's moves for each question, the best first; a line that is no
// question is said so, and the answers go on.
TEST(HintCommand, MovesForEachQuestion) {
    std::istringstream in("4HPwATDgc/ABMA 31\nnonsense\n4HPwATDgc/ABMA 66\n");
    std::ostringstream out, err;
    // One unreadable question makes the final status 2, even though the questions before and after
    // it are answered.
    ASSERT_EQ(RunEngine({"hint", "--weights", kWeights, "--no-bearoff"}, in, out, err), 2);
    EXPECT_NE(err.str().find("cannot read \"nonsense\""), std::string::npos) << err.str();
    std::istringstream answers(out.str());
    // Starts with one open block, and each empty line opens another. Three answers, each ended by
    // an empty line, therefore give four blocks: five moves, none for the bad question, five
    // moves, and an empty one after the last separator.
    std::vector<std::vector<std::string>> blocks(1);
    for (std::string line; std::getline(answers, line);) {
        if (line.empty()) {
            blocks.emplace_back();
            continue;
        }
        blocks.back().push_back(line);
    }
    ASSERT_EQ(blocks.size(), 4u) << out.str();
    EXPECT_EQ(blocks[0].size(), 5u);
    EXPECT_TRUE(blocks[1].empty());
    EXPECT_EQ(blocks[2].size(), 5u);
    // Each move's result is one of the legal ones.
    std::istringstream question("4HPwATDgc/ABMA 31\n");
    std::ostringstream legal, none;
    // The moves command lists the legal results for the same position and roll, as an independent
    // check on the hints.
    ASSERT_EQ(RunEngine({"moves", "--side", "computer", "--level", "expert", "--weights", kWeights},
                        question, legal, none),
              0);
    for (const std::string& row : blocks[0]) {
        // The last word of a row is the position after the move.
        const std::string after = row.substr(row.rfind(' ') + 1);
        EXPECT_NE(legal.str().find(after), std::string::npos) << row;
    }
    // Searching backwards from index 0 can match only at the start of the row, so this asks that
    // 8/5 6/5 is ranked first.
    EXPECT_EQ(blocks[0][0].rfind("1 8/5 6/5 ", 0), 0u) << blocks[0][0];
    EXPECT_NE(blocks[0][0].find(" 2 "), std::string::npos) << blocks[0][0];
}

}  // namespace
}  // namespace lodrin
