// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "qt/WavFile.h"

namespace lodrin::qt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends exactly four bytes and no terminating zero, so a tag needs four characters: "fmt " keeps
// its trailing space.
void Put(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
// Low byte first, as RIFF files store numbers: 0x1234 becomes 34 12. Bits above the lower sixteen
// are dropped.
void U16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
// The low half goes first: 88200, which is 0x00015888, becomes 88 58 01 00.
void U32(Bytes& b, std::uint32_t v) {
    U16(b, v & 0xFFFF);
    U16(b, v >> 16);
}

// The defaults form a shape that ReadWav accepts, 16-bit mono PCM, so a test that changes one
// field knows what a refusal rests on.
struct Shape {
    std::uint32_t format = 1;
    std::uint32_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint32_t bits = 16;
};

// A "fmt " chunk of a shape, 16 bytes (or 40 for the extensible header).
Bytes Format(const Shape& s, bool extensible = false) {
    Bytes b;
    Put(b, "fmt ");
    // The plain fields take 2+2+4+4+2+2 = 16 bytes; the extension adds 2+2+4+2+14 = 24, which
    // makes 40.
    U32(b, extensible ? 40 : 16);
    U16(b, extensible ? 0xFFFE : s.format);
    U16(b, s.channels);
    U32(b, s.rate);
    // Bytes per second, then bytes per frame: the default shape gives 22050 * 1 * 16 / 8 = 44100
    // and 2.
    U32(b, s.rate * s.channels * s.bits / 8);
    U16(b, s.channels * s.bits / 8);
    U16(b, s.bits);
    if (extensible) {
        U16(b, 22);        // extension size
        U16(b, s.bits);    // valid bits
        U32(b, 0);         // channel mask
        U16(b, s.format);  // the sub-format GUID's first bytes name the format
        b.insert(b.end(), 14, 0);
    }
    return b;
}

// The claimed size is separate from the body, so a test can write a header that promises more than
// follows. No pad byte is added; after an odd body the caller supplies it.
Bytes Chunk(const char* tag, const Bytes& body, std::uint32_t claimed) {
    Bytes b;
    Put(b, tag);
    U32(b, claimed);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// The RIFF size counts "WAVE" and the chunks but not the eight bytes before them. A plain format
// chunk and eight samples bytes give 4 + 24 + 16 = 44 in a file of 52 bytes.
Bytes Wave(const std::vector<Bytes>& chunks) {
    Bytes inner;
    Put(inner, "WAVE");
    for (const Bytes& c : chunks) inner.insert(inner.end(), c.begin(), c.end());
    Bytes b;
    Put(b, "RIFF");
    U32(b, static_cast<std::uint32_t>(inner.size()));
    b.insert(b.end(), inner.begin(), inner.end());
    return b;
}

// All values differ, so a shifted or cut copy shows. Eight bytes are whole frames in each shape
// played below, up to the four-byte frames of 16-bit stereo.
const Bytes kSamples = {1, 2, 3, 4, 5, 6, 7, 8};

TEST(ReadWav, ThePcmShapesItPlays) {
    const struct {
        Shape shape;
        bool extensible;
    } cases[] = {
        {{1, 1, 22050, 16}, false}, {{1, 2, 44100, 16}, false}, {{1, 1, 8000, 8}, false},
        {{1, 2, 11025, 8}, false},  {{1, 2, 48000, 16}, true},  {{1, 1, 8000, 8}, true},
    };
    for (const auto& c : cases) {
        const auto sound =
            ReadWav(Wave({Format(c.shape, c.extensible), Chunk("data", kSamples, 8)}));
        ASSERT_TRUE(sound) << c.shape.channels << "x" << c.shape.bits;
        EXPECT_EQ(sound->rate, static_cast<int>(c.shape.rate));
        EXPECT_EQ(sound->channels, static_cast<int>(c.shape.channels));
        EXPECT_EQ(sound->bits, static_cast<int>(c.shape.bits));
        EXPECT_EQ(sound->data, Bytes(kSamples.begin(), kSamples.begin() + 8));
    }
}

// The LIST body has three bytes, so a lone zero follows it. A reader that ignored the padding
// would look for the next tag one byte too early and miss the format.
TEST(ReadWav, OtherChunksAreSkippedWithTheirPadding) {
    // An odd-sized chunk is followed by a pad byte.
    const auto sound = ReadWav(Wave({Chunk("LIST", {9, 9, 9}, 3), Bytes{0}, Format({}),
                                     Chunk("fact", {0, 0, 0, 0}, 4), Chunk("data", kSamples, 8)}));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->data, kSamples);
    // Eight bytes at two per frame are four frames, about 0.18 ms.
    EXPECT_DOUBLE_EQ(sound->Milliseconds(), 4 * 1000.0 / 22050);
}

TEST(ReadWav, ADataChunkLongerThanTheFileIsCutToWholeFrames) {
    Shape stereo;
    stereo.channels = 2;
    // A 16-bit stereo frame takes four bytes. Of the 4000 bytes claimed seven are there, which
    // hold one whole frame, so three are dropped.
    const Bytes seven(kSamples.begin(), kSamples.begin() + 7);
    const auto sound = ReadWav(Wave({Format(stereo), Chunk("data", seven, 4000)}));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->data, Bytes(kSamples.begin(), kSamples.begin() + 4));
}

TEST(ReadWav, WhatItDoesNotPlay) {
    Shape adpcm;
    adpcm.format = 2;
    Shape floats;
    floats.format = 3;
    floats.bits = 32;
    Shape bits24;
    bits24.bits = 24;
    Shape six;
    six.channels = 6;
    Shape noRate;
    noRate.rate = 0;
    Shape fast;
    fast.rate = 1000000;
    const Bytes data = Chunk("data", kSamples, 8);
    Bytes notWave = Wave({Format({}), data});
    // Offset 8 follows the "RIFF" tag and its size, so this spoils the first letter of "WAVE".
    notWave[8] = 'A';
    Bytes shortFormat = Format({});
    // Keeps the eight header bytes and 12 of the 16 body bytes, losing the frame size and the bit
    // depth. The size's low byte at offset 4 is lowered to match, so the chunk is consistent but
    // too short.
    shortFormat.resize(8 + 12);
    shortFormat[4] = 12;
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"nothing", {}},
        {"RIFF alone", {'R', 'I', 'F', 'F'}},
        {"not WAVE", notWave},
        {"compressed", Wave({Format(adpcm), data})},
        {"floating point", Wave({Format(floats), data})},
        {"24 bits", Wave({Format(bits24), data})},
        {"six channels", Wave({Format(six), data})},
        {"no rate", Wave({Format(noRate), data})},
        {"a rate no device has", Wave({Format(fast), data})},
        {"data before fmt", Wave({data, Format({})})},
        {"no data", Wave({Format({})})},
        {"a short fmt", Wave({shortFormat, data})},
        {"a chunk running past the end", Wave({Chunk("LIST", {1}, 100000), Format({}), data})},
    };
    for (const auto& c : cases) EXPECT_FALSE(ReadWav(c.bytes)) << c.what;
}

// The game's own files, as the sound output reads them.
TEST(ReadWav, TheGamesSoundFiles) {
    for (const char* name :
         {"RollSnd.wav", "MoveSnd.wav", "OffSnd.wav", "BarSnd.wav", "YouWon.wav", "IWon.wav"}) {
        // Binary mode matters on Windows, where text mode would alter line-end bytes and could
        // stop early.
        std::ifstream in(std::string(LODRIN_PROGRAM_FOLDER) + "/" + name, std::ios::binary);
        const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto sound = ReadWav(bytes);
        ASSERT_TRUE(sound) << name;
        // The 44 bytes are the 12 of the RIFF header, 24 of a plain format chunk and 8 of the data
        // header, so all the rest must come back as samples.
        EXPECT_EQ(sound->data.size() + 44, bytes.size()) << name;
        EXPECT_GT(sound->Milliseconds(), 50) << name;
    }
}

}  // namespace
}  // namespace lodrin::qt
