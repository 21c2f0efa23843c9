// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The move suggestion: the human's best move found by the computer's own
// machinery (mirrored for the human's direction), shown on the board for a
// moment and then withdrawn.

namespace lodrin {

struct Context;

// Fills SuggestList with the best move of one or two steps (two different
// dice, or a double played as two steps).
void SuggestSearch(Context& ctx);
// Fills SuggestList with the best move of up to four steps for a double.
void SuggestDoubles(Context& ctx);

// Searches, shows and withdraws a suggested move for the human's roll.
void SuggestMove(Context& ctx);

}  // namespace lodrin
