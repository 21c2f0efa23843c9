// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// User names and the names of the user's files and settings. Every file of a
// user lies in the players' folder, named after the user with a fixed
// extension; the name rule keeps every such name inside that folder.

#include <filesystem>
#include <string>
#include <vector>

#include "ui/Form.h"
#include "ui/frmUName.h"

namespace lodrin {

// Extensions of the user's files.
inline constexpr const char* ScoresExt = ".SCR";
inline constexpr const char* SuspendedExt = ".BGS";
inline constexpr const char* DefaultsExt = ".DEF";
inline constexpr const char* ColoursExt = ".BGC";
inline constexpr const char* LogExt = ".LOG";
// The record of every game, and the archive its oldest games move to.
inline constexpr const char* RecordExt = ".REC";
inline constexpr const char* RecordArchiveExt = ".ARC";
// The note that a move of the record's oldest games to the archive is under
// way; there only while one is, or after one was cut short.
inline constexpr const char* RecordMoveExt = ".MOV";
// The Expert level's totals, in the scores file's format. Not ".SCR": the
// user list reads every such file as a user.
inline constexpr const char* ExpertScoresExt = ".EXS";

// Every file of a user's, by its extension: deleted with the user, and
// named in the manual and the manual page.
inline constexpr const char* PlayerFileExtensions[] = {
    ScoresExt, SuspendedExt,     DefaultsExt,   ColoursExt,     LogExt,
    RecordExt, RecordArchiveExt, RecordMoveExt, ExpertScoresExt};

inline constexpr const char* LastPlayerFile = "LastPlayer.TXT";

// A user's file with an extension, in the players' folder.
std::filesystem::path UserFile(const std::filesystem::path& folder, const std::string& name,
                               const char* ext);

// The names of the known users: every plain file of the folder whose name
// ends in ".SCR", up to its first ".", in the order the folder lists them,
// without sorting or removing duplicates.
std::vector<std::string> KnownUsers(const std::filesystem::path& folder);

}  // namespace lodrin
