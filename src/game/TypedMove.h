// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A move typed on the keyboard, read from the text the human typed: the
// usual notation from the human's side ("8/5 6/5", "bar/22*", "6/off",
// "13/7(2)", a chain such as "24/18/13"). Reading says nothing about whether
// the move can be played; the rules judge each step afterwards.

#include <string>
#include <string_view>
#include <vector>

namespace lodrin {

// Where a typed step starts or ends, in the human's numbering: 1 to 24 the
// points, 25 the bar (only as a start) and 0 off (only as an end).
inline constexpr int TypedBar = 25;
inline constexpr int TypedOff = 0;

// One step of the typed move, to be played `count` times from `from` to
// `to`; a step written "13/7(2)" is one entry with count 2. `hit` keeps a
// written "*", which the rules neither need nor check.
struct TypedStep {
    int from = 0;
    int to = 0;
    int count = 1;
    bool hit = false;
    bool operator==(const TypedStep&) const = default;
};

enum class TypedMoveError {
    None,
    Empty,    // nothing but blanks was typed
    BadStep,  // `badToken` is not a step in the notation
};

struct TypedMove {
    std::vector<TypedStep> steps;  // in the order typed; a chain is split into its steps
    // Where each step starts in the text, in bytes: its token's first
    // character, or for a later step of a chain the place it starts from.
    std::vector<std::size_t> at;
    TypedMoveError error = TypedMoveError::None;
    std::string badToken;   // the first part that could not be read
    std::size_t badAt = 0;  // where it starts in the text
    bool Ok() const { return error == TypedMoveError::None; }
};

// Reads a typed move. Steps are separated by blanks or commas; the words
// "bar" and "off" may be written in any case; a repeat count is 1 to 4.
TypedMove ParseTypedMove(std::string_view text);

}  // namespace lodrin
