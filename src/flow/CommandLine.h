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

// Runs the options of `args` (without the program name) that end the
// program: the exit status to end with, or nullopt to go on and start the
// game. Messages go to `out`, refusals and usage to `err`: status 0 when
// done, 1 when the password could not be hashed or the settings not written,
// 2 for a refused password or an unknown or incomplete option. Options of one dash are left to the
// window system.
std::optional<int> RunCommandLine(const std::vector<std::string>& args, SettingsStore& settings,
                                  const ReadSecret& readSecret, std::ostream& out,
                                  std::ostream& err);

}  // namespace lodrin
