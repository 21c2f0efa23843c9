// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/Evaluator.h"

#include <cmath>

namespace lodrin::engine {

namespace {

// risk[b][shots], computed once in double precision as the evaluation
// defines it: the largest integer not above (shots / 36) x b + 0.5, halved
// (truncating) for a piece on points 1 to 6.
struct RiskTable {
    std::array<std::array<std::int8_t, 109>, 25> value{};
    RiskTable() {
        for (int b = 1; b <= 24; ++b)
            for (int shots = 0; shots <= 108; ++shots) {
                int r = static_cast<int>(std::floor(static_cast<double>(shots) / 36 * b + 0.5));
                if (b < 7) r = r / 2;
                value[static_cast<std::size_t>(b)][static_cast<std::size_t>(shots)] =
                    static_cast<std::int8_t>(r);
            }
    }
};

const RiskTable& Risks() {
    static const RiskTable table;
    return table;
}

bool IsRaceOf(const SearchBoard& b) {
    return b.myBar == 0 && b.theirBar == 0 && (b.theirs >> (b.Rearmost() + 1)) == 0;
}

}  // namespace

int RiskFromShots(int b, int shots) {
    return Risks().value[static_cast<std::size_t>(b)][static_cast<std::size_t>(shots)];
}

Evaluator::Evaluator(const Position& board, bool forHuman)
    : before_(MakeSearchBoard(board)), forHuman_(forHuman) {
    raceBefore_ = IsRaceOf(before_);
    theirBarBefore_ = board.Bar[Human].Count != 0;
    pointOneMine_ = board.Pt(1).Owner == Computer;
    pointOneCount_ = board.Pt(1).Count;

    // Landing: closed only where the opponent has two or more pieces.
    open_ = 0x3Fu << 25;
    for (int x = 1; x <= 24; ++x) {
        const PointSlot& s = board.Pt(x);
        if (s.Count < 2 || s.Owner != Human) open_ |= Bit(x);
    }

    // A hit pays by the pips the opposing piece loses.
    for (int i = 1; i <= 24; ++i) {
        const PointSlot& s = board.Pt(i);
        if (s.Count == 1 && s.Owner == Human) {
            hitPays_ |= Bit(i);
            hitBonus_[static_cast<std::size_t>(i)] =
                static_cast<std::int8_t>(forHuman ? (25 - i) / 3 + 1 : (25 - i) / 3 + 2);
        }
    }

    // Shots: the opponent may pass a point on a combined shot when, on the
    // board before the move, it holds the opponent's pieces or fewer than two.
    for (int x = 1; x <= 24; ++x) {
        const PointSlot& s = board.Pt(x);
        if (s.Owner == Human || s.Count < 2) passable_ |= Bit(x);
    }
}

const std::array<std::uint8_t, 13>& Evaluator::Weights(int b) const {
    auto& w = weight_[static_cast<std::size_t>(b)];
    if (weightsKnown_ & Bit(b)) return w;
    weightsKnown_ |= Bit(b);
    w = {};
    for (int k = 1; k <= 12 && b + k <= 25; ++k) {
        int n = 0;
        // A piece k ahead shoots directly with the first die whatever the
        // second, and with the second die unless both dice are equal; from
        // the bar (point 25) the second-die shot counts for doubles too.
        if (k <= 6) n += b + k <= 24 ? 11 : 12;
        // Combined shots pass point b + i or point b + j.
        for (int i = 1; i <= 6; ++i) {
            const int j = k - i;
            if (j < 1 || j > 6) continue;
            if ((passable_ & Bit(b + j)) || (passable_ & Bit(b + i))) ++n;
        }
        w[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(n);
    }
    return w;
}

int Evaluator::Shots(int b, std::uint32_t shooters) const {
    const auto& w = Weights(b);
    std::uint32_t ahead = (shooters >> (b + 1)) & 0xFFFu;
    int shots = 0;
    while (ahead) {
        const int k = std::countr_zero(ahead) + 1;
        shots += w[static_cast<std::size_t>(k)];
        ahead &= ahead - 1;
    }
    return shots;
}

int Evaluator::ExposureCost(int b, std::uint32_t shooters) const {
    CostCache* entry = nullptr;
    for (CostCache& c : cache_)
        if (c.shooters == shooters && c.known != 0) {
            entry = &c;
            break;
        }
    if (!entry) {
        entry = &cache_[nextSlot_++ & 3u];
        entry->shooters = shooters;
        entry->known = 1;  // bit 0 marks the entry as in use
    }
    const std::uint32_t bit = Bit(b);
    if (!(entry->known & bit)) {
        const int r = RiskFromShots(b, Shots(b, shooters));
        entry->cost[static_cast<std::size_t>(b)] = static_cast<std::int8_t>(r > 0 ? r + 1 : 0);
        entry->known |= bit;
    }
    return entry->cost[static_cast<std::size_t>(b)];
}

int Evaluator::Score(const SearchBoard& a) const {
    const SearchBoard& b = before_;
    int score = 0;

    // Bearing off.
    if (a.myOff > b.myOff) score += 3 * (a.myOff - b.myOff);

    // Hits: for the computer only where the hitting piece stays (the point
    // is its own again); for the human wherever the piece was hit.
    if (a.theirBar > b.theirBar) {
        std::uint32_t paid = hitPays_ & (forHuman_ ? ~a.theirs : a.ownedByMe);
        while (paid) {
            score += hitBonus_[static_cast<std::size_t>(std::countr_zero(paid))];
            paid &= paid - 1;
        }
    }

    // Escaping from the opponent's home board, and leaving point 1.
    const int escaped = b.myLow - a.myLow;
    if (escaped > 0) score += escaped + 4;
    if (pointOneMine_ && a.count[1] < pointOneCount_) score += 1;

    const bool race = a.myBar == 0 && a.theirBar == 0 && (a.theirs >> (a.Rearmost() + 1)) == 0;
    if (!race) {
        const int made = std::popcount(a.mine & ~a.blots & HomeMask);
        if (!(made == 6 && theirBarBefore_)) {
            const std::uint32_t shooters = a.theirs | (a.theirBar > 0 ? Bit(25) : std::uint32_t{0});
            std::uint32_t lone = a.blots;
            while (lone) {
                score -= ExposureCost(std::countr_zero(lone), shooters);
                lone &= lone - 1;
            }
        }
        score += made - 3;
        score -= std::popcount(a.blots & HomeMask);
    } else {
        const int broughtHome = b.myOuter - a.myOuter;
        if (broughtHome > 0) score += 3 * broughtHome;
        if (!raceBefore_) {
            const int q = (a.theirToHome - a.myToHome) / 4;
            if (q > 1 || q < -1) score += q;
        }
        if (a.myOuter == 0) score += std::popcount((a.mine | a.theirs) & HomeMask);
    }
    return score;
}

}  // namespace lodrin::engine
