// SPDX-License-Identifier: GPL-3.0-or-later
// Typed moves: whatever text comes in, a read move holds at least one step,
// each from a place 1 to 99 to a place 0 to 99 other than the bar, played 1
// to 4 times, and writing its steps out again reads back as the same steps;
// a refused text names the part that could not be read and keeps no step.
// A read move is then judged on the opening position with dice taken from
// the text's length: the judge reads nothing outside the board, leaves the
// game alone, and plans only steps on the board, each with a die rolled.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "game/GameSetup.h"
#include "game/TypedMove.h"
#include "game/TypedPlay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lodrin;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const TypedMove m = ParseTypedMove(text);
    if (!m.Ok()) {
        fuzz::Check(m.steps.empty(), "a refused move keeps steps");
        fuzz::Check((m.error == TypedMoveError::Empty) == m.badToken.empty(),
                    "a refusal without the part it could not read");
        return 0;
    }
    fuzz::Check(!m.steps.empty(), "a move without steps");
    std::string again;
    for (const TypedStep& s : m.steps) {
        fuzz::Check(s.from >= 1 && s.from <= 99, "a start outside 1 to 99");
        fuzz::Check(s.to >= 0 && s.to <= 99 && s.to != TypedBar, "an end on the bar");
        fuzz::Check(s.count >= 1 && s.count <= 4, "a count outside 1 to 4");
        again += std::to_string(s.from) + '/' + std::to_string(s.to) + (s.hit ? "*" : "") + '(' +
                 std::to_string(s.count) + ") ";
    }
    const TypedMove back = ParseTypedMove(again);
    fuzz::Check(back.Ok() && back.steps == m.steps, "the steps written out read back otherwise");

    GameState g;
    SetUpNewGame(g);
    g.Turn = Human;
    g.Dice(1) = static_cast<std::int16_t>(1 + size % 6);
    g.Dice(2) = static_cast<std::int16_t>(1 + (size / 6) % 6);
    FillDiceToPlay(g);
    const Position board = g.Board;
    const TypedPlan plan = PlanTypedMove(g, m.steps);
    fuzz::Check(g.Board == board, "judging changed the game");
    fuzz::Check(plan.Ok() || plan.steps.empty(), "a refused move with steps to play");
    for (const PlannedStep& s : plan.steps) {
        fuzz::Check(s.from >= 0 && s.from <= 24 && s.to >= -5 && s.to <= 24,
                    "a planned step off the board");
        fuzz::Check(s.die == g.Dice(1) || s.die == g.Dice(2), "a step with no die rolled");
    }
    return 0;
}
