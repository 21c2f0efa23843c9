// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A folder of its own for one test of the players' files, removed
// afterwards, with a settings store and a user: what the store's functions
// take, without the game's flow.

#include <filesystem>
#include <string>

#include "support/Fakes.h"

namespace lodrin::test {

// A new, empty folder under the temporary folder.
std::filesystem::path FreshFolder();

struct StoreRig {
    StoreRig();
    ~StoreRig();
    StoreRig(const StoreRig&) = delete;
    StoreRig& operator=(const StoreRig&) = delete;

    std::filesystem::path folder;
    FakeSettings settings;
    std::string user = "Ann";
};

}  // namespace lodrin::test
