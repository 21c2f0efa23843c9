// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/BinaryFile.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <istream>
#include <ostream>

namespace fs = std::filesystem;

namespace lodrin {

// Reads, replaces, appends to and removes files, reporting failures as error codes. Replacing goes
// through a temporary file beside the target: the old content is copied in when its tail must
// survive, the new bytes are written, and a rename puts the result in place. Writing straight into
// the file is kept for cases where it need not grow. Streams tell only that they failed, so
// callers set errno to 0 before opening and this function turns what is left there into a code, or
// into a general I/O error when it is still 0.
std::error_code StreamError() {
    const int e = errno;
    return e != 0 ? std::error_code(e, std::generic_category())
                  : std::make_error_code(std::errc::io_error);
}

namespace {

std::error_code LastError() { return StreamError(); }

}  // namespace

// An empty code means that the path is missing or is a regular file that opens for writing. The
// test open uses in | out, which neither creates nor truncates, so the content stays as it was.
std::error_code CheckWritable(const fs::path& path) {
    if (IsLink(path)) return std::make_error_code(std::errc::too_many_symbolic_link_levels);
    std::error_code ec;
    if (!fs::exists(path, ec)) return {};
    if (!fs::is_regular_file(path, ec)) return NotAPlainFile(path);
    errno = 0;
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!f.is_open()) return LastError();
    return {};
}

namespace {

// Writes `data` at offset 0 of `temp` (which holds a copy of the old file or
// nothing), then renames it over `path`. The temporary file is removed on
// any failure.
std::error_code WriteAndRename(const fs::path& temp, const fs::path& path, const char* data,
                               std::size_t size) {
    std::error_code ec;
    {
        errno = 0;
        // Opening with in | out keeps the bytes already there: writing 20 bytes over a copy of 100
        // leaves bytes 20 to 99 as they were. This mode does not create a file, so PrepareTemp has
        // to run first.
        std::fstream f(temp, std::ios::in | std::ios::out | std::ios::binary);
        if (!f.is_open()) {
            ec = LastError();
        } else {
            f.seekp(0);
            f.write(data, static_cast<std::streamsize>(size));
            f.flush();
            if (!f) ec = LastError();
            f.close();
            // Closing can still fail after a good flush, and such a file must not replace the old
            // one.
            if (!ec && f.fail()) ec = LastError();
        }
    }
    // The stream's scope has ended, so the file is closed before it takes the target's name. Until
    // this point the old file is untouched.
    if (!ec) fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
    }
    return ec;
}

// A fresh temporary file beside `path`: a copy of the old file when there is
// one, else empty.
std::error_code PrepareTemp(const fs::path& path, const fs::path& temp, bool keepOld) {
    std::error_code ec;
    // Clears a leftover from an interrupted run. If the name is a link, the link itself goes, not
    // its target. A failure here is dropped, because the copy or open below reports its own.
    fs::remove(temp, ec);
    ec.clear();
    if (keepOld && fs::exists(path, ec)) {
        fs::copy_file(path, temp, fs::copy_options::overwrite_existing, ec);
        return ec;
    }
    errno = 0;
    std::ofstream f(temp, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!f.is_open()) return LastError();
    return {};
}

// A folder that takes no new file, whose files the user may still write (a
// shared folder of the players' files), lets an existing file be written
// where it is, as long as the write stays inside the file: such a write
// needs no more room on the disk, so it cannot run out of room part way.
bool MayWriteInPlace(const fs::path& path, std::size_t size, const std::error_code& tempFailure) {
    // Only a lack of permission leads to writing in place; a full disk, for example, stays an
    // error.
    if (tempFailure != std::errc::permission_denied &&
        tempFailure != std::errc::operation_not_permitted)
        return false;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    const auto current = fs::file_size(path, ec);
    // A file of 50 bytes takes a write of 50, but not one of 51, which would have to grow it.
    return !ec && current >= size;
}

// Overwrites from offset 0 and leaves everything after size bytes alone. The file must exist,
// since in | out does not create it.
std::error_code WriteInPlace(const fs::path& path, const char* data, std::size_t size) {
    errno = 0;
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!f.is_open()) return LastError();
    f.seekp(0);
    f.write(data, static_cast<std::streamsize>(size));
    f.flush();
    if (!f) return LastError();
    f.close();
    if (f.fail()) return LastError();
    return {};
}

// Common path of WriteFileStart (keepTail true) and ReplaceFile (keepTail false).
std::error_code Write(const fs::path& path, const char* data, std::size_t size, bool keepTail) {
    if (std::error_code ec = CheckWritable(path)) return ec;
    const fs::path temp = TemporaryFileFor(path);
    if (std::error_code ec = PrepareTemp(path, temp, keepTail)) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        // Tried only when the tail is to be kept: a full replacement written in place would leave
        // the end of a longer old file behind the new content.
        if (keepTail && MayWriteInPlace(path, size, ec)) return WriteInPlace(path, data, size);
        return ec;
    }
    return WriteAndRename(temp, path, data, size);
}

}  // namespace

// Uses symlink_status, which looks at the link itself; status would follow it and describe the
// target. A missing path gives false.
bool IsLink(const fs::path& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

namespace {

// Gives a readable message to a refusal that has no errno value of its own, such as a pipe or a
// device.
class PlainFileCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "lodrin file"; }
    std::string message(int) const override { return "Not a plain file"; }
};

}  // namespace

std::error_code NotAPlainFile(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return std::make_error_code(std::errc::is_a_directory);
    // An error_code keeps only a pointer to its category, and categories compare by address, so
    // there must be one object that outlives the codes. The value 1 makes the code test as an
    // error.
    static const PlainFileCategory category;
    return {1, category};
}

// Like CheckWritable but without the trial open, for callers whose own operation will show whether
// access is allowed.
std::error_code RefusedFile(const fs::path& path) {
    if (IsLink(path)) return std::make_error_code(std::errc::too_many_symbolic_link_levels);
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) return NotAPlainFile(path);
    return {};
}

bool OpenForReading(const fs::path& path, std::ifstream& f) {
    std::error_code ec;
    // The status is taken without following links, so a link is refused even when it points to a
    // regular file.
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) return false;
    f.open(path, std::ios::in | std::ios::binary);
    return f.is_open();
}

// Creates the file if it is missing. Append mode puts the text at the current end of the file.
std::error_code AppendToFile(const fs::path& path, const std::string& text) {
    if (std::error_code ec = RefusedFile(path)) return ec;
    errno = 0;
    std::ofstream f(path, std::ios::out | std::ios::app | std::ios::binary);
    if (!f.is_open()) return StreamError();
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
    f.flush();
    if (!f) return StreamError();
    f.close();
    if (f.fail()) return StreamError();
    return {};
}

std::error_code CutFileAt(const fs::path& path, std::uintmax_t length) {
    if (std::error_code ec = RefusedFile(path)) return ec;
    std::error_code ec;
    // resize_file also lengthens, filling with zeros, when length exceeds the current size. A
    // missing file is an error.
    fs::resize_file(path, length, ec);
    return ec;
}

// A path that is already gone counts as success, and found tells the two cases apart; it may be
// null. A link is removed itself, even one that points to a folder, because the status describes
// the link.
std::error_code RemoveFile(const fs::path& path, bool* found) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (found) *found = fs::exists(st);
    if (!fs::exists(st)) return {};
    if (fs::is_directory(st)) return std::make_error_code(std::errc::is_a_directory);
    fs::remove(path, ec);
    return ec;
}

std::unique_ptr<std::ostream> CreateLogFile(const fs::path& path) {
    // A link in place of the log is not followed: opening it would truncate
    // whatever it points to.
    if (IsLink(path)) return nullptr;
    auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) return nullptr;
    return file;
}

// Appends to the whole name, so "a.dat" becomes "a.dat.tmp". Staying in the same folder keeps the
// later rename within one file system.
fs::path TemporaryFileFor(const fs::path& path) {
    fs::path temp = path;
    temp += ".tmp";
    return temp;
}

std::optional<Bytes> ReadFileStart(const fs::path& path, std::size_t limit) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) return std::nullopt;
    std::ifstream f(path, std::ios::in | std::ios::binary);
    if (!f.is_open()) return std::nullopt;
    Bytes bytes(limit);
    f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
    // A file shorter than limit gives only what was read: 10 bytes for a limit of 64. An empty
    // file gives an empty buffer, not nullopt.
    bytes.resize(static_cast<std::size_t>(f.gcount()));
    return bytes;
}

std::error_code WriteFileStart(const fs::path& path, const Bytes& bytes) {
    return Write(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), true);
}

// EDQUOT, a used-up disk quota, has no std::errc name, so it is compared by number within the
// generic category, the one StreamError uses.
bool IsOutOfRoom(const std::error_code& ec) {
    return ec == std::errc::no_space_on_device || ec == std::errc::file_too_large ||
           (ec.category() == std::generic_category() && ec.value() == EDQUOT);
}

// Never creates or lengthens the file. 48 bytes for a file of 40 are refused with
// no_space_on_device, which IsOutOfRoom recognises.
std::error_code OverwriteFileStart(const fs::path& path, const Bytes& bytes) {
    if (std::error_code ec = CheckWritable(path)) return ec;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return std::make_error_code(std::errc::no_such_file_or_directory);
    const auto current = fs::file_size(path, ec);
    if (ec) return ec;
    if (current < bytes.size()) return std::make_error_code(std::errc::no_space_on_device);
    return WriteInPlace(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::error_code ReplaceFile(const fs::path& path, const std::string& content) {
    return Write(path, content.data(), content.size(), false);
}

// The source may be the target itself: it is read while the new content goes to the temporary
// file, and it is closed before the rename.
std::error_code ReplaceFileWithPart(const fs::path& path, const fs::path& source,
                                    std::uintmax_t offset, std::uintmax_t length) {
    return ReplaceFileWritten(path, [&](std::ostream& out) {
        errno = 0;
        std::ifstream in(source, std::ios::in | std::ios::binary);
        if (!in.is_open()) return LastError();
        in.seekg(static_cast<std::streamoff>(offset));
        std::vector<char> buffer(std::size_t{1} << 16);
        // Copies in blocks of 64 KiB: a length of 150000 takes steps of 65536, 65536 and 18928.
        for (std::uintmax_t left = length; left > 0;) {
            const auto step =
                static_cast<std::streamsize>(std::min<std::uintmax_t>(left, buffer.size()));
            // Reset for each block, because reaching the end of the file sets no errno; a value
            // found after a short read then belongs to that read.
            errno = 0;
            in.read(buffer.data(), step);
            if (in.gcount() != step) {
                // The source is shorter than it was said to be.
                return errno != 0 ? LastError() : std::make_error_code(std::errc::io_error);
            }
            out.write(buffer.data(), step);
            if (!out) return LastError();
            left -= static_cast<std::uintmax_t>(step);
        }
        return std::error_code{};
    });
}

// The callback fills the temporary file and returns its own error, which stops the replacement and
// leaves the old file as it was.
std::error_code ReplaceFileWritten(const fs::path& path,
                                   const std::function<std::error_code(std::ostream&)>& write) {
    if (std::error_code ec = CheckWritable(path)) return ec;
    const fs::path temp = TemporaryFileFor(path);
    std::error_code ec = PrepareTemp(path, temp, false);
    if (!ec) {
        errno = 0;
        std::ofstream out(temp, std::ios::out | std::ios::binary | std::ios::trunc);
        if (!out.is_open()) ec = LastError();
        if (!ec) ec = write(out);
        // Catches a stream that failed although the callback returned success.
        if (!ec && !out) ec = LastError();
        if (!ec) {
            out.flush();
            if (!out) ec = LastError();
            out.close();
            if (!ec && out.fail()) ec = LastError();
        }
    }
    if (!ec) fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
    }
    return ec;
}

void CreateIfMissing(const fs::path& path) {
    // A link, even one that points nowhere, counts as there: following it
    // would create a file wherever it points.
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    // Any other outcome, including a status that could not be determined, leaves the path alone.
    if (st.type() != fs::file_type::not_found) return;
    // Append mode does not truncate, so a file that appears after the check keeps its content.
    std::ofstream f(path, std::ios::out | std::ios::binary | std::ios::app);
}

// Little-endian; bytes past the end read as 0. FF FF gives -1, and a buffer holding only 34 gives
// 0x0034 = 52.
std::int16_t GetInt16(const Bytes& bytes, std::size_t offset) {
    const unsigned lo = offset < bytes.size() ? bytes[offset] : 0u;
    const unsigned hi = offset + 1 < bytes.size() ? bytes[offset + 1] : 0u;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

void PutInt16(Bytes& bytes, std::size_t offset, std::int16_t value) {
    // Grows the buffer with zeros when needed: writing at offset 4 of an empty buffer makes it 6
    // bytes long.
    if (bytes.size() < offset + 2) bytes.resize(offset + 2);
    const auto u = static_cast<std::uint16_t>(value);
    bytes[offset] = static_cast<std::uint8_t>(u & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(u >> 8);
}

bool ReadThreeBytes(std::istream& in, std::uint8_t& a, std::uint8_t& b, std::uint8_t& c) {
    char buf[3];
    in.read(buf, 3);
    // On a short read the three outputs keep their old values.
    if (in.gcount() != 3) return false;
    a = static_cast<std::uint8_t>(buf[0]);
    b = static_cast<std::uint8_t>(buf[1]);
    c = static_cast<std::uint8_t>(buf[2]);
    return true;
}

// Reports nothing itself; a failure shows in the state of the stream.
void WriteThreeBytes(std::ostream& out, std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    const char buf[3] = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
    out.write(buf, 3);
}

}  // namespace lodrin
