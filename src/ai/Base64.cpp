// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/Base64.h"

namespace lodrin::engine {

namespace {

// Converts bytes to unpadded Base64 and back by shifting bits through a small accumulator,
// `pending`, of which the low `held` bits are still to be used.
constexpr const char* Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::optional<unsigned> SixBits(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A');
    if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a') + 26;
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0') + 52;
    if (c == '+') return 62u;
    if (c == '/') return 63u;
    return std::nullopt;
}

}  // namespace

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    unsigned pending = 0;  // bits not yet written, in the low `held` bits
    int held = 0;
    for (std::uint8_t b : bytes) {
        pending = (pending << 8) | b;
        held += 8;
        while (held >= 6) {
            held -= 6;
            text += Alphabet[(pending >> held) & 63u];
        }
        pending &= (1u << held) - 1;
    }
    // Left-over bits are filled with zeros on the right: the single byte 0xFF gives '/' and then
    // 110000, which is 'w'.
    if (held > 0) text += Alphabet[(pending << (6 - held)) & 63u];
    return text;
}

std::optional<std::vector<std::uint8_t>> FromBase64(const std::string& text, std::size_t count) {
    // With the length settled, the loop yields exactly `count` bytes: 14 characters carry 84 bits,
    // ten bytes and four ignored bits.
    if (text.size() != Base64Length(count)) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    unsigned pending = 0;
    int held = 0;
    for (char c : text) {
        const auto six = SixBits(c);
        if (!six) return std::nullopt;
        // At most 12 bits are waiting here, so the mask loses none and only stops old bits piling
        // up.
        pending = ((pending << 6) | *six) & 0x3FFFu;
        held += 6;
        if (held >= 8) {
            held -= 8;
            if (bytes.size() < count) bytes.push_back(static_cast<std::uint8_t>(pending >> held));
        }
    }
    return bytes;
}

}  // namespace lodrin::engine
