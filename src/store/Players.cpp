// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Players.h"

#include "game/UserName.h"
#include "store/BinaryFile.h"
#include "store/UserFiles.h"

namespace fs = std::filesystem;

namespace lodrin {

namespace {

// Longer than any name; the rest of a damaged file is not read.
constexpr std::size_t kLastPlayerLimit = 4096;

}  // namespace

std::string ReadLastPlayer(const fs::path& folder) {
    auto bytes = ReadFileStart(folder / LastPlayerFile, kLastPlayerLimit);
    if (!bytes) return {};
    std::string line(bytes->begin(), bytes->end());
    line = line.substr(0, line.find_first_of("\r\n"));
    const auto first = line.find_first_not_of(' ');
    line = first == std::string::npos ? std::string() : line.substr(first);
    // A name the dialog would refuse is offered as no name at all.
    return IsValidUserName(line) ? line : std::string();
}

std::optional<fs::path> WriteLastPlayer(const fs::path& folder, const std::string& name) {
    const fs::path path = folder / LastPlayerFile;
    if (ReplaceFile(path, name + "\r\n")) return path;
    return std::nullopt;
}

}  // namespace lodrin
