// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/KeptAnalysis.h"

#include <cstring>

#include "store/BinaryFile.h"

namespace lodrin {

namespace {

// Turns the kept games into one block of bytes and back, and computes the key and check sums that
// go with them. Writing runs from WriteKeptAnalyses through KeptAnalysesBytes, which frames every
// entry with its length and sum. Reading runs from ReadKeptAnalyses through KeptAnalysesFromBytes,
// which checks the frame and leaves the fields to ReadEntry. Writer and reader share no table of
// the layout, so a field changed in one must change in the other, along with the version. GameKey
// stands apart from the file format: it hashes a record's values directly.
constexpr char kMagic[8] = {'L', 'D', 'R', 'A', 'N', 'L', '\0', '\0'};
constexpr std::size_t kHeader = 16;
// An entry's fixed part: key, judge, depth and the four lengths.
constexpr std::size_t kSmallestEntry = 8 + 8 + 1 + 2 + 2 + 4 + 4;

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// Lowest byte first, whatever the machine's own order: 0x0102 in 2 bytes becomes 02 01. Bits above
// the given width are dropped, so callers keep values within it.
void Put(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Does no bounds check; callers make sure that at + bytes lies within the input.
std::uint64_t Get(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint64_t>(
                 static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]))
             << (8 * i);
    return v;
}

// Reads an entry's fields; false when they do not fill it exactly.
bool ReadEntry(std::string_view e, KeptGame& g) {
    if (e.size() < kSmallestEntry) return false;
    g.key = Get(e, 0, 8);
    g.judge = Get(e, 8, 8);
    g.plies = static_cast<int>(Get(e, 16, 1));
    std::size_t at = 17;
    const auto part = [&](int lengthBytes, std::string& into) {
        // `at` never passes the end, so these subtractions cannot wrap; adding the length to `at`
        // instead could overflow where std::size_t is 32 bits.
        if (e.size() - at < static_cast<std::size_t>(lengthBytes)) return false;
        const auto n = static_cast<std::size_t>(Get(e, at, lengthBytes));
        at += static_cast<std::size_t>(lengthBytes);
        if (e.size() - at < n) return false;
        into.assign(e.substr(at, n));
        at += n;
        return true;
    };
    // && runs left to right, which reads the parts in file order as each moves `at` on.
    return part(2, g.started) && part(2, g.level) && part(4, g.totals) && part(4, g.decisions) &&
           at == e.size() && g.plies <= 2;
}

}  // namespace

namespace {

// FNV-1a over the values of a record, a 64-bit word at a step (texts with
// their length, a byte at a step): the same game always makes the same
// sum, without writing it out as text.
class KeySum {
public:
    void Add(std::int64_t v) { Mix(static_cast<std::uint64_t>(v)); }
    void Add(const std::string& s) {
        // The length goes in first so that neighbouring texts cannot run together: "ab", "c" and
        // "a", "bc" give different input.
        Add(static_cast<std::int64_t>(s.size()));
        for (char c : s) Mix(static_cast<unsigned char>(c));
    }
    std::uint64_t Sum() const { return h_; }

private:
    void Mix(std::uint64_t v) {
        h_ ^= v;
        h_ *= 1099511628211ull;
        // Multiplication carries differences only upwards; this shift brings the high bits back
        // down, so that the top of a packed word also reaches the low bits of the sum.
        h_ ^= h_ >> 29;
    }
    std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

// Kept analyses are found by this value, so changing the order, packing or choice of what is added
// gives games new keys and leaves their stored entries unmatched.
std::uint64_t GameKey(const GameRecord& game) {
    KeySum k;
    k.Add(game.started);
    k.Add(game.player);
    k.Add(game.level);
    k.Add((game.clockwise ? 1 : 0) | (game.doubling ? 2 : 0) | (game.doublesDefeated ? 4 : 0));
    k.Add(game.match.length);
    k.Add(game.match.human);
    k.Add(game.match.computer);
    k.Add(game.match.crawford ? 1 : 0);
    if (game.resumedAt) {
        for (const PointSlot& p : game.resumedAt->Points) {
            k.Add(p.Count);
            // The owner of an empty point is taken as 0, so a left-over owner there does not
            // change the key.
            k.Add(p.Count != 0 ? p.Owner : 0);
        }
        for (int side : {Computer, Human}) {
            k.Add(game.resumedAt->Bar.Slots[static_cast<std::size_t>(side)].Count);
            k.Add(game.resumedAt->Off.Slots[static_cast<std::size_t>(side)].Count);
        }
        k.Add(game.resumedCubeValue);
        k.Add(game.resumedCubeOwner);
    }
    k.Add(static_cast<std::int64_t>(game.events.size()));
    for (const RecordEvent& e : game.events) {
        // An event in one word: its kind, player, dice, cube and steps.
        k.Add(static_cast<std::int64_t>(e.kind) | std::int64_t{e.player} << 4 |
              std::int64_t{e.die1} << 8 | std::int64_t{e.die2} << 12 |
              std::int64_t{e.cubeOwner} << 16 | std::int64_t{e.cubeValue} << 20 |
              static_cast<std::int64_t>(e.steps.size()) << 56);
        std::int64_t steps = 0;
        for (std::size_t i = 0; i < e.steps.size(); ++i) {
            const PlayedStep& s = e.steps[i];
            // A step takes 13 bits: 6 for from, 6 for to, 1 for the hit. 13 to 7 with a hit is
            // 1664 + 14 + 1 = 1679. The mask keeps a negative point within its 6 bits (-1 becomes
            // 63).
            const std::int64_t one =
                ((s.from & 0x3F) << 7) | ((s.to & 0x3F) << 1) | (s.hit ? 1 : 0);
            steps |= one << (13 * (i % 4));
            // Four steps fill 52 bits of a word; the last, partly filled word is added too. Six
            // steps make two words.
            if (i % 4 == 3 || i + 1 == e.steps.size()) {
                k.Add(steps);
                steps = 0;
            }
        }
    }
    if (game.result) {
        k.Add(game.result->winner);
        k.Add(static_cast<std::int64_t>(game.result->kind));
        k.Add(game.result->points);
    }
    return k.Sum();
}

std::string KeptAnalysesBytes(const std::vector<KeptGame>& games) {
    std::string out(kMagic, sizeof kMagic);
    Put(out, KeptAnalysisVersion, 4);
    Put(out, games.size(), 4);
    // The test keeps the unsigned subtraction from wrapping. With three games more than the cap
    // this is 3, and games 0 to 2 lose their decisions.
    const std::size_t keepFrom =
        games.size() > KeptDecisionsCap ? games.size() - KeptDecisionsCap : 0;
    std::string e;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const KeptGame& g = games[i];
        e.clear();
        Put(e, g.key, 8);
        Put(e, g.judge, 8);
        Put(e, static_cast<std::uint64_t>(g.plies), 1);
        // Cut to what a 16-bit length can state; otherwise the length and the bytes after it would
        // disagree.
        const std::string started = g.started.substr(0, 0xFFFF);
        const std::string level = g.level.substr(0, 0xFFFF);
        Put(e, started.size(), 2);
        e += started;
        Put(e, level.size(), 2);
        e += level;
        Put(e, g.totals.size(), 4);
        e += g.totals;
        const std::string_view decisions = i >= keepFrom ? g.decisions : std::string_view();
        Put(e, decisions.size(), 4);
        e += decisions;
        Put(out, e.size(), 4);
        out += e;
        Put(out, Fnv1a(e), 8);
    }
    return out;
}

KeptAnalyses KeptAnalysesFromBytes(std::string_view bytes) {
    KeptAnalyses k;
    // The size is tested first, so neither memcmp nor Get reads past a short input.
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 ||
        Get(bytes, 8, 4) != KeptAnalysisVersion) {
        k.damaged = !bytes.empty();
        return k;
    }
    const std::uint64_t count = Get(bytes, 12, 4);
    std::size_t at = kHeader;
    std::uint64_t entries = 0;
    for (; at < bytes.size() && entries < count; ++entries) {
        if (bytes.size() - at < 4) {
            k.damaged = true;
            break;
        }
        const auto length = static_cast<std::size_t>(Get(bytes, at, 4));
        at += 4;
        // The first test must hold before the second subtracts the length again, or that would
        // wrap. The 8 bytes are the sum after the entry.
        if (bytes.size() - at < length || bytes.size() - at - length < 8) {
            k.damaged = true;
            break;
        }
        const std::string_view e = bytes.substr(at, length);
        const std::uint64_t sum = Get(bytes, at + length, 8);
        // Moved on before the entry is judged, so a bad one is skipped and reading resumes at the
        // next length. A 40-byte entry takes 4 + 40 + 8 = 52 bytes.
        at += length + 8;
        KeptGame g;
        if (sum != Fnv1a(e) || !ReadEntry(e, g)) {
            k.damaged = true;
            continue;
        }
        k.games.push_back(std::move(g));
    }
    // Fewer games than the header says, or bytes beyond them.
    if (entries != count || at != bytes.size()) k.damaged = true;
    return k;
}

KeptAnalyses ReadKeptAnalyses(const std::filesystem::path& path) {
    std::error_code ec;
    // symlink_status does not follow a link, so a link fails the regular file test below, even
    // when it points to a regular file.
    const auto status = std::filesystem::symlink_status(path, ec);
    if (!std::filesystem::exists(status)) return {};
    KeptAnalyses refused;
    refused.damaged = true;
    if (!std::filesystem::is_regular_file(status)) return refused;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before reading, so an overlong file is never loaded into memory.
    if (ec || size > LongestKeptAnalysis) return refused;
    const auto bytes = ReadFileStart(path, static_cast<std::size_t>(size));
    if (!bytes) return refused;
    // The view is only borrowed from `bytes`; ReadEntry copies the texts out, so the result
    // outlives the buffer.
    return KeptAnalysesFromBytes(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::error_code WriteKeptAnalyses(const std::filesystem::path& path,
                                  const std::vector<KeptGame>& games) {
    return ReplaceFile(path, KeptAnalysesBytes(games));
}

}  // namespace lodrin
