// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/WavFile.h"

#include <algorithm>
#include <cstddef>

namespace lodrin::qt {

namespace {

// Parses a WAVE file held in memory into raw PCM samples, by walking its chunks until "data" is
// reached. The small readers take little-endian numbers and four-letter tags without checking
// bounds, so ReadWav tests the remaining length before each use. The format chunk must come before
// the samples, because its frame size decides how many bytes are kept.
std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}

bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

constexpr std::uint32_t kPcm = 1;
constexpr std::uint32_t kExtensible = 0xFFFE;

}  // namespace

double PcmSound::Milliseconds() const {
    const int frame = FrameBytes();
    if (rate <= 0 || frame <= 0) return 0.0;
    // The integer division counts whole frames: 88200 bytes of 16-bit stereo are 22050 frames, or
    // 500 ms at 44100 Hz.
    return static_cast<double>(data.size() / static_cast<std::size_t>(frame)) * 1000.0 / rate;
}

std::optional<PcmSound> ReadWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) return std::nullopt;
    PcmSound sound;
    bool haveFormat = false;
    std::size_t at = 12;
    // at never passes the end, so this unsigned subtraction cannot wrap.
    while (bytes.size() - at >= 8) {
        const std::size_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = std::min(size, bytes.size() - body);
        if (Tag(bytes, at, "fmt ")) {
            // The sample size, the last field read, ends at byte 16.
            if (available < 16) return std::nullopt;
            std::uint32_t format = U16(bytes, body);
            // The extensible header names its real format in the first two
            // bytes of the sub-format GUID.
            if (format == kExtensible && available >= 26) format = U16(bytes, body + 24);
            sound.channels = static_cast<int>(U16(bytes, body + 2));
            const std::uint32_t rate = U32(bytes, body + 4);
            sound.bits = static_cast<int>(U16(bytes, body + 14));
            if (format != kPcm || (sound.channels != 1 && sound.channels != 2) ||
                (sound.bits != 8 && sound.bits != 16) || rate < 1 || rate > 384000)
                return std::nullopt;
            sound.rate = static_cast<int>(rate);
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            if (!haveFormat) return std::nullopt;
            const auto frame = static_cast<std::size_t>(sound.FrameBytes());
            // With 4-byte frames, 1003 available bytes become 1000. The format check has already
            // ruled out a frame size of zero.
            const std::size_t whole = available - available % frame;
            const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(body);
            sound.data.assign(first, first + static_cast<std::ptrdiff_t>(whole));
            return sound;
        }
        // Chunks are padded to an even length.
        const std::size_t next = body + size + (size & 1);
        // A chunk reaching past the end leaves nothing further to search.
        if (next > bytes.size()) break;
        at = next;
    }
    return std::nullopt;
}

}  // namespace lodrin::qt
