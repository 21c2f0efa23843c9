// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/StandardMoves.h"

#include <algorithm>

namespace lodrin {

namespace {

using Side = std::array<std::int8_t, 26>;

// Whether side 0 can step from `from` with `die`.
bool CanStep(const SideBoard& b, int from, int die) {
    const Side& me = b.side[0];
    const Side& them = b.side[1];
    if (me[static_cast<std::size_t>(from)] <= 0) return false;
    // Entry comes first: while index 25 is occupied, no other point may move.
    if (me[25] > 0 && from != 25) return false;
    const int to = from - die;
    // The same point has index 25 - to on the other side's array: from 8 with a 3 lands on 5,
    // which is their 20. One piece there is a blot and does not block.
    if (to >= 1) return them[static_cast<std::size_t>(25 - to)] < 2;
    // Bearing off: every piece at home, and a higher die only from the
    // rearmost point.
    for (int k = 7; k <= 25; ++k)
        if (me[static_cast<std::size_t>(k)] > 0) return false;
    if (to == 0) return true;
    for (int k = from + 1; k <= 6; ++k)
        if (me[static_cast<std::size_t>(k)] > 0) return false;
    return true;
}

void DoStep(SideBoard& b, int from, int die) {
    Side& me = b.side[0];
    Side& them = b.side[1];
    --me[static_cast<std::size_t>(from)];
    const int to = from - die;
    // An overshooting die still adds the piece to index 0, so the borne-off count stays right for
    // targets below 0.
    if (to <= 0) {
        ++me[0];
        return;
    }
    auto& target = them[static_cast<std::size_t>(25 - to)];
    if (target == 1) {
        target = 0;
        ++them[25];
    }
    ++me[static_cast<std::size_t>(to)];
}

// Only a quick filter for Record, which compares the whole board when hashes match, so a collision
// cannot drop a move.
std::uint64_t BoardHash(const SideBoard& b) {
    std::uint64_t h = 1469598103934665603ull;
    for (const Side& s : b.side)
        for (std::int8_t v : s) {
            h ^= static_cast<std::uint8_t>(v);
            h *= 1099511628211ull;
        }
    return h;
}

struct Generator {
    std::vector<StandardMove>& out;
    // Runs parallel to `out`: hashes[i] belongs to out[i], so both must be cleared and extended
    // together.
    std::vector<std::uint64_t> hashes;
    int dice[4] = {0, 0, 0, 0};
    int diceCount = 0;
    bool isDouble = false;
    int most = 0;    // the most steps any sequence played
    int single = 0;  // with most == 1: the largest die played alone
    StandardMove current;

    // Keeps `current`, which ended on `b`, only if it is no shorter than the best so far; a longer
    // one discards everything kept before it. A board already in the list keeps the steps that
    // reached it first.
    void Record(const SideBoard& b) {
        const int n = current.count;
        if (n < most) return;
        if (n > most) {
            most = n;
            out.clear();
            hashes.clear();
            single = 0;
        }
        if (n == 1 && !isDouble) {
            // Works for bearing off too, because Walk stores the target unclamped: a 6 played from
            // 2 is stored as 2 to -4, and 2 - (-4) = 6.
            const int die = current.steps[0].from - current.steps[0].to;
            if (die < single) return;
            if (die > single) {
                single = die;
                out.clear();
                hashes.clear();
            }
        }
        const std::uint64_t h = BoardHash(b);
        for (std::size_t i = 0; i < hashes.size(); ++i)
            if (hashes[i] == h && out[i].after == b) return;
        hashes.push_back(h);
        StandardMove m = current;
        m.after = b;
        out.push_back(m);
    }

    // Every sequence from the die `index` on; a double moves its pieces in
    // descending order of their points, which reaches every result once.
    void Walk(const SideBoard& b, int index, int highestFrom) {
        if (index == diceCount) {
            Record(b);
            return;
        }
        const int die = dice[index];
        bool moved = false;
        // A double goes on from the point just played, that point included; with two different
        // dice the second may move any piece, even one farther back.
        const int top = isDouble ? highestFrom : 25;
        for (int from = top; from >= 1; --from) {
            if (!CanStep(b, from, die)) continue;
            moved = true;
            // Each branch plays on its own copy, so stepping back only needs the count lowered
            // again.
            SideBoard next = b;
            DoStep(next, from, die);
            current.steps[static_cast<std::size_t>(current.count)] = {
                static_cast<std::int8_t>(from), static_cast<std::int8_t>(from - die)};
            ++current.count;
            Walk(next, index + 1, from);
            --current.count;
        }
        // A blocked die ends the sequence here even if the other die could be played; the walk
        // with the dice swapped covers that case.
        if (!moved) Record(b);
    }
};

}  // namespace

SideBoard SideBoardOf(const Position& position, int onRoll) {
    SideBoard b;
    const int players[2] = {onRoll, onRoll == Computer ? Human : Computer};
    for (int s = 0; s < 2; ++s) {
        const int player = players[s];
        auto& side = b.side[static_cast<std::size_t>(s)];
        for (int i = 1; i <= 24; ++i) {
            const PointSlot& slot = position.Pt(i);
            // On the computer's turn its point 19 becomes its own 6, while a human piece on 6
            // stays at 6 in side[1].
            if (slot.Owner != player || slot.Count <= 0) continue;
            // The computer travels from 1 to 24, the human from 24 to 1.
            const int own = player == Computer ? 25 - i : i;
            side[static_cast<std::size_t>(own)] = static_cast<std::int8_t>(slot.Count);
        }
        side[25] = static_cast<std::int8_t>(position.Bar[player].Count);
        side[0] = static_cast<std::int8_t>(position.Off[player].Count);
    }
    return b;
}

void StandardMoves(const SideBoard& board, int die1, int die2, bool fourSteps,
                   std::vector<StandardMove>& out) {
    out.clear();
    // The initialisers follow the declaration order of Generator's fields, so reordering those
    // means changing this line.
    Generator g{out, {}, {0, 0, 0, 0}, 0, die1 == die2, 0, 0, StandardMove{}};
    g.hashes.reserve(64);
    if (g.isDouble) {
        g.diceCount = fourSteps ? 4 : 2;
        for (int i = 0; i < g.diceCount; ++i) g.dice[i] = die1;
        g.Walk(board, 0, 25);
    } else {
        g.diceCount = 2;
        g.dice[0] = die1;
        g.dice[1] = die2;
        g.Walk(board, 0, 25);
        g.dice[0] = die2;
        g.dice[1] = die1;
        // `most`, `single` and the hashes carry over from the first walk, so both dice orders
        // compete in one list. With nothing playable, the second empty move is dropped as a
        // duplicate, leaving the single one CannotPlay looks for.
        g.Walk(board, 0, 25);
    }
}

}  // namespace lodrin
