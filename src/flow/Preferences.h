#pragma once
// The preferences asked before every game.

namespace lodrin {

struct Context;

// Shows frmPreferences modally (the doubling check box greyed out while a
// suspended game exists) and applies the choices on OK.
void ShowPreferences(Context& ctx);

}  // namespace lodrin
