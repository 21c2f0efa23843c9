// SPDX-License-Identifier: GPL-3.0-or-later
#include "ai/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace lodrin::engine {

namespace {

// Closes the file however the read ends.
class FileHandle {
public:
    // Takes over the descriptor, and may be given the -1 of a failed open: the destructor then has
    // nothing to close.
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice, the second time perhaps after the number had
    // gone to another file.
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
    // Asks about the open descriptor, not the path, so the checks below hold for the very file
    // that is read even if the path is replaced meanwhile.
    if (::fstat(file.Get(), &st) != 0) {
        error = named + " cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // Opening a folder for reading succeeds on POSIX systems, so the open above does not catch it.
    if (S_ISDIR(st.st_mode)) {
        error = named + " is a folder, not a plain file";
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = named + " is not a plain file (a named pipe, a device or a socket)";
        return std::nullopt;
    }
    // A file of exactly mostBytes passes; one byte more is refused.
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > mostBytes) {
        error = TooLarge(named, mostBytes);
        return std::nullopt;
    }
    // The size is read again as the bytes come: a file that grows while it
    // is read is refused at the bound all the same.
    std::string bytes;
    // Only saves regrowing the string: the loop reads to the end of the file, whatever size was
    // reported here.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), chunk, sizeof chunk);
        if (got < 0) {
            // A signal that arrives before any byte is read ends the call with EINTR; nothing is
            // lost, so the read is tried again.
            if (errno == EINTR) continue;
            error = named + " cannot be read (" + std::strerror(errno) + ")";
            return std::nullopt;
        }
        if (got == 0) break;
        // Tested before the append, so the string never holds more than mostBytes.
        if (bytes.size() + static_cast<std::size_t>(got) > mostBytes) {
            error = TooLarge(named, mostBytes);
            return std::nullopt;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::uint64_t Fnv1a(const char* data, std::size_t size) {
    std::uint64_t hash = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i) {
        // Through unsigned char: where char is signed, a byte of 0x80 or more would otherwise be
        // widened with ones and disturb the upper bits as well.
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Lowest byte first on any machine: 0x1234 in 2 bytes goes out as 0x34, 0x12. Bits above the given
// bytes are dropped; at most 8 bytes make sense, as a shift by 64 is undefined.
void PutUint(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Undoes PutUint. The length is not checked here: at + bytes must not pass the end of the string.
std::uint64_t GetUint(const std::string& in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint64_t>(
                 static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]))
             << (8 * i);
    return v;
}

void PutFloats(std::string& out, const std::vector<float>& values) {
    for (float f : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        PutUint(out, bits, 4);
    }
}

namespace {

// A weight as the sentences show it: "3e+38", "1000".
std::string FormatWeight(float f) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
    return text;
}

}  // namespace

// The sizes the vectors already have decide how much is read, 4 bytes a value. They are filled in
// place, so after a refusal they hold a mix of new and old values.
bool GetWeights(const std::string& in, std::size_t at,
                std::initializer_list<std::vector<float>*> parts, float largest,
                const std::string& what, std::string& error) {
    for (std::vector<float>* part : parts)
        for (float& f : *part) {
            const auto bits = static_cast<std::uint32_t>(GetUint(in, at, 4));
            std::memcpy(&f, &bits, sizeof f);
            at += 4;
            // Must come before the bound: a comparison with NaN is false, so NaN would pass the
            // test below.
            if (!std::isfinite(f)) {
                error = what + " holds a value that is not a finite number";
                return false;
            }
            if (std::fabs(f) > largest) {
                error = what + " holds a weight of " + FormatWeight(f) +
                        ", beyond the largest a trained network has (" + FormatWeight(largest) +
                        " either way)";
                return false;
            }
        }
    return true;
}

bool ReplaceWithBytes(const std::string& path, const std::string& bytes, std::string& error) {
    // In the same folder as the target, because a rename cannot cross from one file system to
    // another.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing pushes out what is still buffered, so a disk that fills up on the last bytes
        // shows in the test below.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            error = "cannot write " + temporary;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        error = "cannot rename " + temporary + " to " + path;
        return false;
    }
    return true;
}

}  // namespace lodrin::engine
