#pragma once
// Writes the game being played into the user's record file as it goes: a
// line for each thing that happens, flushed at once, so that a crash loses
// nothing recorded before it. It takes what happened as values and returns
// what the user should be told; the flow shows it.
//
// A record file that cannot be read, or a line of it that cannot, is
// reported once a session and never stops the game; a file that cannot be
// written is reported once a game, and the game goes on unrecorded.

#include <filesystem>
#include <optional>
#include <string>

#include "game/Position.h"
#include "store/GameRecord.h"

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
    // when the file's last game is that suspended game (its moves lead to
    // `board`); otherwise a new record starts at the board and cube.
    Message ResumeGame(const GameRecord& header, const Position& board, int cubeValue,
                       int cubeOwner);
    Message Record(const RecordEvent& e);
    Message Finish(const RecordResult& r);

    // A game is being recorded.
    bool Recording() const { return recording_; }
    const GameRecord& Current() const { return game_; }
    // The position the record has reached.
    const Position& Board() const { return board_; }
    const std::filesystem::path& Path() const { return path_; }

private:
    Message Append(const std::string& text);
    // Reads the file once a session: repairs a line cut short, moves the
    // oldest games to the archive. Returns the file's games.
    std::optional<RecordFileContent> Prepare(Message& message);

    std::filesystem::path path_;
    std::filesystem::path archive_;
    GameRecord game_;
    Position board_{};
    bool recording_ = false;
    bool unreadableReported_ = false;
    bool writeFailed_ = false;
};

// "The game record ... could not all be read; ..." for a file that held
// something that could not be read.
std::string UnreadableRecordMessage(const std::filesystem::path& path);

}  // namespace lodrin
