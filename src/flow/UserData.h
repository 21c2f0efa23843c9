#pragma once
// The user's stored colours, defaults and 3-D switch as the game uses them:
// read into the board's look and the preferences dialog, written back, and
// what could not be written shown to the user. The files and keys
// themselves are store/UserSettings'.

#include <functional>

namespace lodrin {

struct Context;
struct PreferenceChoices;

// The colours file into the colour table; true when it was read, and the
// board is then to be redrawn with them.
bool LoadColours(Context& ctx);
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
