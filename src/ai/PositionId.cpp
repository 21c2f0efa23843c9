// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/PositionId.h"

#include <array>
#include <cstdint>
#include <vector>

#include "ai/Base64.h"
#include "game/GameSetup.h"

namespace lodrin::engine {

namespace {

// Our point for a player's own point k (1 to 24).
int OurPoint(int player, int k) { return player == Computer ? 25 - k : k; }

int Other(int player) { return player == Computer ? Human : Computer; }

}  // namespace

// Walks the side not on roll first, then `onRoll`, and writes 25 runs for each: points 1 to 24 as
// that side counts them, then its bar. Two sides of 15 pieces give 30 one-bits and 50 closing
// zeros, exactly the 80 bits of the key.
std::string PositionId(const Position& position, int onRoll) {
    std::array<std::uint8_t, 10> key{};
    int bit = 0;
    auto put = [&](bool one) {
        // Bits beyond the 80th are counted but not stored, so a position with too many pieces
        // cannot write past the ten bytes.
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
                // For the computer, k = 6 reads slot 19. A slot held by the other side counts as
                // empty here and is written in that side's own pass.
                const PointSlot& s = position.Pt(OurPoint(player, k));
                if (s.Owner == player && s.Count > 0) n = s.Count;
            }
            for (int i = 0; i < n; ++i) put(true);
            put(false);
        }
    }
    return ToBase64({key.begin(), key.end()});
}

std::optional<Position> PositionFromId(const std::string& id, int onRoll, std::string& error) {
    if (id.size() != 14) {
        error = "position ID must have 14 characters";
        return std::nullopt;
    }
    const auto bytes = FromBase64(id, 10);
    if (!bytes) {
        error = "invalid character in position ID";
        return std::nullopt;
    }
    const std::vector<std::uint8_t>& key = *bytes;

    Position p = StartingPosition();
    for (int i = 1; i <= 24; ++i) p.Pt(i) = {};
    int bit = 0;
    for (int player : {Other(onRoll), onRoll}) {
        int total = 0;
        for (int k = 1; k <= 25; ++k) {
            int n = 0;
            // The bound is tested first, so the byte index never goes past 9.
            while (bit < 80 && (key[static_cast<std::size_t>(bit / 8)] >> (bit % 8)) & 1u) {
                ++n;
                ++bit;
            }
            // Reaching bit 80 inside a run means at most 49 closing zeros were read, hence at
            // least 31 one-bits: more than two sides of 15 can hold.
            if (bit >= 80) {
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
            // One side's 24 values of k map to 24 different slots, so a slot already filled here
            // can only belong to the side read before.
            PointSlot& s = p.Pt(OurPoint(player, k));
            if (s.Count > 0) {
                error = "position ID has both colours on one point";
                return std::nullopt;
            }
            s = {static_cast<std::int16_t>(n), player};
        }
        // The total was held to 15 at every step above, so this cannot go below zero.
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
