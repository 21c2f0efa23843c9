// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moving the oldest games of the record file to its archive, made safe
// against the program being ended at any moment (a kill, a crash, the power
// going). Before the archive grows, a small note beside the record says how
// long the archive was, how many games move and how long the record was;
// then the games are appended to the archive, the record is replaced by the
// games that stay, and the note is removed. A note found later means a
// move was cut short: the archive is cut back to the length it names while
// the record still holds every game, and the move is made again, so every
// game ends up in exactly one of the two files, once. Games are never
// recognised by their contents: two games may well read the same.
//
// Every read and copy goes in steps of bounded size; no file is read whole.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace lodrin {

// The three files of a move: the record, its archive and the move's note.
struct RecordFiles {
    std::filesystem::path record;
    std::filesystem::path archive;
    std::filesystem::path marker;
};
RecordFiles RecordFilesOf(const std::filesystem::path& folder, const std::string& user);

// What the note of a move says.
struct ArchiveMove {
    std::uintmax_t archiveLength = 0;  // the archive before the games were added
    std::uintmax_t games = 0;          // the games moved
    std::uintmax_t recordLength = 0;   // the record before the move
    std::uintmax_t movedLength = 0;    // the bytes moved: the record's first games
    bool operator==(const ArchiveMove&) const = default;
};
std::string FormatArchiveMove(const ArchiveMove& move);
std::optional<ArchiveMove> ParseArchiveMove(const std::string& text);

// The size of the steps the files are copied in.
inline constexpr std::size_t ArchiveStep = std::size_t{1} << 16;

// When the record holds more than `cap` games, moves the oldest to the end
// of the archive so that `cap` stay. A move cut short earlier is finished
// first. A failure part way leaves both files as they were before the move.
std::error_code ArchiveOldGames(const RecordFiles& files, std::size_t cap,
                                std::size_t step = ArchiveStep);

// Finishes a move cut short when its note is there: nothing when there is
// none. A note that cannot be read says nothing that could be undone; it is
// removed, the files are left as they stand, and the failure says so.
std::error_code FinishArchiveMove(const RecordFiles& files);

// The length of the archive that holds whole moves only: the length a note
// names while the record still holds the games being moved, else nullopt
// (the whole archive counts). For reading while a move stands unfinished.
std::optional<std::uintmax_t> FinishedArchiveLength(const RecordFiles& files);

// The writes of a move, in the order they are made.
enum class ArchiveWrite {
    Note,         // the note, through a temporary file
    ArchivePart,  // one step of the games appended to the archive
    Record,       // the record replaced by the games that stay
    NoteRemoved,  // the note removed: the move is over
    CutBack,      // the archive cut back to the note's length
};

// For the store's tests: called before each write of a move, so that a test
// can end the process there and see what being killed at that moment
// leaves. Null (the default) calls nothing.
using ArchiveWriteHook = void (*)(ArchiveWrite);
void SetArchiveWriteHook(ArchiveWriteHook hook);

}  // namespace lodrin
