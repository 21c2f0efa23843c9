// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every file the program reads from its own folder, in one table: the
// toolbar pictures, cursors and splash, the sounds, the manual and its
// pictures, and the Expert level's weights and bear-off table. `lodrin --check-files` lists
// them in this order, and the tests hold the build, the installation and
// the manual to it.

#include <span>

namespace lodrin {

struct ProgramFile {
    const char* name;
    // Read as a picture: it counts as there only when it can be decoded.
    bool picture;
};

std::span<const ProgramFile> ProgramFiles();

}  // namespace lodrin
