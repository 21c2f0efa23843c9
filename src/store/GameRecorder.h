// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes the game being played into the user's record file as it goes: a
// line for each thing that happens, flushed at once, so that a crash loses
// nothing recorded before it. It takes what happened as values and returns
// what the user should be told; the flow shows it.
//
// A record file that cannot be read, or a line of it that cannot, is
// reported once a session and never stops the game; a file that cannot be
// written is reported once a game, and the game goes on unrecorded.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/Position.h"
#include "store/GameRecord.h"
#include "store/RecordArchive.h"

namespace lodrin {

class GameRecorder {
public:
    GameRecorder(std::filesystem::path folder, std::string user);

    // What the game needs to say after a call; empty when nothing went wrong.
    using Message = std::string;

    // A new game from the starting position; `header` holds its start time,
    // player and options.
    Message BeginGame(const GameRecord& header);
    // A suspended game taken up again: the record of the game carries on
    // when the file's last game is unfinished and its moves lead to `board`;
    // otherwise a new record starts at the board and cube.
    Message ResumeGame(const GameRecord& header, const Position& board, int cubeValue,
                       int cubeOwner);
    Message Record(const RecordEvent& e);
    Message Finish(const RecordResult& r);

    // What the turn cycle reports, at the moments its phase changes.
    // The opening roll: the computer's die, the human's.
    Message Opening(int computerDie, int humanDie);
    // A side's turn is over: the dice it rolled and the steps the board
    // ended with (the game's numbering, as MoveList holds them), or no roll
    // at all (closed out on the bar). A cube turned since the last report
    // was doubled by the side that does not own it and taken by the owner.
    Message TurnEnded(int player, bool rolled, int die1, int die2, const MoveList& steps,
                      int cubeValue, int cubeOwner);
    // The game is over: a concession, or a double dropped when the winner
    // has not borne off every piece, then the result.
    Message GameEnded(int winner, bool conceded, const Position& board, int cubeValue,
                      int cubeOwner, const RecordResult& result);
    // The human suspends the game: a cube turned since the last report
    // first (a double taken just before), then the suspension.
    Message Suspended(int cubeValue, int cubeOwner);

    // The game begun has not started after all (the program ends while the
    // opening roll has no winner): its lines are cut off the record again,
    // when nothing was written after them, and nothing more is recorded of
    // it. A game with anything recorded beyond its first lines is left as it
    // is.
    void ForgetUnbegunGame();

    // A game is being recorded.
    bool Recording() const { return recording_; }
    const GameRecord& Current() const { return game_; }
    // The position the record has reached.
    const Position& Board() const { return board_; }
    const std::filesystem::path& Path() const { return path_; }
    const std::string& User() const { return user_; }

private:
    Message Append(const std::string& text);
    // Records a double and its take when the cube has turned.
    Message CubeTurned(int cubeValue, int cubeOwner);
    // The first message of several.
    static void Keep(Message& first, Message next);
    // Reads the file once a session: repairs a line cut short, moves the
    // oldest games to the archive. Returns the file's games.
    std::optional<RecordFileContent> Prepare(Message& message);

    std::string user_;
    RecordFiles files_;
    std::filesystem::path path_;
    GameRecord game_;
    Position board_{};
    bool recording_ = false;
    bool unreadableReported_ = false;
    bool archiveReported_ = false;
    bool writeFailed_ = false;
    int cube_ = 1;
    // The record's length before and after the lines BeginGame wrote.
    std::optional<std::uintmax_t> beganAt_;
    std::optional<std::uintmax_t> headerEnd_;
};

// The local date and time as the record writes them, "2026-12-20 16:21:05".
std::string NowText();

// "Part of the game record ... could not be read. ..." for a file that held
// something that could not be read.
std::string UnreadableRecordMessage(const std::filesystem::path& path);

}  // namespace lodrin
