// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files the engine reads from the program's folder or the command line:
// a network's weights, and any table a level brings along. Each is read
// whole into memory, so the reader must never wait on something that is not
// a file (a named pipe would block the program before its window appears)
// nor take in more than the largest file of its kind.

#include <cstdint>
#include <optional>
#include <string>

namespace lodrin::engine {

// The whole content of the plain file at `path`, at most `mostBytes` long.
// The file is opened without waiting; a folder, a named pipe, a device or a
// socket is refused as not a plain file, and a file longer than `mostBytes`
// is refused before any of it is read. On a refusal: nullopt, and `error`
// holds a sentence for the user (without its full stop) that names the file
// as `what` ("the weights file") followed by its path.
std::optional<std::string> ReadDataFile(const std::string& path, const std::string& what,
                                        std::uint64_t mostBytes, std::string& error);

}  // namespace lodrin::engine
