// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Game > Paste position: a GNUbg ID read from the clipboard and shown in the
// review window's board, apart from the game in play, with the Expert's
// moves for the dice it carries, or its best move for each of the 21 rolls
// when it carries none. The game
// in play is never touched. A clipboard without a valid ID gets a box that
// says what was expected, and nothing else happens.

#include <string>

#include "ai/GnubgId.h"
#include "flow/Review.h"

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

// The position as the review window shows it: the side on roll to move,
// with what the window says of the ID, and without dice the cube's verdict
// where the side on roll may double (the Expert's, when it is there).
ReviewPosition PastedForReview(const Context& ctx, const PastedPosition& p);

// The command mnuPastePosition.
void PastePosition(Context& ctx);

}  // namespace lodrin
