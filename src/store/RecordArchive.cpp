// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/RecordArchive.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <vector>

#include "store/BinaryFile.h"
#include "store/GameRecord.h"
#include "store/PlayerProfile.h"

namespace fs = std::filesystem;

namespace lodrin {

namespace {

ArchiveWriteHook writeHook = nullptr;

void Before(ArchiveWrite write) {
    if (writeHook != nullptr) writeHook(write);
}

class MoveNoteCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "lodrin archive move"; }
    std::string message(int) const override {
        return "the note of a move cut short could not be read; both files are left as they are";
    }
};

std::error_code DamagedNote() {
    static const MoveNoteCategory category;
    return {1, category};
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// The size of a plain file; nullopt when there is none.
std::optional<std::uintmax_t> SizeOf(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) return std::nullopt;
    const auto size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return size;
}

// Where each game's first line starts, and the file's length; only a
// "game:" line that ends counts, as the reader counts it.
struct GameStarts {
    std::vector<std::uintmax_t> starts;
    std::uintmax_t length = 0;
};

std::optional<GameStarts> FindGameStarts(const fs::path& path, std::size_t step) {
    std::ifstream in;
    if (!OpenForReading(path, in)) return std::nullopt;
    static constexpr char Head[] = "game: ";
    constexpr std::size_t HeadLength = sizeof Head - 1;
    GameStarts out;
    std::vector<char> buffer(std::max<std::size_t>(step, 1));
    std::uintmax_t at = 0;
    std::uintmax_t lineStart = 0;
    std::size_t matched = 0;  // of the head, at the start of this line
    bool mismatched = false;
    for (;;) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        for (std::size_t i = 0; i < got; ++i, ++at) {
            const char c = buffer[i];
            if (c == '\n') {
                if (matched == HeadLength) out.starts.push_back(lineStart);
                lineStart = at + 1;
                matched = 0;
                mismatched = false;
            } else if (!mismatched && matched < HeadLength) {
                if (c == Head[matched])
                    ++matched;
                else
                    mismatched = true;
            }
        }
    }
    if (in.bad()) return std::nullopt;
    out.length = at;
    return out;
}

// Appends `length` bytes of `source` from its start to `target`, step by
// step, each step flushed.
std::error_code AppendPart(const fs::path& target, const fs::path& source, std::uintmax_t length,
                           std::size_t step) {
    errno = 0;
    std::ifstream in(source, std::ios::in | std::ios::binary);
    if (!in.is_open()) return StreamError();
    std::ofstream out(target, std::ios::out | std::ios::app | std::ios::binary);
    if (!out.is_open()) return StreamError();
    std::vector<char> buffer(std::max<std::size_t>(step, 1));
    while (length > 0) {
        const auto n =
            static_cast<std::streamsize>(std::min<std::uintmax_t>(length, buffer.size()));
        in.read(buffer.data(), n);
        if (in.gcount() != n) return std::make_error_code(std::errc::io_error);
        Before(ArchiveWrite::ArchivePart);
        errno = 0;
        out.write(buffer.data(), n);
        out.flush();
        if (!out) return StreamError();
        length -= static_cast<std::uintmax_t>(n);
    }
    out.close();
    if (out.fail()) return StreamError();
    return {};
}

// Undoes the append of a move that failed: the archive goes back to its old
// length and the note goes. When the archive cannot be cut back, the note
// stays for the next start to finish with.
void Undo(const RecordFiles& files, std::uintmax_t archiveLength) {
    Before(ArchiveWrite::CutBack);
    if (CutFileAt(files.archive, archiveLength)) return;
    Before(ArchiveWrite::NoteRemoved);
    RemoveFile(files.marker);
}

bool Digits(const std::string& s) {
    return !s.empty() && s.size() <= 19 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

RecordFiles RecordFilesOf(const fs::path& folder, const std::string& user) {
    return {PlayerFile(folder, user, PlayerFileKind::Record),
            PlayerFile(folder, user, PlayerFileKind::Archive),
            PlayerFile(folder, user, PlayerFileKind::MoveMarker)};
}

std::string FormatArchiveMove(const ArchiveMove& move) {
    return "archive length: " + std::to_string(move.archiveLength) +
           "\ngames moved: " + std::to_string(move.games) +
           "\nrecord length: " + std::to_string(move.recordLength) +
           "\nbytes moved: " + std::to_string(move.movedLength) + "\n";
}

std::optional<ArchiveMove> ParseArchiveMove(const std::string& text) {
    static const char* const keys[] = {
        "archive length: ", "games moved: ", "record length: ", "bytes moved: "};
    std::uintmax_t values[4] = {};
    std::size_t at = 0;
    for (int k = 0; k < 4; ++k) {
        const std::string key = keys[k];
        if (text.compare(at, key.size(), key) != 0) return std::nullopt;
        at += key.size();
        const auto nl = text.find('\n', at);
        if (nl == std::string::npos) return std::nullopt;
        const std::string number = text.substr(at, nl - at);
        if (!Digits(number)) return std::nullopt;
        values[k] = std::stoull(number);
        at = nl + 1;
    }
    if (at != text.size()) return std::nullopt;
    ArchiveMove m{values[0], values[1], values[2], values[3]};
    // A move moves something and leaves the record no longer than it was.
    if (m.games == 0 || m.movedLength == 0 || m.movedLength > m.recordLength) return std::nullopt;
    return m;
}

namespace {

// The note as it stands: nullopt when there is none; a damaged note as
// DamagedNote in `ec`.
std::optional<ArchiveMove> ReadNote(const fs::path& marker, std::error_code& ec) {
    ec.clear();
    if (!Exists(marker)) return std::nullopt;
    if ((ec = RefusedFile(marker))) return std::nullopt;
    // Far longer than any note; a longer file is no note of ours.
    const auto bytes = ReadFileStart(marker, 256);
    if (!bytes) {
        ec = StreamError();
        return std::nullopt;
    }
    const auto move = ParseArchiveMove(std::string(bytes->begin(), bytes->end()));
    if (!move) ec = DamagedNote();
    return move;
}

}  // namespace

std::error_code FinishArchiveMove(const RecordFiles& files) {
    std::error_code ec;
    const std::optional<ArchiveMove> move = ReadNote(files.marker, ec);
    if (ec == DamagedNote()) {
        Before(ArchiveWrite::NoteRemoved);
        RemoveFile(files.marker);
        return ec;
    }
    if (ec || !move) return ec;
    const std::uintmax_t archive = SizeOf(files.archive).value_or(0);
    const std::optional<std::uintmax_t> record = SizeOf(files.record);
    // The record is replaced as a whole, and only once the games are in the
    // archive, so its length tells how far the move got.
    if (record == move->recordLength && archive > move->archiveLength) {
        // The record still holds every game: what the archive gained since
        // the note was written is a part of them, cut off again.
        if ((ec = RefusedFile(files.archive)) || (ec = CheckWritable(files.archive))) return ec;
        Before(ArchiveWrite::CutBack);
        if ((ec = CutFileAt(files.archive, move->archiveLength))) return ec;
    }
    // Otherwise the move was over but for the note, or the files were
    // changed by something else since: they are left as they stand.
    Before(ArchiveWrite::NoteRemoved);
    return RemoveFile(files.marker);
}

std::optional<std::uintmax_t> FinishedArchiveLength(const RecordFiles& files) {
    std::error_code ec;
    const std::optional<ArchiveMove> move = ReadNote(files.marker, ec);
    if (!move || SizeOf(files.record) != move->recordLength) return std::nullopt;
    return move->archiveLength;
}

std::error_code ArchiveOldGames(const RecordFiles& files, std::size_t cap, std::size_t step) {
    if (Exists(files.marker))
        if (std::error_code ec = FinishArchiveMove(files)) return ec;
    for (const fs::path* p : {&files.record, &files.archive, &files.marker})
        if (std::error_code ec = RefusedFile(*p)) return ec;
    const std::optional<GameStarts> found = FindGameStarts(files.record, step);
    if (!found || found->starts.size() <= cap) return {};
    const std::size_t moving = found->starts.size() - cap;
    const std::uintmax_t cut = cap == 0 ? found->length : found->starts[moving];
    for (const fs::path* p : {&files.record, &files.archive})
        if (std::error_code ec = CheckWritable(*p)) return ec;
    // A line a write cut short at the archive's end would run into the
    // first line added.
    if (Exists(files.archive))
        if (std::error_code ec = CutUnfinishedLine(files.archive)) return ec;

    ArchiveMove move;
    move.archiveLength = SizeOf(files.archive).value_or(0);
    move.games = moving;
    move.recordLength = found->length;
    move.movedLength = cut;
    Before(ArchiveWrite::Note);
    if (std::error_code ec = ReplaceFile(files.marker, FormatArchiveMove(move))) return ec;
    if (std::error_code ec = AppendPart(files.archive, files.record, cut, step)) {
        Undo(files, move.archiveLength);
        return ec;
    }
    Before(ArchiveWrite::Record);
    if (std::error_code ec =
            ReplaceFileWithPart(files.record, files.record, cut, found->length - cut)) {
        Undo(files, move.archiveLength);
        return ec;
    }
    Before(ArchiveWrite::NoteRemoved);
    RemoveFile(files.marker);
    return {};
}

void SetArchiveWriteHook(ArchiveWriteHook hook) { writeHook = hook; }

}  // namespace lodrin
