/*
 * Gives the start-up steps minimal bodies over Context: the user is "Player", no suspended game is
 * reported, and resuming one just sets up a new game.
 */
#include "store/Startup.h"

#include <cstdlib>

#include "game/Context.h"
#include "game/GameSetup.h"
#include "platform/Platform.h"

namespace lodrin {

void AskUserName(Context& ctx) { ctx.g.UserName = "Player"; }
void SaveLastPlayer(Context&) {}
void LoadSpeeds(Context&) {}
void LoadColours(Context&) {}
void LoadDefaults(Context&) {}
void LoadThreeD(Context&) {}
void ShowScoresAtStart(Context&) {}
void CheckSuspendedGame(Context& ctx) { ctx.g.SuspendedGameExists = false; }
void ResumeSuspendedGame(Context& ctx) { SetUpNewGame(ctx.g); }
void SaveThreeDAndEnd(Context& ctx) {
    ctx.platform.EndProgram();
    // Stops control from going back to the caller should EndProgram return.
    std::abort();
}

}  // namespace lodrin
