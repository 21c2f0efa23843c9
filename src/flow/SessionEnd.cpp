// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/SessionEnd.h"

#include <bit>
#include <cstdlib>
#include <optional>
#include <utility>

#include "display/Display.h"
#include "flow/ComputerTurn.h"
#include "flow/Development.h"
#include "flow/Phase.h"
#include "flow/Record.h"
#include "flow/Steps.h"
#include "flow/TurnCycle.h"
#include "flow/UserData.h"
#include "game/GameSetup.h"
#include "game/GameState.h"
#include "game/HumanStep.h"
#include "game/Rules.h"
#include "game/TurnLegality.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "store/PlayerProfile.h"
#include "store/SuspendedGame.h"
#include "ui/MainWindow.h"

namespace lodrin {

namespace {

// What a keep writes: the game the suspended game holds (its board is the
// one the turn goes on from), the turn beside it, and a record line that
// must come before the suspension's, when the session ends.
struct KeepPlan {
    GameState game;
    std::optional<KeptTurn> turn;
    // A change of phase the record is told first: the opening's winner,
    // or the computer's turn over.
    std::optional<std::pair<TurnPhase, TurnPhase>> record;
};

bool IsDie(int d) { return d >= 1 && d <= 6; }

// The board after the computer's move, played onto the board its turn began
// with, as the animation plays it.
Position AfterComputerMove(const GameState& g) {
    Position p = g.SavedBoard;
    for (int k = 1; k <= std::min<int>(g.MoveList.Count, 8); ++k) {
        const int from = g.MoveList.Entry(k).From;
        const int to = g.MoveList.Entry(k).To;
        if (from < 0 || from > 24 || !Position::InRange(to)) continue;
        ApplyStepOn(p, Computer, from, to);
    }
    return p;
}

KeptTurn Rolled(int turn, int die1, int die2) {
    KeptTurn t;
    t.turn = turn;
    t.die1 = die1;
    t.die2 = die2;
    return t;
}

// Where the game stands; nothing when no game is in play, or none that can
// be kept whole. `ending`: the record can be told (the program ends).
std::optional<KeepPlan> PlanKeep(const Context& ctx, bool ending) {
    const TurnMarks& marks = ctx.marks;
    KeepPlan plan{ctx.turn.Depth > 0 && marks.beforeExcursion ? *marks.beforeExcursion : ctx.g,
                  std::nullopt, std::nullopt};
    GameState& g = plan.game;
    if (g.UserName.empty()) return std::nullopt;
    const TurnPhase phase = ctx.turn.Underlying();

    switch (phase) {
        case TurnPhase::GameOver:
        case TurnPhase::Replay:
        case TurnPhase::SuggestionShown:
        case TurnPhase::Gliding:
            return std::nullopt;

        case TurnPhase::OpeningRoll: {
            // While the dice still roll, the dice as they show are the roll
            // (each frame is one), unless they tie and the roll goes on: the
            // game has not begun.
            if (!ending || g.Dice(1) == g.Dice(2) || !IsDie(g.Dice(1)) || !IsDie(g.Dice(2)))
                return std::nullopt;
            const bool human = g.Dice(2) > g.Dice(1);
            plan.record = {TurnPhase::OpeningRoll,
                           human ? TurnPhase::Moving : TurnPhase::ComputersTurn};
            // The computer plays its dice in order, the human as they fell.
            const int low = std::min(g.Dice(1), g.Dice(2));
            const int high = std::max(g.Dice(1), g.Dice(2));
            plan.turn = human ? Rolled(Human, g.Dice(1), g.Dice(2)) : Rolled(Computer, low, high);
            return plan;
        }

        case TurnPhase::ToRoll:
            if (marks.doubleOffered == Human) {
                KeptTurn t;
                t.turn = Human;
                t.doubleOffered = Human;
                plan.turn = t;
            }
            return plan;

        case TurnPhase::Rolling:
        case TurnPhase::NoLegalMove:
            // The dice as they show: each frame of the roll is a roll. With
            // no legal move the next start says so again.
            if (!IsDie(g.Dice(1)) || !IsDie(g.Dice(2))) return plan;
            plan.turn = Rolled(Human, g.Dice(1), g.Dice(2));
            return plan;

        case TurnPhase::Moving:
        case TurnPhase::Stepping:
        case TurnPhase::MoveComplete:
        case TurnPhase::LargerDieRefused: {
            KeptTurn t = Rolled(Human, g.Dice(1), g.Dice(2));
            t.stepTried = phase != TurnPhase::Moving;
            const MoveInProgress& in = ctx.input;
            t.stepCount = std::min<int>(in.TakenCount, static_cast<int>(t.steps.size()));
            for (int k = t.stepCount - 1; k >= 0; --k) {
                const StepTaken& taken = in.Taken[static_cast<std::size_t>(k)];
                t.steps[static_cast<std::size_t>(k)] = {taken.from, taken.to};
                // The suspended game holds the board the turn began with.
                UndoStep(g.Board, taken);
            }
            t.moveList = g.MoveList;
            for (int i = 1; i <= g.DiceToPlay.Count && i <= 4; ++i)
                if (g.DiceToPlay.Slot(i).Used) t.diceUsed |= 1u << (i - 1);
            plan.turn = t;
            return plan;
        }

        case TurnPhase::ComputersTurn:
            switch (marks.computerMove) {
                case TurnMarks::ComputerMove::Chosen: {
                    const Position after = AfterComputerMove(g);
                    if (ending && after.Off[Computer].Count != 15) {
                        g.Board = after;
                        plan.record = {TurnPhase::ComputersTurn, TurnPhase::ToRoll};
                        return plan;
                    }
                    // A move that ends the game, or a record that cannot be
                    // told the move: its dice, for the move to be chosen
                    // again from the board it is played on.
                    g.Board = g.SavedBoard;
                    plan.turn = Rolled(Computer, std::min(g.Dice(1), g.Dice(2)),
                                       std::max(g.Dice(1), g.Dice(2)));
                    return plan;
                }
                case TurnMarks::ComputerMove::ShutOut:
                    if (ending) plan.record = {TurnPhase::ComputersTurn, TurnPhase::ToRoll};
                    return plan;
                case TurnMarks::ComputerMove::NotYet: {
                    KeptTurn t;
                    t.turn = Computer;
                    if (marks.doubleOffered == Computer) t.doubleOffered = Computer;
                    plan.turn = t;
                    return plan;
                }
            }
            return std::nullopt;
    }
    return std::nullopt;
}

// Writes the suspended game and the turn beside it; false when the game
// could not be written.
bool WriteKeep(Context& ctx, const KeepPlan& plan) {
    const GameState& g = plan.game;
    if (WriteSuspendedGame(ctx.dataFolder, g)) return false;
    PlayerProfile(ctx.dataFolder, ctx.settings, g.UserName).WriteSuspendedLevel(g.Level);
    if (plan.turn) {
        // The turn names its match, so that it is taken up only inside it.
        KeptTurn turn = *plan.turn;
        turn.match = g.Match;
        WriteKeptTurn(ctx.dataFolder, g.UserName, turn, EncodeSuspendedGame(g));
    } else
        RemoveKeptTurn(ctx.dataFolder, g.UserName);
    return true;
}

// The human's steps of a kept turn played again onto the resumed board,
// each with its undo kept; nothing when one of them cannot be played.
std::optional<std::array<StepTaken, 4>> ReplaySteps(Position& board, const KeptTurn& kept) {
    std::array<StepTaken, 4> taken{};
    for (int k = 0; k < kept.stepCount; ++k) {
        const KeptTurn::Step& s = kept.steps[static_cast<std::size_t>(k)];
        const bool hasPiece = s.from == 0
                                  ? board.Bar[Human].Count > 0
                                  : board.Pt(s.from).Owner == Human && board.Pt(s.from).Count > 0;
        const int distance = (s.from == 0 ? 25 : s.from) - s.to;
        if (!hasPiece || distance < 1 || distance > 6 ||
            CheckStepOn(board, s.from, s.to) != StepVerdict::Allowed)
            return std::nullopt;
        StepResult r;
        taken[static_cast<std::size_t>(k)] = TakeStep(
            board, Human, s.from, s.to,
            [&board](int victim, int point) { HitBlotOn(board, victim, point); }, r);
    }
    return taken;
}

// The human's rolled turn: the dice, then the steps taken.
bool ResumeHumanRoll(Context& ctx, const KeptTurn& kept) {
    GameState& g = ctx.g;
    // Checked on a copy first: the steps must play on the resumed board with
    // the dice as the resumed game plays them.
    GameState trial = g;
    trial.Dice(1) = static_cast<std::int16_t>(kept.die1);
    trial.Dice(2) = static_cast<std::int16_t>(kept.die2);
    FillDiceToPlay(trial);
    const auto taken = ReplaySteps(trial.Board, kept);
    const unsigned dice = (1u << trial.DiceToPlay.Count) - 1;
    if (!taken || (kept.diceUsed & ~dice) != 0 || std::popcount(kept.diceUsed) != kept.stepCount)
        return false;

    g.Turn = Human;
    BeginHumanTurn(ctx);
    if (ctx.turn.Now != TurnPhase::ToRoll) return true;  // shut out: the computer played on
    SetPhase(ctx, TurnPhase::Rolling);
    g.Dice(1) = trial.Dice(1);
    g.Dice(2) = trial.Dice(2);
    ctx.display.DrawDie(1, 12, g.Dice(1), Human);
    ctx.display.DrawDie(2, 12, g.Dice(2), Human);
    PlayRolledDice(ctx);
    if (!DiceRolled(ctx)) return true;  // no legal move: the computer played on

    g.Board = trial.Board;
    for (int k = 0; k < kept.stepCount; ++k)
        ctx.input.Taken[static_cast<std::size_t>(k)] = (*taken)[static_cast<std::size_t>(k)];
    ctx.input.TakenCount = kept.stepCount;
    g.MoveList = kept.moveList;
    for (int i = 1; i <= g.DiceToPlay.Count; ++i)
        g.DiceToPlay.Slot(i).Used = (kept.diceUsed >> (i - 1)) & 1u;
    ctx.display.RedrawBoard();
    if (kept.stepTried) SetPhase(ctx, TurnPhase::Stepping);
    // Where the last step left the move: complete, or the larger die
    // refused again.
    if (kept.stepCount > 0) CheckAfterStep(ctx);
    return true;
}

}  // namespace

void EndSession(Context& ctx) {
    ctx.marks.sessionEnding = true;
    ctx.marks.keptForSession = false;
    std::optional<KeepPlan> plan = PlanKeep(ctx, true);
    if (!plan) {
        // Nothing in play: what the session manager was given goes too. An
        // opening roll with no winner yet (a tie on the screen) is a game
        // that has not begun, and the record keeps nothing of it.
        if (ctx.turn.Underlying() == TurnPhase::OpeningRoll) ForgetUnbegunGame(ctx);
        DropSessionKeep(ctx);
        ctx.platform.EndProgram();
    }
    CloseEvaluationLog(ctx);
    // The program ends here: the game becomes what is kept, and the record
    // is told as it is.
    ctx.g = plan->game;
    ctx.turn = {};
    if (plan->record) RecordPhaseChange(ctx, plan->record->first, plan->record->second);
    if (WriteKeep(ctx, *plan)) {
        RecordSuspension(ctx);
        SaveThreeDAndEnd(ctx);
    }
    ctx.platform.EndProgram();
    std::abort();  // EndProgram never returns
}

void KeepForSession(Context& ctx) {
    const std::optional<KeepPlan> plan = PlanKeep(ctx, false);
    if (!plan) return;
    if (!WriteKeep(ctx, *plan)) return;
    ctx.settings.Flush();
    ctx.marks.keptForSession = true;
}

void DropSessionKeep(Context& ctx) {
    if (!std::exchange(ctx.marks.keptForSession, false)) return;
    const std::string& user = ctx.g.UserName;
    RemoveKeptTurn(ctx.dataFolder, user);
    RemoveSuspendedGame(ctx.dataFolder, user);
    UserProfile(ctx).ClearSuspendedLevel();
    ctx.settings.Flush();
}

void CloseProgram(Context& ctx) {
    DropSessionKeep(ctx);
    ctx.platform.EndProgram();
    std::abort();  // EndProgram never returns
}

bool ResumeKeptTurn(Context& ctx, const KeptTurn& kept) {
    GameState& g = ctx.g;
    // Kept in another match (or in money play) than the one the profile
    // goes on with: the game resumes at the human's roll.
    if (kept.match && *kept.match != g.Match) return false;
    if (kept.turn == Computer) {
        g.Turn = Computer;
        if (kept.Rolled()) {
            g.Dice(1) = static_cast<std::int16_t>(kept.die1);
            g.Dice(2) = static_cast<std::int16_t>(kept.die2);
            g.LastComputerDice[1] = g.Dice(1);
            g.LastComputerDice[2] = g.Dice(2);
            ctx.display.DrawDie(1, 12, g.Dice(1), Computer);
            ctx.display.DrawDie(2, 12, g.Dice(2), Computer);
            ComputerTurn(ctx, ComputerTurnFrom::Rolled);
        } else {
            ComputerTurn(ctx, kept.doubleOffered == Computer ? ComputerTurnFrom::DoubleOffered
                                                             : ComputerTurnFrom::Start);
        }
        return true;
    }
    if (kept.Rolled()) return ResumeHumanRoll(ctx, kept);
    // The human's double, asked again.
    g.Turn = Human;
    BeginHumanTurn(ctx);
    if (kept.doubleOffered == Human && ctx.turn.Now == TurnPhase::ToRoll && HumanMayDouble(g))
        AnswerDouble(ctx);
    return true;
}

}  // namespace lodrin
