// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/GameEnd.h"

#include <string>

#include "display/Display.h"
#include "flow/Context.h"
#include "flow/Development.h"
#include "flow/Phase.h"
#include "flow/Preferences.h"
#include "flow/TurnCycle.h"
#include "flow/UserData.h"
#include "game/GameResult.h"
#include "game/GameSetup.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "store/Scores.h"
#include "ui/Assets.h"
#include "ui/MainWindow.h"
#include "ui/Sounds.h"

namespace lodrin {

void EndGame(Context& ctx) {
    GameState& g = ctx.g;
    SetPhase(ctx, TurnPhase::GameOver);
    CloseEvaluationLog(ctx);
    if (g.Winner == 0) g.Winner = g.Board.Off[Computer].Count == 15 ? Computer : Human;

    const GameResult result = ScoreGame(g.Board, g.Winner, g.Conceded, g.CubeValue);
    const GamePoints points =
        AddGamePoints(ctx.dataFolder, g.UserName, g.Winner, result.points, g.Level);

    PlaySoundFile(ctx, g.Winner == Human ? asset::HumanWinsSound : asset::ComputerWinsSound);
    ctx.main.txtStatus.SetText("");
    // The totals shown are the totals kept: when the points could not be
    // saved, the box says so, with what the file still holds.
    std::string totals = "\n\n";
    if (!points.saved)
        totals += "The points of this game could not be saved in " + points.file.string() +
                  (points.read ? ". The totals kept are:\n" : ", which cannot be read.");
    if (points.saved || points.read) totals += TotalsText(points.totals);
    const std::string text =
        std::string(ResultLine(g.Winner, result.kind)) + totals + "\n\nPlay again?";
    if (ctx.platform.MessageBox(text, AppName, MsgIcon::Question, MsgButtons::YesNo) !=
        MsgAnswer::Yes)
        SaveThreeDAndEnd(ctx);

    g.SuspendedGameExists = false;
    LoadDefaults(ctx);
    ShowPreferences(ctx);
    SetUpNewGame(g);
    ctx.display.RedrawBoard();
    ctx.platform.Randomize();
    StartGame(ctx);
}

void HumanConcedes(Context& ctx) {
    ctx.g.Winner = Computer;
    ctx.g.Conceded = true;
    EndGame(ctx);
}

}  // namespace lodrin
