/*
 * Walks the arguments from left to right and stops at the first one that ends the program or is
 * refused, so their order decides the outcome. Options meant for the game's side are stepped over,
 * and reaching the end gives nullopt, which starts the game. Setting a password goes through a
 * helper that reads, checks and stores it, turning each failure into a message and an exit status.
 */
#include "flow/CommandLine.h"

#include <ostream>

#include "store/DevelopmentPassword.h"

namespace lodrin {

namespace {

constexpr const char* Usage =
    "usage: lodrin [option]\n"
    "  --folder DIR                   keep the program's and the players' files in DIR\n"
    "                                 (also --folder=DIR)\n"
    "  --check-files                  show both folders and whether each of the\n"
    "                                 program's files is there, and exit\n"
    "  --set-development-password     read a new development password from standard\n"
    "                                 input (six to sixty-four letters) and exit\n"
    "  --clear-development-password   remove the development password and exit\n"
    "  --help                         show this list and exit\n";

int SetPassword(SettingsStore& settings, const ReadSecret& readSecret, std::ostream& out,
                std::ostream& err) {
    std::optional<std::string> typed = readSecret("New development password: ");
    if (!typed) {
        err << "lodrin: no password on standard input\n";
        return 2;
    }
    // A line ended by CR LF can arrive with its CR still attached; it is dropped before the check
    // so that it cannot become part of the password.
    if (!typed->empty() && typed->back() == '\r') typed->pop_back();
    if (const auto refusal = DevelopmentPasswordRefusal(*typed)) {
        err << "lodrin: " << *refusal << "\n";
        return 2;
    }
    if (!SetDevelopmentPassword(settings, *typed)) {
        err << "lodrin: the password could not be hashed or the settings could not be "
               "written\n";
        return 1;
    }
    out << "The development password is set.\n";
    return 0;
}

}  // namespace

std::optional<int> RunCommandLine(const std::vector<std::string>& args, SettingsStore& settings,
                                  const ReadSecret& readSecret, std::ostream& out,
                                  std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            out << Usage;
            return 0;
        }
        if (a == "--set-development-password") return SetPassword(settings, readSecret, out, err);
        if (a == "--clear-development-password") {
            if (!ClearDevelopmentPassword(settings)) {
                err << "lodrin: the settings could not be written\n";
                return 1;
            }
            out << "The development password is cleared.\n";
            return 0;
        }
        if (a == "--folder") {
            if (i + 1 == args.size()) {
                err << "lodrin: --folder needs a folder\n" << Usage;
                return 2;
            }
            // Steps over the folder, whatever it looks like: in "--folder --help" the second word
            // is the folder and no help is shown.
            ++i;
            continue;
        }
        if (a.rfind("--folder=", 0) == 0) continue;
        if (a == "--check-files") continue;  // the game's side answers it
        // Must stay below the known options, since they start with two dashes too. Anything else,
        // such as a plain word, is passed over.
        if (a.rfind("--", 0) == 0) {
            err << "lodrin: unknown option " << a << "\n" << Usage;
            return 2;
        }
    }
    return std::nullopt;
}

}  // namespace lodrin
