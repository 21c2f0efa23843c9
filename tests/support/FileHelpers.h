// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers for the file tests: files built by hand, byte for byte.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "store/BinaryFile.h"

namespace lodrin::test {

inline void WriteRaw(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

inline Bytes ReadRaw(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline std::string ReadText(const std::filesystem::path& path) {
    const Bytes b = ReadRaw(path);
    return std::string(b.begin(), b.end());
}

// Little-endian 16-bit values as bytes.
inline Bytes Int16s(std::initializer_list<int> values) {
    Bytes b;
    for (int v : values) {
        const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
        b.push_back(static_cast<std::uint8_t>(u & 0xFF));
        b.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return b;
}

// Permission bits do not stop the superuser, so tests of read-only files and
// folders only mean something for an ordinary user.
inline bool PermissionsApply() { return ::geteuid() != 0; }

// Caps the size of any file this process writes while it lives, so that a
// write runs out of room part way as on a full disk. Unlike permission bits
// the cap holds the superuser too, so these tests run everywhere.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
        rlimit capped = old_;
        capped.rlim_cur = old_.rlim_max == RLIM_INFINITY ? bytes : std::min(bytes, old_.rlim_max);
        applied_ = ::setrlimit(RLIMIT_FSIZE, &capped) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Applied() const { return applied_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool applied_ = false;
};

// The names in a folder, to see that no temporary file was left behind.
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace lodrin::test
