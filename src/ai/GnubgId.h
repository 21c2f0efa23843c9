// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GNUbg IDs: a Position ID and a Match ID joined by ':', the form in which
// analysis programs exchange a position with its cube and dice. The Match ID
// is 12 characters of the same Base64 over a 9-byte key, a bit string least
// significant bit of byte 0 first, each field least significant bit first:
//   bits  0-3   log2 of the cube value
//   bits  4-5   cube owner: 0 player 0, 1 player 1, 3 centred
//   bit   6     the player on roll (or who rolled)
//   bit   7     Crawford game
//   bits  8-10  game state (1: a game is being played)
//   bit   11    the player who must act now
//   bit   12    a double is offered
//   bits 13-14  a resignation is offered
//   bits 15-17  first die, bits 18-20 second die (0 and 0: not rolled)
//   bits 21-35  match length (0: a money game)
//   bits 36-50  player 0's score, bits 51-65 player 1's
// The computer is player 0 and the human player 1. In money play the match
// length and scores are 0 and there is no Crawford game; in a match they
// are the length, the score before the game in play and its Crawford flag.
// No double or resignation is ever pending when an ID is taken.

#include <cstddef>
#include <optional>
#include <string>

#include "game/GameState.h"
#include "game/MatchScore.h"
#include "game/TurnPhase.h"

namespace lodrin::engine {

// What a GNUbg ID tells: the position, the side on roll, the cube, the dice
// and the match. Players are our codes (Computer, Human); cubeOwner Nobody
// is the centred cube; dice 0 and 0 are not rolled yet; a match of length 0
// is money play.
struct GnubgState {
    Position board{};
    int onRoll = Human;
    int cubeValue = 1;
    int cubeOwner = Nobody;
    int die1 = 0;
    int die2 = 0;
    MatchScore match{};
};

// The longest match an ID may carry: the longest the game offers.
inline constexpr int kLongestMatch = 25;

// The Match ID alone; a cube value that is no power of two is written as
// the largest power of two below it.
std::string MatchId(const GnubgState& state);
// "PositionID:MatchID".
std::string GnubgId(const GnubgState& state);

// The state of a GNUbg ID, or nullopt with the reason in `error`. Refused is
// what a game in play cannot hold: no game in play, a double or resignation
// offered, the turn with the side not on roll, bits set past the fields,
// and what GnubgStateRefusal refuses. The scores of a money session are not
// read.
std::optional<GnubgState> FromGnubgId(const std::string& id, std::string& error);

// The longest text FromPastedText reads as an ID, blanks around it
// included: a GNUbg ID is 27 characters.
inline constexpr std::size_t kLongestPastedText = 200;

// A GNUbg ID pasted from outside: the ID ("PositionID:MatchID") or a
// Position ID alone (the side on roll then is player 1, the cube centred at
// 1, no dice rolled, money play), blanks and line ends around it allowed.
// Anything else, a text longer than kLongestPastedText among it, is nullopt
// with the reason in `error`, as FromGnubgId gives it.
std::optional<GnubgState> FromPastedText(const std::string& text, std::string& error);

// Why the game cannot hold `state`, or nullopt: a cube of 1 owned by a side,
// a side with all its pieces off (an empty board among them), a match
// longer than kLongestMatch, a score that has already won it, a Crawford
// flag where the score allows no Crawford game (exactly one side one point
// short, in a match of more than one point), or a cube turned in it.
std::optional<std::string> GnubgStateRefusal(const GnubgState& state);

// The GNUbg ID of the running game: the side whose turn it is on roll, the
// cube as it stands, and the dice once they have landed while the human may
// still move. While the human is moving (or held by the larger-die rule),
// the position is the one before this turn's steps, so that the ID asks how
// to play the whole roll; once the move is complete and waits for Commit it
// is the board with the computer to roll. During the computer's turn it is
// the position its turn began from, with the computer to roll; during a
// replay the position after the computer's last move, with the human to
// roll; during the opening roll the board, without dice. `phase` is where
// the turn is, as the flow keeps it; `match` the match the game belongs to
// with the score before it (length 0 in money play), which the game's copy
// of the ID passes.
std::string GnubgIdOfGame(const GameState& g, TurnPhase phase, const MatchScore& match = {});

}  // namespace lodrin::engine
