// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's commands at the Expert level: the same legal moves as the
// game's own, matches against the Standard level, the bench signature, and
// weights that cannot be used.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ai/NeuralNet.h"
#include "ai/RaceNet.h"
#include "support/StoreRig.h"
#include "tools/EngineCommands.h"
#include "tools/Training.h"

namespace lodrin {
namespace {

// Drives the engine's command line in memory with the Expert level switched on, and checks its
// answers against the Standard level, its reports and its refusals. The fixture writes two small
// random networks into a folder of its own, and its Expert method adds the options that name them,
// so the tests check rules and consistency rather than strength of play. Tests without the fixture
// cover options, the training output and the default weights path, which need no usable network.
// Runs that must differ from what Expert adds spell out their whole command line instead.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The input is always empty here, so each question has to stand among the arguments.
Outcome Engine(std::vector<std::string> args) {
    std::istringstream in;
    std::ostringstream out, err;
    const int status = RunEngine(args, in, out, err);
    return {status, out.str(), err.str()};
}

const std::string Start = "4HPwATDgc/ABMA";

// Collects the words as a set, so order and repeats do not count. The Expert writes something
// after a colon behind each position, and beforeColon cuts that off; a word without a colon stays
// whole, because substr then takes everything.
std::set<std::string> Words(const std::string& line, bool beforeColon) {
    std::istringstream in(line);
    std::set<std::string> words;
    for (std::string w; in >> w;) words.insert(beforeColon ? w.substr(0, w.find(':')) : w);
    return words;
}

class ExpertCommands : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so a body can rely on both network
    // files being in place.
    void SetUp() override {
        // A folder of each test's own: tests of this suite run at once.
        folder_ = test::FreshFolder();
        // The paths are kept as members because tests also use them directly, for command lines
        // that Expert cannot build.
        weights_ = (folder_ / "small.net").string();
        std::string error;
        ASSERT_TRUE(engine::SaveNet(engine::RandomNet(8, 21), weights_, error)) << error;
        race_ = (folder_ / "small-race.net").string();
        ASSERT_TRUE(engine::SaveRaceNet(engine::RandomRaceNet(8, 21), race_, error)) << error;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Takes a copy, so the caller's list stays as it was and can be used again for a run without
    // these options. They go at the end, after a position and dice if there are any, so the engine
    // has to accept options in that place. The list must not name a level already, because an
    // option given twice is refused.
    std::vector<std::string> Expert(std::vector<std::string> args) const {
        args.insert(args.end(),
                    {"--level", "expert", "--weights", weights_, "--race-weights", race_});
        return args;
    }

    std::filesystem::path folder_;
    std::string weights_;
    std::string race_;
};

// The two levels may prefer different moves but must agree on which are legal. The dice cover an
// ordinary roll, a double and a roll with a 5, each from both chairs.
TEST_F(ExpertCommands, TheStandardLegalMoves) {
    for (const std::string dice : {"31", "66", "54"}) {
        for (const std::string side : {"computer", "human"}) {
            const Outcome standard = Engine({"moves", "--side", side, Start, dice});
            const Outcome expert = Engine(Expert({"moves", "--side", side, Start, dice}));
            ASSERT_EQ(expert.status, 0) << expert.err;
            // Compared as sets because the orders differ: the Standard list is sorted by ID, the
            // Expert's is ranked with its choice first.
            EXPECT_EQ(Words(expert.out, true), Words(standard.out, false)) << side << dice;
            const Outcome best = Engine(Expert({"best", "--side", side, Start, dice}));
            ASSERT_EQ(best.status, 0) << best.err;
            std::istringstream words(best.out);
            std::vector<std::string> parts;
            for (std::string w; words >> w;) parts.push_back(w);
            // The checks below use the last word as the position reached, which needs a list that
            // is not empty. An answer of NONE would be a single word and stop here.
            ASSERT_GE(parts.size(), 3u);
            // The chosen position is one of the legal ones, and the first
            // of the ranked list.
            EXPECT_EQ(Words(standard.out, false).count(parts.back()), 1u) << best.out;
            // Both commands must rank alike: what best chooses has to be the first entry of what
            // moves lists.
            EXPECT_EQ(expert.out.substr(0, parts.back().size()), parts.back());
        }
    }
    const Outcome defeated =
        Engine(Expert({"best", "--side", "computer", "--doubles-defeated", Start, "66"}));
    // The answer starts with the number of moves, so this shows the 66 played twice and not four
    // times.
    EXPECT_EQ(defeated.out.substr(0, 2), "2 ");
}

TEST_F(ExpertCommands, MatchesAgainstStandardAndSelfPlay) {
    // Without --cube this is the plain match, so the report needs only the levels, the points per
    // game and their standard error.
    const Outcome match =
        Engine(Expert({"selfplay", "--games", "4", "--seed", "3", "--against", "standard"}));
    ASSERT_EQ(match.status, 0) << match.err;
    EXPECT_NE(match.out.find("games 4\nexpert against standard\n"), std::string::npos);
    EXPECT_NE(match.out.find("points per game "), std::string::npos);
    EXPECT_NE(match.out.find("standard error "), std::string::npos);

    // The same games seen from the other side.
    const Outcome reverse =
        Engine({"selfplay", "--games", "4", "--seed", "3", "--level", "standard", "--against",
                "expert", "--weights", weights_, "--race-weights", race_});
    ASSERT_EQ(reverse.status, 0) << reverse.err;
    // Reads the number after the first "points " in the report, 7 characters on. The total
    // therefore has to come before the "points per game" line, where a word and not a number
    // follows.
    auto pointsOf = [](const std::string& out) {
        const auto at = out.find("points ");
        return std::stod(out.substr(at + 7));
    };
    // With the seed unchanged, swapping the levels must give the same games, so a total of 3 for
    // one side is -3 for the other. A difference would mean that the dice or the chairs depend on
    // which level is named first.
    EXPECT_DOUBLE_EQ(pointsOf(reverse.out), -pointsOf(match.out));

    // Without --against the Expert plays itself, and the report opens with the number of games.
    const Outcome self = Engine(Expert({"selfplay", "--games", "2"}));
    ASSERT_EQ(self.status, 0) << self.err;
    EXPECT_EQ(self.out.substr(0, 8), "games 2\n");
}

// With the cube both levels double, answer and concede as the game's
// computer; the same games seen from either side, and the cube only for a
// match between the levels.
// Every selfplay shares its games among the threads asked for, and the
// report is the one thread's, but for the rate.
TEST_F(ExpertCommands, EverySelfPlayTakesItsThreads) {
    // The rate is measured time and differs between two runs, so it is cut out up to the end of
    // its line, from both reports alike. A report without that line makes erase throw, which fails
    // the test.
    auto withoutRate = [](std::string text) {
        const std::size_t at = text.find("games per second");
        const std::size_t end = text.find('\n', at);
        return text.erase(at, end - at);
    };
    // The three kinds of selfplay: the Standard level alone, the Expert alone, and a match with
    // the cube. Shared among five threads, 40 games divide evenly into 8 each, while 12 leave 2
    // over, so uneven shares are covered as well.
    const std::vector<std::vector<std::string>> runs = {
        {"selfplay", "--games", "40", "--seed", "4"},
        Expert({"selfplay", "--games", "12", "--seed", "4"}),
        Expert({"selfplay", "--games", "12", "--seed", "4", "--against", "standard", "--cube"}),
    };
    for (const auto& run : runs) {
        const Outcome one = Engine(run);
        ASSERT_EQ(one.status, 0) << one.err;
        std::vector<std::string> threaded = run;
        threaded.insert(threaded.end(), {"--threads", "5"});
        const Outcome many = Engine(threaded);
        ASSERT_EQ(many.status, 0) << many.err;
        // The size of the list tells which run failed: 5 for the Standard level, 11 for the Expert
        // alone and 14 for the match, as Expert adds 6 words.
        EXPECT_EQ(withoutRate(many.out), withoutRate(one.out)) << run.size();
    }
}

TEST_F(ExpertCommands, AMatchWithTheCube) {
    // Six games with the cube; the lines on doubles, drops and concessions must be in the report
    // whatever their figures are.
    const Outcome match = Engine(
        Expert({"selfplay", "--games", "6", "--seed", "5", "--against", "standard", "--cube"}));
    ASSERT_EQ(match.status, 0) << match.err;
    EXPECT_NE(match.out.find("games 6\nexpert against standard\n"), std::string::npos);
    EXPECT_NE(match.out.find("games with a double "), std::string::npos);
    EXPECT_NE(match.out.find("doubles dropped "), std::string::npos);
    EXPECT_NE(match.out.find("concessions "), std::string::npos);

    const Outcome reverse =
        Engine({"selfplay", "--games", "6", "--seed", "5", "--level", "standard", "--against",
                "expert", "--weights", weights_, "--race-weights", race_, "--cube"});
    ASSERT_EQ(reverse.status, 0) << reverse.err;
    const auto pointsOf = [](const std::string& out) {
        return std::stod(out.substr(out.find("points ") + 7));
    };
    // This goes further than the match without the cube: doubles, answers and concessions must
    // also come out the same when the levels change places, or the points would no longer mirror
    // each other.
    EXPECT_DOUBLE_EQ(pointsOf(reverse.out), -pointsOf(match.out));

    // The cube is refused without levels, with only one level named, and for a command that plays
    // no games.
    EXPECT_EQ(Engine({"selfplay", "--games", "2", "--cube"}).status, 2);
    EXPECT_EQ(Engine(Expert({"selfplay", "--games", "2", "--cube"})).status, 2);
    EXPECT_EQ(Engine({"best", "--side", "computer", "--cube", Start, "31"}).status, 2);
}

// With doubles defeated both levels play a double twice, from either
// chair and with the cube too, and every move of the Expert is one of the
// standard legal moves of its dice.
TEST_F(ExpertCommands, AMatchWithDoublesDefeated) {
    const auto pointsOf = [](const std::string& out) {
        return std::stod(out.substr(out.find("points ") + 7));
    };
    // Each pass plays the match from both sides, first without the cube and then with it.
    for (const bool cube : {false, true}) {
        std::vector<std::string> run = {"selfplay", "--games",   "16",       "--seed",
                                        "7",        "--against", "standard", "--doubles-defeated"};
        if (cube) run.push_back("--cube");
        const Outcome defeated = Engine(Expert(run));
        ASSERT_EQ(defeated.status, 0) << defeated.err;
        // The newlines at both ends and in the middle pin two whole lines, one straight after the
        // other: the rule in force, then a count of illegal moves that must be zero.
        EXPECT_NE(defeated.out.find("\ndoubles defeated\nillegal moves 0\n"), std::string::npos)
            << defeated.out;

        std::vector<std::string> reverse = {
            "selfplay", "--games",           "16",     "--seed",    "7",      "--level",
            "standard", "--against",         "expert", "--weights", weights_, "--race-weights",
            race_,      "--doubles-defeated"};
        if (cube) reverse.push_back("--cube");
        const Outcome other = Engine(reverse);
        ASSERT_EQ(other.status, 0) << other.err;
        EXPECT_DOUBLE_EQ(pointsOf(other.out), -pointsOf(defeated.out));
    }
    // The same match by the usual rules still reports its illegal moves, but must not mention
    // doubles defeated, so that line really depends on the option.
    const Outcome standard =
        Engine(Expert({"selfplay", "--games", "16", "--seed", "7", "--against", "standard"}));
    ASSERT_EQ(standard.status, 0) << standard.err;
    EXPECT_NE(standard.out.find("\nillegal moves 0\n"), std::string::npos) << standard.out;
    EXPECT_EQ(standard.out.find("doubles defeated"), std::string::npos);
}

TEST_F(ExpertCommands, BenchSignatureRepeatsAndLeavesTheStandardOne) {
    // One depth: without --ply the bench times every depth, 2-ply too.
    const Outcome a = Engine(Expert({"bench", "--ply", "0"}));
    const Outcome b = Engine(Expert({"bench", "--ply", "0"}));
    ASSERT_EQ(a.status, 0) << a.err;
    // Takes 26 characters: the 10 of "signature " and the 16 of the value behind it. The timings
    // elsewhere in the report stay out of the comparison.
    const auto signatureOf = [](const std::string& out) {
        return out.substr(out.find("signature "), 26);
    };
    // Two runs on the same networks must agree to the last character; otherwise the signature
    // could not show that a change left the play as it was.
    EXPECT_EQ(signatureOf(a.out), signatureOf(b.out));
    EXPECT_NE(a.out.find("positions 3000\n"), std::string::npos);
    EXPECT_EQ(a.out.find("/ 1-ply"), std::string::npos);  // no other row to compare
    // The race network is part of what the signature hashes.
    std::vector<std::string> contactOnly = {"bench",  "--ply",     "0",      "--level",
                                            "expert", "--weights", weights_, "--no-race-net"};
    const Outcome c = Engine(contactOnly);
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_NE(signatureOf(c.out), signatureOf(a.out));
}

TEST_F(ExpertCommands, ARaceNetworkThatCannotBeUsedLeavesNoExpert) {
    const std::string missing = (folder_ / "missing.net").string();
    // Two ways to fail: a file that is not there, and a sound network file of the other kind,
    // given where the race network belongs.
    for (const std::string& path : {missing, weights_}) {
        const Outcome o = Engine({"best", "--side", "computer", "--level", "expert", "--weights",
                                  weights_, "--race-weights", path, Start, "31"});
        EXPECT_EQ(o.status, 2);
        // Nothing on the output means that the engine did not quietly answer with another level or
        // without the race network.
        EXPECT_TRUE(o.out.empty());
        EXPECT_NE(o.err.find("the Expert level is not available: "), std::string::npos) << o.err;
        // The message has to name the file at fault, since two weights files are given and either
        // could be the cause.
        EXPECT_NE(o.err.find(path), std::string::npos) << o.err;
    }
}

TEST_F(ExpertCommands, WeightsThatCannotBeUsed) {
    const std::string missing = (folder_ / "missing.net").string();
    // This file exists but holds only seven bytes, so it opens and then fails as a network, unlike
    // the missing one.
    const std::string damaged = (folder_ / "damaged.net").string();
    { std::ofstream(damaged, std::ios::binary) << "LDRNNET"; }
    for (const std::string& path : {missing, damaged}) {
        const Outcome o = Engine(
            {"best", "--side", "computer", "--level", "expert", "--weights", path, Start, "31"});
        EXPECT_EQ(o.status, 2);
        EXPECT_TRUE(o.out.empty());
        EXPECT_NE(o.err.find("the Expert level is not available"), std::string::npos) << o.err;
        EXPECT_NE(o.err.find(path), std::string::npos) << o.err;
    }
    // The Standard level needs no weights.
    EXPECT_EQ(Engine({"best", "--side", "computer", "--weights", missing, Start, "31"}).status, 0);
}

// The special files are refused for what they are, before their content is read: opening a pipe
// with no writer would block, and /dev/zero has no end, so a reader that tried would hang the
// test.
TEST_F(ExpertCommands, WeightsThatAreNoFileOrOutOfBoundsAreRefusedAtOnce) {
    const std::string pipe = (folder_ / "pipe.net").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    engine::NeuralNet wild = engine::RandomNet(8, 21);
    // 3e38 is still a finite float, as the largest is about 3.4e38. A check for infinity or NaN
    // alone would let it pass, so the loader must hold weights to a bound.
    wild.w2[3] = 3e38f;
    const std::string beyond = (folder_ / "wild.net").string();
    { std::ofstream(beyond, std::ios::binary) << engine::NetFileBytes(wild); }
    // Each case pairs a path with the part of the message that tells its reason; the same words
    // are expected from best and from train.
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {pipe, "is not a plain file"},         // no wait for a writer
        {"/dev/zero", "is not a plain file"},  // no endless read
        {folder_.string(), "is a folder, not a plain file"},
        {beyond, "a weight of 3e+38"},
    };
    const std::string output = (folder_ / "out.net").string();
    for (const auto& c : cases) {
        const Outcome best = Engine(
            {"best", "--side", "human", "--level", "expert", "--weights", c.path, Start, "31"});
        EXPECT_EQ(best.status, 2) << c.path;
        EXPECT_TRUE(best.out.empty()) << best.out;
        EXPECT_NE(best.err.find("the Expert level is not available: the weights file"),
                  std::string::npos)
            << best.err;
        EXPECT_NE(best.err.find(c.says), std::string::npos) << best.err;

        // The same file is now the starting point of a training run. No games are asked for, so
        // the refusal can only come from the file.
        const Outcome train =
            Engine({"train", "--games", "0", "--start", c.path, "--output", output});
        EXPECT_EQ(train.status, 2) << c.path;
        EXPECT_NE(train.err.find(c.says), std::string::npos) << train.err;
        // Checked in each round, as a refused start must not create the output.
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

TEST(ExpertCommandLine, BadOptions) {
    // Mistakes in the shape of the command line: an unknown level, an option of another command, a
    // value left out, a required option missing or a word where a number belongs. They are
    // answered with the usage list.
    const std::vector<std::vector<std::string>> bad = {
        {"best", "--side", "computer", "--level", "grand", Start, "31"},
        {"best", "--side", "computer", "--against", "standard", Start, "31"},
        {"selfplay", "--games", "2", "--level"},
        {"estimate", "--level", "expert", Start},
        {"train", "--games", "10"},
        {"train", "--output", "x.net"},
        {"selfplay", "--games", "2", "--threads", "x"},
    };
    for (const auto& args : bad) {
        const Outcome o = Engine(args);
        EXPECT_EQ(o.status, 2) << args[0];
        EXPECT_NE(o.err.find("usage:"), std::string::npos) << args[0];
    }
    // A 0 is a proper number and only out of bounds, so it gets a reason that names the option,
    // while the x above gets the usage list.
    const Outcome threads =
        Engine({"train", "--games", "1", "--output", "x.net", "--threads", "0"});
    EXPECT_EQ(threads.status, 2);
    EXPECT_NE(threads.err.find("--threads must be"), std::string::npos);
}

// Every command holds its counts to the same bounds, accepts exactly the
// plies the Expert searches, and refuses an option that qualifies another
// not given; each refusal says why, before anything is played or written.
TEST(ExpertCommandLine, HostileOptionsAreRefusedWithTheirReason) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // No file can be read at this path. If the engine opened the weights before judging the
    // options, the message would be about the file and the comparison would fail.
    const std::string net = "/nonexistent/expert.net";
    // The plies must be written exactly as 0, 1 or 2: 01 and 1e0 are refused although they could
    // be read as 1, and 99999999999 is too big for 32 bits. Several counts sit just outside their
    // bounds, such as 65 threads against 64, 1025 hidden against 1024 and 10000001 games against
    // 10000000.
    const Case cases[] = {
        {{"selfplay", "--games", "2", "--level", "expert", "--ply", "4"},
         "--ply must be 0, 1 or 2"},
        {{"selfplay", "--games", "2", "--level", "expert", "--ply", "3"},
         "--ply must be 0, 1 or 2"},
        {{"bench", "--level", "expert", "--ply", "99999999999"}, "--ply must be 0, 1 or 2"},
        {{"bench", "--level", "expert", "--ply", "01"}, "--ply must be 0, 1 or 2"},
        {{"bench", "--level", "expert", "--ply", "-1"}, "--ply must be 0, 1 or 2"},
        {{"bench", "--level", "expert", "--ply", "1e0"}, "--ply must be 0, 1 or 2"},
        {{"bench", "--level", "expert", "--ply", ""}, "--ply must be 0, 1 or 2"},
        {{"bench", "--ply", "1"}, "--ply needs the expert level"},
        {{"best", "--side", "human", "--ply", "0", Start, "31"}, "--ply needs the expert level"},
        {{"bench", "--no-bearoff"}, "--no-bearoff needs the expert level"},
        {{"bench", "--no-race-net"}, "--no-race-net needs the expert level"},
        {{"best", "--side", "human", "--race-weights", "r.net", Start, "31"},
         "--race-weights needs the expert level"},
        {{"bench", "--level", "expert", "--race-weights", "r.net", "--no-race-net"},
         "--race-weights and --no-race-net cannot go together"},
        {{"selfplay", "--games", "2", "--against", "expert"}, "--against needs --level"},
        {{"selfplay", "--games", "2", "--cube"},
         "--cube needs --level and --against naming different levels"},
        {{"selfplay", "--games", "2", "--level", "expert", "--against", "expert", "--cube"},
         "--cube needs --level and --against naming different levels"},
        {{"selfplay", "--games", "1", "--doubles-defeated"},
         "--doubles-defeated needs --level and --against naming different levels"},
        {{"selfplay", "--games", "2", "--level", "expert", "--doubles-defeated"},
         "--doubles-defeated needs --level and --against naming different levels"},
        {{"train", "--games", "99999999999999", "--output", "x.net"},
         "--games must be at most 10000000"},
        {{"train", "--games", "10000001", "--output", "x.net"}, "--games must be at most 10000000"},
        {{"selfplay", "--games", "2", "--threads", "65"}, "--threads must be 1 to 64"},
        {{"train", "--games", "1", "--output", "x.net", "--threads", "0"},
         "--threads must be 1 to 64"},
        {{"train", "--games", "1", "--output", "x.net", "--hidden", "1025"},
         "--hidden must be 1 to 1024"},
        {{"train", "--games", "1", "--output", "x.net", "--check-every", "0"},
         "--check-every must be 1 to 10000000"},
        {{"train", "--games", "1", "--output", "x.net", "--check-games", "10000001"},
         "--check-games must be at most 10000000"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The weights are never read before the options are judged.
        args.insert(args.end(), {"--weights", net});
        // The train cases run without the weights, so the two words just added are taken off
        // again.
        if (args[0] == "train") args.resize(args.size() - 2);
        const Outcome o = Engine(args);
        EXPECT_EQ(o.status, 2) << c.err;
        EXPECT_EQ(o.out, "") << c.err;
        // The whole text is compared, so there must be one reason and no usage list after it. The
        // levels that need no weights also accept --weights here without a word about it.
        EXPECT_EQ(o.err, "lodrin-engine: " + c.err + "\n") << args[1] << " " << args.back();
    }
}

// The training's output is checked before the first game: a folder, a
// missing folder or one that takes no file is refused at once, and no
// partial file is left anywhere.
TEST(ExpertCommandLine, TheTrainingOutputIsCheckedBeforeTraining) {
    const std::filesystem::path root = test::FreshFolder();
    const std::filesystem::path locked = root / "locked";
    // Creates the root's one subfolder. It is the only thing that may be found there at the end.
    std::filesystem::create_directories(locked);
    // Reading and entering stay allowed and only writing is taken away, so the folder looks normal
    // until a file is to be created in it.
    std::filesystem::permissions(
        locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case {
        std::string output;
        std::string err;
    };
    // In the last case x.net does not exist, so the path leads nowhere on the disk, yet it is
    // still called a folder: a path that ends in .. can name nothing else. The trailing slash
    // likewise marks a folder, and the message repeats the path just as it was given.
    const Case cases[] = {
        {root.string(), "the output " + root.string() + " is a folder, not a file"},
        {root.string() + "/", "the output " + root.string() + "/ is a folder, not a file"},
        {(root / "none" / "x.net").string(),
         "the folder of " + (root / "none" / "x.net").string() + " does not exist"},
        {(root / "x.net" / "..").string(),
         "the output " + (root / "x.net" / "..").string() + " is a folder, not a file"},
    };
    for (const Case& c : cases) {
        // A million games would take minutes: the refusal comes first.
        const Outcome o = Engine({"train", "--games", "1000000", "--output", c.output});
        EXPECT_EQ(o.status, 2) << c.output;
        EXPECT_EQ(o.out, "") << c.output;
        EXPECT_EQ(o.err, "lodrin-engine: " + c.err + "\n");
    }
    // The superuser may write in spite of the permissions, so the training would really start
    // there and this part is left out.
    if (::geteuid() != 0) {
        const std::string inLocked = (locked / "x.net").string();
        const Outcome o = Engine({"train", "--games", "1000000", "--output", inLocked});
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err, "lodrin-engine: cannot write in the folder of " + inLocked + "\n");
    }
    // Write permission comes back first, because without it remove_all could not delete a file
    // left inside the locked folder.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    // The walk goes into subfolders too, so a file made to try out the folder and then forgotten
    // would be found in either place.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        EXPECT_EQ(entry.path(), locked) << "left behind";
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace lodrin

namespace lodrin {
namespace {

// Without --weights the engine reads the weights beside it in the build tree
// and from the share folder that goes with its installed folder.
TEST(ExpertWeightsPath, BesideTheEngineElseTheInstalledShareFolder) {
    const std::filesystem::path root = test::FreshFolder();
    std::filesystem::create_directories(root / "build");
    // The content does not matter, since only the path is asked for and the file is not loaded as
    // a network. Its presence is what makes the first answer differ from the other two.
    std::ofstream(root / "build" / "expert.net") << "x";
    EXPECT_EQ(WeightsPathFor(root / "build"), (root / "build" / "expert.net").string());
    // Nothing has been created under usr, so no file lies beside the engine and the path is worked
    // out from the folder alone: one step up from bin, then share/lodrin. It is returned although
    // no file is there.
    EXPECT_EQ(WeightsPathFor(root / "usr" / "bin"),
              (root / "usr" / "share" / "lodrin" / "expert.net").string());
    // An engine installed in a folder named games gets share/games/lodrin, so the last part of its
    // folder decides between the two layouts.
    EXPECT_EQ(WeightsPathFor(root / "usr" / "games"),
              (root / "usr" / "share" / "games" / "lodrin" / "expert.net").string());
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace lodrin
