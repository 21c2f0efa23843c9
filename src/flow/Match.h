// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A match to a number of points beside money play: the match under way kept
// in the player profile, chosen in the preferences, shown beside the level
// and in the caption, and scored at the end of each of its games. Match
// points never reach the scores files.

#include <string>

#include "game/GameResult.h"
#include "game/MatchScore.h"

namespace lodrin {

struct Context;

// "5-point match 2-3" (the human's score first), with ", Crawford game"
// while it is; empty in money play.
std::string MatchScoreLine(const MatchScore& m);
// The same in the room beside the level: "2-3/5", "4-2/5 Crawford".
std::string MatchScoreShort(const MatchScore& m);
// The same for assistive technology: "5-point match: you 2, Lodrin 3".
std::string MatchScoreSpoken(const MatchScore& m);

// Reads the match under way from the profile into the game (its score and
// its level); money play when there is none.
void LoadMatch(Context& ctx);

// A game of the match is over with `result` for the game's Winner: the
// match's score moves on and is kept, or the match is over and counted in
// the player's match totals. Returns the end-of-game box's text, down to
// its question ("Next game?" or "Play again?").
std::string ScoreMatchGame(Context& ctx, const GameResult& result);

// The question Abandon match asks of the match under way.
std::string AbandonMatchQuestion(const MatchScore& m);
// Asks whether to give the match under way up and, when the player says
// so, ends it: it leaves the profile and, once a game of it has been
// played, counts as a match lost. Returns whether it was given up.
bool AbandonMatch(Context& ctx);

// The text of the player's finished matches, by level and length.
std::string MatchTotalsText(Context& ctx);
// The Scores menu's match totals.
void DisplayMatchTotals(Context& ctx);

}  // namespace lodrin
