// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `lodrin-engine export-mat [--match N] FILE`: a user's game record
// (NAME.REC) as a .mat file: its money games as a money session, or with
// --match N the games of its match N (numbered from the file's oldest game,
// as the history window numbers them) as that match.

#include <iosfwd>
#include <string>
#include <vector>

namespace lodrin {

// The .mat of a record file on `out`, messages on `err`. Returns the exit
// status: 0, or 2 when the file cannot be read or holds no such match.
int RunExportMat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lodrin
