// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sections of the settings store, all under the application name
// AppName (game/AppName.h). Only the store names them: a player's entries
// are the player profile's (store/PlayerProfile), the development password
// is store/DevelopmentPassword's.
//
// "Speed"     the three speeds as NAME + ".Dice", ".Other", ".Pieces"; the
//             older single speed was NAME alone
// "ThreeD"    the 3-D switch as NAME, "True" or "False"
// NAME        the toolbar's button layout as "Toolbar1"
// "Players"   the program's own settings of each player, as NAME + "." and
//             the setting's name ("Ann.BoardSize"); a name holds no ".", so
//             no two players' keys meet
// "Level", "SuspendedLevel"
//             where older versions kept the levels, as NAME
// "Development"
//             the development password's hash as "PasswordHash"

#include <array>

namespace lodrin {

inline constexpr const char* SpeedSection = "Speed";
inline constexpr const char* DiceSpeedSuffix = ".Dice";
inline constexpr const char* OtherSpeedSuffix = ".Other";
inline constexpr const char* PiecesSpeedSuffix = ".Pieces";
inline constexpr const char* ThreeDSection = "ThreeD";
inline constexpr const char* ToolbarKey = "Toolbar1";
inline constexpr const char* ProfileSection = "Players";
inline constexpr const char* OldLevelSection = "Level";
inline constexpr const char* OldSuspendedLevelSection = "SuspendedLevel";
inline constexpr const char* DevelopmentSection = "Development";
inline constexpr const char* PasswordHashKey = "PasswordHash";

// Every section the store names besides the players' own. A player of one
// of these names (in any letter case) keeps the toolbar layout in the
// profile's section, since their own section is one of these. "Toolbar1"
// counts too: it is the key the layout is kept under.
inline constexpr std::array<const char*, 7> StoreSections = {
    SpeedSection,       ThreeDSection, ProfileSection, OldLevelSection, OldSuspendedLevelSection,
    DevelopmentSection, ToolbarKey};

}  // namespace lodrin
