// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record of every game a user plays, kept as a text file beside the
// user's other files ("NAME.REC"), one block of lines per game, a line
// written and flushed as each thing happens:
//
//   game: 2026-12-20 16:21:05
//   player: Alice
//   direction: clockwise
//   doubling: on
//   doubles defeated: off
//   level: Standard
//   match: 5 2 3
//   opening: computer 5, human 3
//   computer 5-3: 8/3 6/3
//   human 6-4: 24/18 13/9
//   computer: doubles
//   human: takes, cube 2 owned by human
//   human 6-6: cannot move
//   computer: closed out
//   human: suspends
//   human: resumes
//   result: human wins single, 2 points
//   end
//
// A game of a match has its "match:" line: the length and the score before
// the game (the human's first), and "crawford" when it is the Crawford game
// ("match: 5 4 2 crawford"); a money game, and every game of an older
// record, has none.
//
// Every move is written from the mover's own side. A game resumed from a
// suspension that was made before it had a record starts at "resumed at:"
// with the board (points 1 to 24 from the human's side, the human's pieces
// positive and the computer's negative, then both bars and both sides' pieces
// off, the human's first) and the cube, in place of the opening.
//
// A line cut short by a crash or a full disk, and anything that cannot be
// read, ends what is read of its game; the rest of the file is read on.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "game/GameResult.h"
#include "game/MatchScore.h"
#include "game/MoveNotation.h"
#include "game/Position.h"

namespace lodrin {

// The most games the record file keeps; older ones move to the archive file
// beside it (the profile's Archive file).
inline constexpr std::size_t RecordCap = 1000;

// The opponent's level as the record names it.
inline constexpr const char* StandardLevel = "Standard";

enum class RecordEventKind {
    Opening,     // dice: the computer's die, the human's
    Move,        // player, dice, steps
    CannotMove,  // player, dice
    ClosedOut,   // player on the bar against a closed board: no roll
    Double,      // player offers
    Take,        // player takes; cubeValue, cubeOwner after it
    Drop,        // player drops
    Concede,     // player concedes
    Suspend,
    Resume,
};

struct RecordEvent {
    RecordEventKind kind = RecordEventKind::Move;
    int player = Nobody;
    int die1 = 0;
    int die2 = 0;
    std::vector<PlayedStep> steps;
    int cubeValue = 1;
    int cubeOwner = Nobody;
    bool operator==(const RecordEvent&) const = default;
};

struct RecordResult {
    int winner = Nobody;
    ResultKind kind = ResultKind::Single;
    int points = 0;
    bool operator==(const RecordResult&) const = default;
};

struct GameRecord {
    std::string started;  // "2026-12-20 16:21:05"
    std::string player;
    bool clockwise = true;  // the human's pieces go round clockwise (the preferences' choice)
    bool doubling = true;
    bool doublesDefeated = false;
    std::string level = StandardLevel;
    // The match the game belongs to, with the score before it; length 0 in
    // money play.
    MatchScore match{};
    // A game taken up from a suspension made before it had a record: the
    // position and cube it resumed at. Such a game cannot be exported as a
    // match.
    std::optional<Position> resumedAt;
    int resumedCubeValue = 1;
    int resumedCubeOwner = Nobody;
    std::vector<RecordEvent> events;
    std::optional<RecordResult> result;
    // Part of the game's lines could not be read: what is here is the game
    // up to them.
    bool damaged = false;
    bool operator==(const GameRecord&) const = default;

    // The cube's value at the end (1 when it was never turned).
    int FinalCube() const;
    // The moves played (a roll that could not be played counts too).
    int MoveCount() const;
    // The last thing recorded is a suspension: the game goes on when resumed.
    bool Suspended() const;
};

// The lines of one thing happening, each ending in '\n'.
std::string GameHeaderLines(const GameRecord& game);
std::string EventLine(const RecordEvent& e);
std::string ResultLines(const RecordResult& r);
// A whole game as the file holds it.
std::string FormatGame(const GameRecord& game);

// Where a game's lines are in its file, counted from 1: for the messages
// that name a line.
struct RecordLines {
    std::size_t game = 0;             // the "game:" line
    std::vector<std::size_t> events;  // each event's
    std::size_t result = 0;           // the result's, 0 when there is none
    std::uintmax_t offset = 0;        // the byte the "game:" line starts at
};

struct RecordFileContent {
    std::vector<GameRecord> games;   // in the order played
    std::vector<RecordLines> lines;  // for each game
    // Something could not be read: the games it belonged to are marked
    // damaged (or, before any game, left out).
    bool damaged = false;
    // The file ends inside a line: a write cut short.
    bool cutShort = false;
};
RecordFileContent ParseRecords(const std::string& text);

// Far longer than any line the game writes: the rest of a longer line is
// not kept, so a damaged file never makes a line of any length.
inline constexpr std::size_t LongestRecordLine = 4096;

// Reads a record one game at a time, a small step of the stream at a time,
// so that a file of any length is read in bounded memory: the games
// are handed over as their lines are read. `limit` reads only the stream's
// first bytes.
class RecordReader {
public:
    explicit RecordReader(std::istream& in, std::optional<std::uintmax_t> limit = {});
    // The next game and where its lines are; false after the last.
    bool Next(GameRecord& game, RecordLines& lines);
    // What has been read so far held something that could not be read.
    bool Damaged() const { return damaged_; }
    // The stream ended inside a line.
    bool CutShort() const { return cutShort_; }

private:
    bool Fill();
    bool ReadLine();

    std::streambuf& in_;
    std::optional<std::uintmax_t> left_;  // the bytes still to be taken from the stream
    // Taken from the stream a step at a time: the stream is read ahead of
    // the games handed over by at most one step.
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::string line_;
    std::string key_;
    std::string value_;
    bool complete_ = false;
    bool pending_ = false;  // line_ is read and not yet taken
    std::size_t number_ = 0;
    std::uintmax_t read_ = 0;       // the bytes taken from the stream
    std::uintmax_t lineStart_ = 0;  // where line_ starts
    std::optional<GameRecord> current_;
    RecordLines currentLines_;
    bool skipping_ = false;  // the rest of a game after a line that cannot be read
    bool ended_ = false;     // "end" seen: only a new game may follow
    bool damaged_ = false;
    bool cutShort_ = false;
};

// Every game of a stream, as ParseRecords.
RecordFileContent ReadRecords(std::istream& in, std::optional<std::uintmax_t> limit = {});

// The position a game's record has reached, replaying its moves; nullopt when
// a move does not play on the board the record describes.
std::optional<Position> ReplayRecord(const GameRecord& game);

// The first of the game's events whose move does not play on the board the
// record has reached by then; nullopt when every move plays, and then the
// position the moves reach is put in `end` (when given).
std::optional<std::size_t> UnplayableMove(const GameRecord& game, Position* end = nullptr);

// The result the game's play leads to: a concession or a dropped double
// ends it for the other side, else the side with every piece off wins; the
// points as the game scores them with the cube the record reached. nullopt
// when the moves do not play or the game has not ended.
std::optional<RecordResult> ResultOfPlay(const GameRecord& game);
// The same with the position the game's moves reach (ReplayRecord's) given.
std::optional<RecordResult> ResultOfPlayAt(const GameRecord& game, const Position& end);

// Two boards hold the same pieces: the same count and side on each point,
// the same on the bars and off (an empty point's side does not count).
bool SameBoard(const Position& a, const Position& b);

// Reads a record file, or its first `limit` bytes; nullopt when it is
// missing or cannot be opened (a link in its place is such a file).
std::optional<RecordFileContent> ReadRecordFile(const std::filesystem::path& path,
                                                std::optional<std::uintmax_t> limit = {});
// Opens a record file for reading; false when it is missing, is no plain
// file (a link is not) or cannot be opened.
bool OpenRecordFile(const std::filesystem::path& path, std::ifstream& f);

// Cuts off a line left unfinished at the end of the file by a write cut
// short; nothing else is touched.
std::error_code CutUnfinishedLine(const std::filesystem::path& path);

}  // namespace lodrin
