#include "flow/TurnCycle.h"

#include <algorithm>
#include <string>
#include <utility>

#include "display/Display.h"
#include "flow/ComputerTurn.h"
#include "flow/Context.h"
#include "flow/Development.h"
#include "flow/GameEnd.h"
#include "flow/SmallWindows.h"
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
    const int d = static_cast<int>(platform.Random() * 6 + 1);
    return static_cast<std::int16_t>(std::clamp(d, 1, 6));
}

// The human's turn goes on after a computer's turn that ran inside a human
// handler, unless that turn ended the game and a new one has been set up.
void HandBackToHuman(Context& ctx) {
    GameState& g = ctx.g;
    frmMain& m = ctx.main;
    g.Turn = Human;
    m.cmdRollDice.SetEnabled(true);
    m.EnableSuspend(true);
    m.EnableColours(true);
    g.DiceRolled = false;
}

}  // namespace

void Pause(Context& ctx, int ms) {
    if (ms <= 0) return;
    ctx.platform.Pause(ms);
}

void RollDice(Context& ctx) {
    GameState& g = ctx.g;
    frmMain& m = ctx.main;
    m.cmdRollDice.SetEnabled(false);
    m.EnableSuspend(false);
    m.EnableDouble(false);
    m.EnableColours(false);
    g.DiceRolled = true;
    g.DiceRolling = true;

    PlaySoundFile(ctx, asset::RollSound);
    for (int frame = 1; frame <= 12; ++frame) {
        g.Dice(1) = RandomDie(ctx.platform);
        g.Dice(2) = RandomDie(ctx.platform);
        if (!g.OpeningRoll && g.Dice(1) > g.Dice(2)) std::swap(g.Dice(1), g.Dice(2));
        // The opening roll draws each side's die in that side's colours.
        if (g.OpeningRoll) g.Turn = Computer;
        ctx.display.DrawDie(1, frame, g.Dice(1));
        if (g.OpeningRoll) g.Turn = Human;
        ctx.display.DrawDie(2, frame, g.Dice(2));
        Pause(ctx, g.SpeedDice * 30);
    }
    if (g.Replaying) {
        g.Dice(1) = g.LastComputerDice[1];
        g.Dice(2) = g.LastComputerDice[2];
        ctx.display.DrawDie(1, 12, g.Dice(1));
        ctx.display.DrawDie(2, 12, g.Dice(2));
    }
    if (g.TestMode) {
        TypeTestDice(ctx);
        ctx.display.DrawDie(1, 12, g.Dice(1));
        ctx.display.DrawDie(2, 12, g.Dice(2));
    }
    if (g.Turn == Computer) {
        g.LastComputerDice[1] = g.Dice(1);
        g.LastComputerDice[2] = g.Dice(2);
    }
    g.DiceRolling = false;
}

void StartGame(Context& ctx) {
    GameState& g = ctx.g;
    g.Winner = 0;
    UpdatePipCounts(ctx);

    if (g.SuspendedGameExists) {
        g.Turn = Human;
        BeginHumanTurn(ctx);
    } else {
        // Nothing is open while the opening roll rolls: the window comes
        // fresh, with every control enabled, or from a game that ended with
        // Commit, and a click on any of them would start a turn inside the
        // roll or act on the old game.
        frmMain& m = ctx.main;
        m.cmdRollDice.SetEnabled(false);
        m.cmdAbort.SetEnabled(false);
        m.cmdCommit.SetEnabled(false);
        m.EnableSuspend(false);
        m.EnableConcede(false);
        m.EnableDouble(false);
        m.EnableColours(false);
        m.EnableSuggest(false);
        m.mnuReplay.SetEnabled(false);
        g.OpeningRoll = true;
        do {
            RollDice(ctx);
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
    ctx.main.mnuReplay.SetEnabled(false);
}

void BeginHumanTurn(Context& ctx) {
    GameState& g = ctx.g;
    frmMain& m = ctx.main;
    m.cmdRollDice.SetEnabled(true);
    m.cmdAbort.SetEnabled(false);
    m.cmdCommit.SetEnabled(false);
    m.EnableColours(true);
    m.EnableConcede(true);
    m.EnableSuspend(true);
    m.EnableSuggest(false);
    m.mnuReplay.SetEnabled(g.ReplayAvailable);

    g.Turn = Human;
    ClearMoveList(g);
    g.DiceRolled = false;

    if (g.Board.Bar[Human].Count > 0 && ClosedBoard(g.Board, Computer)) {
        ctx.platform.MessageBox("You cannot bring your piece in from the bar.", AppName,
                                MsgIcon::Warning, MsgButtons::OK);
        g.Turn = Computer;
        ComputerTurn(ctx);
        if (g.NewGameStarted) return;
        HandBackToHuman(ctx);
    }

    m.EnableDouble(g.DoublingEnabled && g.CubeOwner != Computer);
    m.txtStatus.SetText(" Your turn!");
    ctx.display.RedrawBoard();

    if (g.OpeningRoll) {
        // The human won the opening roll and plays its dice as they fell.
        m.EnableConcede(true);
        FillDiceToPlay(g);
        ComputeLargerDiePlayable(g);
        m.txtStatus.SetText(" Move piece(s)");
        m.EnableSuggest(true);
        g.DiceRolled = true;
        m.cmdRollDice.SetEnabled(false);
        m.EnableSuspend(false);
        m.EnableDouble(false);
        m.EnableColours(false);
    } else {
        ctx.display.ClearDice();
        m.cmdRollDice.SetEnabled(true);
        m.EnableColours(true);
    }
    g.OpeningRoll = false;
}

void RollDiceCommand(Context& ctx) {
    GameState& g = ctx.g;
    frmMain& m = ctx.main;
    m.txtStatus.SetText("");
    m.mnuReplay.SetEnabled(false);
    m.EnableConcede(false);
    RollDice(ctx);
    m.EnableConcede(true);
    FillDiceToPlay(g);

    ComputeLargerDiePlayable(g);
    if (HumanHasLegalStep(g, g.DiceToPlay)) {
        m.txtStatus.SetText(" Move piece(s)");
        m.EnableSuggest(true);
        return;
    }

    ctx.platform.MessageBox("You have no legal move.", AppName, MsgIcon::Information,
                            MsgButtons::OK);
    g.Turn = Computer;
    ComputerTurn(ctx);
    if (g.NewGameStarted) return;
    HandBackToHuman(ctx);
}

void Commit(Context& ctx) {
    GameState& g = ctx.g;
    if (!HumanHasLegalStep(g, g.DiceToPlay))
        for (int i = 1; i <= g.DiceToPlay.Count; ++i) g.DiceToPlay.Slot(i).Used = true;

    if (!AllDiceUsed(g)) {
        ctx.platform.MessageBox("Move not complete.", AppName, MsgIcon::Warning, MsgButtons::OK);
        return;
    }
    if (GameOver(g)) {
        EndGame(ctx);
        return;
    }
    UpdatePipCounts(ctx);
    g.Turn = Computer;
    ComputerTurn(ctx);
    if (g.NewGameStarted) {
        g.NewGameStarted = false;
        return;
    }
    HandBackToHuman(ctx);
}

}  // namespace lodrin
