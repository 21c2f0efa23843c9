// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's moves as words, in the notation the record and the typed moves
// use (game/MoveNotation): the lines of the Moves window and of the
// history's moves box, and the sentences a screen reader is told of the
// computer's turn, the suggestion and the replay, which the board only
// shows as pieces that move.

#include <string>
#include <vector>

#include "game/GameState.h"
#include "game/MoveNotation.h"
#include "store/GameRecord.h"

namespace lodrin {

// The dice as players say them, the larger first: "6-4", "3-3".
std::string DiceText(int die1, int die2);

// One thing of a game's record as its line, without the line's end:
// "3. Lodrin 6-4: 24/18 13/9", "Ann doubles", "Ann takes, the cube at 2".
// `turns` counts the turns written so far; a turn moves it on.
std::string RecordEventText(const RecordEvent& e, const std::string& human, int& turns);
// Every thing of the record, a line each.
std::string RecordEventLines(const GameRecord& game, const std::string& human);

// What the Moves window shows of the game: a line for each thing of its
// record and, once it is over, a blank line and the result ("You won:
// 2 points").
std::string MovesText(const GameRecord& game, const std::string& human);

// A side's turn as a sentence: "Lodrin rolled 6-4: 24/18 13/9", "Ann rolled
// 6-6: cannot move", "Lodrin is closed out and does not roll". `rolled` is
// false for a side on the bar against a closed board.
std::string TurnSentence(const std::string& who, bool rolled, int die1, int die2,
                         const std::vector<PlayedStep>& steps);

// The computer's turn just played: its dice and MoveList from SavedBoard,
// or its turn on the bar against a closed board.
std::string ComputerTurnSentence(const GameState& g, bool shutOut);
// The replay of the computer's last move: "Replay: Lodrin rolled 6-4: ...",
// its LastComputerDice and LastMoveList from SavedBoard.
std::string ReplaySentence(const GameState& g);
// The suggestion for the human's dice from `before`: "Suggested: 13/9 13/10".
std::string SuggestionSentence(const Position& before, const MoveList& steps);

}  // namespace lodrin
