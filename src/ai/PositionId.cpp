/*
 * Writes a position as a 14-character ID and reads it back. PositionId lays out a run of 1-bits
 * per point in an 80-bit key and packs that into characters; PositionFromId undoes the packing,
 * cuts the bits into runs and rebuilds the board, then encodes its own result and compares it with
 * the input. Both have to keep the same order of players and points, since a change to only one
 * makes reading fail.
 */
#include "ai/PositionId.h"

#include <array>
#include <cstdint>

#include "game/GameSetup.h"

namespace lodrin::engine {

namespace {

// PositionFromId decodes by character ranges and not by this string, so the two must agree on each
// value.
constexpr const char* Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Our point for a player's own point k (1 to 24).
int OurPoint(int player, int k) { return player == Computer ? 25 - k : k; }

int Other(int player) { return player == Computer ? Human : Computer; }

}  // namespace

std::string PositionId(const Position& position, int onRoll) {
    // Fifteen pieces a side give 30 one-bits and 25 closing zeros a side give 50, which fills the
    // 80 bits exactly. Two pieces, none and one on the first three points are the bits 1 1 0 0 1
    // 0, so byte 0 begins as 1 + 2 + 16 = 19.
    std::array<std::uint8_t, 10> key{};
    int bit = 0;
    auto put = [&](bool one) {
        if (one && bit < 80)
            key[static_cast<std::size_t>(bit / 8)] |= std::uint8_t(1u << (bit % 8));
        ++bit;
    };
    for (int player : {Other(onRoll), onRoll}) {
        for (int k = 1; k <= 25; ++k) {
            int n = 0;
            if (k == 25) {
                n = position.Bar[player].Count;
            } else {
                const PointSlot& s = position.Pt(OurPoint(player, k));
                if (s.Owner == player && s.Count > 0) n = s.Count;
            }
            for (int i = 0; i < n; ++i) put(true);
            put(false);
        }
    }
    std::string id;
    for (std::size_t i = 0; i < 9; i += 3) {
        const unsigned v = (unsigned{key[i]} << 16) | (unsigned{key[i + 1]} << 8) | key[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) id += Alphabet[(v >> shift) & 63u];
    }
    // The tenth byte is left over: its upper six bits make one character, its lower two the top of
    // another whose last four bits are 0.
    id += Alphabet[key[9] >> 2];
    id += Alphabet[(key[9] & 3u) << 4];
    return id;
}

std::optional<Position> PositionFromId(const std::string& id, int onRoll, std::string& error) {
    if (id.size() != 14) {
        error = "position ID must have 14 characters";
        return std::nullopt;
    }
    std::array<unsigned, 14> six{};
    for (std::size_t i = 0; i < 14; ++i) {
        const char c = id[i];
        unsigned v;
        if (c >= 'A' && c <= 'Z')
            v = static_cast<unsigned>(c - 'A');
        else if (c >= 'a' && c <= 'z')
            v = static_cast<unsigned>(c - 'a') + 26;
        else if (c >= '0' && c <= '9')
            v = static_cast<unsigned>(c - '0') + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else {
            error = "invalid character in position ID";
            return std::nullopt;
        }
        six[i] = v;
    }
    std::array<std::uint8_t, 10> key{};
    for (std::size_t g = 0; g < 3; ++g) {
        const unsigned v =
            (six[4 * g] << 18) | (six[4 * g + 1] << 12) | (six[4 * g + 2] << 6) | six[4 * g + 3];
        key[3 * g] = static_cast<std::uint8_t>(v >> 16);
        key[3 * g + 1] = static_cast<std::uint8_t>(v >> 8);
        key[3 * g + 2] = static_cast<std::uint8_t>(v);
    }
    key[9] = static_cast<std::uint8_t>((six[12] << 2) | (six[13] >> 4));

    // Only points 1 to 24 are cleared. An empty bar is not written below, so it keeps the count
    // StartingPosition gave it.
    Position p = StartingPosition();
    for (int i = 1; i <= 24; ++i) p.Pt(i) = {};
    int bit = 0;
    for (int player : {Other(onRoll), onRoll}) {
        int total = 0;
        for (int k = 1; k <= 25; ++k) {
            int n = 0;
            while (bit < 80 && (key[static_cast<std::size_t>(bit / 8)] >> (bit % 8)) & 1u) {
                ++n;
                ++bit;
            }
            if (bit >= 80) {
                // The first side takes at most 15 + 25 = 40 bits and the second at most 24 closing
                // zeros before its last run, so reaching bit 80 takes at least 80 - 40 - 24 = 16
                // pieces.
                error = "position ID has more than 15 pieces for a side";
                return std::nullopt;
            }
            ++bit;  // the 0-bit closing the run
            total += n;
            if (total > 15) {
                error = "position ID has more than 15 pieces for a side";
                return std::nullopt;
            }
            if (n == 0) continue;
            if (k == 25) {
                p.Bar[player].Count = static_cast<std::int16_t>(n);
                continue;
            }
            PointSlot& s = p.Pt(OurPoint(player, k));
            if (s.Count > 0) {
                error = "position ID has both colours on one point";
                return std::nullopt;
            }
            s = {static_cast<std::int16_t>(n), player};
        }
        p.Off[player].Count = static_cast<std::int16_t>(15 - total);
    }
    // Every bit past the pieces, the padding of the last character too, is
    // 0 in an ID: anything else is a damaged ID, not this position.
    if (PositionId(p, onRoll) != id) {
        error = "position ID has bits set beyond its pieces";
        return std::nullopt;
    }
    return p;
}

}  // namespace lodrin::engine
