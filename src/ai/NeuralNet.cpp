// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/NeuralNet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "ai/DataFile.h"

namespace lodrin::engine {

// Estimates the chances of a backgammon position with a network of one hidden layer, and stores
// its weights. Encode turns a board into inputs, adding the contact features when the network's
// input count calls for them, and Forward turns those into win, gammon and backgammon chances for
// side 0. Equity and Flipped work on such chances. SaveNet and LoadNet both go through
// NetFromBytes, so the same checks decide what may be written and what may be read.
NetBoard NetBoardOf(const Position& position, int onRoll) { return SideBoardOf(position, onRoll); }

NetBoard Swapped(const NetBoard& board) {
    NetBoard b;
    b.side[0] = board.side[1];
    b.side[1] = board.side[0];
    return b;
}

NetBoard StartingNetBoard() {
    NetBoard b;
    for (auto& side : b.side) {
        side[24] = 2;
        side[13] = 5;
        side[8] = 3;
        side[6] = 5;
    }
    return b;
}

int NetPips(const NetBoard& board, int s) {
    int pips = 0;
    const auto& side = board.side[static_cast<std::size_t>(s)];
    // Index 25 is the bar and costs 25 pips, while pieces borne off at index 0 cost none. The
    // starting position gives 48 + 65 + 24 + 30 = 167.
    for (int k = 1; k <= 25; ++k) pips += k * side[static_cast<std::size_t>(k)];
    return pips;
}

bool NoContact(const NetBoard& board) {
    // The rearmost piece of each side, in side 0's numbering.
    int back0 = 0;
    for (int k = 25; k >= 1; --k)
        if (board.side[0][static_cast<std::size_t>(k)] > 0) {
            back0 = k;
            break;
        }
    int back1 = 0;
    for (int k = 25; k >= 1; --k)
        if (board.side[1][static_cast<std::size_t>(k)] > 0) {
            back1 = k;
            break;
        }
    // Side 1's rearmost piece stands on side 0's point 25 - back1.
    return back0 == 0 || back1 == 0 || back0 < 25 - back1;
}

Chances Flipped(const Chances& c) {
    // The list relies on the order of the outputs: win, its gammon and backgammon, then the
    // loser's two.
    return {1.0f - c[OutWin], c[OutLoseGammon], c[OutLoseBackgammon], c[OutWinGammon],
            c[OutWinBackgammon]};
}

double Equity(const Chances& c) {
    // A gammon chance includes the backgammons, so a backgammon adds up to 3 points. Winning 0.6
    // with gammons 0.2 and backgammons 0.05, against lost gammons of 0.1, gives 0.2 + 0.2 - 0.1 +
    // 0.05 = 0.35.
    return 2.0 * c[OutWin] - 1.0 + c[OutWinGammon] - c[OutLoseGammon] + c[OutWinBackgammon] -
           c[OutLoseBackgammon];
}

Chances FinalChances(const NetBoard& finished) {
    Chances c{1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // Side 0 must be the winner. A loser with even one piece borne off loses a single game, so the
    // backgammon test sits inside the gammon one.
    const auto& loser = finished.side[1];
    if (loser[0] == 0) {
        c[OutWinGammon] = 1.0f;
        // A backgammon: a piece still on the bar or in the winner's home,
        // the loser's points 19 to 24.
        bool back = loser[25] > 0;
        for (int k = 19; k <= 24; ++k) back = back || loser[static_cast<std::size_t>(k)] > 0;
        if (back) c[OutWinBackgammon] = 1.0f;
    }
    return c;
}

void EncodeInputs(const NetBoard& board, float* inputs) {
    for (int s = 0; s < 2; ++s) {
        const auto& side = board.side[static_cast<std::size_t>(s)];
        float* x = inputs + s * kInputsPerSide;
        for (int k = 1; k <= 24; ++k) {
            const int n = side[static_cast<std::size_t>(k)];
            // Each point has four units: three switch on at 1, 2 and 3 pieces, and the last grows
            // by a half for each piece beyond three. Five pieces give 1, 1, 1, 1.
            float* u = x + (k - 1) * 4;
            u[0] = n >= 1 ? 1.0f : 0.0f;
            u[1] = n >= 2 ? 1.0f : 0.0f;
            u[2] = n >= 3 ? 1.0f : 0.0f;
            u[3] = n > 3 ? static_cast<float>(n - 3) * 0.5f : 0.0f;
        }
        x[96] = static_cast<float>(side[25]) * 0.5f;
        x[97] = static_cast<float>(side[0]) / 15.0f;
        // Dividing keeps the sums near the size of the other inputs: 167 pips become 1.67.
        x[98] = static_cast<float>(NetPips(board, s)) / 100.0f;
    }
    // This unit follows both sides' blocks, so the buffer needs one float more than the two
    // blocks.
    inputs[2 * kInputsPerSide] = NoContact(board) ? 1.0f : 0.0f;
}

namespace {

constexpr float kSigmoidRange = 16.0f;
constexpr int kSigmoidSteps = 64;  // entries per unit
// 32 units of 64 steps make 2048 intervals, and the closing end point makes 2049 entries.
constexpr int kSigmoidEntries = static_cast<int>(2 * kSigmoidRange) * kSigmoidSteps + 1;

struct SigmoidTable {
    std::array<float, kSigmoidEntries + 1> value{};
    SigmoidTable() {
        for (int i = 0; i < kSigmoidEntries; ++i) {
            const double x = static_cast<double>(i) / kSigmoidSteps - kSigmoidRange;
            value[static_cast<std::size_t>(i)] = static_cast<float>(1.0 / (1.0 + std::exp(-x)));
        }
        // The spare entry repeats the last one. Just below 16 the rounded sum in Sigmoid can reach
        // 32, which gives index 2048 and reads its neighbour 2049.
        value[kSigmoidEntries] = value[kSigmoidEntries - 1];
    }
};

const SigmoidTable& Table() {
    // Built on the first call; the language makes concurrent first calls wait for it.
    static const SigmoidTable table;
    return table;
}

}  // namespace

float Sigmoid(float x) {
    const auto& t = Table().value;
    // Written as a negation so that a NaN also ends here and is never turned into an index.
    if (!(x > -kSigmoidRange)) return t[0];
    if (x >= kSigmoidRange) return t[kSigmoidEntries - 1];
    // For x = 0.01 this is 1024.64, so the result lies 0.64 of the way from entry 1024 to entry
    // 1025.
    const float at = (x + kSigmoidRange) * static_cast<float>(kSigmoidSteps);
    const int i = static_cast<int>(at);
    const float frac = at - static_cast<float>(i);
    const float lo = t[static_cast<std::size_t>(i)];
    const float hi = t[static_cast<std::size_t>(i) + 1];
    return lo + (hi - lo) * frac;
}

NeuralNet NeuralNet::Zero(int hiddenUnits, int inputUnits) {
    NeuralNet n;
    n.inputs = inputUnits;
    n.hidden = hiddenUnits;
    const auto h = static_cast<std::size_t>(hiddenUnits);
    // One row of hidden weights per input; w2 below has one row per output. Forward and the file
    // format rely on this layout.
    n.w1.assign(static_cast<std::size_t>(inputUnits) * h, 0.0f);
    n.b1.assign(h, 0.0f);
    n.w2.assign(static_cast<std::size_t>(kOutputs) * h, 0.0f);
    n.b2.assign(kOutputs, 0.0f);
    return n;
}

Chances NeuralNet::Forward(const float* in, float* hiddenOut) const {
    const auto h = static_cast<std::size_t>(hidden);
    // At most a few hundred units: room on the stack for the sums.
    float sums[1024];
    // The sums start from the biases. The hidden count must not exceed the 1024 places of the
    // array.
    std::memcpy(sums, b1.data(), h * sizeof(float));
    // Most inputs are zero: add the rows of the ones that are not.
    for (std::size_t i = 0; i < static_cast<std::size_t>(inputs); ++i) {
        const float x = in[i];
        if (x == 0.0f) continue;
        const float* row = w1.data() + i * h;
        for (std::size_t j = 0; j < h; ++j) sums[j] += x * row[j];
    }
    for (std::size_t j = 0; j < h; ++j) sums[j] = Sigmoid(sums[j]);
    // Passes out the hidden values after the sigmoid, for a caller that gave room for one float
    // per hidden unit; null skips it.
    if (hiddenOut) std::memcpy(hiddenOut, sums, h * sizeof(float));
    Chances c{};
    for (std::size_t k = 0; k < static_cast<std::size_t>(kOutputs); ++k) {
        const float* row = w2.data() + k * h;
        float z = b2[k];
        for (std::size_t j = 0; j < h; ++j) z += row[j] * sums[j];
        c[k] = Sigmoid(z);
    }
    // Gammons cannot be likelier than wins, nor backgammons than gammons.
    c[OutWinGammon] = std::min(c[OutWinGammon], c[OutWin]);
    // Compares with the gammon chance already cut, so the order matters: a win of 0.3 with outputs
    // 0.4 and 0.35 ends as 0.3 for all three.
    c[OutWinBackgammon] = std::min(c[OutWinBackgammon], c[OutWinGammon]);
    // Lost gammons are bounded by the chance of losing, not of winning.
    c[OutLoseGammon] = std::min(c[OutLoseGammon], 1.0f - c[OutWin]);
    c[OutLoseBackgammon] = std::min(c[OutLoseBackgammon], c[OutLoseGammon]);
    return c;
}

void NeuralNet::Encode(const NetBoard& board, float* x) const {
    EncodeInputs(board, x);
    // The features go behind the basic inputs, so those keep their indices in both kinds of
    // network.
    if (inputs == kContactInputs) EncodeFeatures(board, x + kInputs);
}

Chances NeuralNet::Evaluate(const NetBoard& board) const {
    float x[kMostInputs];
    Encode(board, x);
    return Forward(x);
}

NeuralNet WithContactInputs(const NeuralNet& net) {
    NeuralNet wider = net;
    wider.inputs = kContactInputs;
    // The rows are stored by input, so growing the array leaves the old rows in place and adds
    // zero rows at the end. Those add nothing to the sums, and the wider network starts with the
    // same chances. The given network must have the basic inputs.
    wider.w1.resize(static_cast<std::size_t>(kContactInputs) * static_cast<std::size_t>(net.hidden),
                    0.0f);
    return wider;
}

namespace {

constexpr char kMagic[8] = {'L', 'D', 'R', 'N', 'N', 'E', 'T', '\0'};

// The magic, four 4-byte numbers and the 8-byte game count: 32 bytes before the first weight.
constexpr std::size_t kHeaderSize = 8 + 4 * 4 + 8;

}  // namespace

std::uint64_t NetFileSize(int hiddenUnits, int inputUnits) {
    const auto hidden = static_cast<std::uint64_t>(hiddenUnits);
    const auto inputs = static_cast<std::uint64_t>(inputUnits);
    // Counts both weight tables, then the hidden and output biases, in 64 bits. With 100 inputs,
    // 10 hidden units and 5 outputs that is 1050 + 10 + 5 = 1065 floats.
    const std::uint64_t floats = (inputs + kOutputs) * hidden + hidden + kOutputs;
    return kHeaderSize + 4 * floats + 8;
}

std::string NetFileBytes(const NeuralNet& net) {
    std::string out(kMagic, sizeof kMagic);
    PutUint(out, kNetFileVersion, 4);
    PutUint(out, static_cast<std::uint64_t>(net.inputs), 4);
    PutUint(out, static_cast<std::uint64_t>(net.hidden), 4);
    PutUint(out, static_cast<std::uint64_t>(kOutputs), 4);
    PutUint(out, net.gamesTrained, 8);
    // The four arrays must keep the order in which NetFromBytes lists them.
    PutFloats(out, net.w1);
    PutFloats(out, net.b1);
    PutFloats(out, net.w2);
    PutFloats(out, net.b2);
    // The sum covers everything written so far, so it has to be appended last.
    PutUint(out, Fnv1a(out.data(), out.size()), 8);
    return out;
}

std::optional<NeuralNet> NetFromBytes(const std::string& bytes, std::string& error) {
    // Makes sure the header fields and the check sum are there before any of them is read.
    if (bytes.size() < kHeaderSize + 8) {
        error = "the weights file is too short";
        return std::nullopt;
    }
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "the file is not a weights file";
        return std::nullopt;
    }
    const std::uint64_t version = GetUint(bytes, 8, 4);
    if (version != kNetFileVersion) {
        error = "the weights file has version " + std::to_string(version) + ", expected " +
                std::to_string(kNetFileVersion);
        return std::nullopt;
    }
    const std::uint64_t inputs = GetUint(bytes, 12, 4);
    const std::uint64_t hidden = GetUint(bytes, 16, 4);
    const std::uint64_t outputs = GetUint(bytes, 20, 4);
    // The shape is tested before it is used, as the expected size and the memory for the weights
    // both follow from these numbers.
    if ((inputs != static_cast<std::uint64_t>(kInputs) &&
         inputs != static_cast<std::uint64_t>(kContactInputs)) ||
        outputs != static_cast<std::uint64_t>(kOutputs) || hidden < 1 || hidden > kMostHidden) {
        error = "the weights file is for a network of another shape";
        return std::nullopt;
    }
    const auto expected =
        static_cast<std::size_t>(NetFileSize(static_cast<int>(hidden), static_cast<int>(inputs)));
    if (bytes.size() < expected) {
        error = "the weights file is too short";
        return std::nullopt;
    }
    if (bytes.size() > expected) {
        error = "the weights file is too long";
        return std::nullopt;
    }
    // The sum is looked for in the last 8 bytes, which holds only once the length is known to
    // match exactly.
    if (GetUint(bytes, expected - 8, 8) != Fnv1a(bytes.data(), expected - 8)) {
        error = "the weights file is damaged (its check sum does not match)";
        return std::nullopt;
    }
    // Zero gives the arrays their sizes, which the file does not store separately, before the
    // weights are read into them.
    NeuralNet net = NeuralNet::Zero(static_cast<int>(hidden), static_cast<int>(inputs));
    net.gamesTrained = GetUint(bytes, 24, 8);
    if (!GetWeights(bytes, kHeaderSize, {&net.w1, &net.b1, &net.w2, &net.b2}, kLargestWeight,
                    "the weights file", error))
        return std::nullopt;
    return net;
}

bool SaveNet(const NeuralNet& net, const std::string& path, std::string& error) {
    const std::string bytes = NetFileBytes(net);
    // What the reader would refuse is not written: a training run whose
    // weights ran away stops with the reason, and the last good file stays.
    if (std::string refusal; !NetFromBytes(bytes, refusal)) {
        error = "the network is not saved to " + path + ": " + refusal;
        return false;
    }
    return ReplaceWithBytes(path, bytes, error);
}

std::optional<NeuralNet> LoadNet(const std::string& path, std::string& error) {
    // The size of the largest network accepted is passed along as the limit for reading.
    const auto bytes =
        ReadDataFile(path, "the weights file", NetFileSize(kMostHidden, kMostInputs), error);
    if (!bytes) return std::nullopt;
    const auto net = NetFromBytes(*bytes, error);
    // The parser does not know the path, so it is added here to its message.
    if (!net) error += " (" + path + ")";
    return net;
}

}  // namespace lodrin::engine
