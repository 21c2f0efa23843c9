// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Record.h"

#include <algorithm>
#include <memory>

#include "flow/AnalysisKeeper.h"
#include "flow/GameEnd.h"
#include "flow/Opponent.h"
#include "game/GameResult.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "game/TurnLegality.h"
#include "platform/Platform.h"
#include "store/GameRecorder.h"
#include "ui/Form.h"

namespace lodrin {

namespace {

bool Excursion(TurnPhase p) {
    return p == TurnPhase::Replay || p == TurnPhase::SuggestionShown || p == TurnPhase::Gliding;
}

// The human has rolled (or plays the opening dice) in these phases.
bool HumanMoving(TurnPhase p) {
    return p == TurnPhase::Rolling || p == TurnPhase::NoLegalMove || p == TurnPhase::Moving ||
           p == TurnPhase::Stepping || p == TurnPhase::MoveComplete ||
           p == TurnPhase::LargerDieRefused;
}

GameRecorder& RecorderOf(Context& ctx) {
    if (!ctx.record || ctx.record->User() != ctx.g.UserName)
        ctx.record = std::make_shared<GameRecorder>(ctx.dataFolder, ctx.g.UserName);
    return *ctx.record;
}

GameRecord Header(const Context& ctx) {
    const GameState& g = ctx.g;
    GameRecord h;
    h.started = NowText();
    h.player = g.UserName;
    // The direction as the preferences name it: the human's pieces'.
    h.clockwise = g.ComputerClockwise == 0;
    h.doubling = g.DoublingEnabled;
    h.doublesDefeated = g.DoublesDefeated;
    // The level the computer plays this game at: an Expert level whose
    // weights could not be loaded plays, and is recorded, as Standard.
    h.level = LevelName(ExpertPlays(ctx) ? Level::Expert : Level::Standard);
    h.match = g.Match;
    return h;
}

void Show(Context& ctx, const std::string& message) {
    // A session that ends takes no answer to a box.
    if (!message.empty() && !ctx.marks.sessionEnding)
        ctx.platform.MessageBox(message, AppName, MsgIcon::Warning, MsgButtons::OK);
}

void TurnOver(Context& ctx, GameRecorder& rec, int player, bool rolled) {
    const GameState& g = ctx.g;
    Show(ctx,
         rec.TurnEnded(player, rolled, g.Dice(1), g.Dice(2), g.MoveList, g.CubeValue, g.CubeOwner));
}

void Finished(Context& ctx, GameRecorder& rec) {
    const GameState& g = ctx.g;
    // EndGame names the winner of a finished race after it enters GameOver.
    const int winner = g.Winner != 0                       ? g.Winner
                       : g.Board.Off[Computer].Count == 15 ? Computer
                                                           : Human;
    const GameResult r = ResultOfGame(g, winner);
    // An accepted resignation is recorded as the concession it is, with
    // its stake as the result.
    Show(ctx, rec.GameEnded(winner, g.Conceded || g.Resigned != 0, g.Board, g.CubeValue,
                            g.CubeOwner, {winner, r.kind, r.points}));
    // The game as recorded goes to the analysis, which runs beside the game.
    KeepAnalysisOf(ctx, rec.Current());
}

}  // namespace

void RecordPhaseChange(Context& ctx, TurnPhase from, TurnPhase to) {
    if (from == to || Excursion(from) || Excursion(to)) return;
    const GameState& g = ctx.g;
    GameRecorder& rec = RecorderOf(ctx);

    if (from == TurnPhase::GameOver) {
        if (to == TurnPhase::OpeningRoll)
            Show(ctx, rec.BeginGame(Header(ctx)));
        else
            Show(ctx, rec.ResumeGame(Header(ctx), g.Board, g.CubeValue, g.CubeOwner));
        return;
    }
    if (!rec.Recording()) return;

    if (from == TurnPhase::OpeningRoll) {
        // The computer that won the opening has put its dice in order.
        const bool human = to == TurnPhase::Moving;
        Show(ctx, rec.Opening(human ? g.Dice(1) : std::max(g.Dice(1), g.Dice(2)),
                              human ? g.Dice(2) : std::min(g.Dice(1), g.Dice(2))));
        if (to == TurnPhase::GameOver) Finished(ctx, rec);
        return;
    }
    if (HumanMoving(from) && (to == TurnPhase::ComputersTurn || to == TurnPhase::GameOver)) {
        // Commit, or a roll with no legal move; a concession in the middle
        // of the move leaves its steps out.
        if (to == TurnPhase::ComputersTurn || GameOver(g)) TurnOver(ctx, rec, Human, true);
        if (to == TurnPhase::GameOver) Finished(ctx, rec);
        return;
    }
    if (from == TurnPhase::ToRoll && to == TurnPhase::ComputersTurn) {
        // Shut out on the bar: the turn passes without a roll.
        TurnOver(ctx, rec, Human, false);
        return;
    }
    if (from == TurnPhase::ComputersTurn && (to == TurnPhase::ToRoll || GameOver(g))) {
        // Shut out on the bar, the computer does not roll.
        const Position& before = rec.Board();
        const bool rolled = !(before.Bar[Computer].Count > 0 && ClosedBoard(before, Human));
        TurnOver(ctx, rec, Computer, rolled);
    }
    if (to == TurnPhase::GameOver) Finished(ctx, rec);
}

void RecordSuspension(Context& ctx) {
    GameRecorder& rec = RecorderOf(ctx);
    if (!rec.Recording()) return;
    Show(ctx, rec.Suspended(ctx.g.CubeValue, ctx.g.CubeOwner));
}

void ForgetUnbegunGame(Context& ctx) {
    if (ctx.record && ctx.record->User() == ctx.g.UserName) ctx.record->ForgetUnbegunGame();
}

}  // namespace lodrin
