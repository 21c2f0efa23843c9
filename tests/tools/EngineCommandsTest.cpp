// SPDX-License-Identifier: GPL-3.0-or-later
// The lodrin-engine commands: answers, batch questions and bad input.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ai/PositionId.h"
#include "support/Boards.h"
#include "tools/EngineCommands.h"

namespace lodrin {
namespace {

// Runs the engine's command line in memory, with string streams in place of the standard ones, and
// checks the status, the answers and the error text. Status 0 goes with good answers, 2 with bad
// input and 1 with output that cannot be written. A bad question on the command line is refused on
// the error stream, while questions read from the input are answered line by line on the output,
// mistakes included, as ERROR lines. Engine does the running and packs the three results into an
// Outcome; only the test of failed writes calls RunEngine itself, because it needs a stream of its
// own.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The input is empty by default, so a command that goes on to read questions meets the end of
// input at once instead of waiting for a terminal.
Outcome Engine(std::vector<std::string> args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunEngine(args, in, out, err);
    return {status, out.str(), err.str()};
}

// The starting position looks the same from both chairs, so a 31 played the same way by either
// side leads to one and the same resulting ID.
const std::string Start = "4HPwATDgc/ABMA";

// An answer to best holds the number of moves, the moves as from/to, one more number and the ID of
// the position reached. The computer's points count up and the human's count down: the computer's
// 17/20 is the human's 8/5 seen from the other chair, as 25 - 17 = 8 and 25 - 20 = 5.
TEST(EngineCommands, BestMoves) {
    struct Case {
        std::vector<std::string> args;
        std::string answer;
    };
    // The human's last piece stands on point 3 and the dice are 55. Bearing it off is written with
    // the full die, 3 - 5 = -2, hence 3/-2, and the move ends there although a double allows four
    // steps.
    const std::string humanOnThree =
        engine::PositionId(test::MakeBoard({{3, 1, Human}, {24, 15, Computer}}), Human);
    // The human holds points 1 to 6 and the trailing 1 puts the computer's fifteenth piece on the
    // bar, where neither a 2 nor a 5 can enter. Without that piece the 14 on point 19 could play
    // 19/21, so both the 14 and the 1 matter to the answer NONE.
    const std::string closedOut = engine::PositionId(test::MakeBoard({{19, 14, Computer},
                                                                      {1, 2, Human},
                                                                      {2, 2, Human},
                                                                      {3, 2, Human},
                                                                      {4, 2, Human},
                                                                      {5, 2, Human},
                                                                      {6, 5, Human}},
                                                                     1),
                                                     Computer);
    // The order of the dice must not matter: 31 and 13 share one answer. A 66 is played four times
    // by the usual rules and only twice with --doubles-defeated, which shows in the leading 4 and
    // 2.
    const Case cases[] = {
        {{"best", "--side", "computer", Start, "31"}, "2 17/20 19/20 -1 4HPwATCwZ/ABMA\n"},
        {{"best", "--side", "computer", Start, "13"}, "2 17/20 19/20 -1 4HPwATCwZ/ABMA\n"},
        {{"best", "--side", "human", Start, "31"}, "2 8/5 6/5 -1 4HPwATCwZ/ABMA\n"},
        {{"best", "--side", "computer", Start, "66"}, "4 1/7 1/7 12/18 12/18 5 4HPwATDg28HBAA\n"},
        {{"best", "--side", "computer", "--doubles-defeated", Start, "66"},
         "2 1/7 1/7 5 4HPwATDgc/DBAA\n"},
        {{"best", "--side", "human", humanOnThree, "55"},
         "1 3/-2 3 " + engine::PositionId(test::MakeBoard({{24, 15, Computer}}), Human) + "\n"},
        {{"best", "--side", "computer", closedOut, "25"}, "NONE\n"},
        {{"moves", "--side", "computer", closedOut, "25"}, "NONE\n"},
        {{"estimate", Start}, "0.500000 0.000000\n"},
        // One die can be played: the 3 (17/14) or the 1 (17/16). The human's
        // move input refuses the smaller alone when the larger can be played,
        // so only the 3 is offered, where the computer's rules take either.
        {{"best", "--side", "human", "AGaMSgoAIAAAAA", "31"}, "1 17/14 -17 AGaMSgoABAAAAA\n"},
        {{"moves", "--side", "human", "AGaMSgoAIAAAAA", "31"}, "AGaMSgoABAAAAA\n"},
    };
    for (const Case& c : cases) {
        // Status 0 is expected of the NONE cases too: having no legal move is an answer, not a
        // mistake.
        const Outcome r = Engine(c.args);
        EXPECT_EQ(r.status, 0) << c.args[0];
        EXPECT_EQ(r.out, c.answer) << c.args[0] << " " << c.args.back();
        EXPECT_EQ(r.err, "");
    }
}

TEST(EngineCommands, MovesAreDistinctSortedAndIncludeTheBest) {
    const Outcome r = Engine({"moves", "--side", "computer", Start, "31"});
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.out.back(), '\n');
    std::istringstream words(r.out);
    std::vector<std::string> ids;
    for (std::string w; words >> w;) ids.push_back(w);
    EXPECT_EQ(ids.size(), 16u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    // Looking at neighbours finds duplicates only because the list is sorted, so this check leans
    // on the one before it.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), "4HPwATCwZ/ABMA"), ids.end());
    // Each ID listed must also decode for the side that was asked about.
    for (const std::string& id : ids) {
        std::string error;
        EXPECT_TRUE(engine::PositionFromId(id, Computer, error)) << id;
    }
}

TEST(EngineCommands, BatchAnswersEveryLineAndFailsAtTheEnd) {
    // Without a position among the arguments the questions come from the input. The five lines
    // must give five answers in the same order, so a caller can match them up: a mistake, even an
    // empty line, takes its own place and does not stop the lines after it. The last line ends in
    // a carriage return, which must not count as part of the dice.
    const Outcome r = Engine({"best", "--side", "human"},
                             Start + " 31\nbad 31\n" + Start + " 71\n\n" + Start + " 13\r\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out,
              "2 8/5 6/5 -1 4HPwATCwZ/ABMA\n"
              "ERROR position ID must have 14 characters\n"
              "ERROR dice must be two digits 1 to 6\n"
              "ERROR expected a position ID and dice\n"
              "2 8/5 6/5 -1 4HPwATCwZ/ABMA\n");

    // With no bad line among the questions the batch ends with status 0, so the 2 above comes from
    // the bad lines and not from batch reading itself.
    const Outcome good = Engine({"estimate"}, Start + "\n" + Start + "\n");
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, "0.500000 0.000000\n0.500000 0.000000\n");
}

TEST(EngineCommands, BadInputAndUsage) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Each of these is well formed as a command and wrong only in its values, so the answer is one
    // reason and no usage list. Fourteen slashes set every bit, a run far longer than 15 pieces.
    // The count of 10000001 games is one past the limit.
    const Case cases[] = {
        {{"best", "--side", "computer", "4HPwATDgc/AB*A", "31"},
         "lodrin-engine: invalid character in position ID\n"},
        {{"moves", "--side", "human", Start, "07"},
         "lodrin-engine: dice must be two digits 1 to 6\n"},
        {{"best", "--side", "computer", "//////////////", "31"},
         "lodrin-engine: position ID has more than 15 pieces for a side\n"},
        {{"estimate", engine::PositionId(test::MakeBoard({{1, 15, Human}}), Computer)},
         "lodrin-engine: the game is over\n"},
        // A finished game, and an empty board, have no move to ask for.
        {{"best", "--side", "human", engine::PositionId(test::MakeBoard({{1, 15, Human}}), Human),
          "31"},
         "lodrin-engine: the game is over\n"},
        {{"moves", "--side", "computer",
          engine::PositionId(test::MakeBoard({{1, 15, Computer}}), Computer), "66"},
         "lodrin-engine: the game is over\n"},
        {{"best", "--side", "computer", "AAAAAAAAAAAAAA", "31"},
         "lodrin-engine: the game is over\n"},
        // The starting position with padding bits set in the last character,
        // and with a bit set past the human's pieces.
        {{"best", "--side", "computer", "4HPwATDgc/ABMP", "31"},
         "lodrin-engine: position ID has bits set beyond its pieces\n"},
        {{"estimate", "4HPwATDgc/ABMB"},
         "lodrin-engine: position ID has bits set beyond its pieces\n"},
        {{"selfplay", "--games", "10000001"}, "lodrin-engine: --games must be at most 10000000\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = Engine(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
    // The first element is spelled out as a vector because the bare braces after it give the loop
    // no type to deduce; it also stands for a call with no command at all. These mistakes are in
    // the shape of the command line, so the usage list must appear.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{},
          {"frob"},
          {"best", Start, "31"},
          {"best", "--side", "both"},
          {"selfplay"},
          {"selfplay", "--games", "x"},
          {"bench", "extra"},
          // options of another command
          {"best", "--games", "5", "--side", "human"},
          {"best", "--seed", "5", "--side", "human"},
          {"moves", "--side", "human", "--games", "1"},
          {"selfplay", "--side", "human", "--games", "1"},
          {"estimate", "--side", "human"},
          {"bench", "--seed", "1"},
          // an option given twice
          {"best", "--side", "human", "--side", "computer"},
          {"moves", "--side", "human", "--side", "human"},
          {"best", "--side", "human", "--doubles-defeated", "--doubles-defeated"},
          {"selfplay", "--games", "1", "--games", "2"},
          {"selfplay", "--games", "1", "--seed", "1", "--seed", "2"},
          {"--help", "bench"}}) {
        const Outcome r = Engine(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
    // Asked for, the same list goes to standard output and is no mistake.
    const Outcome help = Engine({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // An unknown command prints exactly the usage list and nothing else, so a reason added in
    // front of it would break this comparison.
    EXPECT_EQ(help.out, Engine({"frob"}).err);
}

TEST(EngineCommands, GnubgIdBothWays) {
    struct Case {
        std::vector<std::string> parts;  // ID DICE CUBE OWNER SIDE
        std::string gnubgId;
    };
    const Case cases[] = {
        {{Start, "-", "1", "centre", "human"}, Start + ":cAkAAAAAAAAA"},
        {{Start, "52", "2", "computer", "human"}, Start + ":QYkKAAAAAAAA"},
        {{"AwAACAAAAAAAAA", "66", "4", "human", "computer"}, "AwAACAAAAAAAAA:EgEbAAAAAAAA"},
        // The largest cube: 15 in the four cube bits.
        {{Start, "-", "32768", "centre", "human"}, Start + ":fwkAAAAAAAAA"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"gnubgid"};
        args.insert(args.end(), c.parts.begin(), c.parts.end());
        const Outcome there = Engine(args);
        EXPECT_EQ(there.status, 0) << there.err;
        EXPECT_EQ(there.out, c.gnubgId + "\n");

        // The number of arguments sets the direction: five parts make a GNU Backgammon ID and one
        // such ID gives the parts back. Joined with single spaces, the parts must return
        // unchanged, so nothing is lost on the round trip.
        const Outcome back = Engine({"gnubgid", c.gnubgId});
        std::string parts;
        for (const std::string& p : c.parts) parts += (parts.empty() ? "" : " ") + p;
        EXPECT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(back.out, parts + "\n");
    }

    // Both directions are mixed in one batch, so the direction is chosen for each line and not for
    // the run. The dice 71 and 17 check each die on its own. The seventh line carries a match, and
    // its answer adds the length and score, match 9 2-4, after the usual five parts.
    const Outcome batch = Engine(
        {"gnubgid"},
        Start + ":MAEAAAAAAAAA\n" + Start + " 71 1 centre human\n" + Start +
            " 17 1 centre human\n" + Start + " - 3 centre human\n" + Start + " - 1 nobody human\n" +
            Start + " - 1 centre both\n" + Start + ":QYkqASAAIAAA\n" + Start +
            " - 1 computer human\nAAAAAAAAAAAAAA 31 1 centre human\n" + Start + ":cAkAAAAAAAAE\n");
    EXPECT_EQ(batch.status, 2);
    EXPECT_EQ(batch.out, Start +
                             " - 1 centre computer\n"
                             "ERROR dice must be two digits 1 to 6, or - before the roll\n"
                             "ERROR dice must be two digits 1 to 6, or - before the roll\n"
                             "ERROR cube value must be a power of two from 1 to 32768\n"
                             "ERROR cube owner must be centre, computer or human\n"
                             "ERROR side must be computer or human\n" +
                             Start +
                             " 52 2 computer human match 9 2-4\n"
                             "ERROR a cube of 1 cannot be owned\n"
                             "ERROR the game is over\n"
                             "ERROR match ID has bits set beyond its fields\n");
}

// A stream whose writes all fail, as standard output on a full disk.
class FullStream : public std::streambuf {
protected:
    // No buffer is ever set, so a single character written to the stream comes straight here, and
    // the end-of-file value reports it as lost.
    int_type overflow(int_type) override { return traits_type::eof(); }
    // Whole strings come this way. Zero characters taken is fewer than asked for, which makes the
    // ostream mark itself as failed.
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(EngineCommands, AnswersThatCannotBeWrittenAreAFailure) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"best", "--side", "human", Start, "31"},
          {"estimate", Start},
          {"selfplay", "--games", "1"}}) {
        SCOPED_TRACE(args[0]);
        // A new buffer and stream for each command, since a failed stream stays failed and would
        // spoil the next run. The buffer is declared first because the stream keeps a pointer to
        // it.
        FullStream full;
        std::ostream out(&full);
        std::istringstream in;
        std::ostringstream err;
        EXPECT_EQ(RunEngine(args, in, out, err), 1);
        EXPECT_EQ(err.str(), "lodrin-engine: cannot write to standard output\n");
    }
    // Batch questions stop once nobody reads the answers.
    FullStream full;
    std::ostream out(&full);
    // Two good questions, so one is still waiting when the first answer fails. The status must be
    // 1, for the output, and not the 2 of a bad line.
    std::istringstream in(Start + " 31\n" + Start + " 31\n");
    std::ostringstream err;
    EXPECT_EQ(RunEngine({"best", "--side", "human"}, in, out, err), 1);
}

TEST(EngineCommands, SelfPlayReport) {
    const Outcome r = Engine({"selfplay", "--games", "5", "--seed", "3"});
    EXPECT_EQ(r.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // report begins.
    EXPECT_EQ(r.out.rfind("games 5\ncomputer wins ", 0), 0u);
    // The newline in front of each label ties it to the start of a line. The figures are left
    // unchecked, as the rate changes with the machine.
    for (const char* line : {"\nhuman wins ", "\ngammons ", "\nbackgammons ", "\nturns per game ",
                             "\ngames per second "})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace lodrin
