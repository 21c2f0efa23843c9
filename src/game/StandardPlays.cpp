// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/StandardPlays.h"

#include "game/StandardMoves.h"

namespace lodrin {

namespace {

// A double is played four times.
std::vector<StandardMove> MovesOf(const Position& position, int player, int die1, int die2) {
    std::vector<StandardMove> moves;
    StandardMoves(SideBoardOf(position, player), die1, die2, true, moves);
    return moves;
}

// The move's steps in the mover's numbering (25 the bar, 0 off), each hit
// marked: a single piece of the other side on the target before the step.
std::vector<PlayedStep> StepsOf(const Position& position, int player, const StandardMove& move) {
    SideBoard b = SideBoardOf(position, player);
    std::vector<PlayedStep> steps;
    for (int i = 0; i < move.count; ++i) {
        const SideStep s = move.steps[static_cast<std::size_t>(i)];
        const int to = s.to <= 0 ? 0 : s.to;
        auto& target = b.side[1][static_cast<std::size_t>(25 - to)];
        const bool hit = to > 0 && target == 1;
        --b.side[0][static_cast<std::size_t>(s.from)];
        ++b.side[0][static_cast<std::size_t>(to)];
        if (hit) {
            target = 0;
            ++b.side[1][25];
        }
        steps.push_back({s.from, to, hit});
    }
    return steps;
}

}  // namespace

std::vector<std::vector<PlayedStep>> StandardPlays(const Position& position, int player, int die1,
                                                   int die2) {
    std::vector<std::vector<PlayedStep>> out;
    for (const StandardMove& m : MovesOf(position, player, die1, die2))
        out.push_back(StepsOf(position, player, m));
    return out;
}

bool IsStandardPlay(const Position& position, int player, int die1, int die2,
                    const std::vector<PlayedStep>& steps) {
    Position after = position;
    if (!PlaySteps(after, player, steps)) return false;
    const SideBoard end = SideBoardOf(after, player);
    for (const StandardMove& m : MovesOf(position, player, die1, die2))
        if (m.after == end) return true;
    return false;
}

bool CannotPlay(const Position& position, int player, int die1, int die2) {
    const std::vector<StandardMove> moves = MovesOf(position, player, die1, die2);
    return moves.size() == 1 && moves.front().count == 0;
}

}  // namespace lodrin
