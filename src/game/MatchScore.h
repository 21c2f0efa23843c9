// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A match to a number of points, or money play (length 0): the score before
// the game in play and whether that game is the Crawford game. In the first
// game after a side first reaches one point short of the match, no double
// may be offered; the games after it are post-Crawford.

namespace lodrin {

struct MatchScore {
    int length = 0;  // 0: money play, no match
    int human = 0;
    int computer = 0;
    bool crawford = false;  // the game in play is the Crawford game

    bool IsMatch() const { return length > 0; }
    bool Over() const { return IsMatch() && (human >= length || computer >= length); }
    // A side is one point short and the Crawford game has been played.
    bool PostCrawford() const {
        return IsMatch() && !crawford && !Over() && (human == length - 1 || computer == length - 1);
    }
    friend bool operator==(const MatchScore&, const MatchScore&) = default;
};

// The match lengths a player may choose.
inline constexpr int kMatchLengths[] = {1, 3, 5, 7, 9, 11, 13, 15, 17, 21, 25};

// The score after a game of `points` won by the human (or the computer);
// the next game is the Crawford game when this game brought a side to one
// point short for the first time.
inline MatchScore AfterGame(const MatchScore& before, bool humanWon, int points) {
    MatchScore after = before;
    after.crawford = false;
    if (!before.IsMatch()) return after;
    const bool shortBefore =
        before.human == before.length - 1 || before.computer == before.length - 1;
    (humanWon ? after.human : after.computer) += points;
    const bool shortAfter = after.human == after.length - 1 || after.computer == after.length - 1;
    after.crawford = !after.Over() && shortAfter && !shortBefore && after.length > 1;
    return after;
}

}  // namespace lodrin
