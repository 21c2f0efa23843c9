// The lodrin-engine commands: answers, batch questions and bad input.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ai/EngineCommands.h"
#include "ai/PositionId.h"
#include "support/Boards.h"

namespace lodrin {
namespace {

// What one run of the commands leaves behind, kept apart because the place of a message is part of
// the contract. Answers go to out; a single question that fails leaves out empty and puts its
// message in err, while a batch writes its errors to out among the answers.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the commands in memory, on string streams. args starts at the command word, with no program
// name before it. input matters when the question is left out of args, as in the batch test; then
// each line of it is one question.
Outcome Engine(std::vector<std::string> args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunEngine(args, in, out, err);
    return {status, out.str(), err.str()};
}

const std::string Start = "4HPwATDgc/ABMA";

TEST(EngineCommands, BestMoves) {
    struct Case {
        std::vector<std::string> args;
        std::string answer;
    };
    // One human piece left on 3: a 5 bears it off, and the answer below shows the step unclipped,
    // as 3/-2 (3 - 5).
    const std::string humanOnThree =
        engine::PositionId(test::MakeBoard({{3, 1, Human}, {24, 15, Computer}}), Human);
    // The fifteenth computer piece is on the bar and the human holds 1 to 6, so a 2 and a 5 both
    // fail to enter.
    const std::string closedOut = engine::PositionId(test::MakeBoard({{19, 14, Computer},
                                                                      {1, 2, Human},
                                                                      {2, 2, Human},
                                                                      {3, 2, Human},
                                                                      {4, 2, Human},
                                                                      {5, 2, Human},
                                                                      {6, 5, Human}},
                                                                     1),
                                                     Computer);
    // An answer is the number of steps, each step as from/to, the score, and the ID of the board
    // reached. The human's 8/5 6/5 is the computer's 17/20 19/20 seen from the other end (25 - 17
    // = 8, 25 - 20 = 5), and both give the same ID. Having no move is an answer too: NONE with
    // status 0.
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
    };
    for (const Case& c : cases) {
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
    // Sorting puts equal IDs side by side, so the adjacent_find below proves that there are no
    // duplicates only if this check holds.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    // The board that "best" reaches with the same roll, after 17/20 19/20.
    EXPECT_NE(std::find(ids.begin(), ids.end(), "4HPwATCwZ/ABMA"), ids.end());
    for (const std::string& id : ids) {
        std::string error;
        EXPECT_TRUE(engine::PositionFromId(id, Computer, error)) << id;
    }
}

// Five lines in, five lines out, in the same order: a bad or empty line gets an ERROR line of its
// own, so a caller can pair answers with questions by position. One bad line is enough for status
// 2, even when later lines succeed. The last question ends in \r\n and must read like the first.
TEST(EngineCommands, BatchAnswersEveryLineAndFailsAtTheEnd) {
    const Outcome r = Engine({"best", "--side", "human"},
                             Start + " 31\nbad 31\n" + Start + " 71\n\n" + Start + " 13\r\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out,
              "2 8/5 6/5 -1 4HPwATCwZ/ABMA\n"
              "ERROR position ID must have 14 characters\n"
              "ERROR dice must be two digits 1 to 6\n"
              "ERROR expected a position ID and dice\n"
              "2 8/5 6/5 -1 4HPwATCwZ/ABMA\n");

    const Outcome good = Engine({"estimate"}, Start + "\n" + Start + "\n");
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, "0.500000 0.000000\n0.500000 0.000000\n");
}

TEST(EngineCommands, BadInputAndUsage) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Well-formed commands with unusable data: the message is compared whole. The ID made of
    // slashes uses a valid character, so it passes that check and fails on the number of pieces.
    // In the last case the computer has nothing left on the board.
    const Case cases[] = {
        {{"best", "--side", "computer", "4HPwATDgc/AB*A", "31"},
         "lodrin-engine: invalid character in position ID\n"},
        {{"moves", "--side", "human", Start, "07"},
         "lodrin-engine: dice must be two digits 1 to 6\n"},
        {{"best", "--side", "computer", "//////////////", "31"},
         "lodrin-engine: position ID has more than 15 pieces for a side\n"},
        {{"estimate", engine::PositionId(test::MakeBoard({{1, 15, Human}}), Computer)},
         "lodrin-engine: the game is over\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = Engine(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
    // Malformed commands get the usage text instead. The first element names its type because the
    // list's element type is deduced from it; bare braces have none.
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"frob"},
                                                 {"best", Start, "31"},
                                                 {"best", "--side", "both"},
                                                 {"selfplay"},
                                                 {"selfplay", "--games", "x"},
                                                 {"bench", "extra"}}) {
        const Outcome r = Engine(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
}

TEST(EngineCommands, SelfPlayReport) {
    const Outcome r = Engine({"selfplay", "--games", "5", "--seed", "3"});
    EXPECT_EQ(r.status, 0);
    // rfind from position 0 tests for a prefix. The labels below begin with a newline so that they
    // match only at the start of a line; their values are left open, since the speed differs from
    // run to run.
    EXPECT_EQ(r.out.rfind("games 5\ncomputer wins ", 0), 0u);
    for (const char* line : {"\nhuman wins ", "\ngammons ", "\nbackgammons ", "\nturns per game ",
                             "\ngames per second "})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace lodrin
