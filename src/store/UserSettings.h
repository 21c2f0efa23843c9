// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's lasting choices: the defaults file (four bytes: piece colour,
// direction, doubling cube, doubles rule), the colours file (seven RGB
// triples) and the settings store's speeds, 3-D switch and levels.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "game/Level.h"
#include "store/BinaryFile.h"
#include "ui/ColourTable.h"
#include "ui/frmPreferences.h"

namespace lodrin {

class SettingsStore;

// The defaults file: offsets 0 and 1 count as set when not 0, offsets 2
// and 3 only when exactly 1. A 3-byte file leaves the doubles rule of
// `current` alone; a shorter one is no defaults file at all (nullopt).
std::optional<PreferenceChoices> DecodeDefaults(const Bytes& bytes,
                                                const PreferenceChoices& current);
Bytes EncodeDefaults(const PreferenceChoices& choices);
// Writes the user's defaults file; the file's path when it could not be
// written, nothing when it was.
std::optional<std::filesystem::path> WriteDefaults(const std::filesystem::path& folder,
                                                   const std::string& user,
                                                   const PreferenceChoices& choices);
// The user's defaults file decoded over `current`; nothing when there is no
// such file or it is too short.
std::optional<PreferenceChoices> ReadDefaults(const std::filesystem::path& folder,
                                              const std::string& user,
                                              const PreferenceChoices& current);

// The colours file in its order: background, dark piece, dark point, light
// piece, light point, dark dice, light dice, each red, green, blue. A file of
// 15 to 20 bytes sets the first five; a shorter one sets none (false).
bool DecodeColours(const Bytes& bytes, ColourTable& colours);
Bytes EncodeColours(const ColourTable& colours);
// The user's colours file into the table; true when it was read.
bool ReadColours(const std::filesystem::path& folder, const std::string& user,
                 ColourTable& colours);
// Writes the user's colours file; the file's path when it could not be
// written, nothing when it was.
std::optional<std::filesystem::path> WriteColours(const std::filesystem::path& folder,
                                                  const std::string& user,
                                                  const ColourTable& colours);

// A speed from the store: a decimal 1 to 10, anything else counts as 5.
std::int16_t ParseSpeed(const std::string& text);

// The user's 3-D switch: only "False" switches 3-D pieces off.
bool ReadThreeD(SettingsStore& settings, const std::string& user);
// Stores the user's 3-D switch and writes the store out.
void WriteThreeD(SettingsStore& settings, const std::string& user, bool threeD);
// The three delays of the speed dialog, 1 to 10 each.
struct Speeds {
    std::int16_t dice = 5;
    std::int16_t other = 5;
    std::int16_t pieces = 5;
    bool operator==(const Speeds&) const = default;
};
// Stores the three speeds under the user's keys.
void WriteSpeeds(SettingsStore& settings, const std::string& user, Speeds speeds);
// The user's three speeds; with none stored yet, the older single speed
// (removed and stored the new way) or 5 for all three.
Speeds ReadSpeeds(SettingsStore& settings, const std::string& user);

// A level under the user's key in `section` (LevelSection or
// SuspendedLevelSection): Standard when none is stored, as for every user
// and suspended game from before the levels.
Level ReadLevel(SettingsStore& settings, const char* section, const std::string& user);
void WriteLevel(SettingsStore& settings, const char* section, const std::string& user, Level level);
void ClearLevel(SettingsStore& settings, const char* section, const std::string& user);

}  // namespace lodrin
