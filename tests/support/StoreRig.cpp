// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/StoreRig.h"

#include <unistd.h>

#include <atomic>
#include <string>

namespace lodrin::test {

// Gives each caller in a process a folder of its own, named by process id and an atomic counter;
// StoreRig ties one to its lifetime.
std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("lodrin-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A folder left by an earlier process with the same id would otherwise bring its old files
    // along.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

StoreRig::StoreRig() : folder(FreshFolder()) {}

StoreRig::~StoreRig() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace lodrin::test
