#pragma once
// The players, scores and saved-state operations that start-up and game end
// call. The commands of the menu and toolbar live beside them:
// DisplayScores and ResetScores (store/Scores.h), DeleteUser
// (store/Players.h), SaveSuspendedGame (store/SuspendedGame.h), SaveConfig
// and SaveSpeeds (store/UserSettings.h); game end adds its points with
// AddGamePoints (store/Scores.h). The colours, defaults and 3-D switch are
// read and written by store/UserSettings and applied by flow/UserData.

namespace lodrin {

struct Env;

// The user-name dialog; leaves the chosen name in UserName, empty on Cancel.
void AskUserName(Env& ctx);
// Writes UserName to "LastPlayer.TXT"; a failure is reported and start-up
// goes on.
void SaveLastPlayer(Env& ctx);
// The three speeds of the user, converting the older single speed.
void LoadSpeeds(Env& ctx);
// The running totals with "Shall we play?"; No ends the program.
void ShowScoresAtStart(Env& ctx);
// Sets SuspendedGameExists when the user has a suspended-game file.
void CheckSuspendedGame(Env& ctx);
// Sets up a new game, then loads the suspended game over it and deletes the
// file; a file that holds no playable game is kept and reported.
void ResumeSuspendedGame(Env& ctx);

}  // namespace lodrin
