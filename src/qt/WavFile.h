// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's sound files read into memory once: RIFF/WAVE with PCM samples,
// 8 or 16 bits, one or two channels. Plain C++, so the sound output can hand
// the samples to the audio library unchanged.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lodrin::qt {

struct PcmSound {
    int rate = 0;      // frames per second
    int channels = 0;  // 1 or 2
    int bits = 0;      // 8 (unsigned) or 16 (signed, little-endian)
    // Whole frames only; a trailing partial frame is dropped.
    std::vector<std::uint8_t> data;

    int FrameBytes() const { return channels * bits / 8; }
    // The length in milliseconds.
    double Milliseconds() const;
};

// The PCM samples of a WAVE file's bytes, or nullopt when the bytes are not
// a WAVE file this reader plays (compressed, other sample sizes, no "fmt "
// before "data", a rate outside 1 Hz to 384 kHz). A "data" chunk that claims
// more bytes than the file holds is cut to what is there.
std::optional<PcmSound> ReadWav(std::span<const std::uint8_t> bytes);

}  // namespace lodrin::qt
