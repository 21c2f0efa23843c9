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

struct Env;

// Extensions of the user's files.
inline constexpr const char* ScoresExt = ".SCR";
inline constexpr const char* SuspendedExt = ".BGS";
inline constexpr const char* DefaultsExt = ".DEF";
inline constexpr const char* ColoursExt = ".BGC";
inline constexpr const char* LogExt = ".LOG";
// The record of every game, and the archive its oldest games move to.
inline constexpr const char* RecordExt = ".REC";
inline constexpr const char* RecordArchiveExt = ".ARC";

inline constexpr const char* LastPlayerFile = "LastPlayer.TXT";

// Settings sections.
inline constexpr const char* SpeedSection = "Speed";
inline constexpr const char* ThreeDSection = "ThreeD";

// The current user's file with an extension, in the players' folder.
std::filesystem::path UserFile(const Env& ctx, const char* ext);
std::filesystem::path UserFile(const std::filesystem::path& folder, const std::string& name,
                               const char* ext);

// The names of the known users: every plain file of the folder whose name
// ends in ".SCR", up to its first ".", in the order the folder lists them,
// without sorting or removing duplicates.
std::vector<std::string> KnownUsers(const std::filesystem::path& folder);

}  // namespace lodrin
