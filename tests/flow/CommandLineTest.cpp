// The game's command-line options: the password set from standard input or
// cleared, the list of options, and what is refused.

#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "flow/CommandLine.h"
#include "store/DevelopmentPassword.h"
#include "support/Fakes.h"

namespace lodrin {
namespace {

struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

class CommandLineTest : public ::testing::Test {
protected:
    test::FakeSettings settings;
    std::deque<std::optional<std::string>> typed;  // the lines of standard input
    std::vector<std::string> prompts;

    Outcome Lodrin(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const auto status = RunCommandLine(
            args, settings,
            [this](const std::string& prompt) -> std::optional<std::string> {
                prompts.push_back(prompt);
                if (typed.empty()) return std::nullopt;
                auto line = typed.front();
                typed.pop_front();
                return line;
            },
            out, err);
        return {status, out.str(), err.str()};
    }
};

TEST_F(CommandLineTest, SetReadsThePasswordFromStandardInput) {
    typed = {"plumex"};
    const Outcome r = Lodrin({"--set-development-password"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "The development password is set.\n");
    EXPECT_EQ(prompts, std::vector<std::string>{"New development password: "});
    EXPECT_TRUE(DevelopmentPasswordMatches(settings, "plumex"));

    // A line ended by CR LF counts without its CR.
    typed = {"Quorvanex\r"};
    EXPECT_EQ(Lodrin({"--set-development-password"}).status, 0);
    EXPECT_TRUE(DevelopmentPasswordMatches(settings, "Quorvanex"));
}

TEST_F(CommandLineTest, SetRefusesAnythingButSixToSixtyFourLetters) {
    ASSERT_TRUE(SetDevelopmentPassword(settings, "plumex"));
    for (const std::optional<std::string>& line :
         {std::optional<std::string>("plume"), std::optional<std::string>(std::string(65, 'a')),
          std::optional<std::string>("plum3x"), std::optional<std::string>("plum[x"),
          std::optional<std::string>("plum\\x"), std::optional<std::string>("plum]x"),
          std::optional<std::string>("plum^x"), std::optional<std::string>("plum_x"),
          std::optional<std::string>("plum`x"), std::optional<std::string>(""),
          std::optional<std::string>()}) {
        typed = {line};
        const Outcome r = Lodrin({"--set-development-password"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, line ? "lodrin: The development password must be six to sixty-four "
                                "letters (A to Z, a to z), nothing else.\n"
                              : "lodrin: no password on standard input\n");
    }
    // The old password stays.
    EXPECT_TRUE(DevelopmentPasswordMatches(settings, "plumex"));
}

TEST_F(CommandLineTest, SettingsThatCannotBeWrittenAreAFailure) {
    settings.flushFails = true;
    typed = {"plumex"};
    Outcome r = Lodrin({"--set-development-password"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "lodrin: the password could not be hashed or the settings could not be written\n");
    r = Lodrin({"--clear-development-password"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lodrin: the settings could not be written\n");
}

TEST_F(CommandLineTest, ClearRemovesThePassword) {
    ASSERT_TRUE(SetDevelopmentPassword(settings, "plumex"));
    const Outcome r = Lodrin({"--clear-development-password"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "The development password is cleared.\n");
    EXPECT_FALSE(DevelopmentPasswordSet(settings));
}

TEST_F(CommandLineTest, HelpListsEveryOption) {
    const Outcome r = Lodrin({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--folder DIR", "--check-files", "--set-development-password",
                               "--clear-development-password", "--help"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    EXPECT_TRUE(prompts.empty());
}

TEST_F(CommandLineTest, TheGameStartsUnlessAnOptionEndsTheRun) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"--folder", "/tmp/games"},
                                                 {"--folder=/tmp/games"},
                                                 {"--check-files"},
                                                 {"-platform", "offscreen"}})
        EXPECT_EQ(Lodrin(args).status, std::nullopt);

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--frob"}, {"--folder"}, {"--folder", "x", "--clear"}}) {
        const Outcome r = Lodrin(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: lodrin"), std::string::npos);
    }
    EXPECT_TRUE(settings.values.empty());
}

}  // namespace
}  // namespace lodrin
