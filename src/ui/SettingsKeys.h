// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every section and key the program keeps in the settings store, all under
// the application name AppName (ui/Form.h). A user's entries are named
// after the user: the speeds as the name with a suffix in "Speed", the 3-D
// switch as the name in "ThreeD", and the board size, the toolbar layout
// and the sound switch as keys in a section of the user's own name.

namespace lodrin {

// The three speeds: "Speed" / UserName + suffix; the older single speed was
// "Speed" / UserName.
inline constexpr const char* SpeedSection = "Speed";
inline constexpr const char* DiceSpeedSuffix = ".Dice";
inline constexpr const char* OtherSpeedSuffix = ".Other";
inline constexpr const char* PiecesSpeedSuffix = ".Pieces";

// The 3-D switch: "ThreeD" / UserName, "True" or "False".
inline constexpr const char* ThreeDSection = "ThreeD";

// In the user's own section: the board size in percent, the toolbar's
// button layout, whether the points' numbers are shown and whether the
// sounds play ("True" or "False").
inline constexpr const char* BoardSizeKey = "BoardSize";
inline constexpr const char* ToolbarKey = "Toolbar1";
inline constexpr const char* PointNumbersKey = "PointNumbers";
inline constexpr const char* SoundKey = "Sound";

// The computer's level, "Standard" or "Expert" (anything else reads as
// Standard): the user's default level as "Level" / UserName, the level of
// the user's suspended game as "SuspendedLevel" / UserName.
inline constexpr const char* LevelSection = "Level";
inline constexpr const char* SuspendedLevelSection = "SuspendedLevel";

// The development password's hash: "Development" / "PasswordHash".
inline constexpr const char* DevelopmentSection = "Development";
inline constexpr const char* PasswordHashKey = "PasswordHash";

}  // namespace lodrin
