// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/AnalysisBytes.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "ai/BearoffDb.h"
#include "ai/DataFile.h"
#include "ai/RaceNet.h"

namespace lodrin::engine {

namespace {

// Packs a game's analysis into two byte strings, totals and decisions, unpacks them again, and
// hashes what judged it. The bytes hold no field names or tags, so each reading function must take
// its fields in exactly the order and width the matching writing function put them. A failed read
// in Reader is remembered and later reads give zeros, which lets the reading functions run on and
// check once near the end. They fill a local result and move it into the caller's analysis only
// after the last byte is accounted for.
constexpr std::size_t kMostSteps = 8;
// A decision's bytes with no steps: kind, player, move number, cube, dice,
// the two step counts, legal moves, flags, verdict, mark and thirteen
// floats.
constexpr std::size_t kSmallestDecision = 1 + 1 + 2 + 2 + 2 + 2 + 2 + 3 + 13 * 4;

class Writer {
public:
    // Writes the low `bytes` bytes, lowest first, and silently drops the rest: Uint(0x1234, 2)
    // gives 0x34 then 0x12.
    void Uint(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out_ += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    // Narrows to single precision, so a decision's equities come back rounded; the totals go
    // through Double and come back exact.
    void Float(double v) { Uint(std::bit_cast<std::uint32_t>(static_cast<float>(v)), 4); }
    void Double(double v) { Uint(std::bit_cast<std::uint64_t>(v), 8); }
    // A negative count is written as its two's complement, which Reader::Count refuses as far
    // above its limit.
    void Int(int v) { Uint(static_cast<std::uint32_t>(v), 4); }
    void Steps(const std::vector<PlayedStep>& steps) {
        // Steps beyond the eighth are dropped, because Reader::Steps refuses a larger count.
        const std::size_t n = std::min(steps.size(), kMostSteps);
        Uint(n, 1);
        for (std::size_t i = 0; i < n; ++i) {
            // Going through int8 keeps the sign of a step that ends below 0: -2 is written as 0xFE
            // and Reader::Steps casts it back.
            Uint(static_cast<std::uint8_t>(static_cast<std::int8_t>(steps[i].from)), 1);
            Uint(static_cast<std::uint8_t>(static_cast<std::int8_t>(steps[i].to)), 1);
            Uint(steps[i].hit ? 1 : 0, 1);
        }
    }
    // Moves the bytes out, so it must be the last call on a writer.
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

// Reads forward, every read checked; once one fails, all do.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool Ok() const { return ok_; }
    // True only when no read failed and nothing is left over, so trailing bytes refuse a part as
    // surely as missing ones.
    bool AtEnd() const { return ok_ && at_ == in_.size(); }
    std::uint64_t Uint(int bytes) {
        // Compares with what remains instead of adding to `at_`; `at_` never passes the size, so
        // the subtraction cannot wrap.
        if (!ok_ || in_.size() - at_ < static_cast<std::size_t>(bytes)) {
            ok_ = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in_[at_++])) << (8 * i);
        return v;
    }
    // A value from `low` to `high`.
    int Ranged(int bytes, int low, int high) {
        // `low` must not be negative, since the cast would turn it into a huge number and every
        // value would fail. A failure returns 0 even where 0 lies below `low`, so the result means
        // nothing until Ok or AtEnd is asked.
        const std::uint64_t v = Uint(bytes);
        if (v < static_cast<std::uint64_t>(low) || v > static_cast<std::uint64_t>(high))
            ok_ = false;
        return ok_ ? static_cast<int>(v) : 0;
    }
    int Count() { return Ranged(4, 0, 1 << 20); }
    double Float() { return Finite(std::bit_cast<float>(static_cast<std::uint32_t>(Uint(4)))); }
    double Double() { return Finite(std::bit_cast<double>(Uint(8))); }
    bool Flag(int flags, int bit) const { return (flags & bit) != 0; }
    // The count is checked before the vector is made, so damaged bytes make room for eight steps
    // at most, and a failed count gives none.
    std::vector<PlayedStep> Steps() {
        std::vector<PlayedStep> steps(
            static_cast<std::size_t>(Ranged(1, 0, static_cast<int>(kMostSteps))));
        for (PlayedStep& s : steps) {
            s.from = static_cast<std::int8_t>(Uint(1));
            s.to = static_cast<std::int8_t>(Uint(1));
            s.hit = Ranged(1, 0, 1) == 1;
            // A step in the mover's numbering: the bar is 25, off 0 or below.
            if (s.from < 0 || s.from > 25 || s.to < -6 || s.to > 25) ok_ = false;
        }
        return steps;
    }
    std::string Text() {
        const std::size_t n = static_cast<std::size_t>(Uint(2));
        // The length is held against the remaining bytes before copying; substr alone would
        // quietly return a shorter text.
        if (!ok_ || in_.size() - at_ < n) {
            ok_ = false;
            return {};
        }
        std::string t(in_.substr(at_, n));
        at_ += n;
        return t;
    }

private:
    double Finite(double v) {
        // NaN and infinity are refused here, because they would slip through or upset the range
        // comparisons made by the callers.
        if (!std::isfinite(v)) ok_ = false;
        return ok_ ? v : 0.0;
    }
    std::string_view in_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// These bits are stored, so changing one misreads analyses already kept. Each set runs without
// gaps, which is why the readers can use all flags joined as the upper limit: here 1 | 2 | 4 = 7,
// and every value from 0 to 7 is a valid mixture.
constexpr int kFinished = 1, kResumed = 2, kMatch = 4;
constexpr int kDoubled = 1, kTook = 2, kCounted = 4, kNonStandard = 8, kHasLuck = 16;

}  // namespace

std::string AnalysisTotalsBytes(const GameAnalysis& a) {
    Writer w;
    w.Uint((a.finished ? kFinished : 0) | (a.resumed ? kResumed : 0) | (a.match ? kMatch : 0), 1);
    for (int side : {Computer, Human}) {
        const SideSummary& s = a.sides[side];
        w.Int(s.checkerDecisions);
        w.Int(s.cubeDecisions);
        w.Double(s.checkerLost);
        w.Double(s.cubeLost);
        for (int m : s.marks) w.Int(m);
        w.Int(s.nonStandard);
        w.Double(s.luck);
        w.Double(s.points);
        w.Double(s.luckAdjusted);
    }
    // The length field has 16 bits, so a longer text is cut to 65,535 bytes; otherwise the stored
    // length would not match what follows.
    const std::string problem = a.problem.substr(0, 0xFFFF);
    w.Uint(problem.size(), 2);
    std::string out = w.Take();
    return out + problem;
}

bool ReadAnalysisTotals(std::string_view bytes, GameAnalysis& a) {
    Reader r(bytes);
    GameAnalysis got;
    const int flags = r.Ranged(1, 0, kFinished | kResumed | kMatch);
    got.finished = r.Flag(flags, kFinished);
    got.resumed = r.Flag(flags, kResumed);
    got.match = r.Flag(flags, kMatch);
    for (int side : {Computer, Human}) {
        SideSummary& s = got.sides[side];
        s.checkerDecisions = r.Count();
        s.cubeDecisions = r.Count();
        s.checkerLost = r.Double();
        s.cubeLost = r.Double();
        for (int& m : s.marks) m = r.Count();
        s.nonStandard = r.Count();
        s.luck = r.Double();
        s.points = r.Double();
        s.luckAdjusted = r.Double();
        // After a failed read the values are 0.0 and pass this test; AtEnd below catches that
        // case.
        if (s.checkerLost < 0 || s.cubeLost < 0) return false;
    }
    got.problem = r.Text();
    if (!r.AtEnd()) return false;
    // The totals part holds no decisions, so those already in `a` are carried over before it is
    // replaced. This comes after the last check, leaving `a` untouched on failure.
    got.decisions = std::move(a.decisions);
    a = std::move(got);
    return true;
}

std::string AnalysisDecisionsBytes(const GameAnalysis& a) {
    Writer w;
    w.Uint(a.decisions.size(), 4);
    for (const Decision& d : a.decisions) {
        w.Uint(static_cast<std::uint8_t>(d.kind), 1);
        w.Uint(static_cast<std::uint8_t>(d.player), 1);
        w.Uint(static_cast<std::uint16_t>(d.moveNumber), 2);
        w.Uint(static_cast<std::uint16_t>(d.cubeValue), 2);
        w.Uint(static_cast<std::uint8_t>(d.die1), 1);
        w.Uint(static_cast<std::uint8_t>(d.die2), 1);
        w.Steps(d.played);
        w.Steps(d.best);
        w.Uint(static_cast<std::uint16_t>(d.legalMoves), 2);
        w.Uint((d.doubled ? kDoubled : 0) | (d.took ? kTook : 0) | (d.counted ? kCounted : 0) |
                   (d.nonStandard ? kNonStandard : 0) | (d.hasLuck ? kHasLuck : 0),
               1);
        w.Uint(static_cast<std::uint8_t>(d.verdict), 1);
        w.Uint(static_cast<std::uint8_t>(d.mark), 1);
        // Seven equities here, five chances and the equity before the decision make the thirteen
        // floats counted in kSmallestDecision; a field added here must be added there and to the
        // reader.
        for (double v :
             {d.noDouble, d.doubleTake, d.doublePass, d.playedEquity, d.bestEquity, d.lost, d.luck})
            w.Float(v);
        for (float c : d.before.chances) w.Float(c);
        w.Float(d.before.equity);
    }
    return w.Take();
}

bool ReadAnalysisDecisions(std::string_view bytes, GameAnalysis& a) {
    Reader r(bytes);
    // No more decisions than the bytes can hold: a damaged count never
    // makes room for a million of them.
    const auto count = static_cast<std::size_t>(r.Ranged(4, 0, 1 << 20));
    // A decision takes at least 67 bytes, so 200 bytes can hold two and a count of three is
    // refused before the vector is allocated.
    if (count > bytes.size() / kSmallestDecision) return false;
    std::vector<Decision> got(count);
    for (Decision& d : got) {
        // The limits name the last accepted enumerator, so a kind, verdict or mark with a higher
        // value is refused until its limit is moved.
        d.kind = static_cast<DecisionKind>(r.Ranged(1, 0, static_cast<int>(DecisionKind::Take)));
        d.player = r.Ranged(1, Computer, Human);
        d.moveNumber = r.Ranged(2, 1, 0xFFFF);
        d.cubeValue = r.Ranged(2, 1, 0xFFFF);
        d.die1 = r.Ranged(1, 0, 6);
        d.die2 = r.Ranged(1, 0, 6);
        d.played = r.Steps();
        d.best = r.Steps();
        d.legalMoves = r.Ranged(2, 0, 0xFFFF);
        const int flags = r.Ranged(1, 0, kDoubled | kTook | kCounted | kNonStandard | kHasLuck);
        d.doubled = r.Flag(flags, kDoubled);
        d.took = r.Flag(flags, kTook);
        d.counted = r.Flag(flags, kCounted);
        d.nonStandard = r.Flag(flags, kNonStandard);
        d.hasLuck = r.Flag(flags, kHasLuck);
        d.verdict = static_cast<CubeVerdict>(
            r.Ranged(1, 0, static_cast<int>(CubeVerdict::TooGoodToDouble)));
        d.mark = static_cast<Mark>(r.Ranged(1, 0, static_cast<int>(Mark::VeryBad)));
        d.noDouble = r.Float();
        d.doubleTake = r.Float();
        d.doublePass = r.Float();
        d.playedEquity = r.Float();
        d.bestEquity = r.Float();
        d.lost = r.Float();
        d.luck = r.Float();
        for (float& c : d.before.chances) {
            c = static_cast<float>(r.Float());
            if (c < 0 || c > 1) return false;
        }
        d.before.equity = r.Float();
        // Leaves at the first bad decision; `got` is dropped and `a` keeps its decisions.
        if (!r.Ok() || d.lost < 0) return false;
    }
    if (!r.AtEnd()) return false;
    a.decisions = std::move(got);
    return true;
}

// Hashes the file forms joined in a fixed order, with an absent race network or table adding
// nothing. A change to any of the file formats therefore changes the sum, even when the weights
// stay the same.
std::uint64_t JudgeChecksum(const NeuralNet& net) {
    std::string bytes = NetFileBytes(net);
    if (net.race) bytes += RaceNetFileBytes(*net.race);
    if (net.bearoff) bytes += BearoffFileBytes(*net.bearoff);
    return Fnv1a(bytes.data(), bytes.size());
}

}  // namespace lodrin::engine
