// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's stored data as the game uses it: the name, the scores, the
// speeds, colours, defaults and 3-D switch and the suspended game, read into
// the game, the board's look and the preferences dialog, written back, and
// what went wrong shown to the user. The files and keys themselves are
// store/'s, whose functions take values and return what happened.

#include <cstddef>
#include <functional>
#include <string>

#include "store/PlayerProfile.h"

namespace lodrin {

struct Context;
struct PreferenceChoices;

// The current user's profile: their files and settings.
PlayerProfile UserProfile(Context& ctx);

// The colours file into the colour table; true when it was read, and the
// board is then to be redrawn with them.
bool LoadColours(Context& ctx);

// The user-name dialog; leaves the chosen name in UserName, empty on Cancel.
void AskUserName(Context& ctx);
// Writes UserName to "LastPlayer.TXT"; a failure is reported and start-up
// goes on.
void SaveLastPlayer(Context& ctx);
// "&Delete user": asks "Delete which user?" and removes that user's files
// and settings; the current user cannot be deleted.
void DeleteUser(Context& ctx);
// The deletion of a name already chosen, with its messages: first, when
// the player has recorded games, whether they go too; then the five steps
// and everything else of the player's.
void DeleteUserNamed(Context& ctx, const std::string& name);
// "Delete the 3 recorded games of Ann too?" ("game" for one).
std::string RecordedGamesQuestion(const std::string& name, std::size_t games);

// The running totals with "Shall we play?"; No ends the program.
void ShowScoresAtStart(Context& ctx);
// "&Display scores" and the toolbar's "shoscore".
void DisplayScores(Context& ctx);
// "&Reset scores" and the toolbar's "reset": zeroes both totals, no
// confirmation asked.
void ResetScores(Context& ctx);

// The three speeds of the user, converting the older single speed.
void LoadSpeeds(Context& ctx);
// Stores the three speeds under the user's keys, as the speed dialog does
// when it closes.
void SaveSpeeds(Context& ctx);

// Sets SuspendedGameExists when the user has a suspended-game file.
void CheckSuspendedGame(Context& ctx);
// Sets up a new game, then loads the suspended game over it and deletes the
// file; a file that holds no playable game is kept and reported.
void ResumeSuspendedGame(Context& ctx);
// Writes the colours file when the colours dialog closes; "Could not write
// to " and the path on failure. True when written.
bool SaveConfig(Context& ctx);
// The defaults file into the preferences dialog, which is loaded but not
// shown (PreferencesState::loaded).
void LoadDefaults(Context& ctx);
// Writes the defaults file: "Selected preferences saved as your defaults."
// or "Couldn't write default info to " and the path. True when written.
bool SaveDefaults(Context& ctx, const PreferenceChoices& choices);
// The 3-D switch, the piece size and the tick of mnuThreeD.
void LoadThreeD(Context& ctx);
// Saves the 3-D setting and ends the program.
[[noreturn]] void SaveThreeDAndEnd(Context& ctx);

// "&Suspend game": writes the file and ends the program through
// SaveThreeDAndEnd. `closeLog` closes the evaluation log first when it is
// open. When the file cannot be written, reports "Could not write to ..."
// and returns; the game goes on unchanged.
void SaveSuspendedGame(Context& ctx, const std::function<void()>& closeLog = {});

}  // namespace lodrin
