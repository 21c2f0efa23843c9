// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The compact board the move searches work on. It always sees the board from
// the side that is moving, as the computer sees it: the mover travels from
// point 1 towards 24 and bears off past 24; the opponent's pieces only ever
// leave their points by being hit. Besides the counts it keeps, step by step,
// every total the evaluation needs, so that scoring a candidate reads a few
// fields instead of walking the points. It is a plain value of 64 bytes,
// copied whole for every trial step.

#include <array>
#include <bit>
#include <cstdint>

#include "game/Position.h"

namespace lodrin::engine {

// Bit i of a point mask stands for point i; bit 25 stands for the
// opponent's bar in the shot masks of the blot risk.
constexpr std::uint32_t Bit(int point) { return std::uint32_t{1} << point; }
constexpr std::uint32_t HomeMask = 0x3Fu << 19;      // points 19 to 24
constexpr std::uint32_t BoardMask = 0xFFFFFFu << 1;  // points 1 to 24

struct SearchBoard {
    std::array<std::int8_t, 32> count{};  // the mover's pieces on points 1 to 24
    std::uint32_t mine = 0;               // points holding the mover's pieces
    std::uint32_t blots = 0;              // points holding exactly one of them
    std::uint32_t ownedByMe = 0;          // points whose Owner is the mover, stale or not
    std::uint32_t theirs = 0;             // points holding the opponent's pieces
    std::uint32_t theirBlots = 0;         // points holding exactly one opponent piece
    std::int8_t myBar = 0;
    std::int8_t theirBar = 0;
    std::int8_t myOff = 0;
    std::int8_t unused = 0;
    std::int16_t myLow = 0;        // the mover's pieces on points 1 to 6
    std::int16_t myOuter = 0;      // the mover's pieces on points 1 to 18
    std::int16_t myToHome = 0;     // sum of (19 - i) x count over the mover's pieces on 1 to 18
    std::int16_t theirToHome = 0;  // sum of (i - 6) x count over opponent pieces on 7 to 24

    // The lowest point holding one of the mover's pieces, or 24 when none.
    int Rearmost() const { return mine ? std::countr_zero(mine) : 24; }

    // Moves one of the mover's pieces from -> to (0 is the bar, above 24 is
    // borne off), first hitting a single opposing piece on the target. The
    // Owner bookkeeping follows the full record exactly: an ordinary step
    // that empties its point clears the Owner, bearing off leaves it.
    void Step(int from, int to) {
        if (to <= 24) {
            const std::uint32_t t = Bit(to);
            if (theirBlots & t) {
                theirBlots &= ~t;
                theirs &= ~t;
                ++theirBar;
                if (to >= 7) theirToHome = static_cast<std::int16_t>(theirToHome - (to - 6));
            }
        }
        if (from == 0) {
            --myBar;
        } else {
            const std::uint32_t f = Bit(from);
            const int left = --count[static_cast<std::size_t>(from)];
            if (left == 0) {
                mine &= ~f;
                blots &= ~f;
                if (to <= 24) ownedByMe &= ~f;
            } else if (left == 1) {
                blots |= f;
            }
            if (from <= 6) --myLow;
            if (from <= 18) {
                --myOuter;
                myToHome = static_cast<std::int16_t>(myToHome - (19 - from));
            }
        }
        if (to > 24) {
            ++myOff;
            return;
        }
        const std::uint32_t t = Bit(to);
        const int now = ++count[static_cast<std::size_t>(to)];
        mine |= t;
        ownedByMe |= t;
        if (now == 1)
            blots |= t;
        else
            blots &= ~t;
        if (to <= 6) ++myLow;
        if (to <= 18) {
            ++myOuter;
            myToHome = static_cast<std::int16_t>(myToHome + (19 - to));
        }
    }
};

// The compact board of a position as the computer (player 1) sees it.
SearchBoard MakeSearchBoard(const Position& position);

// The position mirrored so that the human moves as the computer does: point
// i becomes 25 - i, the owners, bars and bins change sides.
Position Mirrored(const Position& position);

}  // namespace lodrin::engine
