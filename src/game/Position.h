// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board record every part of the game shares. A position is a plain value:
// the searches copy it whole, and copying allocates nothing.

#include <array>
#include <cassert>
#include <cstdint>

namespace lodrin {

// Player codes. The computer moves from point 1 towards 24 (home 19 to 24),
// the human from 24 towards 1 (home 1 to 6).
constexpr int Nobody = 0;
constexpr int Computer = 1;
constexpr int Human = 2;

// One place on the board: how many pieces and whose.
struct PointSlot {
    std::int16_t Count = 0;
    std::int32_t Owner = 0;
    bool operator==(const PointSlot&) const = default;
};

// One slot per player code (index 0 unused): the bars and the bins.
struct PlayerSlots {
    std::array<PointSlot, 3> Slots{};
    PointSlot& operator[](int player) {
        assert(player >= 0 && player <= 2);
        return Slots[static_cast<std::size_t>(player)];
    }
    const PointSlot& operator[](int player) const {
        assert(player >= 0 && player <= 2);
        return Slots[static_cast<std::size_t>(player)];
    }
    PointSlot& operator[](std::size_t player) { return (*this)[static_cast<int>(player)]; }
    const PointSlot& operator[](std::size_t player) const {
        return (*this)[static_cast<int>(player)];
    }
    bool operator==(const PlayerSlots&) const = default;
};

// A whole board. Pt(1)..Pt(24) are the points; Pt(25)..Pt(30) are the
// computer's bearing-off targets and Pt(-5)..Pt(0) the human's: they never hold
// pieces but let bearing off use the same arithmetic as an ordinary step.
// Off and Bar are indexed by player code (index 0 unused).
struct Position {
    static constexpr int MinPoint = -5;
    static constexpr int MaxPoint = 30;

    std::array<PointSlot, MaxPoint - MinPoint + 1> Points{};
    PlayerSlots Off{};
    PlayerSlots Bar{};

    static constexpr bool InRange(int i) { return i >= MinPoint && i <= MaxPoint; }

    PointSlot& Pt(int i) {
        assert(InRange(i));
        return Points[static_cast<std::size_t>(i - MinPoint)];
    }
    const PointSlot& Pt(int i) const {
        assert(InRange(i));
        return Points[static_cast<std::size_t>(i - MinPoint)];
    }

    bool operator==(const Position&) const = default;
};

// The two dice; Dice(1) and Dice(2) hold the values, index 0 is unused.
struct Dice {
    std::array<std::int16_t, 3> Values{0, 1, 1};
    std::int16_t& operator()(int i) {
        assert(i >= 1 && i <= 2);
        return Values[static_cast<std::size_t>(i)];
    }
    std::int16_t operator()(int i) const {
        assert(i >= 1 && i <= 2);
        return Values[static_cast<std::size_t>(i)];
    }
    bool operator==(const Dice&) const = default;
};

// One die still to be played this turn.
struct DieSlot {
    std::int16_t Pips = 0;
    bool Used = true;
    bool operator==(const DieSlot&) const = default;
};

// The dice still to be played: Count slots in use (2, or 4 for a double
// played four times); slots above Count are marked used.
struct DiceToPlay {
    std::int16_t Count = 0;
    std::array<DieSlot, 5> Slots{};  // index 0 unused
    DieSlot& Slot(int i) {
        assert(i >= 1 && i <= 4);
        return Slots[static_cast<std::size_t>(i)];
    }
    const DieSlot& Slot(int i) const {
        assert(i >= 1 && i <= 4);
        return Slots[static_cast<std::size_t>(i)];
    }
    bool operator==(const DiceToPlay&) const = default;
};

// One step {From, To}, or for the human a hit {point, 0}.
struct MoveEntry {
    std::int16_t From = 0;
    std::int16_t To = 0;
    bool operator==(const MoveEntry&) const = default;
};

// The steps made in the current turn, in order; 8 entries always suffice
// (4 steps, each hitting at most once).
struct MoveList {
    std::int16_t Count = 0;
    std::array<MoveEntry, 9> Entries{};  // index 0 unused
    MoveEntry& Entry(int i) {
        assert(i >= 1 && i <= 8);
        return Entries[static_cast<std::size_t>(i)];
    }
    const MoveEntry& Entry(int i) const {
        assert(i >= 1 && i <= 8);
        return Entries[static_cast<std::size_t>(i)];
    }
    bool operator==(const MoveList&) const = default;
};

}  // namespace lodrin
