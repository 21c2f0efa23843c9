#include "flow/Steps.h"

#include <string>

#include "display/Display.h"
#include "flow/Context.h"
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

int ApplyStep(Context& ctx, int from, int to, Position& position) {
    const int p = ctx.g.Turn;
    if (p != Human) {
        ApplyStepOn(position, p, from, to);
        return 0;
    }

    auto refuse = [&](const char* text) {
        ctx.platform.MessageBox(text, AppName, MsgIcon::Warning, MsgButtons::OK);
        return 0;
    };
    if (!(from == 0 && position.Bar[Human].Count > 0)) {
        if (!Position::InRange(from) || position.Pt(from).Count == 0)
            return refuse("No piece there to move!");
        if (position.Pt(from).Owner != Human) return refuse("Not your piece to move!");
    }
    if (!Position::InRange(to)) return refuse("Cannot move there!");
    if (position.Pt(to).Owner != Human && position.Pt(to).Owner != 0 && position.Pt(to).Count >= 2)
        return refuse("Cannot move there!");

    const StepResult r = ApplyStepWith(position, p, from, to, [&](int victim, int point) {
        HitBlot(ctx, p, victim, point, position);
    });

    ctx.display.RedrawParts(r.bar, r.bin, to, from, false);
    if (!ctx.g.SuggestShowing && !(r.hit && r.fromPoint)) {
        if (r.bin != 0)
            PlayLandingSound(ctx, to, position.Off[Human]);
        else
            PlayLandingSound(ctx, to, position.Pt(to));
    }
    return 1;
}

void CheckAfterStep(Context& ctx) {
    const AfterStep r = DecideAfterStep(ctx.g);
    if (r.LargerDieRefused) {
        ctx.main.cmdAbort.SetEnabled(true);
        const std::string n = std::to_string(r.LargerDie);
        ctx.platform.MessageBox("You cannot use the smaller roll when the larger roll (" + n +
                                    ") can be used instead. Click 'Undo' then use the " + n + ".",
                                "Illegal Move", MsgIcon::Warning, MsgButtons::OK);
    }
    if (r.Complete) {
        ctx.main.cmdCommit.SetEnabled(true);
        ctx.main.txtStatus.SetText(" Click 'Commit' or 'Undo'");
    }
}

}  // namespace lodrin
