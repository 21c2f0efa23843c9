// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Base64 the position and match IDs are written in: the standard
// alphabet, most significant bits of each byte first, and no '=' padding, so
// 10 bytes give 14 characters and 9 bytes give 12.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lodrin::engine {

std::string ToBase64(const std::vector<std::uint8_t>& bytes);

// The `count` bytes written in `text`, or nullopt when `text` has another
// length than ToBase64 gives for `count` bytes or a character outside the
// alphabet. Bits beyond the last whole byte are ignored.
std::optional<std::vector<std::uint8_t>> FromBase64(const std::string& text, std::size_t count);

// The number of characters ToBase64 writes for `count` bytes.
constexpr std::size_t Base64Length(std::size_t count) { return (count * 8 + 5) / 6; }

}  // namespace lodrin::engine
