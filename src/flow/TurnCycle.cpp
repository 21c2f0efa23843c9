#include "flow/TurnCycle.h"

#include "flow/Context.h"
#include "platform/Platform.h"

namespace lodrin {

void Pause(Context& ctx, int ms) { ctx.platform.Pause(ms); }

// The turn cycle proper is still to come; until then a game goes no further
// than its set-up.
void RollDice(Context&) {}
void StartGame(Context&) {}
void BeginHumanTurn(Context&) {}
void EndGame(Context&) {}

}  // namespace lodrin
