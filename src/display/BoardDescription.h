// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader says about the board: each point's number and pieces,
// the bars, the borne-off pieces, the cube and the dice, kept on the main
// window's drawing areas as their accessible texts whenever they are drawn.

#include <string>

namespace lodrin {

struct BoardFocus;
struct DiceToPlay;
struct Env;
struct GameState;

// "2 of your pieces", "1 piece of mine", "no pieces": the computer speaks as
// "I", as in its messages.
std::string DescribePieces(int owner, int count);

// What the cube area of `side` (Human: the lower one, Computer: the upper)
// says of a cube at `value` owned by `owner`: "at 1, in the middle" before
// any double (no side owns it, and neither area draws it), "at 2, yours" in
// the owner's area, "empty, the cube is yours" in the other.
std::string DescribeCube(int value, int owner, int side);

// Sets the texts of the four quadrants (one part per point, left to right),
// both bars, both bins and both cube areas from the board as it stands.
void DescribeBoard(Env& env);

// What stands where the keyboard is, as the board's accessible name:
// "Point 6, 2 of your pieces", "Your bar, no pieces", "Your pieces borne
// off, 3 pieces", with what the keys carry after it ("; 2 picked up from
// point 13").
std::string DescribeFocus(const GameState& g, const BoardFocus& focus);

// Sets the board's accessible name from the focus, and its description to
// the keys it takes.
void DescribeBoardFocus(Env& env, const BoardFocus& focus);

// "the die left to play is 1", "the dice left to play are 4, 4 and 4",
// "all the dice are played".
std::string DescribeDiceLeft(const DiceToPlay& dice);

// The text of a dice strip (die 1 or 2) showing `value` rolled by `side`,
// or no die when value is 0; with `left`, the dice still to play follow
// ("5, your roll; the dice left to play are 5 and 3").
void DescribeDie(Env& env, int die, int value, int side, const DiceToPlay* left = nullptr);

}  // namespace lodrin
