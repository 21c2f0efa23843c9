// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of the files the program reads from its folder, made by the
// build (assets/): the one place each name is written. The build reads the
// list below to know what it makes.

namespace lodrin::asset {

// Toolbar pictures, in the image list's loading order.
inline constexpr const char* SuspendPicture = "suspend.bmp";
inline constexpr const char* ConcedePicture = "concede.bmp";
inline constexpr const char* ScoresPicture = "shoscore.bmp";
inline constexpr const char* ResetPicture = "reset.bmp";
inline constexpr const char* DoublePicture = "double.bmp";
inline constexpr const char* ColoursPicture = "colors.bmp";
inline constexpr const char* SpeedPicture = "setspeed.bmp";
inline constexpr const char* SuggestPicture = "suggest.bmp";

// The piece cursors and the splash picture.
inline constexpr const char* ThreeDCursor = "3dcursor.ico";
inline constexpr const char* FlatCursor = "2dcursor.ico";
inline constexpr const char* SplashPicture = "splash.bmp";

// Sounds.
inline constexpr const char* RollSound = "RollSnd.wav";
inline constexpr const char* MoveSound = "MoveSnd.wav";
// A piece landing on a crowded place: a point of more than six pieces, or a
// bin already holding more than one.
inline constexpr const char* OffSound = "OffSnd.wav";
inline constexpr const char* BarSound = "BarSnd.wav";
inline constexpr const char* HumanWinsSound = "YouWon.wav";
inline constexpr const char* ComputerWinsSound = "IWon.wav";

// The manual, and the pictures it shows: the game's own windows, drawn by
// the build.
inline constexpr const char* Manual = "UserMan.html";
inline constexpr const char* ManualBoardPicture = "manual-board.png";
inline constexpr const char* ManualClockwisePicture = "manual-clockwise.png";
inline constexpr const char* ManualSelectedPicture = "manual-selected.png";
inline constexpr const char* ManualToolbarPicture = "manual-toolbar.png";
inline constexpr const char* ManualColoursPicture = "manual-colors.png";
inline constexpr const char* ManualSpeedPicture = "manual-speed.png";
inline constexpr const char* ManualPipCountPicture = "manual-pipcount.png";
inline constexpr const char* ManualHistoryPicture = "manual-history.png";
inline constexpr const char* ManualTypedPicture = "manual-typed.png";

}  // namespace lodrin::asset
