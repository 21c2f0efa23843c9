// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameSetup.h"

namespace lodrin {

// Builds the opening board, counts pips and keeps the books of a turn: the steps made and the dice
// left. SetUpNewGame copies the position from StartingPosition; for each turn FillDiceToPlay
// derives the slots from Dice, and MarkDiceUsed then consumes them. Slots and move entries count
// from 1.
Position StartingPosition() {
    Position p{};
    for (int i = 25; i <= 30; ++i) p.Pt(i).Owner = Computer;
    for (int i = -4; i <= 0; ++i) p.Pt(i).Owner = Human;
    struct Start {
        int point, count, owner;
    };
    // Fifteen pieces a side, mirrored: the computer's point p matches the human's 25 - p, so
    // PipCount gives 167 for both.
    constexpr Start kStart[] = {{1, 2, Computer},  {12, 5, Computer}, {17, 3, Computer},
                                {19, 5, Computer}, {6, 5, Human},     {8, 3, Human},
                                {13, 5, Human},    {24, 2, Human}};
    for (const Start& s : kStart) {
        p.Pt(s.point).Count = static_cast<std::int16_t>(s.count);
        p.Pt(s.point).Owner = s.owner;
    }
    return p;
}

void SetUpNewGame(GameState& g) {
    // The Owner fields of Off and Bar are left as they were.
    const Position start = StartingPosition();
    g.Board.Points = start.Points;
    for (int p = 0; p <= 2; ++p) {
        g.Board.Off[p].Count = 0;
        g.Board.Bar[p].Count = 0;
    }
    // Turn, the dice, the move lists and the match score are not touched here and keep their old
    // values.
    g.CubeValue = 1;
    g.CubeOwner = 0;
    g.Winner = 0;
    g.Conceded = false;
    g.Resigned = 0;
}

int PipCount(const Position& position, int player) {
    int pips = 25 * position.Bar[player].Count;
    for (int i = 1; i <= 24; ++i) {
        const PointSlot& s = position.Pt(i);
        // The computer moves up the board, so its piece on 19 needs 6 pips; a human piece on 19
        // needs 19.
        if (s.Count > 0 && s.Owner == player) pips += (player == Computer ? 25 - i : i) * s.Count;
    }
    return pips;
}

void ClearMoveList(GameState& g) { g.MoveList.Count = 0; }

void AppendStep(MoveList& list, int from, int to) {
    // A turn makes at most 4 steps and 4 hits; anything beyond is dropped
    // rather than written past the record.
    if (list.Count >= 8) return;
    ++list.Count;
    list.Entry(list.Count) = {static_cast<std::int16_t>(from), static_cast<std::int16_t>(to)};
}

void AppendStep(GameState& g, int from, int to) { AppendStep(g.MoveList, from, to); }

bool PlaysFourSteps(const GameState& g) { return g.Dice(1) == g.Dice(2) && !g.DoublesDefeated; }

void FillDiceToPlay(GameState& g) {
    DiceToPlay& d = g.DiceToPlay;
    if (PlaysFourSteps(g)) {
        d.Count = 4;
        for (int i = 1; i <= 4; ++i) d.Slot(i) = {g.Dice(1), false};
    } else {
        d.Count = 2;
        d.Slot(1) = {g.Dice(1), false};
        d.Slot(2) = {g.Dice(2), false};
        // Slots 3 and 4 may still hold pips from an earlier double; marked used, they cannot pass
        // for unplayed dice.
        d.Slot(3).Used = true;
        d.Slot(4).Used = true;
    }
}

bool DiceAvailable(int pips, const DiceToPlay& dice) {
    for (int i = 1; i <= dice.Count; ++i)
        if (dice.Slot(i).Pips == pips && !dice.Slot(i).Used) return true;
    return false;
}

bool AllDiceUsed(const DiceToPlay& dice) {
    for (int i = 1; i <= dice.Count; ++i)
        if (!dice.Slot(i).Used) return false;
    return true;
}

namespace {

// Marks the first unplayed die of exactly `distance`; false when there is
// none.
bool MarkOne(DiceToPlay& dice, int distance) {
    for (int i = 1; i <= dice.Count; ++i) {
        DieSlot& s = dice.Slot(i);
        if (s.Pips == distance && !s.Used) {
            s.Used = true;
            return true;
        }
    }
    return false;
}

}  // namespace

int MarkDiceUsed(DiceToPlay& dice, int distance) {
    if (AllDiceUsed(dice)) return -1;
    if (MarkOne(dice, distance)) return 1;
    // Combine dice greedily in slot order; nothing is undone on failure.
    int remaining = distance;
    // The search goes by pips, not by slot j, so a double with slot 1 already played still yields
    // three more dice. Distance 9 with 3-3 marks three slots; distance 5 with 6-4 marks the 6,
    // overshoots to -1 and fails.
    for (int j = 1; j <= dice.Count && remaining > 0; ++j) {
        const int pips = dice.Slot(j).Pips;
        if (DiceAvailable(pips, dice)) {
            MarkOne(dice, pips);
            remaining -= pips;
        }
    }
    return remaining == 0 ? 1 : -1;
}

}  // namespace lodrin
