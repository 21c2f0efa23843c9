#pragma once
// The players, scores and saved-state operations that start-up, game end and
// the commands call.

namespace lodrin {

struct Context;

// The user-name dialog; leaves the chosen name in UserName, empty on Cancel.
void AskUserName(Context& ctx);
void SaveLastPlayer(Context& ctx);
void LoadSpeeds(Context& ctx);
void LoadColours(Context& ctx);
void LoadDefaults(Context& ctx);
void LoadThreeD(Context& ctx);
// The running totals with "Shall we play?"; No ends the program.
void ShowScoresAtStart(Context& ctx);
void CheckSuspendedGame(Context& ctx);
void ResumeSuspendedGame(Context& ctx);
// Saves the 3-D setting and ends the program.
[[noreturn]] void SaveThreeDAndEnd(Context& ctx);

}  // namespace lodrin
