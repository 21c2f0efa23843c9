// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/StandardPlays.h"

#include <algorithm>
#include <array>

namespace lodrin {

namespace {

// The board from the mover's side: mine[25] is its bar, mine[1..24] its
// points, theirs[1..24] the other side's pieces on those points.
struct Side {
    std::array<int, 26> mine{};
    std::array<int, 26> theirs{};
    int off = 0;
    bool operator==(const Side&) const = default;
};

Side SideOf(const Position& p, int player) {
    Side s;
    const int opponent = player == Computer ? Human : Computer;
    for (int i = 1; i <= 24; ++i) {
        const PointSlot& slot = p.Pt(i);
        const int mover = MoverPoint(player, i, false);
        if (slot.Count <= 0) continue;
        if (slot.Owner == player) s.mine[static_cast<std::size_t>(mover)] = slot.Count;
        if (slot.Owner == opponent) s.theirs[static_cast<std::size_t>(mover)] = slot.Count;
    }
    s.mine[25] = p.Bar[player].Count;
    s.off = p.Off[player].Count;
    return s;
}

bool AllHome(const Side& s) {
    for (int i = 7; i <= 25; ++i)
        if (s.mine[static_cast<std::size_t>(i)] > 0) return false;
    return true;
}

// The one step a die gives from `from`, or false.
bool StepFor(const Side& s, int from, int die, PlayedStep& step) {
    if (s.mine[static_cast<std::size_t>(from)] <= 0) return false;
    if (s.mine[25] > 0 && from != 25) return false;
    int to = from - die;
    if (to <= 0) {
        if (!AllHome(s)) return false;
        if (to < 0)
            for (int i = from + 1; i <= 6; ++i)
                if (s.mine[static_cast<std::size_t>(i)] > 0) return false;
        to = 0;
    } else if (s.theirs[static_cast<std::size_t>(to)] >= 2) {
        return false;
    }
    step = {from, to, to > 0 && s.theirs[static_cast<std::size_t>(to)] == 1};
    return true;
}

void Apply(Side& s, const PlayedStep& step) {
    --s.mine[static_cast<std::size_t>(step.from)];
    if (step.to == 0) {
        ++s.off;
        return;
    }
    ++s.mine[static_cast<std::size_t>(step.to)];
    if (step.hit) s.theirs[static_cast<std::size_t>(step.to)] = 0;
}

struct Play {
    std::vector<PlayedStep> steps;
    Side end;
    int largest = 0;  // the largest die used
};

void Search(const Side& s, const std::vector<int>& dice, std::size_t next,
            std::vector<PlayedStep>& steps, int largest, std::vector<Play>& out) {
    bool moved = false;
    if (next < dice.size()) {
        for (int from = 25; from >= 1; --from) {
            PlayedStep step;
            if (!StepFor(s, from, dice[next], step)) continue;
            Side after = s;
            Apply(after, step);
            steps.push_back(step);
            Search(after, dice, next + 1, steps, std::max(largest, dice[next]), out);
            steps.pop_back();
            moved = true;
        }
    }
    if (!moved) out.push_back({steps, s, largest});
}

std::vector<Play> AllPlays(const Position& position, int player, int die1, int die2) {
    const Side start = SideOf(position, player);
    std::vector<Play> plays;
    std::vector<PlayedStep> steps;
    if (die1 == die2) {
        Search(start, {die1, die1, die1, die1}, 0, steps, 0, plays);
    } else {
        Search(start, {die1, die2}, 0, steps, 0, plays);
        Search(start, {die2, die1}, 0, steps, 0, plays);
    }
    std::size_t most = 0;
    for (const Play& p : plays) most = std::max(most, p.steps.size());
    int largest = 0;
    for (const Play& p : plays)
        if (p.steps.size() == most) largest = std::max(largest, p.largest);
    std::vector<Play> kept;
    for (Play& p : plays)
        if (p.steps.size() == most && (most != 1 || die1 == die2 || p.largest == largest))
            kept.push_back(std::move(p));
    return kept;
}

}  // namespace

std::vector<std::vector<PlayedStep>> StandardPlays(const Position& position, int player, int die1,
                                                   int die2) {
    std::vector<std::vector<PlayedStep>> out;
    for (Play& p : AllPlays(position, player, die1, die2)) out.push_back(std::move(p.steps));
    return out;
}

bool IsStandardPlay(const Position& position, int player, int die1, int die2,
                    const std::vector<PlayedStep>& steps) {
    Position after = position;
    if (!PlaySteps(after, player, steps)) return false;
    const Side end = SideOf(after, player);
    for (const Play& p : AllPlays(position, player, die1, die2))
        if (p.end == end) return true;
    return false;
}

bool CannotPlay(const Position& position, int player, int die1, int die2) {
    const std::vector<Play> plays = AllPlays(position, player, die1, die2);
    return plays.size() == 1 && plays.front().steps.empty();
}

}  // namespace lodrin
