// SPDX-License-Identifier: GPL-3.0-or-later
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

// Runs argument lists through the parser and the command runner with fake settings, scripted input
// and string streams, then compares what comes back. Most tests go through the fixture's helper,
// which returns exit status, output and error text together; its settings, queued lines and
// recorded prompts last for the whole test, so one test can run several commands in a row and
// check their joint effect. One table test calls the parser directly, where only the parsed fields
// matter. An empty status means the run did not end at the command line and the game should start.
struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

class CommandLineTest : public ::testing::Test {
protected:
    test::FakeSettings settings;
    // Taken from the front, one per prompt. An empty optional in the queue reads just like a queue
    // that has run out: no input.
    std::deque<std::optional<std::string>> typed;  // the lines of standard input
    std::vector<std::string> prompts;

    Outcome Lodrin(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        // The status stays optional here, because turning "no status" into 0 would hide the
        // difference between starting the game and a finished command.
        const auto status = RunCommandLine(
            ParseCommandLine(args), settings,
            [this](const std::string& prompt) -> std::optional<std::string> {
                // Recorded before the queue is checked, so a prompt that gets no answer still
                // counts and the tests for an empty prompt list catch it.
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
    // The match is exact, which also shows that the prompt goes through the callback and not into
    // the output stream.
    EXPECT_EQ(r.out, "The development password is set.\n");
    EXPECT_EQ(prompts, std::vector<std::string>{"New development password: "});
    EXPECT_TRUE(DevelopmentPasswordMatches(settings, "plumex"));

    // A line ended by CR LF counts without its CR.
    typed = {"Quorvanex\r"};
    // Setting again replaces "plumex" without asking for it. The carriage return has to go before
    // the letters are checked, since it is not a letter itself.
    EXPECT_EQ(Lodrin({"--set-development-password"}).status, 0);
    EXPECT_TRUE(DevelopmentPasswordMatches(settings, "Quorvanex"));
}

TEST_F(CommandLineTest, SetRefusesAnythingButSixToSixtyFourLetters) {
    ASSERT_TRUE(SetDevelopmentPassword(settings, "plumex"));
    // Five and 65 letters lie just outside the range of 6 to 64. The other non-empty lines have
    // six characters, so only the character is at fault: a digit, or one of the six that ASCII
    // puts between 'Z' and 'a', which a single check from 'A' to 'z' would let through.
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
        // An empty line is input and breaks the letter rule; an empty optional means that no line
        // came at all and has its own message.
        EXPECT_EQ(r.err, line ? "lodrin: The development password must be six to sixty-four "
                                "letters (A to Z, a to z), nothing else.\n"
                              : "lodrin: no password on standard input\n");
    }
    // The old password stays.
    EXPECT_TRUE(DevelopmentPasswordMatches(settings, "plumex"));
}

TEST_F(CommandLineTest, SettingsThatCannotBeWrittenAreAFailure) {
    settings.flushFails = true;
    // The password is a valid one, so the run gets past the letter check (status 2) and reaches
    // the failing write (status 1).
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
    // Help must not wait for input.
    EXPECT_TRUE(prompts.empty());
}

TEST_F(CommandLineTest, TheGameStartsUnlessAnOptionEndsTheRun) {
    // The first entry spells out its type so that the compiler can deduce the list's element type;
    // bare braces throughout would not compile.
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"--folder", "/tmp/games"},
                                                 {"--folder=/tmp/games"},
                                                 {"--check-files"},
                                                 {"-platform", "offscreen"}})
        EXPECT_EQ(Lodrin(args).status, std::nullopt);

    // "--clear" is refused although it begins a real option: abbreviations are not accepted.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--frob"}, {"--folder"}, {"--folder", "x", "--clear"}}) {
        const Outcome r = Lodrin(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: lodrin"), std::string::npos);
    }
    // Checked once after both loops, so a write by any of these lines would show.
    EXPECT_TRUE(settings.values.empty());
}

TEST(ParseCommandLine, WhatALineAsksFor) {
    const struct {
        std::vector<std::string> args;
        // Run kind and folder are parsed independently: "--folder g --help" gives Help and still
        // keeps "g".
        RunKind run;
        std::string folder;
    } cases[] = {
        {{}, RunKind::Game, ""},
        {{"--folder", "/tmp/games"}, RunKind::Game, "/tmp/games"},
        {{"--folder=/tmp/games"}, RunKind::Game, "/tmp/games"},
        {{"--folder=-odd"}, RunKind::Game, "-odd"},  // a folder starting with '-'
        {{"--check-files", "--folder", "g"}, RunKind::CheckFiles, "g"},
        {{"--folder", "g", "--help"}, RunKind::Help, "g"},
        {{"--set-development-password"}, RunKind::SetPassword, ""},
        {{"--clear-development-password"}, RunKind::ClearPassword, ""},
        // Qt's own options, with their values, wherever they stand.
        {{"-platform", "offscreen", "--folder", "g"}, RunKind::Game, "g"},
        {{"-display", ":1", "-geometry", "800x600", "-reverse", "--check-files"},
         RunKind::CheckFiles,
         ""},
        {{"-style", "fusion", "-style=fusion", "-stylesheet=a.qss", "-stylesheet", "a.qss"},
         RunKind::Game,
         ""},
        {{"-platformpluginpath", "/p", "-platformtheme", "gtk3", "-plugin", "evdevmouse"},
         RunKind::Game,
         ""},
        {{"-qwindowgeometry", "1x1", "-qwindowicon", "i.png", "-qwindowtitle", "T"},
         RunKind::Game,
         ""},
        {{"-session", "s1", "-widgetcount", "-qmljsdebugger=port:1234"}, RunKind::Game, ""},
        // A Qt option's value is Qt's, even when it looks like an option.
        {{"-platform", "--help"}, RunKind::Game, ""},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        const CommandLine parsed = ParseCommandLine(c.args);
        // Checked first because an empty refusal is what marks a line as accepted.
        EXPECT_EQ(parsed.refusal, "") << line;
        EXPECT_EQ(parsed.run, c.run) << line;
        EXPECT_EQ(parsed.folder, c.folder) << line;
    }
}

// Each of these is refused with its reason and the usage, exit status 2, and
// changes nothing.
TEST_F(CommandLineTest, RefusedLines) {
    // With a password stored, a refused line that cleared or replaced it anyway would alter the
    // values compared at the end.
    ASSERT_TRUE(SetDevelopmentPassword(settings, "plumex"));
    const auto before = settings.values;
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"--frob"}, "unknown option --frob"},
        {{"-x"}, "unknown option -x"},
        {{"-platformx"}, "unknown option -platformx"},
        {{"--platform", "offscreen"}, "unknown option --platform"},
        {{"foo"}, "unexpected word 'foo'"},
        {{"--check-files", "foo"}, "unexpected word 'foo'"},
        {{"-"}, "unexpected word '-'"},
        {{""}, "unexpected word ''"},
        {{"--folder"}, "--folder needs a folder"},
        {{"--folder", ""}, "--folder needs a folder"},
        {{"--folder="}, "--folder needs a folder"},
        {{"--folder", "--help"}, "--folder needs a folder"},
        {{"--folder", "-x"}, "--folder needs a folder"},
        {{"--folder", "A", "--folder", "B"}, "--folder given twice"},
        {{"--folder=A", "--folder", "A"}, "--folder given twice"},
        {{"--folder", "x", "--clear"}, "unknown option --clear"},
        {{"--set-development-password", "--clear-development-password"},
         "--set-development-password and --clear-development-password cannot go together"},
        {{"--help", "--check-files"}, "--help and --check-files cannot go together"},
        {{"--check-files", "--check-files"}, "--check-files given twice"},
        {{"--clear-development-password", "--clear-development-password"},
         "--clear-development-password given twice"},
        {{"-platform"}, "-platform needs a value"},
        {{"--folder", "g", "-style"}, "-style needs a value"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        // A valid password waits in each case, so a line that wrongly went on to set one would
        // succeed and be noticed.
        typed = {"quorvanex"};
        const Outcome r = Lodrin(c.args);
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_EQ(r.out, "") << line;
        // Compares the first line with its newline, as the usage follows. With no newline at all,
        // npos + 1 wraps to 0 and the empty string fails the match.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), "lodrin: " + c.reason + "\n") << line;
        EXPECT_NE(r.err.find("usage: lodrin"), std::string::npos) << line;
    }
    // Prompts pile up over all cases, so this one check covers the whole table.
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(settings.values, before);
}

TEST_F(CommandLineTest, HelpSaysWhichQtOptionsPassThrough) {
    const std::string help = Lodrin({"--help"}).out;
    // Each name is searched with its placeholder or "=" form where it takes a value: plain
    // "-platform" would also be found inside "-platformtheme".
    for (const char* option :
         {"-platform NAME", "-platformpluginpath DIR", "-platformtheme NAME", "-plugin NAME",
          "-qwindowgeometry GEOMETRY", "-qwindowicon FILE", "-qwindowtitle TITLE", "-reverse",
          "-session NAME", "-display DISPLAY", "-geometry GEOMETRY", "-style NAME", "-style=NAME",
          "-stylesheet FILE", "-stylesheet=FILE", "-widgetcount", "-qmljsdebugger=VALUE"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace lodrin
