// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/MoveNotation.h"

#include <algorithm>
#include <cctype>

#include "game/Rules.h"

namespace lodrin {

namespace {

// Translates moves between the game's move list, steps in the mover's own numbering and text. In
// that numbering both sides run from 24 down to 1, with 25 the bar and 0 off. StepsOfMove converts
// a recorded move and has NormaliseSteps order it and mark its hits; FormatMove and FormatMatMove
// write such steps, ParseMove reads them back and PlaySteps applies them to a board.
int Opponent(int player) { return player == Computer ? Human : Computer; }

std::string PointName(int point, bool words) {
    // With `words` false the numbers stay, so an entry reads "25/22" instead of "bar/22".
    if (words && point == 25) return "bar";
    if (words && point == 0) return "off";
    return std::to_string(point);
}

std::string StepText(const PlayedStep& s, bool words) {
    std::string t = PointName(s.from, words) + "/" + PointName(s.to, words);
    if (s.hit) t += '*';
    return t;
}

// A point of either form: a number 0 to 25, "bar" or "off".
std::optional<int> ParsePoint(const std::string& text) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "bar") return 25;
    if (lower == "off") return 0;
    // At most two characters reach std::stoi, so it cannot overflow, and the digit test below
    // keeps it from throwing.
    if (lower.empty() || lower.size() > 2) return std::nullopt;
    for (char c : lower)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int n = std::stoi(lower);
    if (n > 25) return std::nullopt;
    return n;
}

// One word such as "13/7(2)", "24/18*/13" or "bar/22*".
bool ParseWord(std::string word, std::vector<PlayedStep>& out) {
    int repeat = 1;
    if (const auto open = word.find('('); open != std::string::npos) {
        // The count must be one digit and close the word: in "13/7(2)" the bracket is at 4 and the
        // size is 7.
        if (word.back() != ')' || open + 3 != word.size()) return false;
        const char n = word[open + 1];
        if (n < '1' || n > '4') return false;
        repeat = n - '0';
        word.resize(open);
    }
    std::vector<std::pair<int, bool>> points;  // point, hit on landing there
    std::size_t start = 0;
    // Using <= lets a trailing slash produce an empty last part, which ParsePoint refuses, so
    // "13/" fails.
    while (start <= word.size()) {
        const auto slash = word.find('/', start);
        std::string part = word.substr(start, slash == std::string::npos ? slash : slash - start);
        bool hit = false;
        if (!part.empty() && part.back() == '*') {
            hit = true;
            part.pop_back();
        }
        const std::optional<int> p = ParsePoint(part);
        if (!p) return false;
        points.emplace_back(*p, hit);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // A move needs a start and a landing, and a star on the start has nothing to hit.
    if (points.size() < 2 || points.front().second) return false;
    // The count repeats the whole chain: "24/18/13(2)" gives four steps, 24/18 and 18/13 twice
    // over.
    for (int r = 0; r < repeat; ++r)
        for (std::size_t i = 1; i < points.size(); ++i) {
            const PlayedStep s{points[i - 1].first, points[i].first, points[i].second};
            // Steps run strictly downwards, never out of off or onto the bar. Steps already added
            // to `out` stay there on failure; ParseMove then drops the whole list.
            if (s.from == 0 || s.to == 25 || s.to >= s.from) return false;
            out.push_back(s);
        }
    return true;
}

}  // namespace

// Board point 0 is the bar for either side when it is a source. As a target, anything past the
// mover's last point folds to 0: -1 for the human, 26 for the computer. The computer's board point
// 19 becomes 6.
int MoverPoint(int player, int boardPoint, bool source) {
    if (source && boardPoint == 0) return 25;
    if (player == Human) return boardPoint < 1 ? 0 : boardPoint;
    return boardPoint > 24 ? 0 : 25 - boardPoint;
}

// Reverses MoverPoint, except that an overshoot is lost: a piece borne off lands on exactly 0 for
// the human and 25 for the computer.
int BoardPoint(int player, int moverPoint, bool source) {
    if (source && moverPoint == 25) return 0;
    if (moverPoint == 0) return player == Human ? 0 : 25;
    return player == Human ? moverPoint : 25 - moverPoint;
}

void NormaliseSteps(const Position& before, int player, std::vector<PlayedStep>& steps) {
    // Highest source first puts bar entries at the front and a chain's later steps after its
    // earlier ones. It also brings equal steps together, which FormatMove needs to group them.
    std::stable_sort(steps.begin(), steps.end(), [](const PlayedStep& a, const PlayedStep& b) {
        return a.from != b.from ? a.from > b.from : a.to > b.to;
    });
    Position p = before;
    const int opponent = Opponent(player);
    for (PlayedStep& s : steps) {
        const int to = BoardPoint(player, s.to, false);
        // Hits are worked out afresh on the replayed copy, whatever the flag held before. This
        // must come before the step is applied, while the blot still stands; of 8/5 and 6/5 onto a
        // blot, only 8/5 gets the star.
        s.hit = to >= 1 && to <= 24 && p.Pt(to).Owner == opponent && p.Pt(to).Count == 1;
        const int from = BoardPoint(player, s.from, true);
        // A step without a piece to move is not applied to the copy but stays in the list.
        if (from == 0 ? p.Bar[player].Count > 0
                      : p.Pt(from).Owner == player && p.Pt(from).Count > 0)
            ApplyStepOn(p, player, from, to);
    }
}

std::vector<PlayedStep> StepsOfMove(const Position& before, int player, const MoveList& steps) {
    std::vector<PlayedStep> out;
    // Played in the written order: a human's entry {point, 0} is the note of
    // a hit when the other side's blot still stands there (the step that
    // hits it follows), else a piece borne off from the point.
    Position p = before;
    for (int i = 1; i <= steps.Count; ++i) {
        const MoveEntry& e = steps.Entry(i);
        if (player == Human && e.To == 0 && e.From >= 1 && e.From <= 24 &&
            p.Pt(e.From).Owner == Computer && p.Pt(e.From).Count > 0)
            continue;
        if (Position::InRange(e.From) && Position::InRange(e.To))
            ApplyStepOn(p, player, e.From, e.To);
        out.push_back({MoverPoint(player, e.From, true), MoverPoint(player, e.To, false), false});
    }
    // Starts again from `before`, not from `p`, which already has the steps played on it. The hit
    // flags written as false above are filled in here.
    NormaliseSteps(before, player, out);
    return out;
}

// Tests sources and blocked points, but neither the dice nor whether pieces still wait on the bar.
// On false the steps before the bad one remain played, so a caller that needs the old position
// must keep a copy. An empty list returns true.
bool PlaySteps(Position& position, int player, const std::vector<PlayedStep>& steps) {
    const int opponent = Opponent(player);
    for (const PlayedStep& s : steps) {
        // Keeps the board points worked out below within 0 to 25 before they index the position.
        if (s.from < 1 || s.from > 25 || s.to < 0 || s.to >= s.from) return false;
        const int from = BoardPoint(player, s.from, true);
        const int to = BoardPoint(player, s.to, false);
        if (from == 0) {
            if (position.Bar[player].Count <= 0) return false;
        } else if (position.Pt(from).Owner != player || position.Pt(from).Count <= 0) {
            return false;
        }
        // Only points 1 to 24 can be closed; bearing off skips the test.
        if (to >= 1 && to <= 24 && position.Pt(to).Owner == opponent && position.Pt(to).Count >= 2)
            return false;
        ApplyStepOn(position, player, from, to);
    }
    return true;
}

std::string FormatMove(const std::vector<PlayedStep>& steps) {
    std::string out;
    for (std::size_t i = 0; i < steps.size();) {
        std::size_t n = 1;
        // A count is read back only from 1 to 4, as many as a turn plays;
        // longer runs of one step (never from a game, but any list can be
        // given) are written as several groups.
        while (i + n < steps.size() && n < 4 && steps[i + n] == steps[i]) ++n;
        if (!out.empty()) out += ' ';
        out += StepText(steps[i], true);
        if (n > 1) {
            out += '(';
            out += std::to_string(n);
            out += ')';
        }
        i += n;
    }
    return out;
}

// Every step is written out singly and in numbers: "13/7 13/7", "6/0".
std::string FormatMatMove(const std::vector<PlayedStep>& steps) {
    std::string out;
    for (const PlayedStep& s : steps) {
        if (!out.empty()) out += ' ';
        out += StepText(s, false);
    }
    return out;
}

std::optional<std::vector<PlayedStep>> ParseMove(const std::string& text) {
    // The words parted by white space, split by hand: a string stream would
    // cost a locale look-up per word, and a long record has millions.
    std::vector<PlayedStep> steps;
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && space(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !space(text[i])) ++i;
        if (i > start && !ParseWord(text.substr(start, i - start), steps)) return std::nullopt;
    }
    // Blank text is refused, and so are more than 8 steps, the limit AppendStep also keeps:
    // "13/7(4) 8/7(4) 6/5" makes 9 and fails.
    if (steps.empty() || steps.size() > 8) return std::nullopt;
    return steps;
}

}  // namespace lodrin
