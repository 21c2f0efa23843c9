// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/UserSettings.h"

#include <sstream>

#include "store/PlayerProfile.h"

namespace fs = std::filesystem;

namespace lodrin {

namespace {

// Converts a player's preferences and colours to and from short byte layouts and keeps each in its
// own profile file. Reading asks for at most the full size, and the decoder then decides whether a
// shorter result is an acceptable older layout or a failure. Settings that an older layout lacks
// keep the values the caller passed in. Writing encodes the complete layout and reports a path
// only when it fails.
constexpr std::size_t kDefaultsSize = 4;
constexpr std::size_t kDefaultsMinimum = 3;  // older files lack the doubles rule
// Seven colours of three bytes each; the minimum covers the first five.
constexpr std::size_t kColoursSize = 21;
constexpr std::size_t kColoursMinimum = 15;  // older files lack the dice colours

// The colour table entries in the order of the colours file.
constexpr ColourEntry kColourFileOrder[7] = {BackgroundColour, DarkPieceColour,  DarkPointColour,
                                             LightPieceColour, LightPointColour, DarkDiceColour,
                                             LightDiceColour};

}  // namespace

std::optional<PreferenceChoices> DecodeDefaults(const Bytes& bytes,
                                                const PreferenceChoices& current) {
    if (bytes.size() < kDefaultsMinimum) return std::nullopt;
    // Starting from the current choices lets a three-byte file leave DefeatDoubles as it was.
    PreferenceChoices c = current;
    c.LighterPieces = bytes[0] != 0;
    c.CounterClockwise = bytes[1] != 0;
    // Only exactly 1 switches this on, while the two bytes before it accept anything but 0: a 2
    // reads as true there and false here.
    c.Doubling = bytes[2] == 1;
    if (bytes.size() >= kDefaultsSize) c.DefeatDoubles = bytes[3] == 1;
    return c;
}

Bytes EncodeDefaults(const PreferenceChoices& c) {
    return Bytes{static_cast<std::uint8_t>(c.LighterPieces ? 1 : 0),
                 static_cast<std::uint8_t>(c.CounterClockwise ? 1 : 0),
                 static_cast<std::uint8_t>(c.Doubling ? 1 : 0),
                 static_cast<std::uint8_t>(c.DefeatDoubles ? 1 : 0)};
}

std::optional<fs::path> WriteDefaults(const fs::path& folder, const std::string& user,
                                      const PreferenceChoices& choices) {
    const fs::path path = PlayerFile(folder, user, PlayerFileKind::Defaults);
    if (WriteFileStart(path, EncodeDefaults(choices))) return path;
    return std::nullopt;
}

std::optional<PreferenceChoices> ReadDefaults(const fs::path& folder, const std::string& user,
                                              const PreferenceChoices& current) {
    auto bytes = ReadFileStart(PlayerFile(folder, user, PlayerFileKind::Defaults), kDefaultsSize);
    if (!bytes) return std::nullopt;
    return DecodeDefaults(*bytes, current);
}

bool DecodeColours(const Bytes& bytes, ColourTable& colours) {
    // Refused before the first assignment, so on failure the caller's table is unchanged.
    if (bytes.size() < kColoursMinimum) return false;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    // The dice colours are read both or not at all: 18 bytes still give five entries, and the two
    // dice entries keep their present values.
    const int count = bytes.size() >= kColoursSize ? 7 : 5;
    for (int i = 0; i < count; ++i) {
        std::uint8_t r = 0, g = 0, b = 0;
        ReadThreeBytes(in, r, g, b);
        colours[kColourFileOrder[i]] = RGB(r, g, b);
    }
    return true;
}

Bytes EncodeColours(const ColourTable& colours) {
    std::ostringstream out;
    // Uses the same order table as DecodeColours; changing it would assign the colours of existing
    // files to the wrong entries.
    for (const ColourEntry e : kColourFileOrder) {
        const Rgb c = colours[e];
        // The lowest byte goes first, matching the r, g, b order of the decoder: 0x030201 is
        // passed on as 1, 2, 3.
        WriteThreeBytes(out, static_cast<std::uint8_t>(c & 0xFF),
                        static_cast<std::uint8_t>((c >> 8) & 0xFF),
                        static_cast<std::uint8_t>((c >> 16) & 0xFF));
    }
    const std::string s = out.str();
    return Bytes(s.begin(), s.end());
}

bool ReadColours(const fs::path& folder, const std::string& user, ColourTable& colours) {
    auto bytes = ReadFileStart(PlayerFile(folder, user, PlayerFileKind::Colours), kColoursSize);
    // An unreadable file and one that is too short both give false.
    return bytes && DecodeColours(*bytes, colours);
}

std::optional<fs::path> WriteColours(const fs::path& folder, const std::string& user,
                                     const ColourTable& colours) {
    const fs::path path = PlayerFile(folder, user, PlayerFileKind::Colours);
    if (WriteFileStart(path, EncodeColours(colours))) return path;
    return std::nullopt;
}

}  // namespace lodrin
