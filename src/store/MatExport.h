// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Games of the record as a .mat match file, the plain text that analysis
// programs import: a money session (" 0 point match") or a match to N points
// (" 5 point match"), one "Game N" block per game with both players' scores
// before it (in a match the match score, the Crawford game's line ending in
// " (Crawford)"), one numbered line per pair of
// turns, the computer ("Lodrin") in the left column and the user in the
// right. Moves are written step by step from the mover's side (25 the bar,
// 0 off): "25/22* 13/8 13/8".
//
// Where the game followed a rule standard backgammon does not (a roll played
// in a way the standard rules forbid, a double played as two steps, a side
// closed out on the bar that does not roll) a comment line before the move
// says so, and the move is written as it was played; a side that did not
// roll is written as rolling 66, which cannot enter against a closed board.

#include <iosfwd>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/MatchScore.h"
#include "store/GameRecord.h"

namespace lodrin {

// The name the computer plays under.
inline constexpr const char* ComputerMatName = "Lodrin";

// A game's record can be written as a match game: it starts from the
// starting position, its moves play on the board, and its result (when it
// has one) is the one its moves, cube and last actions lead to.
bool ExportableAsMatch(const GameRecord& game);
// Why a game cannot be written as a match game, as the end of a sentence
// ("resumed from a position, not played from the start"); empty when it
// can. With the game's lines in its file, the lines are named too.
std::string WhyNotExportable(const GameRecord& game, const RecordLines* lines = nullptr);

// A player's name as a match file holds it: bounded as the game bounds a
// user's name (letters, digits and spaces, at most MaxUserNameLength), the
// rest of it, and any other character, left out or made a space.
std::string MatName(const std::string& name);

// Writes a .mat match to a stream a game at a time, so that any number of
// games is written in bounded memory: the session's lines at once, then each
// game that can be exported as it is added, with the running scores.
// `date` is the session's date as "2026.12.20" (empty leaves it out);
// `matchLength` 0 for money play, else the length of the match the games
// belong to.
class MatWriter {
public:
    MatWriter(std::ostream& out, const std::string& humanName, const std::string& date,
              int matchLength = 0);
    // Writes the game when it can be exported; false when it is left out.
    // In a match, `before` is the match score before the game as the game
    // kept it (its Crawford flag marks the Crawford game); without it the
    // record's own match score of that length, else the scores run on from
    // the games written, the Crawford game the first after a side first
    // reaches one point short.
    bool Add(const GameRecord& game, const MatchScore* before = nullptr);
    int Written() const { return written_; }

private:
    std::ostream& out_;
    std::string human_;
    int length_ = 0;
    int scores_[2] = {0, 0};
    MatchScore running_;
    int written_ = 0;
};

// The .mat text of the games that can be exported, in the order given.
std::string ExportMat(const std::vector<GameRecord>& games, const std::string& humanName,
                      const std::string& date);
// The same for the games of one match to `matchLength` points, `before[i]`
// the match score before games[i].
std::string ExportMatch(const std::vector<GameRecord>& games, const std::vector<MatchScore>& before,
                        int matchLength, const std::string& humanName, const std::string& date);

// A .mat file read back.
enum class MatActionKind { Move, Double, Take, Drop, Wins };
struct MatAction {
    MatActionKind kind = MatActionKind::Move;
    int column = 0;  // 0 the left player, 1 the right
    int die1 = 0;
    int die2 = 0;
    std::vector<PlayedStep> steps;
    int value = 0;  // the cube offered, or the points won
    bool operator==(const MatAction&) const = default;
};
struct MatGame {
    std::string names[2];
    int scores[2] = {0, 0};
    bool crawford = false;  // its score line marks the Crawford game
    std::vector<MatAction> actions;
    std::vector<std::string> comments;  // comment lines inside the game
};
struct MatMatch {
    int length = -1;
    std::vector<std::string> header;  // comment lines before the first game
    std::vector<MatGame> games;
};
// nullopt when the text is not a .mat match.
std::optional<MatMatch> ParseMat(const std::string& text);

}  // namespace lodrin
