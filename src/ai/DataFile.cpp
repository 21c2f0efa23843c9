// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lodrin::engine {

namespace {

// Closes the file however the read ends.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

std::string TooLarge(const std::string& named, std::uint64_t mostBytes) {
    return named + " is larger than any the program reads (at most " + std::to_string(mostBytes) +
           " bytes)";
}

}  // namespace

std::optional<std::string> ReadDataFile(const std::string& path, const std::string& what,
                                        std::uint64_t mostBytes, std::string& error) {
    const std::string named = what + " " + path;
    // Without O_NONBLOCK, opening a named pipe waits until something writes
    // to it; with it the open returns at once and the type check refuses it.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        error = named + " cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0) {
        error = named + " cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (S_ISDIR(st.st_mode)) {
        error = named + " is a folder, not a plain file";
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = named + " is not a plain file (a named pipe, a device or a socket)";
        return std::nullopt;
    }
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > mostBytes) {
        error = TooLarge(named, mostBytes);
        return std::nullopt;
    }
    // The size is read again as the bytes come: a file that grows while it
    // is read is refused at the bound all the same.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = named + " cannot be read (" + std::strerror(errno) + ")";
            return std::nullopt;
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<std::size_t>(got) > mostBytes) {
            error = TooLarge(named, mostBytes);
            return std::nullopt;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace lodrin::engine
