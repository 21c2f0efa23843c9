#include "flow/Steps.h"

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

void HitBlot(Context& ctx, int player, int victim, int point, Position& position) {
    HitBlotOn(position, victim, point);
    if (player == Human) {
        AppendStep(ctx.g, point, 0);  // so that Undo can restore the piece
        ctx.display.RedrawParts(Computer, 0, point, point, false);
        PlaySoundFile(ctx, asset::BarSound);
    }
}

StepVerdict ApplyStep(Context& ctx, int from, int to, Position& position, StepTaken* taken) {
    const int p = ctx.g.Turn;
    if (p != Human) {
        ApplyStepOn(position, p, from, to);
        return StepVerdict::Allowed;
    }

    const StepVerdict verdict = CheckStepOn(position, from, to);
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
    if (!SuggestShowing(ctx) && !(r.hit && r.fromPoint)) {
        if (r.bin != 0)
            PlayLandingSound(ctx, to, position.Off[Human]);
        else
            PlayLandingSound(ctx, to, position.Pt(to));
    }
    return StepVerdict::Allowed;
}

void ShowRefusal(Context& ctx, StepVerdict verdict, int largerDie) {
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
    ctx.platform.MessageBox(text, "Lodrin", MsgIcon::Warning, MsgButtons::OK);
}

void CheckAfterStep(Context& ctx) {
    const AfterStep r = DecideAfterStep(ctx.g);
    if (r.LargerDieRefused) {
        SetPhase(ctx, TurnPhase::LargerDieRefused);
        ShowRefusal(ctx, StepVerdict::LargerDieFirst, r.LargerDie);
    }
    if (r.Complete) {
        SetPhase(ctx, TurnPhase::MoveComplete);
        ctx.main.txtStatus.SetText(" Click 'Commit' or 'Undo'");
    }
}

}  // namespace lodrin
