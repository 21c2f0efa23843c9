// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/CommandLine.h"

#include <ostream>

#include "store/DevelopmentPassword.h"

namespace lodrin {

namespace {

// Reads the program's options into a CommandLine and carries out those that need no game.
// ParseCommandLine goes through the words once and stops at the first it must refuse, leaving the
// reason in the line; RunCommandLine reports that reason before it looks at anything else. It
// returns an exit code, 0 for done, 1 for a failure to store and 2 for bad input, or nullopt when
// the caller has to go on. Qt's options are recognised only to let them through.
constexpr const char* Usage =
    "usage: lodrin [--folder DIR] [option]\n"
    "  --folder DIR                   keep the program's and the players' files\n"
    "                                 in DIR (also --folder=DIR)\n"
    "  --check-files                  show both folders, whether each can be\n"
    "                                 used and whether each of the program's\n"
    "                                 files is there, and exit\n"
    "  --set-development-password     read a new development password from standard\n"
    "                                 input (six to sixty-four letters) and exit\n"
    "  --clear-development-password   remove the development password and exit\n"
    "  --help                         show this list and exit\n"
    "\n"
    "Give at most one option besides --folder. Qt's own options pass through to\n"
    "Qt with their values: -platform NAME, -platformpluginpath DIR,\n"
    "-platformtheme NAME, -plugin NAME, -qwindowgeometry GEOMETRY,\n"
    "-qwindowicon FILE, -qwindowtitle TITLE, -reverse, -session NAME,\n"
    "-display DISPLAY, -geometry GEOMETRY, -style NAME (or -style=NAME),\n"
    "-stylesheet FILE (or -stylesheet=FILE), -widgetcount and\n"
    "-qmljsdebugger=VALUE.\n";

// The options Qt reads from every program's command line, with whether a
// value follows as the next word. "-style" and "-stylesheet" may also carry
// theirs after '='; "-qmljsdebugger=" only does.
struct QtOption {
    const char* name;
    bool takesValue;
};
// Words are compared whole, so "-platform" does not match "-platformtheme" and the order is free.
// A wrong takesValue would make the parser swallow the next option, or refuse the value as an
// unexpected word.
constexpr QtOption QtOptions[] = {
    {"-platform", true},     {"-platformpluginpath", true}, {"-platformtheme", true},
    {"-plugin", true},       {"-qwindowgeometry", true},    {"-qwindowicon", true},
    {"-qwindowtitle", true}, {"-reverse", false},           {"-session", true},
    {"-display", true},      {"-geometry", true},           {"-style", true},
    {"-stylesheet", true},   {"-widgetcount", false},
};
constexpr const char* QtOptionsWithEquals[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

bool StartsWith(const std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the word is
    // not searched.
    return text.rfind(prefix, 0) == 0;
}

const QtOption* FindQtOption(const std::string& word) {
    for (const QtOption& o : QtOptions)
        if (word == o.name) return &o;
    return nullptr;
}

bool IsQtOptionWithEquals(const std::string& word) {
    for (const char* prefix : QtOptionsWithEquals)
        if (StartsWith(word, prefix)) return true;
    return false;
}

// The option that asks for `run`, as typed.
const char* OptionOf(RunKind run) {
    switch (run) {
        case RunKind::CheckFiles:
            return "--check-files";
        case RunKind::Help:
            return "--help";
        case RunKind::SetPassword:
            return "--set-development-password";
        case RunKind::ClearPassword:
            return "--clear-development-password";
        case RunKind::Game:
            break;
    }
    return "";
}

// Game is not among the kinds tried, so nullopt means that the word asks for no special run.
std::optional<RunKind> RunOption(const std::string& word) {
    for (RunKind run :
         {RunKind::CheckFiles, RunKind::Help, RunKind::SetPassword, RunKind::ClearPassword})
        if (word == OptionOf(run)) return run;
    return std::nullopt;
}

int SetPassword(SettingsStore& settings, const ReadSecret& readSecret, std::ostream& out,
                std::ostream& err) {
    std::optional<std::string> typed = readSecret("New development password: ");
    if (!typed) {
        err << "lodrin: no password on standard input\n";
        return 2;
    }
    // A line ended by carriage return and line feed may arrive with the return still on it, which
    // would otherwise become part of the password.
    if (!typed->empty() && typed->back() == '\r') typed->pop_back();
    // Checked before anything is stored, so a refused password leaves the settings as they were.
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

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    bool folderNamed = false;
    // Gives back the line as read so far with the reason in it, so refusal must be tested before
    // the other fields are used.
    auto refuse = [&line](const std::string& why) {
        line.refusal = why;
        return line;
    };
    // Returns the reason against the folder, or an empty string once it is taken. Both spellings
    // of the option come through here, so "--folder a --folder=b" is refused as given twice.
    auto nameFolder = [&](const std::string& dir) {
        if (folderNamed) return std::string("--folder given twice");
        if (dir.empty()) return std::string("--folder needs a folder");
        folderNamed = true;
        line.folder = dir;
        return std::string();
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (const auto run = RunOption(a)) {
            // Tested before the clash below, which would otherwise report that an option cannot go
            // together with itself.
            if (line.run == *run) return refuse(a + " given twice");
            if (line.run != RunKind::Game)
                return refuse(std::string(OptionOf(line.run)) + " and " + a +
                              " cannot go together");
            line.run = *run;
        } else if (a == "--folder") {
            // A word of options next is no folder: "--folder=DIR" names one
            // that starts with '-'.
            const bool given = i + 1 < args.size() && !StartsWith(args[i + 1], "-");
            // A missing folder is passed on as an empty name, so that nameFolder words the refusal
            // for both cases.
            const std::string why = nameFolder(given ? args[i + 1] : std::string());
            if (!why.empty()) return refuse(why);
            // Reached only when the next word was taken as the folder; it must not be read again
            // as an option.
            ++i;
        } else if (StartsWith(a, "--folder=")) {
            // Nine is the length of "--folder=": "--folder=-x" names the folder "-x".
            const std::string why = nameFolder(a.substr(9));
            if (!why.empty()) return refuse(why);
        } else if (StartsWith(a, "--")) {
            // Comes before Qt's options, which are listed with a single dash, so "--platform" is
            // refused here.
            return refuse("unknown option " + a);
        } else if (const QtOption* qt = FindQtOption(a)) {
            if (qt->takesValue) {
                if (i + 1 == args.size()) return refuse(a + " needs a value");
                // The value is skipped unread, even when it looks like an option: "-qwindowtitle
                // --help" sets a title and shows no help.
                ++i;
            }
        } else if (IsQtOptionWithEquals(a)) {
            // Qt's own, its value after '='.
        } else if (StartsWith(a, "-") && a.size() > 1) {
            // A lone "-" is not caught here and is refused below as an unexpected word.
            return refuse("unknown option " + a);
        } else {
            return refuse("unexpected word '" + a + "'");
        }
    }
    return line;
}

std::optional<int> RunCommandLine(const CommandLine& line, SettingsStore& settings,
                                  const ReadSecret& readSecret, std::ostream& out,
                                  std::ostream& err) {
    if (!line.refusal.empty()) {
        // A refusal prints the usage to the error stream, while --help prints it to the ordinary
        // output.
        err << "lodrin: " << line.refusal << "\n" << Usage;
        return 2;
    }
    switch (line.run) {
        case RunKind::Help:
            out << Usage;
            return 0;
        case RunKind::SetPassword:
            return SetPassword(settings, readSecret, out, err);
        case RunKind::ClearPassword:
            if (!ClearDevelopmentPassword(settings)) {
                err << "lodrin: the settings could not be written\n";
                return 1;
            }
            out << "The development password is cleared.\n";
            return 0;
        case RunKind::Game:
        // The file check is not done here: like a game it gives nullopt, and the caller tells the
        // two apart by line.run.
        case RunKind::CheckFiles:
            break;
    }
    return std::nullopt;
}

}  // namespace lodrin
