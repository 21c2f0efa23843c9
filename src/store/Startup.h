#pragma once
// The players, scores and saved-state operations that start-up and game end
// call. The commands of the menu and toolbar live beside them:
// DisplayScores and ResetScores (store/Scores.h), DeleteUser
// (store/Players.h), SaveSuspendedGame (store/SuspendedGame.h), SaveConfig
// and SaveSpeeds (store/UserSettings.h); game end adds its points with
// AddGamePoints (store/Scores.h).

namespace lodrin {

struct Context;

// The user-name dialog; leaves the chosen name in UserName, empty on Cancel.
void AskUserName(Context& ctx);
// Writes UserName to "LastPlayer.TXT"; a failure is reported and start-up
// goes on.
void SaveLastPlayer(Context& ctx);
// The three speeds of the user, converting the older single speed.
void LoadSpeeds(Context& ctx);
// The colours file into the colour table; redraws when it was read.
void LoadColours(Context& ctx);
// The defaults file into the preferences dialog, which is loaded but not
// shown (GameState::LoadedPreferences).
void LoadDefaults(Context& ctx);
// The 3-D switch, the piece size and the tick of mnuThreeD.
void LoadThreeD(Context& ctx);
// The running totals with "Shall we play?"; No ends the program.
void ShowScoresAtStart(Context& ctx);
// Sets SuspendedGameExists when the user has a suspended-game file.
void CheckSuspendedGame(Context& ctx);
// Sets up a new game, then loads the suspended game over it and deletes the
// file; a file that holds no playable game is kept and reported.
void ResumeSuspendedGame(Context& ctx);
// Saves the 3-D setting and ends the program.
[[noreturn]] void SaveThreeDAndEnd(Context& ctx);

}  // namespace lodrin
