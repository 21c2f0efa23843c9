// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The development password: a setting of the program, kept in the settings
// store only as a salted slow hash (never the password itself), set and
// cleared from the command line. While none is set, the development menu
// cannot be revealed.

#include <optional>
#include <string>

namespace lodrin {

class SettingsStore;

// Whether a development password is set.
bool DevelopmentPasswordSet(SettingsStore& settings);

// Whether `typed` is the development password, letter case included; false
// while none is set.
bool DevelopmentPasswordMatches(SettingsStore& settings, const std::string& typed);

// Why `password` cannot be the development password, or nullopt when it can
// (six to sixty-four letters A to Z and a to z).
std::optional<std::string> DevelopmentPasswordRefusal(const std::string& password);

// Stores the hash of a new password (one DevelopmentPasswordRefusal takes)
// and writes the settings out; false when it could not be hashed (the
// setting is then unchanged) or the settings could not be written.
bool SetDevelopmentPassword(SettingsStore& settings, const std::string& password);

// Removes the password, so that the development menu can no longer be
// revealed, and writes the settings out; false when they could not be
// written.
bool ClearDevelopmentPassword(SettingsStore& settings);

}  // namespace lodrin
