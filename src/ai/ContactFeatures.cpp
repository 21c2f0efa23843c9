// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/ContactFeatures.h"

#include <cstdint>

namespace lodrin::engine {

namespace {

using Mask = std::uint32_t;

constexpr Mask kBar = Mask{1} << 25;

int Count(const SideBoard& board, int s, int k) {
    return board.side[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
}

// Whether pieces on the points of `from` (one piece moving) reach a point
// of `goal` with the dice: a die alone, one die after the other, or up to
// `steps` steps of a double; every point passed on the way must be in
// `open`. Point 0 and below fall off the mask.
bool Reaches(Mask from, Mask goal, Mask open, int d1, int d2, int steps) {
    if (d1 != d2) {
        if (((from >> d1) | (from >> d2)) & goal) return true;
        if (steps < 2) return false;
        return ((((from >> d1) & open) >> d2) | (((from >> d2) & open) >> d1)) & goal;
    }
    Mask x = from;
    for (int k = 0; k < steps; ++k) {
        x >>= d1;
        if (x & goal) return true;
        x &= open;
    }
    return false;
}

// Whether the other side, on roll with d1 and d2, can hit a blot on one of
// `targets` (in its own numbering). `pieces` are its points, `bar` its
// pieces on the bar, `open` the points it may land on.
bool Hits(Mask pieces, int bar, Mask targets, Mask open, int d1, int d2) {
    if (bar == 0) return Reaches(pieces, targets, open, d1, d2, d1 == d2 ? 4 : 2);
    if (d1 == d2) {
        // Every piece on the bar enters on the same point first.
        const Mask entry = (kBar >> d1) & open;
        if (!entry) return false;
        if (entry & targets) return true;
        const int left = bar >= 4 ? 0 : 4 - bar;
        return Reaches(pieces | entry, targets, open, d1, d1, left);
    }
    if (bar >= 2) return ((kBar >> d1) | (kBar >> d2)) & targets;
    // One piece on the bar enters with one die; then any piece, the entered
    // one included, may hit with the other.
    for (int order = 0; order < 2; ++order) {
        const int a = order == 0 ? d1 : d2;
        const int b = order == 0 ? d2 : d1;
        const Mask entry = (kBar >> a) & open;
        if (!entry) continue;
        if (entry & targets) return true;
        if (((pieces | entry) >> b) & targets) return true;
    }
    return false;
}

int RollsOf36(const auto& happens) {
    int rolls = 0;
    for (int a = 1; a <= 6; ++a)
        for (int b = a; b <= 6; ++b)
            if (happens(a, b)) rolls += a == b ? 1 : 2;
    return rolls;
}

}  // namespace

int HitRolls(const SideBoard& board, int s) {
    const int o = 1 - s;
    Mask targets = 0, open = 0, pieces = 0;
    for (int q = 1; q <= 24; ++q) {
        // The other side's point q is this side's 25 - q.
        const int mine = Count(board, s, 25 - q);
        if (mine == 1) targets |= Mask{1} << q;
        if (mine < 2) open |= Mask{1} << q;
        if (Count(board, o, q) > 0) pieces |= Mask{1} << q;
    }
    if (!targets) return 0;
    const int bar = Count(board, o, 25);
    return RollsOf36([&](int a, int b) { return Hits(pieces, bar, targets, open, a, b); });
}

int EscapeRolls(const SideBoard& board, int s, int point) {
    const int o = 1 - s;
    Mask open = 0;
    int lowestBlock = 0;
    for (int k = 1; k <= 24; ++k) {
        // This side's point k is the other side's 25 - k.
        if (Count(board, o, 25 - k) >= 2) {
            if (lowestBlock == 0 && k >= 7 && k >= point - 12 && k < point) lowestBlock = k;
        } else {
            open |= Mask{1} << k;
        }
    }
    if (lowestBlock == 0) return 36;
    const Mask past = open & ((Mask{1} << lowestBlock) - 1);
    const Mask from = Mask{1} << point;
    return RollsOf36([&](int a, int b) { return Reaches(from, past, open, a, b, a == b ? 4 : 2); });
}

SideFeatures FeaturesOf(const SideBoard& board, int s) {
    const int o = 1 - s;
    SideFeatures f;
    f.shots = HitRolls(board, s);

    int run = 0;
    for (int k = 24; k >= 1; --k) {
        run = Count(board, s, k) >= 2 ? run + 1 : 0;
        if (run > f.primeLength) {
            f.primeLength = run;
            f.primeRear = k + run - 1;
        }
    }
    if (f.primeLength >= 3) {
        // Behind the run: this side's points below its front, the other
        // side's 26 - front and up, and its bar.
        const int front = f.primeRear - f.primeLength + 1;
        for (int q = 26 - front; q <= 25; ++q) f.trapped += Count(board, o, q);
    }

    int rearmost = 0;
    for (int k = 25; k >= 1 && rearmost == 0; --k)
        if (Count(board, s, k) > 0) rearmost = k;
    f.escapes = rearmost == 0 ? 36 : EscapeRolls(board, s, rearmost);

    for (int k = 24; k >= 19; --k)
        if (Count(board, s, k) >= 2) {
            ++f.anchors;
            f.frontAnchor = 25 - k;
        }
    for (int q = 1; q <= 6; ++q)
        if (Count(board, o, q) >= 2) ++f.closedAgainst;

    for (int k = 7; k <= 25; ++k) f.timing += Count(board, s, k) * (k - 6);
    f.wastage = 3 * Count(board, s, 1) + 2 * Count(board, s, 2) + Count(board, s, 3);
    return f;
}

void EncodeFeatures(const SideBoard& board, float* inputs) {
    for (int s = 0; s < 2; ++s) {
        const SideFeatures f = FeaturesOf(board, s);
        float* x = inputs + s * kFeaturesPerSide;
        const float closed = static_cast<float>(f.closedAgainst) / 6.0f;
        x[0] = static_cast<float>(f.shots) / 36.0f;
        x[1] = static_cast<float>(f.primeLength) / 6.0f;
        x[2] = static_cast<float>(f.primeRear) / 24.0f;
        x[3] = static_cast<float>(f.trapped) / 5.0f;
        x[4] = static_cast<float>(f.escapes) / 36.0f;
        x[5] = static_cast<float>(f.anchors) / 2.0f;
        x[6] = static_cast<float>(f.frontAnchor) / 6.0f;
        x[7] = closed;
        // The chance that one piece on the bar stays there.
        x[8] = closed * closed;
        x[9] = static_cast<float>(f.timing) / 100.0f;
        x[10] = static_cast<float>(f.wastage) / 20.0f;
    }
}

}  // namespace lodrin::engine
