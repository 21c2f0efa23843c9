// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/DevelopmentPassword.h"

#include "game/AppName.h"
#include "platform/SettingsStore.h"
#include "store/PasswordHash.h"
#include "store/SettingsKeys.h"

namespace lodrin {

namespace {

// Keeps one password hash under a single key of the settings store: an empty or absent entry means
// no password, new text is hashed before it is saved, and typed text is checked against the stored
// hash.
std::string StoredHash(SettingsStore& settings) {
    return settings.GetSetting(AppName, DevelopmentSection, PasswordHashKey, "");
}

bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool DevelopmentPasswordSet(SettingsStore& settings) { return !StoredHash(settings).empty(); }

bool DevelopmentPasswordMatches(SettingsStore& settings, const std::string& typed) {
    const std::string hash = StoredHash(settings);
    // The empty check comes first, so nothing typed can match while no hash is stored.
    return !hash.empty() && PasswordMatchesHash(typed, hash);
}

std::optional<std::string> DevelopmentPasswordRefusal(const std::string& password) {
    bool letters = true;
    // Letter compares ASCII ranges, so accented letters, digits and spaces all clear the flag.
    for (char c : password) letters = letters && Letter(c);
    if (password.size() < 6 || password.size() > 64 || !letters)
        return "The development password must be six to sixty-four letters (A to Z, a to z), "
               "nothing else.";
    return std::nullopt;
}

bool SetDevelopmentPassword(SettingsStore& settings, const std::string& password) {
    const auto hash = HashPassword(password);
    // Returning before SaveSetting leaves an earlier password in force when hashing fails.
    if (!hash) return false;
    settings.SaveSetting(AppName, DevelopmentSection, PasswordHashKey, *hash);
    return settings.Flush();
}

bool ClearDevelopmentPassword(SettingsStore& settings) {
    settings.DeleteSetting(AppName, DevelopmentSection, PasswordHashKey);
    return settings.Flush();
}

}  // namespace lodrin
