// SPDX-License-Identifier: GPL-3.0-or-later
// lodrin-engine: asks the game's own engine questions from the command line.
//
//   lodrin-engine best     --side computer|human [--doubles-defeated] [ID DICE]
//   lodrin-engine moves    --side computer|human [--doubles-defeated] [ID DICE]
//   lodrin-engine estimate [ID]
//   lodrin-engine selfplay --games N [--seed S]
//   lodrin-engine bench
//   lodrin-engine export-mat [--match N] FILE
//
// Positions are Position IDs, dice two digits such as 31. Without ID and
// DICE every line of standard input is one question, answered in order.
// export-mat writes a user's game record (NAME.REC) as a .mat match: its
// money games, or the games of one of its matches.

#include <iostream>
#include <string>
#include <vector>

#include "tools/EngineCommands.h"
#include "tools/ExportMat.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "export-mat")
        return lodrin::RunExportMat({args.begin() + 1, args.end()}, std::cout, std::cerr);
    return lodrin::RunEngine(args, std::cin, std::cout, std::cerr);
}
