#pragma once
// User names and the names of the user's files and settings. Every file of a
// user lies in the program folder, named after the user with a fixed
// extension; the name rule keeps every such name inside that folder.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace lodrin {

struct Context;

// The application name of the settings store and the title of message boxes.
inline constexpr const char* AppName = "Lodrin";

// Extensions of the user's files.
inline constexpr const char* ScoresExt = ".SCR";
inline constexpr const char* SuspendedExt = ".BGS";
inline constexpr const char* DefaultsExt = ".DEF";
inline constexpr const char* ColoursExt = ".BGC";
inline constexpr const char* LogExt = ".LOG";

inline constexpr const char* LastPlayerFile = "LastPlayer.TXT";

// Settings sections.
inline constexpr const char* SpeedSection = "Speed";
inline constexpr const char* ThreeDSection = "ThreeD";

// The longest user name: every file name made from it stays far inside what
// a file system takes, and the paths shown in messages stay readable.
inline constexpr std::size_t MaxUserNameLength = 32;

// A valid user name holds only spaces, digits and the letters A to Z and
// a to z, at most MaxUserNameLength of them and at least one letter or digit,
// so that it names files the program can create and find again (the empty
// name is valid too: it stands for no user).
bool IsValidUserName(const std::string& name);
// Why a name is refused, as the second line of the name dialog's message;
// empty for a valid name.
std::string UserNameRefusal(const std::string& name);

// The current user's file with an extension, in the program folder.
std::filesystem::path UserFile(const Context& ctx, const char* ext);
std::filesystem::path UserFile(const std::filesystem::path& folder, const std::string& name,
                               const char* ext);

// The names of the known users: every plain file of the folder whose name
// ends in ".SCR", up to its first ".", in the order the folder lists them,
// without sorting or removing duplicates.
std::vector<std::string> KnownUsers(const std::filesystem::path& folder);

}  // namespace lodrin
