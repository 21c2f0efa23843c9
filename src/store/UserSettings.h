// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's lasting choices: the defaults file (four bytes: piece colour,
// direction, doubling cube, doubles rule), the colours file (seven RGB
// triples). The settings store's entries are the player profile's.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "game/ColourTable.h"
#include "game/PreferenceChoices.h"
#include "store/BinaryFile.h"

namespace lodrin {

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

}  // namespace lodrin
