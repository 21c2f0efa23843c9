#pragma once
// The user's lasting choices: the defaults file (four bytes: piece colour,
// direction, doubling cube, doubles rule), the colours file (seven RGB
// triples) and the settings store's speeds and 3-D switch.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "game/GameState.h"
#include "store/BinaryFile.h"

namespace lodrin {

struct Env;

// The defaults file: offsets 0 and 1 count as set when not 0, offsets 2
// and 3 only when exactly 1. A 3-byte file leaves the doubles rule of
// `current` alone; a shorter one is no defaults file at all (nullopt).
std::optional<PreferenceChoices> DecodeDefaults(const Bytes& bytes,
                                                const PreferenceChoices& current);
Bytes EncodeDefaults(const PreferenceChoices& choices);
// Writes the defaults file: "Selected preferences saved as your defaults."
// or "Couldn't write default info to " and the path. True when written.
bool SaveDefaults(Env& ctx, const PreferenceChoices& choices);

// The colours file in its order: background, dark piece, dark point, light
// piece, light point, dark dice, light dice, each red, green, blue. A file of
// 15 to 20 bytes sets the first five; a shorter one sets none (false).
bool DecodeColours(const Bytes& bytes, std::array<Rgb, 8>& colours);
Bytes EncodeColours(const std::array<Rgb, 8>& colours);
// Writes the colours file when the colours dialog closes; "Could not write
// to " and the path on failure. True when written.
bool SaveConfig(Env& ctx);

// A speed from the store: a decimal 1 to 10, anything else counts as 5.
std::int16_t ParseSpeed(const std::string& text);
// Stores the three speeds under the user's keys, as the speed dialog does
// when it closes.
void SaveSpeeds(Env& ctx);

// LoadSpeeds, LoadColours, LoadDefaults, LoadThreeD and SaveThreeDAndEnd are
// declared with the other start-up steps in store/Startup.h.

}  // namespace lodrin
