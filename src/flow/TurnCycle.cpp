// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/TurnCycle.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "display/Display.h"
#include "flow/ComputerTurn.h"
#include "flow/Context.h"
#include "flow/Development.h"
#include "flow/GameEnd.h"
#include "flow/HumanInput.h"
#include "flow/Phase.h"
#include "flow/SessionEnd.h"
#include "flow/SmallWindows.h"
#include "flow/Tutor.h"
#include "game/GameSetup.h"
#include "game/GameState.h"
#include "game/TurnLegality.h"
#include "platform/Platform.h"
#include "ui/Assets.h"
#include "ui/MainWindow.h"
#include "ui/Sounds.h"

namespace lodrin {

namespace {

constexpr int TieRepeatMs = 750;

std::int16_t RandomDie(Platform& platform) {
    // A Random() of 0.5 gives 0.5 * 6 + 1 = 4; the clamp turns the 7 that a value of exactly 1
    // would give into 6.
    const int d = static_cast<int>(platform.Random() * 6 + 1);
    return static_cast<std::int16_t>(std::clamp(d, 1, 6));
}

}  // namespace

void Pause(Context& ctx, int ms) {
    if (ms <= 0) return;
    ctx.platform.Pause(ms);
}

void BlinkStatus(Context& ctx, const std::string& text, int blankWidth) {
    frmMain& m = ctx.main;
    m.txtStatus.SetText(text);
    for (int i = 0; i < 4; ++i) {
        // The blanks are the blink's frames, not news for a screen reader.
        m.txtStatus.ShowPassingText(std::string(static_cast<std::size_t>(blankWidth), ' '));
        Pause(ctx, ctx.g.SpeedOther * 30);
        m.txtStatus.SetText(text);
        Pause(ctx, ctx.g.SpeedOther * 30);
    }
}

void RollDice(Context& ctx, int roller) {
    GameState& g = ctx.g;
    // The callers' phases offer no command while the dice roll.
    const bool opening = OpeningRoll(ctx);
    // The opening roll draws each side's die in that side's colours.
    const int left = opening ? Computer : roller;
    const int right = opening ? Human : roller;
    PlaySoundFile(ctx, asset::RollSound);
    for (int frame = 1; frame <= 12; ++frame) {
        g.Dice(1) = RandomDie(ctx.platform);
        g.Dice(2) = RandomDie(ctx.platform);
        if (!opening && g.Dice(1) > g.Dice(2)) std::swap(g.Dice(1), g.Dice(2));
        ctx.display.DrawDie(1, frame, g.Dice(1), left);
        ctx.display.DrawDie(2, frame, g.Dice(2), right);
        Pause(ctx, g.SpeedDice * 30);
    }
    if (Replaying(ctx)) {
        g.Dice(1) = g.LastComputerDice[1];
        g.Dice(2) = g.LastComputerDice[2];
        ctx.display.DrawDie(1, 12, g.Dice(1), left);
        ctx.display.DrawDie(2, 12, g.Dice(2), right);
    }
    if (g.TestMode) {
        TypeTestDice(ctx);
        ctx.display.DrawDie(1, 12, g.Dice(1), left);
        ctx.display.DrawDie(2, 12, g.Dice(2), right);
    }
    ctx.display.DescribeDice(left, right);
    if (!opening && roller == Computer) {
        g.LastComputerDice[1] = g.Dice(1);
        g.LastComputerDice[2] = g.Dice(2);
    }
}

void StartGame(Context& ctx) {
    GameState& g = ctx.g;
    g.Winner = 0;
    UpdatePipCounts(ctx);
    ctx.marks.doubleOffered = Nobody;
    ctx.resignationOffered = false;

    if (g.SuspendedGameExists) {
        // A game kept in the middle of a turn goes on where it stood.
        const std::optional<KeptTurn> kept = std::exchange(ctx.marks.resuming, std::nullopt);
        if (!kept || !ResumeKeptTurn(ctx, *kept)) {
            g.Turn = Human;
            BeginHumanTurn(ctx);
        }
    } else {
        // Nothing is open while the opening roll rolls: the window comes
        // fresh, with every control enabled, or from a game that ended with
        // Commit, and a click on any of them would start a turn inside the
        // roll or act on the old game.
        SetPhase(ctx, TurnPhase::OpeningRoll);
        // Nobody's turn yet: the game is read from the human's side until
        // the winner of the roll is known.
        g.Turn = Human;
        do {
            RollDice(ctx, Nobody);
            if (g.Dice(1) == g.Dice(2)) Pause(ctx, TieRepeatMs);
        } while (g.Dice(1) == g.Dice(2));

        const bool computerStarts = g.Dice(1) > g.Dice(2);
        ctx.platform.MessageBox("My roll: " + std::to_string(g.Dice(1)) +
                                    "\nYour roll: " + std::to_string(g.Dice(2)) + "\n" +
                                    (computerStarts ? "I" : "You") + " will start!",
                                AppName, MsgIcon::Information, MsgButtons::OK);
        g.Turn = computerStarts ? Computer : Human;
        if (computerStarts)
            ComputerTurn(ctx);
        else
            BeginHumanTurn(ctx);
    }

    // The computer's opening move is never offered for replay.
    g.SuspendedGameExists = false;
    g.ReplayAvailable = false;
    RefreshEnabling(ctx);
}

void BeginHumanTurn(Context& ctx) {
    GameState& g = ctx.g;
    frmMain& m = ctx.main;
    // The human won the opening roll and plays its dice as they fell.
    const bool opening = OpeningRoll(ctx);
    if (!opening) SetPhase(ctx, TurnPhase::ToRoll);

    g.Turn = Human;
    ClearMoveList(g);
    ForgetSteps(ctx);
    ctx.marks.doubleOffered = Nobody;
    ctx.resignationOffered = false;

    if (g.Board.Bar[Human].Count > 0 && ClosedBoard(g.Board, Computer)) {
        ctx.platform.MessageBox("You cannot bring your piece in from the bar.", AppName,
                                MsgIcon::Warning, MsgButtons::OK);
        // The computer's turn ends by setting up the human's next one (in a
        // new game, when the turn ended the game): nothing is left to do.
        g.Turn = Computer;
        ComputerTurn(ctx);
        return;
    }

    m.txtStatus.SetText(" Your turn!");
    ctx.display.RedrawBoard();

    if (opening) {
        FillDiceToPlay(g);
        ComputeLargerDiePlayable(g);
        m.txtStatus.SetText(" Move piece(s)");
        SetPhase(ctx, TurnPhase::Moving);
    } else {
        ctx.display.ClearDice();
    }
}

void RollDiceCommand(Context& ctx) {
    ctx.main.txtStatus.SetText("");
    SetPhase(ctx, TurnPhase::Rolling);
    RollDice(ctx, Human);
    PlayRolledDice(ctx);
}

void PlayRolledDice(Context& ctx) {
    GameState& g = ctx.g;
    FillDiceToPlay(g);

    ComputeLargerDiePlayable(g);
    if (HumanHasLegalStep(g, g.DiceToPlay)) {
        ctx.main.txtStatus.SetText(" Move piece(s)");
        SetPhase(ctx, TurnPhase::Moving);
        return;
    }

    SetPhase(ctx, TurnPhase::NoLegalMove);
    ctx.platform.MessageBox("You have no legal move.", AppName, MsgIcon::Information,
                            MsgButtons::OK);
    // A concession under the box has ended the game and begun the next.
    if (Phase(ctx) != TurnPhase::NoLegalMove) return;
    // The computer's turn ends by setting up the human's next one.
    g.Turn = Computer;
    ComputerTurn(ctx);
}

void Commit(Context& ctx) {
    GameState& g = ctx.g;
    if (!HumanHasLegalStep(g, g.DiceToPlay))
        for (int i = 1; i <= g.DiceToPlay.Count; ++i) g.DiceToPlay.Slot(i).Used = true;

    if (!AllDiceUsed(g)) {
        ctx.platform.MessageBox("Move not complete.", AppName, MsgIcon::Warning, MsgButtons::OK);
        return;
    }
    // A move that wins the game has nothing better; any other the tutor may
    // question, and a No leaves it on the board to be undone.
    if (!GameOver(g) && !TutorAllowsMove(ctx)) return;
    if (GameOver(g)) {
        EndGame(ctx);
        return;
    }
    UpdatePipCounts(ctx);
    // The computer's turn ends by setting up the human's next one.
    g.Turn = Computer;
    ComputerTurn(ctx);
}

}  // namespace lodrin
