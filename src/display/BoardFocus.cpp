// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/BoardFocus.h"

#include "display/BoardGeometry.h"

namespace lodrin {

namespace {

// A place as a slot of its row, left to right: the left quadrant's columns
// are slots 0 to 5, the bar between the halves 6, the right quadrant's
// columns 7 to 12; the bins stand beside the human's home board, at slot
// 13 (the computer playing clockwise) or -1.
struct Slot {
    bool lower = true;
    int slot = 0;
};
constexpr int BarSlot = 6;

constexpr int BinSlot(int computerClockwise) { return computerClockwise == 1 ? 13 : -1; }

Slot SlotOf(int computerClockwise, int place) {
    if (place == BarPlace) return {true, BarSlot};
    if (place == BinPlace) return {true, BinSlot(computerClockwise)};
    const int quadrant = QuadrantOfPoint(computerClockwise, place);
    const int column = ColumnOfPoint(computerClockwise, place);
    const bool left = quadrant == 2 || quadrant == 3;
    return {IsLowerQuadrant(quadrant), left ? column - 1 : column + BarSlot};
}

// The place at a slot, or NoPlace where the row has none (the computer's
// bar and bins are not the human's).
int PlaceAt(int computerClockwise, Slot s) {
    if (s.slot == BarSlot) return s.lower ? BarPlace : NoPlace;
    if (s.slot == BinSlot(computerClockwise)) return s.lower ? BinPlace : NoPlace;
    for (int point = 1; point <= 24; ++point) {
        const Slot p = SlotOf(computerClockwise, point);
        if (p.lower == s.lower && p.slot == s.slot) return point;
    }
    return NoPlace;
}

}  // namespace

int PlaceAfterKey(int computerClockwise, int place, BoardKey key) {
    if (place != BarPlace && place != BinPlace && (place < 1 || place > 24)) return 24;
    Slot s = SlotOf(computerClockwise, place);
    switch (key) {
        case BoardKey::Left:
        case BoardKey::Right: {
            const int step = key == BoardKey::Left ? -1 : 1;
            // The upper row passes over the computer's bar.
            for (s.slot += step; s.slot >= -1 && s.slot <= 13; s.slot += step)
                if (const int next = PlaceAt(computerClockwise, s); next != NoPlace) return next;
            return place;
        }
        case BoardKey::Up:
        case BoardKey::Down: {
            if (place == BarPlace || place == BinPlace) return place;
            if (s.lower != (key == BoardKey::Up)) return place;
            s.lower = !s.lower;
            return PlaceAt(computerClockwise, s);
        }
        default:
            return place;
    }
}

}  // namespace lodrin
