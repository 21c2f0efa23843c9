// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/SearchBoard.h"

namespace lodrin::engine {

// Turns a full position into the compact board of the move searches, and mirrors a position so
// that the human can be searched as the mover too. MakeSearchBoard builds in one pass the masks
// and totals that SearchBoard::Step then updates piece by piece, so both must keep the same ranges
// and weights. Passing it the result of Mirrored gives the human's view.
SearchBoard MakeSearchBoard(const Position& position) {
    SearchBoard b;
    for (int i = 1; i <= 24; ++i) {
        const PointSlot& s = position.Pt(i);
        // Set before the empty check, because an emptied point can keep its Owner and ownedByMe
        // records that too.
        if (s.Owner == Computer) b.ownedByMe |= Bit(i);
        if (s.Count <= 0) continue;
        if (s.Owner == Computer) {
            b.count[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(s.Count);
            b.mine |= Bit(i);
            if (s.Count == 1) b.blots |= Bit(i);
            if (i <= 6) b.myLow = static_cast<std::int16_t>(b.myLow + s.Count);
            if (i <= 18) {
                b.myOuter = static_cast<std::int16_t>(b.myOuter + s.Count);
                // Two pieces on point 17 add (19 - 17) x 2 = 4.
                b.myToHome = static_cast<std::int16_t>(b.myToHome + (19 - i) * s.Count);
            }
        } else if (s.Owner == Human) {
            b.theirs |= Bit(i);
            if (s.Count == 1) b.theirBlots |= Bit(i);
            if (i >= 7)
                b.theirToHome = static_cast<std::int16_t>(b.theirToHome + (i - 6) * s.Count);
        }
    }
    b.myBar = static_cast<std::int8_t>(position.Bar[Computer].Count);
    b.theirBar = static_cast<std::int8_t>(position.Bar[Human].Count);
    b.myOff = static_cast<std::int8_t>(position.Off[Computer].Count);
    return b;
}

Position Mirrored(const Position& position) {
    auto swap = [](std::int32_t owner) {
        return owner == Computer ? Human : owner == Human ? Computer : owner;
    };
    Position m;
    for (int i = Position::MinPoint; i <= Position::MaxPoint; ++i) {
        const PointSlot& s = position.Pt(i);
        m.Pt(25 - i) = {s.Count, swap(s.Owner)};
    }
    m.Off[0] = position.Off[0];
    m.Bar[0] = position.Bar[0];
    m.Off[Computer] = position.Off[Human];
    m.Off[Human] = position.Off[Computer];
    m.Bar[Computer] = position.Bar[Human];
    m.Bar[Human] = position.Bar[Computer];
    return m;
}

}  // namespace lodrin::engine
