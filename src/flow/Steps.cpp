// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Steps.h"

#include <algorithm>
#include <string>

#include "display/Display.h"
#include "flow/Context.h"
#include "flow/Phase.h"
#include "game/GameSetup.h"
#include "game/GameState.h"
#include "game/Rules.h"
#include "game/TurnLegality.h"
#include "platform/Platform.h"
#include "ui/Assets.h"
#include "ui/MainWindow.h"
#include "ui/Sounds.h"

namespace lodrin {

// Plays steps on a position and lets the player see and hear them. A single step goes through
// ApplyStep, which checks the human's, has the rules take it and gets a hit back through HitBlot,
// while the computer's goes to the rules unchecked. AnimateMove runs a whole list, gliding each
// piece before its step is applied. CheckAfterStep then sets the phase that follows a human step.
// The hits of the human's side go into the game's MoveList, so a shown suggestion leaves entries
// its caller has to clear.
void HitBlot(Context& ctx, int player, int victim, int point, Position& position) {
    HitBlotOn(position, victim, point);
    if (player == Human) {
        AppendStep(ctx.g, point, 0);  // so that Undo can restore the piece
        ctx.display.RedrawParts(Computer, 0, point, point, false);
        PlaySoundFile(ctx, asset::BarSound);
    }
}

StepVerdict ApplyStep(Context& ctx, int from, int to, Position& position, StepTaken* taken) {
    // The mover comes from Turn and not from an argument, which is why AnimateMove applies the
    // computer's steps directly: in a replay during the human's turn they would be checked as the
    // human's.
    const int p = ctx.g.Turn;
    if (p != Human) {
        ApplyStepOn(position, p, from, to);
        return StepVerdict::Allowed;
    }

    const StepVerdict verdict = CheckStepOn(position, from, to);
    // A refused step leaves `taken` unfilled, so the caller must look at the verdict before using
    // it.
    if (verdict != StepVerdict::Allowed) {
        ShowRefusal(ctx, verdict);
        return verdict;
    }

    StepResult r;
    const StepTaken t = TakeStep(
        position, p, from, to,
        [&](int victim, int point) { HitBlot(ctx, p, victim, point, position); }, r);
    if (taken) *taken = t;

    ctx.display.RedrawParts(r.bar, r.bin, to, from, false);
    // Silent while a suggestion is shown, because AnimateMove plays the landing sound itself once
    // the piece is down. A hit by a piece from a point has already been heard in HitBlot.
    if (!SuggestShowing(ctx) && !(r.hit && r.fromPoint)) {
        if (r.bin != 0)
            PlayLandingSound(ctx, to, position.Off[Human]);
        else
            PlayLandingSound(ctx, to, position.Pt(to));
    }
    return StepVerdict::Allowed;
}

void ShowRefusal(Context& ctx, StepVerdict verdict, int largerDie) {
    // Stays null only for the verdicts that return early. A new verdict needs its own case, or the
    // null would reach the message box at the end.
    const char* text = nullptr;
    switch (verdict) {
        case StepVerdict::NoPieceThere:
            text = "No piece there to move!";
            break;
        case StepVerdict::NotYourPiece:
            text = "Not your piece to move!";
            break;
        case StepVerdict::NotYourBar:
            text = "Not your bar!";
            break;
        case StepVerdict::Blocked:
            text = "Cannot move there!";
            break;
        case StepVerdict::WrongDistance:
            text = "Piece cannot be moved that distance!";
            break;
        case StepVerdict::LargerDieFirst: {
            const std::string n = std::to_string(largerDie);
            ctx.platform.MessageBox("You cannot use the smaller roll when the larger roll (" + n +
                                        ") can be used instead. Click 'Undo' then use the " + n +
                                        ".",
                                    "Illegal Move", MsgIcon::Warning, MsgButtons::OK);
            return;
        }
        case StepVerdict::Allowed:
        case StepVerdict::AsBinGesture:
        case StepVerdict::AsCombinedStep:
        case StepVerdict::SamePoint:
            return;
    }
    ctx.platform.MessageBox(text, AppName, MsgIcon::Warning, MsgButtons::OK);
}

void AnimateMove(Context& ctx, const MoveList& moves, int mover) {
    // A copy: the human's steps (a suggestion) append to MoveList as they go.
    const MoveList list = moves;
    GameState& g = ctx.g;
    const bool human = mover == Human;
    const int opponent = human ? Computer : Human;
    ctx.display.BeginGlides(mover);
    // Sources lie between 0 and 24, so 100 matches none. With the steps 13 to 8 and 8 to 5, the
    // second starts where the first ended, and CarryPiece is told that the same piece goes on.
    int prev = 100;  // no step continues the first
    // Entries are numbered from 1; a list of ten plays its first eight.
    const int count = std::min<int>(list.Count, 8);
    for (int k = 1; k <= count; ++k) {
        const int from = list.Entry(k).From;
        const int to = list.Entry(k).To;
        // Callers pass legal steps; anything else is not played rather than
        // read outside the board.
        if (from < 0 || from > 24 || !Position::InRange(to)) continue;
        ctx.display.CarryPiece(from, to, from == prev);

        bool hit = false;
        // One opposing piece on a point from 1 to 24 is a blot. It is sent to the bar before the
        // step is applied, so ApplyStep finds the point empty and does not record the same hit
        // again.
        if (to >= 1 && to <= 24 && g.Board.Pt(to).Count == 1 && g.Board.Pt(to).Owner == opponent) {
            HitBlot(ctx, mover, opponent, to, g.Board);
            ctx.display.RedrawParts(opponent, 0, 0, 0, false);
            PlaySoundFile(ctx, asset::BarSound);
            hit = true;
        }
        // The human's steps (a suggestion) are played as the human's; the
        // computer's, also in a replay during the human's turn, unchecked.
        if (human)
            ApplyStep(ctx, from, to, g.Board);
        else
            ApplyStepOn(g.Board, mover, from, to);
        // The sides move in opposite directions: the human bears off below point 1, the computer
        // above point 24.
        const bool off = human ? to < 1 : to > 24;
        ctx.display.RedrawParts(from == 0 ? mover : 0, off ? mover : 0, to, from, false);
        ctx.display.SetPieceDown();
        if (!hit) {
            // Read after the step, so the slot already counts the piece that has just landed.
            const PointSlot& slot =
                off ? g.Board.Off[static_cast<std::size_t>(mover)] : g.Board.Pt(to);
            PlayLandingSound(ctx, to, slot);
        }
        prev = to;
    }
}

void CheckAfterStep(Context& ctx) {
    const AfterStep r = DecideAfterStep(ctx.g);
    if (r.LargerDieRefused) {
        // The phase changes before the message opens, so the game already stands at the refusal
        // while the box waits.
        SetPhase(ctx, TurnPhase::LargerDieRefused);
        ShowRefusal(ctx, StepVerdict::LargerDieFirst, r.LargerDie);
    }
    if (r.Complete) {
        SetPhase(ctx, TurnPhase::MoveComplete);
        ctx.main.txtStatus.SetText(" Click 'Commit' or 'Undo'");
    }
}

}  // namespace lodrin
