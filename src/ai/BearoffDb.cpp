// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/BearoffDb.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <stdexcept>

#include "ai/DataFile.h"

namespace lodrin::engine {

namespace {

// choose[n][k] for n up to 21 and k up to 6.
struct Binomials {
    // Entries with k above n stay 0, and BearoffIndex and BearoffPosition rely on that for empty
    // points.
    std::array<std::array<int, 7>, 22> c{};
    Binomials() {
        for (int n = 0; n <= 21; ++n) {
            c[static_cast<std::size_t>(n)][0] = 1;
            // Pascal's rule: each entry is the sum of two from the row above, so rows must be
            // filled in rising n.
            for (int k = 1; k <= 6; ++k)
                c[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] =
                    n == 0 ? 0
                           : c[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k - 1)] +
                                 c[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k)];
        }
    }
    // There is no bounds check; the callers stay at n of 20 or less, the highest place a marker
    // can take among 15 pieces and 6 markers.
    int operator()(int n, int k) const {
        return c[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
    }
};

// Built on the first call and shared from then on.
const Binomials& Choose() {
    static const Binomials b;
    return b;
}

int Pieces(const HomeBoard& h) { return std::accumulate(h.begin(), h.end(), 0); }

// Generate sorts by this sum, since playing any die on a board with pieces lowers it.
int Pips(const HomeBoard& h) {
    int pips = 0;
    for (int p = 1; p <= 6; ++p) pips += p * h[static_cast<std::size_t>(p - 1)];
    return pips;
}

// The positions after playing `die` once on `h`: a piece moves down, or is
// borne off from the die's point, or from a lower point when none stands
// higher.
void PlayDie(const HomeBoard& h, int die, std::vector<HomeBoard>& out) {
    // Stays 0 for an empty board, which then adds no result at all; PlayRoll handles that case
    // itself.
    int highest = 0;
    for (int p = 6; p >= 1; --p)
        if (h[static_cast<std::size_t>(p - 1)] > 0) {
            highest = p;
            break;
        }
    for (int p = highest; p >= 1; --p) {
        if (h[static_cast<std::size_t>(p - 1)] == 0) continue;
        // With die 5 and pieces on points 6 and 3, only the 6 may move. With pieces on 4 and 3,
        // the 4 is borne off and the 3 must stay.
        if (p < die && p != highest) continue;
        HomeBoard next = h;
        --next[static_cast<std::size_t>(p - 1)];
        // A piece on the die's point or below it just leaves the board; a higher one lands on
        // point p - die.
        if (p > die) ++next[static_cast<std::size_t>(p - die - 1)];
        out.push_back(next);
    }
}

// Every result of the roll, each once. With all pieces at home every die
// can be played until none is left, so the most dice are always used.
void PlayRoll(const HomeBoard& h, int a, int b, std::vector<int>& results) {
    results.clear();
    std::vector<int> dice = a == b ? std::vector<int>{a, a, a, a} : std::vector<int>{a, b};
    std::vector<HomeBoard> layer;
    std::vector<HomeBoard> next;
    // Two different dice are tried in both orders, as each order can reach positions the other
    // cannot; a double is four equal dice and needs one pass.
    for (int order = 0; order < (a == b ? 1 : 2); ++order) {
        if (order == 1) std::swap(dice[0], dice[1]);
        layer.assign(1, h);
        for (int die : dice) {
            next.clear();
            for (const HomeBoard& x : layer) {
                // A board that is already empty is carried over unchanged, or a side finishing
                // with dice to spare would lose that result.
                if (Pieces(x) == 0)
                    next.push_back(x);
                else
                    PlayDie(x, die, next);
            }
            layer.swap(next);
        }
        for (const HomeBoard& x : layer) results.push_back(BearoffIndex(x));
    }
    // Different ways of playing often meet in one position. Sorting brings the equal ones together
    // for unique, and also gives Solve the index order its tie rule depends on.
    std::sort(results.begin(), results.end());
    results.erase(std::unique(results.begin(), results.end()), results.end());
}

// The chances kept, without the zeros before and after them.
RollsDistribution Trimmed(const std::vector<double>& sum) {
    // `sum` must hold a chance above zero, or the searches would run off its ends. With chances 0,
    // 0.25, 0.75, 0 the result has first = 1 and two entries; zeros between others are kept.
    RollsDistribution d;
    std::size_t first = 0;
    while (sum[first] == 0.0) ++first;
    std::size_t last = sum.size() - 1;
    while (sum[last] == 0.0) --last;
    d.first = static_cast<int>(first);
    for (std::size_t n = first; n <= last; ++n) d.chance.push_back(static_cast<float>(sum[n]));
    return d;
}

double MeanOf(const std::vector<double>& d) {
    double m = 0;
    for (std::size_t n = 0; n < d.size(); ++n) m += static_cast<double>(n) * d[n];
    return m;
}

// One of the two tables: `done` says which positions need no roll; every
// other one takes, for each roll, the result with the fewest rolls on
// average (the first of equals in index order).
std::vector<RollsDistribution> Solve(const std::vector<int>& order,
                                     bool (*done)(const HomeBoard&)) {
    // Full-precision distributions are kept while solving, so that the rounding to float in `out`
    // does not build up from position to position.
    std::vector<std::vector<double>> dist(static_cast<std::size_t>(kBearoffPositions));
    // `order` must put every result of a position before the position itself: an unsolved one
    // still has mean 0 here and would wrongly look like the best choice.
    std::vector<double> mean(static_cast<std::size_t>(kBearoffPositions), 0.0);
    std::vector<RollsDistribution> out(static_cast<std::size_t>(kBearoffPositions));
    std::vector<int> results;
    for (int index : order) {
        const auto i = static_cast<std::size_t>(index);
        const HomeBoard h = BearoffPosition(index);
        if (done(h)) {
            dist[i].assign(kBearoffMostRolls + 1, 0.0);
            dist[i][0] = 1.0;
            out[i].first = 0;
            out[i].chance = {1.0f};
            continue;
        }
        std::vector<double> sum(kBearoffMostRolls + 1, 0.0);
        for (int a = 1; a <= 6; ++a)
            for (int b = a; b <= 6; ++b) {
                PlayRoll(h, a, b, results);
                // Starting from the lowest index and replacing only on a strictly smaller mean
                // keeps the first of equals, so the table comes out the same each time.
                int best = results.front();
                for (int r : results)
                    if (mean[static_cast<std::size_t>(r)] < mean[static_cast<std::size_t>(best)])
                        best = r;
                const std::vector<double>& after = dist[static_cast<std::size_t>(best)];
                // The step below moves each chance one roll later, so a chance in the last slot
                // would have nowhere to go and would be lost.
                if (after.back() != 0.0)
                    throw std::logic_error("a bear-off needs more rolls than the table holds");
                // The loops visit 21 pairs with a <= b: six doubles at 1/36 and fifteen others at
                // 2/36, together 36/36.
                const double weight = (a == b ? 1.0 : 2.0) / 36.0;
                for (std::size_t n = 0; n + 1 < sum.size(); ++n) sum[n + 1] += weight * after[n];
            }
        // Must come before `sum` is moved into `dist`.
        out[i] = Trimmed(sum);
        dist[i] = std::move(sum);
        mean[i] = MeanOf(dist[i]);
    }
    return out;
}

bool AllOff(const HomeBoard& h) { return Pieces(h) == 0; }
// Fewer than 15 pieces means one is already off, so those positions need no roll in the second
// table.
bool SomeOff(const HomeBoard& h) { return Pieces(h) < kBearoffPieces; }

constexpr char kMagic[8] = {'L', 'D', 'R', 'N', 'B', 'O', 'F', 'F'};
// The magic and four uint32 values, 24 bytes; BearoffFromBytes reads the four at offsets 8, 12, 16
// and 20.
constexpr std::size_t kHeaderSize = 8 + 4 * 4;

// One byte is enough for the first roll count and the size, as a distribution has at most 49
// entries, for 0 to 48 rolls.
void PutDistribution(std::string& out, const RollsDistribution& d) {
    PutUint(out, static_cast<std::uint64_t>(d.first), 1);
    PutUint(out, d.chance.size(), 1);
    for (float f : d.chance) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        PutUint(out, bits, 4);
    }
}

// Reads one distribution at `at` of the table's body, which ends at `end`;
// false when it runs past the end or holds no sound chances.
bool GetDistribution(const std::string& in, std::size_t& at, std::size_t end,
                     RollsDistribution& d) {
    // `at` must not be past `end`, or the subtraction would wrap; each advance below is checked
    // first, which keeps this true from one call to the next.
    if (end - at < 2) return false;
    d.first = static_cast<int>(GetUint(in, at, 1));
    const auto size = static_cast<std::size_t>(GetUint(in, at + 1, 1));
    at += 2;
    if (size < 1 || d.first + static_cast<int>(size) > kBearoffMostRolls + 1) return false;
    // Checked before the reads, so none of the floats can reach into the check sum that follows
    // the body.
    if ((end - at) / 4 < size) return false;
    d.chance.resize(size);
    double sum = 0;
    for (float& f : d.chance) {
        const auto bits = static_cast<std::uint32_t>(GetUint(in, at, 4));
        std::memcpy(&f, &bits, sizeof f);
        at += 4;
        if (!std::isfinite(f) || f < 0.0f || f > 1.0f) return false;
        sum += f;
    }
    // The entries were rounded to float one by one, so their sum is only close to 1.
    return std::abs(sum - 1.0) < 1e-4;
}

}  // namespace

// Treats the board as a row of pieces with a marker after each point's pieces; `at` is marker j's
// place, and the sum of C(at, j) numbers every arrangement once. No pieces puts the markers at 0
// to 5 and gives 0; one piece on point 6 moves only the last marker to 6 and gives C(6, 6) = 1;
// all 15 on point 1 give 54,263, the last index.
int BearoffIndex(const HomeBoard& home) {
    const Binomials& choose = Choose();
    int index = 0;
    int at = -1;
    for (int j = 1; j <= 6; ++j) {
        at += home[static_cast<std::size_t>(j - 1)] + 1;
        index += choose(at, j);
    }
    return index;
}

// Undoes BearoffIndex by finding the markers from the last to the first, each at the highest place
// whose binomial still fits in `rest`. Index 6 puts marker 6 at 6 and leaves 5, and so on down to
// marker 1 at 1, which leaves one piece on point 1. The index must lie from 0 to kBearoffPositions
// - 1.
HomeBoard BearoffPosition(int index) {
    const Binomials& choose = Choose();
    std::array<int, 7> at{};
    at[0] = -1;
    int rest = index;
    for (int j = 6; j >= 1; --j) {
        // Place j - 1 has binomial 0, so it fits even when nothing is left.
        int p = j - 1;
        while (p + 1 <= 20 && choose(p + 1, j) <= rest) ++p;
        at[static_cast<std::size_t>(j)] = p;
        rest -= choose(p, j);
    }
    HomeBoard h{};
    // The pieces on a point are the gap between neighbouring markers; the -1 in at[0] lets point 1
    // use the same formula.
    for (int j = 1; j <= 6; ++j)
        h[static_cast<std::size_t>(j - 1)] =
            at[static_cast<std::size_t>(j)] - at[static_cast<std::size_t>(j - 1)] - 1;
    return h;
}

double RollsDistribution::Mean() const {
    double m = 0;
    for (std::size_t i = 0; i < chance.size(); ++i)
        m += static_cast<double>(first + static_cast<int>(i)) * chance[i];
    return m;
}

double RollsDistribution::AtLeast(int n) const {
    // For first = 2 and chances 0.25 and 0.75, AtLeast(2) is 1, AtLeast(3) is 0.75, and AtLeast(4)
    // is 0 because the loop has nothing to add.
    if (n <= first) return 1.0;
    double p = 0;
    for (std::size_t i = static_cast<std::size_t>(n - first); i < chance.size(); ++i)
        p += chance[i];
    return p;
}

BearoffDb BearoffDb::Generate() {
    // Each roll leaves fewer pips, so every result is solved before the
    // positions that lead to it.
    std::vector<int> order(static_cast<std::size_t>(kBearoffPositions));
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> pips(order.size());
    for (int i : order) pips[static_cast<std::size_t>(i)] = Pips(BearoffPosition(i));
    // The stable sort leaves positions with equal pips in index order. None of them can lead to
    // another, so their order does not affect the solution.
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        return pips[static_cast<std::size_t>(x)] < pips[static_cast<std::size_t>(y)];
    });
    BearoffDb db;
    db.finish_ = Solve(order, AllOff);
    db.firstOff_ = Solve(order, SomeOff);
    return db;
}

std::string BearoffFileBytes(const BearoffDb& db) {
    std::string out(kMagic, sizeof kMagic);
    PutUint(out, kBearoffFileVersion, 4);
    PutUint(out, kBearoffPoints, 4);
    PutUint(out, kBearoffPieces, 4);
    PutUint(out, kBearoffPositions, 4);
    // No index is written, so a distribution belongs to a position only by its place in the file.
    for (const RollsDistribution& d : db.finish_) PutDistribution(out, d);
    for (const RollsDistribution& d : db.firstOff_) PutDistribution(out, d);
    PutUint(out, Fnv1a(out.data(), out.size()), 8);
    return out;
}

std::optional<BearoffDb> BearoffFromBytes(const std::string& bytes, std::string& error) {
    // Ensures the header and the check sum can be read at their fixed offsets below.
    if (bytes.size() < kHeaderSize + 8) {
        error = "the bear-off table is too short";
        return std::nullopt;
    }
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "the file is not a bear-off table";
        return std::nullopt;
    }
    const std::uint64_t version = GetUint(bytes, 8, 4);
    if (version != kBearoffFileVersion) {
        error = "the bear-off table has version " + std::to_string(version) + ", expected " +
                std::to_string(kBearoffFileVersion);
        return std::nullopt;
    }
    if (GetUint(bytes, 12, 4) != kBearoffPoints || GetUint(bytes, 16, 4) != kBearoffPieces ||
        GetUint(bytes, 20, 4) != kBearoffPositions) {
        error = "the bear-off table is for another board";
        return std::nullopt;
    }
    // The hash covers everything before the last 8 bytes, and the distributions must end exactly
    // there too.
    const std::size_t end = bytes.size() - 8;
    if (GetUint(bytes, end, 8) != Fnv1a(bytes.data(), end)) {
        error = "the bear-off table is damaged (its check sum does not match)";
        return std::nullopt;
    }
    BearoffDb db;
    db.finish_.resize(kBearoffPositions);
    db.firstOff_.resize(kBearoffPositions);
    std::size_t at = kHeaderSize;
    for (auto* part : {&db.finish_, &db.firstOff_})
        for (RollsDistribution& d : *part)
            if (!GetDistribution(bytes, at, end, d)) {
                error = "the bear-off table holds chances that are not sound";
                return std::nullopt;
            }
    if (at != end) {
        error = "the bear-off table is too long";
        return std::nullopt;
    }
    // No pieces need no rolls; any piece needs one at least.
    for (std::size_t i = 0; i < db.finish_.size(); ++i)
        if ((i == 0) != (db.finish_[i].first == 0)) {
            error = "the bear-off table holds chances that are not sound";
            return std::nullopt;
        }
    return db;
}

std::optional<BearoffDb> LoadBearoffDb(const std::string& path, std::string& error) {
    // Every distribution at its longest.
    constexpr std::uint64_t kMostBytes =
        kHeaderSize + 2ull * kBearoffPositions * (2 + 4 * (kBearoffMostRolls + 1)) + 8;
    const auto bytes = ReadDataFile(path, "the bear-off table", kMostBytes, error);
    if (!bytes) return std::nullopt;
    auto db = BearoffFromBytes(*bytes, error);
    // Only errors in the contents get the path added here; a failed read returns above with the
    // error as ReadDataFile left it.
    if (!db) error += " (" + path + ")";
    return db;
}

}  // namespace lodrin::engine
