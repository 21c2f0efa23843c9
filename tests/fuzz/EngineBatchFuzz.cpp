// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's batch questions: any lines on standard input get one answer
// line each, an answer or "ERROR ...", and the exit status says whether
// every line was a good question. The first byte picks the command.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "tools/EngineCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lodrin;
    if (size == 0 || size > 4096) return 0;
    static const std::vector<std::vector<std::string>> commands = {
        {"best", "--side", "computer"},
        {"best", "--side", "human"},
        {"moves", "--side", "computer"},
        {"moves", "--side", "human", "--doubles-defeated"},
        {"estimate"},
    };
    const auto& args = commands[data[0] % commands.size()];
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunEngine(args, in, out, err);
    fuzz::Check(status == 0 || status == 2, "an exit status other than 0 or 2");
    fuzz::Check(err.str().empty(), "batch questions wrote to standard error");

    std::size_t questions = 0;
    std::istringstream lines(input);
    for (std::string line; std::getline(lines, line);) ++questions;
    const std::string answers = out.str();
    fuzz::Check(
        static_cast<std::size_t>(std::count(answers.begin(), answers.end(), '\n')) == questions,
        "not one answer line per question");
    const bool failed =
        answers.rfind("ERROR ", 0) == 0 || answers.find("\nERROR ") != std::string::npos;
    fuzz::Check(failed == (status == 2), "the exit status does not match the answers");
    return 0;
}
