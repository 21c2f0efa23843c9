// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/RaceNet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "ai/DataFile.h"
#include "ai/Dice.h"

namespace lodrin::engine {

// Fills 114 floats for each side, side 0 first: 0 to 95 for the points, 96 to 109 for the pieces
// off, 110 to 113 for the four totals. The weights are tied to this order, so moving or rescaling
// an input makes trained files meaningless even though their shape still matches.
void EncodeRaceInputs(const NetBoard& board, float* inputs) {
    for (int s = 0; s < 2; ++s) {
        const auto& side = board.side[static_cast<std::size_t>(s)];
        float* x = inputs + s * kRaceInputsPerSide;
        int pips = 0, outside = 0, toHome = 0, crossings = 0;
        for (int k = 1; k <= 24; ++k) {
            const int n = side[static_cast<std::size_t>(k)];
            // Five pieces on a point give 1, 1, 1 and 1.0, the last being (5 - 3) * 0.5; two
            // pieces give 1, 1, 0 and 0.
            float* u = x + (k - 1) * 4;
            u[0] = n >= 1 ? 1.0f : 0.0f;
            u[1] = n >= 2 ? 1.0f : 0.0f;
            u[2] = n >= 3 ? 1.0f : 0.0f;
            u[3] = n > 3 ? static_cast<float>(n - 3) * 0.5f : 0.0f;
            pips += k * n;
            if (k > 6) {
                outside += n;
                toHome += (k - 6) * n;
                // Integer division gives the quadrants left to cross: 1 from points 7 to 12, 2
                // from 13 to 18 and 3 from 19 to 24.
                crossings += ((k - 1) / 6) * n;
            }
        }
        // A piece on the bar cannot be in a race, but a board given to the
        // network may still hold one: it counts as a piece on point 25.
        const int bar = side[25];
        pips += 25 * bar;
        outside += bar;
        // Point 25 is 19 pips from the six point and (25 - 1) / 6 = 4 quadrants from home, the
        // same formulas as in the loop.
        toHome += 19 * bar;
        crossings += 4 * bar;
        float* off = x + 96;
        // Three pieces off set the first three units. Fifteen off look the same as fourteen here,
        // and only the empty points and zero totals tell them apart.
        for (int i = 0; i < 14; ++i) off[i] = side[0] > i ? 1.0f : 0.0f;
        x[110] = static_cast<float>(pips) / 100.0f;
        x[111] = static_cast<float>(outside) / 15.0f;
        x[112] = static_cast<float>(toHome) / 50.0f;
        x[113] = static_cast<float>(crossings) / 30.0f;
    }
}

RaceNet RaceNet::Zero(int hiddenUnits) {
    RaceNet n;
    n.hidden = hiddenUnits;
    const auto h = static_cast<std::size_t>(hiddenUnits);
    // Each matrix is one flat block with `hidden` floats to a row, a row for each input in w1 and
    // for each output in w2. Forward steps through them by that stride, and RaceNetFromBytes
    // relies on these sizes when it reads the weights.
    n.w1.assign(static_cast<std::size_t>(kRaceInputs) * h, 0.0f);
    n.b1.assign(h, 0.0f);
    n.w2.assign(static_cast<std::size_t>(kOutputs) * h, 0.0f);
    n.b2.assign(kOutputs, 0.0f);
    return n;
}

Chances RaceNet::Forward(const float* inputs, float* hiddenOut, Chances* raw) const {
    const auto h = static_cast<std::size_t>(hidden);
    // The buffer is on the stack with a fixed size, so `hidden` must not exceed kMostRaceHidden.
    // The file reader enforces that, but a network built through Zero has to keep to it by itself.
    float sums[kMostRaceHidden];
    std::memcpy(sums, b1.data(), h * sizeof(float));
    // Most inputs are zero: add the rows of the ones that are not, in input
    // order, so every machine adds the same sums.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kRaceInputs); ++i) {
        const float x = inputs[i];
        if (x == 0.0f) continue;
        const float* row = w1.data() + i * h;
        for (std::size_t j = 0; j < h; ++j) sums[j] += x * row[j];
    }
    // From here the buffer holds the activations instead of the weighted sums; the output layer
    // and `hiddenOut` both read it in that form.
    for (std::size_t j = 0; j < h; ++j) sums[j] = Sigmoid(sums[j]);
    if (hiddenOut) std::memcpy(hiddenOut, sums, h * sizeof(float));
    Chances c{};
    for (std::size_t k = 0; k < static_cast<std::size_t>(kOutputs); ++k) {
        const float* row = w2.data() + k * h;
        float z = b2[k];
        for (std::size_t j = 0; j < h; ++j) z += row[j] * sums[j];
        c[k] = Sigmoid(z);
    }
    // Copied before the limits below, which would hide what the output units really gave.
    if (raw) *raw = c;
    // The order matters: each backgammon chance is limited by a gammon chance that has already
    // been limited. Raw values of 0.6 win, 0.7 gammon and 0.65 backgammon become 0.6, 0.6 and 0.6,
    // and the gammon losses can then be at most 0.4.
    c[OutWinGammon] = std::min(c[OutWinGammon], c[OutWin]);
    c[OutWinBackgammon] = std::min(c[OutWinBackgammon], c[OutWinGammon]);
    c[OutLoseGammon] = std::min(c[OutLoseGammon], 1.0f - c[OutWin]);
    c[OutLoseBackgammon] = std::min(c[OutLoseBackgammon], c[OutLoseGammon]);
    return c;
}

Chances RaceNet::Evaluate(const NetBoard& board) const {
    float inputs[kRaceInputs];
    EncodeRaceInputs(board, inputs);
    return Forward(inputs);
}

// The biases stay zero. The weights differ from one hidden unit to the next because units that
// start equal would receive equal corrections and never learn different things.
RaceNet RandomRaceNet(int hidden, std::uint64_t seed) {
    RaceNet net = RaceNet::Zero(hidden);
    DiceGenerator random(seed);
    auto uniform = [&](float scale) {
        // Keeps the top 53 bits of a 64-bit draw, as many as a double holds exactly, and scales
        // them to [0, 1). The next line maps that to [-scale, scale).
        const double u = static_cast<double>(random.Next() >> 11) * (1.0 / 9007199254740992.0);
        return static_cast<float>((2.0 * u - 1.0) * scale);
    };
    // w1 is drawn before w2 from the one generator, so swapping the loops would give another
    // network for the same seed.
    for (float& w : net.w1) w = uniform(0.1f);
    for (float& w : net.w2) w = uniform(0.1f);
    return net;
}

namespace {

constexpr char kMagic[8] = {'L', 'D', 'R', 'N', 'R', 'A', 'C', 'E'};
// 32 bytes: the magic, four 4-byte numbers and the 8-byte round count. The weights start right
// after them.
constexpr std::size_t kHeaderSize = 8 + 4 * 4 + 8;

}  // namespace

std::uint64_t RaceNetFileSize(int hiddenUnits) {
    const auto hidden = static_cast<std::uint64_t>(hiddenUnits);
    // The first term is w1 and w2, the second b1 and the last b2. One hidden unit gives 233 + 1 +
    // 5 = 239 floats, so 32 + 956 + 8 = 996 bytes.
    const std::uint64_t floats = (kRaceInputs + kOutputs) * hidden + hidden + kOutputs;
    return kHeaderSize + 4 * floats + 8;
}

std::string RaceNetFileBytes(const RaceNet& net) {
    std::string out(kMagic, sizeof kMagic);
    PutUint(out, kRaceNetFileVersion, 4);
    PutUint(out, static_cast<std::uint64_t>(kRaceInputs), 4);
    PutUint(out, static_cast<std::uint64_t>(net.hidden), 4);
    PutUint(out, static_cast<std::uint64_t>(kOutputs), 4);
    PutUint(out, net.rounds, 8);
    for (const std::vector<float>* part : {&net.w1, &net.b1, &net.w2, &net.b2})
        PutFloats(out, *part);
    // Must come last, since the hash covers everything appended so far.
    PutUint(out, Fnv1a(out.data(), out.size()), 8);
    return out;
}

std::optional<RaceNet> RaceNetFromBytes(const std::string& bytes, std::string& error) {
    // Guarantees that the header fields and a check sum are present before anything is read at a
    // fixed offset.
    if (bytes.size() < kHeaderSize + 8) {
        error = "the race network file is too short";
        return std::nullopt;
    }
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "the file is not a race network file";
        return std::nullopt;
    }
    const std::uint64_t version = GetUint(bytes, 8, 4);
    if (version != kRaceNetFileVersion) {
        error = "the race network file has version " + std::to_string(version) + ", expected " +
                std::to_string(kRaceNetFileVersion);
        return std::nullopt;
    }
    const std::uint64_t inputs = GetUint(bytes, 12, 4);
    const std::uint64_t hidden = GetUint(bytes, 16, 4);
    const std::uint64_t outputs = GetUint(bytes, 20, 4);
    // The hidden count is limited before it is used, so a damaged header cannot ask for a huge
    // size or allocation.
    if (inputs != static_cast<std::uint64_t>(kRaceInputs) ||
        outputs != static_cast<std::uint64_t>(kOutputs) || hidden < 1 || hidden > kMostRaceHidden) {
        error = "the race network file is for a network of another shape";
        return std::nullopt;
    }
    const auto expected = static_cast<std::size_t>(RaceNetFileSize(static_cast<int>(hidden)));
    if (bytes.size() != expected) {
        error = bytes.size() < expected ? "the race network file is too short"
                                        : "the race network file is too long";
        return std::nullopt;
    }
    // The length is known to be exact by now, so the last eight bytes are the stored hash and the
    // rest is what it covers.
    if (GetUint(bytes, expected - 8, 8) != Fnv1a(bytes.data(), expected - 8)) {
        error = "the race network file is damaged (its check sum does not match)";
        return std::nullopt;
    }
    RaceNet net = RaceNet::Zero(static_cast<int>(hidden));
    net.rounds = GetUint(bytes, 24, 8);
    // The order of the parts must match the one in RaceNetFileBytes; the shape and hash checks
    // would not notice two parts exchanged here.
    if (!GetWeights(bytes, kHeaderSize, {&net.w1, &net.b1, &net.w2, &net.b2}, kLargestWeight,
                    "the race network file", error))
        return std::nullopt;
    return net;
}

bool SaveRaceNet(const RaceNet& net, const std::string& path, std::string& error) {
    const std::string bytes = RaceNetFileBytes(net);
    // Runs the bytes through the reader first, so a network that LoadRaceNet would refuse, such as
    // one with a weight that is too large, never replaces the file at `path`.
    if (std::string refusal; !RaceNetFromBytes(bytes, refusal)) {
        error = "the race network is not saved to " + path + ": " + refusal;
        return false;
    }
    return ReplaceWithBytes(path, bytes, error);
}

std::optional<RaceNet> LoadRaceNet(const std::string& path, std::string& error) {
    const auto bytes =
        ReadDataFile(path, "the race network file", RaceNetFileSize(kMostRaceHidden), error);
    if (!bytes) return std::nullopt;
    auto net = RaceNetFromBytes(*bytes, error);
    // Only the parser's sentences get the path added, because they know nothing of the file's
    // name; a failed read returns its own error unchanged.
    if (!net) error += " (" + path + ")";
    return net;
}

}  // namespace lodrin::engine
