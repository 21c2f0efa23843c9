// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/TypedMove.h"

#include <cctype>
#include <optional>

namespace lodrin {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads one place at `at`: one or two digits, "bar" or "off". Advances `at`
// past it.
std::optional<int> ReadPlace(std::string_view s, std::size_t& at) {
    auto word = [&](std::string_view w) {
        if (s.size() - at < w.size()) return false;
        for (std::size_t i = 0; i < w.size(); ++i)
            if (Lower(s[at + i]) != w[i]) return false;
        at += w.size();
        return true;
    };
    if (word("bar")) return TypedBar;
    if (word("off")) return TypedOff;
    if (at >= s.size() || !IsDigit(s[at])) return std::nullopt;
    int value = s[at++] - '0';
    if (at < s.size() && IsDigit(s[at])) value = value * 10 + (s[at++] - '0');
    if (at < s.size() && IsDigit(s[at])) return std::nullopt;  // three digits
    return value;
}

// Reads a repeat count "(n)" with n 1 to 4 at `at`; advances past it.
std::optional<int> ReadCount(std::string_view s, std::size_t& at) {
    if (s.size() - at < 3 || s[at] != '(' || !IsDigit(s[at + 1]) || s[at + 2] != ')')
        return std::nullopt;
    const int n = s[at + 1] - '0';
    if (n < 1 || n > 4) return std::nullopt;
    at += 3;
    return n;
}

// Reads one token: a step or a chain of steps, with an optional count;
// appends its steps and, in `where`, where each starts (`base` is the
// token's place in the text). False when the token is not in the notation.
bool ReadToken(std::string_view token, std::size_t base, std::vector<TypedStep>& steps,
               std::vector<std::size_t>& where) {
    std::size_t at = 0;
    const std::size_t first = steps.size();
    std::size_t stepAt = 0;
    std::optional<int> from = ReadPlace(token, at);
    if (!from || *from == TypedOff) return false;
    do {
        if (at >= token.size() || token[at] != '/') return false;
        ++at;
        // Only the last place of a chain may be off, and the bar is never a
        // target.
        if (*from == TypedOff) return false;
        const std::size_t toAt = at;
        std::optional<int> to = ReadPlace(token, at);
        if (!to || *to == TypedBar) return false;
        TypedStep step{*from, *to, 1, false};
        if (at < token.size() && token[at] == '*') {
            step.hit = true;
            ++at;
        }
        steps.push_back(step);
        where.push_back(base + stepAt);
        stepAt = toAt;
        from = to;
    } while (at < token.size() && token[at] == '/');
    if (at < token.size()) {
        std::optional<int> n = ReadCount(token, at);
        if (!n || at != token.size()) return false;
        for (std::size_t i = first; i < steps.size(); ++i) steps[i].count = *n;
    }
    return true;
}

}  // namespace

TypedMove ParseTypedMove(std::string_view text) {
    TypedMove move;
    std::size_t at = 0;
    std::size_t lastTokenStart = 0;  // the steps of the previous token
    bool any = false;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at])) ++at;
        if (at >= text.size()) break;
        std::size_t end = at;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        const std::size_t start = at;
        const std::string_view token = text.substr(at, end - at);
        at = end;
        // A count written apart, "13/7 (2)", belongs to the step before it.
        std::size_t c = 0;
        if (any && token.size() == 3 && token[0] == '(') {
            if (std::optional<int> n = ReadCount(token, c); n && c == token.size()) {
                bool single = true;
                for (std::size_t i = lastTokenStart; i < move.steps.size(); ++i)
                    single = single && move.steps[i].count == 1;
                if (single) {
                    for (std::size_t i = lastTokenStart; i < move.steps.size(); ++i)
                        move.steps[i].count = *n;
                    continue;
                }
            }
        }
        const std::size_t before = move.steps.size();
        if (!ReadToken(token, start, move.steps, move.at)) {
            move.steps.clear();
            move.at.clear();
            move.error = TypedMoveError::BadStep;
            move.badToken = std::string(token);
            move.badAt = start;
            return move;
        }
        lastTokenStart = before;
        any = true;
    }
    if (!any) move.error = TypedMoveError::Empty;
    return move;
}

}  // namespace lodrin
