// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/GameEnd.h"

#include <string>

#include "display/Display.h"
#include "flow/Context.h"
#include "flow/Development.h"
#include "flow/Match.h"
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

    const GameResult result = ResultOfGame(g, g.Winner);
    // A match's game scores in the match alone; money play in the totals.
    std::string text;
    if (g.Match.IsMatch()) {
        text = ScoreMatchGame(ctx, result);
    } else {
        const GamePoints points =
            AddGamePoints(ctx.dataFolder, g.UserName, g.Winner, result.points, g.Level);
        // The totals shown are the totals kept: when the points could not
        // be saved, the box says so, with what the file still holds.
        std::string totals = "\n\n";
        if (!points.saved)
            totals += "The points of this game could not be saved in " + points.file.string() +
                      (points.read ? ". The totals kept are:\n" : ", which cannot be read.");
        if (points.saved || points.read) totals += TotalsText(points.totals);
        text = std::string(ResultLine(g.Winner, result.kind)) + totals + "\n\nPlay again?";
    }

    PlaySoundFile(ctx, g.Winner == Human ? asset::HumanWinsSound : asset::ComputerWinsSound);
    ctx.main.txtStatus.SetText("");
    if (ctx.platform.MessageBox(text, AppName, MsgIcon::Question, MsgButtons::YesNo) !=
        MsgAnswer::Yes)
        SaveThreeDAndEnd(ctx);

    // After a match's last game the next one may be money play or a new
    // match.
    if (g.Match.Over()) g.Match = {};
    g.SuspendedGameExists = false;
    LoadDefaults(ctx);
    ShowPreferences(ctx);
    SetUpNewGame(g);
    ctx.display.RedrawBoard();
    ctx.platform.Randomize();
    StartGame(ctx);
}

GameResult ResultOfGame(const GameState& g, int winner) {
    if (g.Resigned == 0) return ScoreGame(g.Board, winner, g.Conceded, g.CubeValue);
    const ResultKind kind = g.Resigned == 3   ? ResultKind::Backgammon
                            : g.Resigned == 2 ? ResultKind::Gammon
                                              : ResultKind::Single;
    return {kind, StakePoints(kind) * g.CubeValue};
}

void HumanConcedes(Context& ctx) {
    ctx.g.Winner = Computer;
    ctx.g.Conceded = true;
    EndGame(ctx);
}

}  // namespace lodrin
