// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/MoveText.h"

#include <algorithm>

#include "flow/HistoryText.h"
#include "store/MatExport.h"

namespace lodrin {

// Words the moves of a game by two paths. MovesText goes through a stored record event by event,
// while the computer's turn, the replay and the suggestion start from a board and a move list,
// which StepsOfMove turns into played steps. Both paths write dice with DiceText and steps with
// FormatMove, so a turn reads the same in either.
std::string DiceText(int die1, int die2) {
    return std::to_string(std::max(die1, die2)) + "-" + std::to_string(std::min(die1, die2));
}

// Only a move, a roll that cannot move and a closed-out turn advance `turns`, so a caller starts
// it at 0 and passes the same variable for the events in order. Move, Double, Take, Move are
// numbered 1 and 2, the cube events having no number.
std::string RecordEventText(const RecordEvent& e, const std::string& human, int& turns) {
    const std::string who = e.player == Computer ? std::string(ComputerMatName) : human;
    const auto turn = [&turns] { return std::to_string(++turns) + ". "; };
    switch (e.kind) {
        case RecordEventKind::Opening:
            // In an opening roll die1 is the computer's and die2 the human's, so they are named by
            // side and not sorted by DiceText.
            return "Opening roll: " + std::string(ComputerMatName) + " " + std::to_string(e.die1) +
                   ", " + human + " " + std::to_string(e.die2);
        case RecordEventKind::Move:
            return turn() + who + " " + DiceText(e.die1, e.die2) + ": " + FormatMove(e.steps);
        case RecordEventKind::CannotMove:
            return turn() + who + " " + DiceText(e.die1, e.die2) + ": cannot move";
        case RecordEventKind::ClosedOut:
            return turn() + who + ": closed out, does not roll";
        case RecordEventKind::Double:
            return who + " doubles";
        case RecordEventKind::Take:
            return who + " takes, the cube at " + std::to_string(e.cubeValue);
        case RecordEventKind::Drop:
            return who + " drops";
        case RecordEventKind::Concede:
            return who + " concedes";
        case RecordEventKind::Suspend:
            return "The game is suspended";
        case RecordEventKind::Resume:
            return "The game is resumed";
    }
    return {};
}

std::string RecordEventLines(const GameRecord& game, const std::string& human) {
    std::string t;
    int turns = 0;
    for (const RecordEvent& e : game.events) {
        t += RecordEventText(e, human, turns);
        t += '\n';
    }
    return t;
}

std::string MovesText(const GameRecord& game, const std::string& human) {
    std::string t = RecordEventLines(game, human);
    // A running game has no result and ends with its events. Each event line already ends in a
    // newline, so one more makes the blank line.
    if (game.result) {
        const int p = game.result->points;
        // Built by appending: GCC 12 warns falsely of an overlap in "\n" + text.
        t += '\n';
        t += ResultText(game);
        t += ": " + std::to_string(p) + (p == 1 ? " point" : " points") + "\n";
    }
    return t;
}

std::string TurnSentence(const std::string& who, bool rolled, int die1, int die2,
                         const std::vector<PlayedStep>& steps) {
    // The dice and steps are not read for a side that did not roll.
    if (!rolled) return who + " is closed out and does not roll";
    return who + " rolled " + DiceText(die1, die2) + ": " +
           (steps.empty() ? std::string("cannot move") : FormatMove(steps));
}

std::string ComputerTurnSentence(const GameState& g, bool shutOut) {
    return TurnSentence(ComputerMatName, !shutOut, g.Dice(1), g.Dice(2),
                        StepsOfMove(g.SavedBoard, Computer, g.MoveList));
}

// Reads the kept dice and moves of the last computer turn, not g.Dice and MoveList, but starts
// from the same SavedBoard as ComputerTurnSentence.
std::string ReplaySentence(const GameState& g) {
    return "Replay: " + TurnSentence(ComputerMatName, true, g.LastComputerDice[1],
                                     g.LastComputerDice[2],
                                     StepsOfMove(g.SavedBoard, Computer, g.LastMoveList));
}

std::string SuggestionSentence(const Position& before, const MoveList& steps) {
    const std::vector<PlayedStep> played = StepsOfMove(before, Human, steps);
    return "Suggested: " + (played.empty() ? std::string("no move") : FormatMove(played));
}

}  // namespace lodrin
