// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/UserName.h"

namespace lodrin {

// Checks the characters first, then the length, then that a letter or digit is present, and
// returns the message for the first rule broken. IsValidUserName relies on an empty message
// meaning valid.
std::string UserNameRefusal(const std::string& name) {
    if (name.empty()) return {};
    bool letterOrDigit = false;
    for (const char ch : name) {
        // Explicit ranges keep the result independent of the locale.
        const bool alnum =
            (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        if (!alnum && ch != ' ') return "Use only letters, numbers and spaces.";
        letterOrDigit = letterOrDigit || alnum;
    }
    if (name.size() > MaxUserNameLength)
        return "Use at most " + std::to_string(MaxUserNameLength) + " letters, numbers and spaces.";
    if (!letterOrDigit) return "Use at least one letter or number.";
    return {};
}

bool IsValidUserName(const std::string& name) { return UserNameRefusal(name).empty(); }

}  // namespace lodrin
