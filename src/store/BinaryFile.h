// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing the user's small files. Binary files hold little-endian
// signed 16-bit values or single bytes without a header. A write always goes
// to offset 0 and never shortens a file: bytes beyond what is written stay.
// Every write is made in a temporary file beside the real one and renamed
// over it only when it is complete, so a full disk or a failure half way
// leaves the old file as it was and never a half-written one. Only a folder
// that takes no new file lets an existing file be written where it is, and
// then only inside its present length.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace lodrin {

using Bytes = std::vector<std::uint8_t>;

// A user's file is never read, written or created through a symbolic link:
// a link in its place is a file that cannot be opened.
bool IsLink(const std::filesystem::path& path);

// Why something that is not a plain file cannot be a user's file: "Is a
// directory" for a folder, "Not a plain file" for anything else (a named
// pipe, a device, a socket).
std::error_code NotAPlainFile(const std::filesystem::path& path);

// A file written from empty as a stream (the evaluation log); null when it
// cannot be created or a link stands in its place.
std::unique_ptr<std::ostream> CreateLogFile(const std::filesystem::path& path);

// The first `limit` bytes of a file (fewer when it is shorter); nullopt when
// it is missing, is not a plain file (a link is not) or cannot be opened.
std::optional<Bytes> ReadFileStart(const std::filesystem::path& path, std::size_t limit);

// Writes `bytes` at offset 0: a missing file is created, a longer one keeps
// its tail. An existing file that cannot be opened for writing (read-only),
// and a link in place of the file, are refused. Returns the failure, or an empty code on success.
std::error_code WriteFileStart(const std::filesystem::path& path, const Bytes& bytes);

// Whether a write failed for lack of room: the disk full, the user's quota
// used up, or the file larger than the process may write.
bool IsOutOfRoom(const std::error_code& ec);

// Writes `bytes` at offset 0 of an existing plain file where it stands,
// without a temporary file: a write inside the file's present length needs
// no new room on the disk. A missing or shorter file, a link and a
// read-only file are refused. Returns the failure, or an empty code.
std::error_code OverwriteFileStart(const std::filesystem::path& path, const Bytes& bytes);

// Replaces the whole content of a text file, with the same guarantees.
std::error_code ReplaceFile(const std::filesystem::path& path, const std::string& content);

// Replaces the whole content of a file with `length` bytes of `source`
// from `offset` on, copied in steps of bounded size, with the same
// guarantees. `source` may be `path` itself: the copy is made into the
// temporary file before it is renamed over the old one.
std::error_code ReplaceFileWithPart(const std::filesystem::path& path,
                                    const std::filesystem::path& source, std::uintmax_t offset,
                                    std::uintmax_t length);

// Replaces the whole content of a file with what `write` puts on the
// stream, written straight to the temporary file so that content of any
// length is written in bounded memory, with the same guarantees. A failure
// `write` returns leaves the old file as it was.
std::error_code ReplaceFileWritten(const std::filesystem::path& path,
                                   const std::function<std::error_code(std::ostream&)>& write);

// Why a file cannot be a user's file to write: a link in its place, or
// something that is not a plain file (a folder, a pipe); nothing for a plain
// file or none at all.
std::error_code RefusedFile(const std::filesystem::path& path);

// Opens a plain file for reading into `f`; false when it is missing, is not
// a plain file (a link is not) or cannot be opened.
bool OpenForReading(const std::filesystem::path& path, std::ifstream& f);

// Adds text at the end of the file, creating it when missing, and flushes
// it. A link in place of the file is refused, as is a read-only file.
std::error_code AppendToFile(const std::filesystem::path& path, const std::string& text);

// The reason the last stream operation failed, as the C library left it
// (an input/output error when it left none).
std::error_code StreamError();

// An existing file must open for reading and writing, as the user's files
// always are: a read-only file is refused instead of replaced, and a link or
// anything but a plain file instead of written through. Nothing for a file
// that is not there.
std::error_code CheckWritable(const std::filesystem::path& path);

// Cuts a plain file to `length` bytes; a link or anything but a plain file
// in its place is refused.
std::error_code CutFileAt(const std::filesystem::path& path, std::uintmax_t length);

// Removes a user's file. A link in its place is removed itself, never what
// it points to; a folder is refused. `found` tells whether anything was
// there. Returns the failure, or an empty code (also when nothing was).
std::error_code RemoveFile(const std::filesystem::path& path, bool* found = nullptr);

// The temporary file beside `path` that a write goes through.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& path);

// Creates an empty file when none exists; an existing one, or a link in its
// place, is left untouched.
void CreateIfMissing(const std::filesystem::path& path);

// Little-endian signed 16-bit values at a byte offset; bytes beyond the end
// of a short buffer read as 0.
std::int16_t GetInt16(const Bytes& bytes, std::size_t offset);
void PutInt16(Bytes& bytes, std::size_t offset, std::int16_t value);

// Three single bytes in order at the stream's current position. The read
// reports false, and leaves a, b and c alone, when it would run past the end.
bool ReadThreeBytes(std::istream& in, std::uint8_t& a, std::uint8_t& b, std::uint8_t& c);
void WriteThreeBytes(std::ostream& out, std::uint8_t a, std::uint8_t b, std::uint8_t c);

}  // namespace lodrin
