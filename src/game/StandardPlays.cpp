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

// Plays one step of side 0 with `die` when the standard rules allow it: a
// piece on the bar enters before any other moves, the target is not held by
// two or more of the other side's, and a piece bears off only with every
// piece home, by the exact die or by a larger one from the highest point.
bool PlayStepWithDie(SideBoard& b, const PlayedStep& s, int die) {
    auto& mine = b.side[0];
    if (s.from < 1 || s.from > 25 || mine[static_cast<std::size_t>(s.from)] <= 0) return false;
    if (s.from != 25 && mine[25] > 0) return false;
    const int target = s.from - die;
    if (target > 0) {
        if (s.to != target) return false;
        auto& theirs = b.side[1][static_cast<std::size_t>(25 - target)];
        if (theirs >= 2) return false;
        if (theirs == 1) {
            theirs = 0;
            ++b.side[1][25];
        }
        --mine[static_cast<std::size_t>(s.from)];
        ++mine[static_cast<std::size_t>(target)];
        return true;
    }
    if (s.to != 0) return false;
    for (int k = 7; k <= 25; ++k)
        if (mine[static_cast<std::size_t>(k)] > 0) return false;
    if (target < 0)
        for (int k = s.from + 1; k <= 6; ++k)
            if (mine[static_cast<std::size_t>(k)] > 0) return false;
    --mine[static_cast<std::size_t>(s.from)];
    ++mine[0];
    return true;
}

// The steps play every die of the roll (a double four times), each step
// allowed in turn. No play can use more dice and the larger-die rule is for
// a roll of which only one die can be played, so such a play is a standard
// one whatever else the roll allows, and no list of moves is needed.
bool PlaysEveryDie(const SideBoard& board, int die1, int die2,
                   const std::vector<PlayedStep>& steps) {
    const bool isDouble = die1 == die2;
    if (steps.size() != (isDouble ? 4u : 2u)) return false;
    const auto playsWith = [&](int first, int second) {
        SideBoard b = board;
        const int dice[4] = {first, second, first, second};
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (!PlayStepWithDie(b, steps[i], dice[i])) return false;
        return true;
    };
    return playsWith(die1, die2) || (!isDouble && playsWith(die2, die1));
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
    if (PlaysEveryDie(SideBoardOf(position, player), die1, die2, steps)) return true;
    // Else the play must end where one of the standard plays ends: fewer
    // dice may be all the roll allows, and steps in another order may come
    // to the same board.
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
