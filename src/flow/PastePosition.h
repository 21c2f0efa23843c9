// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Game > Paste position: a GNUbg ID read from the clipboard and shown apart
// from the game in play, with the Expert's moves for the dice it carries,
// or its best move for each of the 21 rolls when it carries none. The game
// in play is never touched. A clipboard without a valid ID gets a box that
// says what was expected, and nothing else happens.

#include <string>
#include <vector>

#include "ai/GnubgId.h"

namespace lodrin {

struct Context;

// The box for a clipboard that holds no ID, with the reason the reading
// gave.
std::string PasteRefusal(const std::string& reason);

// The pasted position as it is shown: seen by the side on roll, which
// plays as the human does (from its 24 point towards its 1 point), so that
// the moves are written in its own numbering.
struct PastedPosition {
    engine::GnubgState state;  // onRoll is Human, the cube and score turned round with it
    std::string id;            // the ID as pasted, without the blanks around it
    bool wasPlayer0 = false;   // the ID had its player 0 on roll
};
PastedPosition SeenByTheRoller(const engine::GnubgState& state, const std::string& id);

// What the window lists: the heading and one row per move (the dice's best
// moves), or per roll without dice ("6-5: ..."); `rows` empty without the
// Expert, which `heading` then says.
struct PasteListing {
    std::string heading;
    std::vector<std::string> rows;
};
PasteListing ListPastedPosition(const Context& ctx, const PastedPosition& p);

// The command mnuPastePosition.
void PastePosition(Context& ctx);

}  // namespace lodrin
