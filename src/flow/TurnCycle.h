#pragma once
// The hand-overs between turns and the one waiting primitive.

namespace lodrin {

struct Context;

// Waits `ms` milliseconds while window events keep running.
void Pause(Context& ctx, int ms);
// The animated roll of both dice into Dice.
void RollDice(Context& ctx);
// The opening roll, or for a resumed game straight to the human's turn.
void StartGame(Context& ctx);
// Sets up the controls for the human's turn and returns.
void BeginHumanTurn(Context& ctx);
// Scores the finished game and offers the next one.
void EndGame(Context& ctx);

}  // namespace lodrin
