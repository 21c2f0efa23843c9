// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's command-line options. Those that only change a setting do it
// and end the program before any window opens; the others leave the run to
// the game.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace lodrin {

class SettingsStore;

// Reads one line typed by the user after `prompt`; nullopt at the end of
// the input. The Qt side shows the prompt and hides the typing on a
// terminal.
using ReadSecret = std::function<std::optional<std::string>(const std::string& prompt)>;

// What a command line asks for.
enum class RunKind {
    Game,           // start the game
    CheckFiles,     // --check-files
    Help,           // --help
    SetPassword,    // --set-development-password
    ClearPassword,  // --clear-development-password
};

struct CommandLine {
    RunKind run = RunKind::Game;
    // DIR of "--folder DIR" or "--folder=DIR"; empty when none is named
    // (an empty DIR is refused).
    std::string folder;
    // Why the line is refused, empty when it is not: an unknown option (of
    // one dash or two), a word that is no option, an option given twice,
    // two options that each end the run, or an option without its value.
    std::string refusal;
};

// Reads `args` (without the program name). The options Qt takes for every
// program (`-platform NAME`, `-style=NAME`, `-reverse`, …) are passed over
// with their values, as Qt takes them from the same line when the game
// starts; any other word is one of the game's own options or refused.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Runs what `line` asks for when it ends the program: the exit status to end
// with, or nullopt to go on (the game, and --check-files, which the Qt side
// answers). Messages go to `out`, refusals and usage to `err`: status 0 when
// done, 1 when the password could not be hashed or the settings not written,
// 2 for a refused line or password.
std::optional<int> RunCommandLine(const CommandLine& line, SettingsStore& settings,
                                  const ReadSecret& readSecret, std::ostream& out,
                                  std::ostream& err);

}  // namespace lodrin
