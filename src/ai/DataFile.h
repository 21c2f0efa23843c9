// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files the engine reads from the program's folder or the command line:
// a network's weights, and any table a level brings along. Each is read
// whole into memory, so the reader must never wait on something that is not
// a file (a named pipe would block the program before its window appears)
// nor take in more than the largest file of its kind.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace lodrin::engine {

// The whole content of the plain file at `path`, at most `mostBytes` long.
// The file is opened without waiting; a folder, a named pipe, a device or a
// socket is refused as not a plain file, and a file longer than `mostBytes`
// is refused before any of it is read. On a refusal: nullopt, and `error`
// holds a sentence for the user (without its full stop) that names the file
// as `what` ("the weights file") followed by its path.
std::optional<std::string> ReadDataFile(const std::string& path, const std::string& what,
                                        std::uint64_t mostBytes, std::string& error);

// The layout the network files share: numbers little-endian, floats as
// their 32 bits, the file ended by the FNV-1a check sum of all before it.
std::uint64_t Fnv1a(const char* data, std::size_t size);
void PutUint(std::string& out, std::uint64_t v, int bytes);
std::uint64_t GetUint(const std::string& in, std::size_t at, int bytes);
void PutFloats(std::string& out, const std::vector<float>& values);
// Reads `parts` in turn from `at` on (the caller has checked the length).
// A value that is not a finite number, or a weight beyond `largest` either
// way, is refused with a sentence naming the file as `what`.
bool GetWeights(const std::string& in, std::size_t at,
                std::initializer_list<std::vector<float>*> parts, float largest,
                const std::string& what, std::string& error);

// `bytes` written beside `path` and renamed over it: a reader never meets
// half a file, and a failed write leaves the old one.
bool ReplaceWithBytes(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace lodrin::engine
