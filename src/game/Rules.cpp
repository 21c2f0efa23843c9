// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Rules.h"

#include <cstdlib>

#include "game/GameSetup.h"

namespace lodrin {

bool TargetOpen(const Position& board, int player, int point) {
    if (!Position::InRange(point)) return false;
    const PointSlot& pt = board.Pt(point);
    return pt.Count < 2 || (player == Human && pt.Owner != Computer) ||
           (player == Computer && pt.Owner != Human);
}

bool IsLegalStep(const Position& board, const Position& position, int player, int from, int to,
                 const DiceToPlay& dice) {
    if (!Position::InRange(from) || !Position::InRange(to)) return false;

    // Bar first: nothing but an entry while a piece is on the bar. The bar
    // entry tests no dice for the computer; its callers choose to = die.
    if (position.Bar[player].Count > 0) {
        if (from != 0 || !TargetOpen(board, player, to)) return false;
        return player != Human || DiceAvailable(25 - to, dice);
    }

    // The farthest-back point holding the player's pieces.
    int back;
    if (player == Computer) {
        back = 1;
        while (back < 24 && !(position.Pt(back).Owner == player && position.Pt(back).Count > 0))
            ++back;
    } else {
        back = 24;
        while (back > 1 && !(position.Pt(back).Owner == player && position.Pt(back).Count > 0))
            --back;
    }
    const bool allHome = player == Computer ? back > 18 : back < 7;
    const int distance = std::abs(to - from);
    const bool forward = player == Human ? from > to : to > from;

    if (!allHome)
        return DiceAvailable(distance, dice) && to >= 1 && to <= 24 &&
               TargetOpen(board, player, to) && forward;

    // All home: bearing off with the exact die from any point, with a higher
    // die only from the farthest-back point.
    return TargetOpen(board, player, to) && DiceAvailable(distance, dice) && forward &&
           ((to >= 0 && to <= 25) || from == back);
}

void HitBlotOn(Position& position, int victim, int point) {
    position.Pt(point).Count = 0;  // the caller overwrites the Owner
    ++position.Bar[victim].Count;
}

void ApplyStepOn(Position& position, int player, int from, int to) {
    ApplyStepWith(position, player, from, to,
                  [&](int victim, int point) { HitBlotOn(position, victim, point); });
}

}  // namespace lodrin
