// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/TypedInput.h"

#include <cmath>

#include "display/Display.h"
#include "flow/Context.h"
#include "flow/HumanInput.h"
#include "flow/Phase.h"
#include "flow/Steps.h"
#include "game/GameState.h"
#include "game/TypedPlay.h"
#include "platform/Platform.h"
#include "ui/Form.h"
#include "ui/MainWindow.h"

namespace lodrin {

namespace {

std::string Title() { return AppTitle("Type Move"); }

// The box opens over the status line, below the board, so that the points
// and the dice stay in view while the move is typed.
ScreenPoint TypedMoveBoxPlace(Context& ctx) {
    const ScreenPoint origin = ctx.platform.WindowOrigin();
    const double tpp = ctx.platform.TwipsPerPixel();
    const Control& status = ctx.main.txtStatus;
    return {origin.x + static_cast<int>(std::lround(status.Left() / tpp)),
            origin.y + static_cast<int>(std::lround(status.Top() / tpp))};
}

constexpr const char* kExamples = "for example 8/5 6/5, bar/22, 6/off 5/off or 13/7(2)";

}  // namespace

std::string TypedMovePrompt() { return std::string("Your move (") + kExamples + "):"; }

std::string TypedMoveErrorMessage(const TypedMove& move) {
    if (move.error == TypedMoveError::Empty)
        return std::string("Type your move as steps from/to, counted from your side: ") +
               kExamples + ".";
    return "Cannot read \"" + move.badToken +
           "\" as a step. Type each step as from/to, counted from your side (bar for the bar, "
           "off to bear off): " +
           kExamples + ".";
}

void PlayTypedSteps(Context& ctx, const std::vector<PlannedStep>& steps) {
    for (const PlannedStep& s : steps) {
        // Nothing is offered while a piece travels: the glide pauses, and a
        // gesture or command then would act on a move half played.
        BeginExcursion(ctx, TurnPhase::Gliding);
        ctx.display.GlidePiece(s.from, s.to, Human);
        EndExcursion(ctx);
        // Judged already, so never refused here.
        if (PlayAllowedStep(ctx, s.from, s.to, s.recordTo, s.die) != StepVerdict::Allowed) break;
    }
    ctx.display.RedrawBoard();
}

void TypeMoveCommand(Context& ctx) {
    const std::optional<std::string> text =
        ctx.platform.InputBoxAt(TypedMovePrompt(), Title(), "", TypedMoveBoxPlace(ctx));
    if (!text) return;
    const TypedMove move = ParseTypedMove(*text);
    if (!move.Ok()) {
        ctx.platform.MessageBox(TypedMoveErrorMessage(move), Title(), MsgIcon::Warning,
                                MsgButtons::OK);
        return;
    }
    const TypedPlan plan = PlanTypedMove(ctx.g, move.steps);
    if (!plan.Ok()) {
        ShowRefusal(ctx, plan.refusal, plan.largerDie);
        return;
    }
    PlayTypedSteps(ctx, plan.steps);
}

}  // namespace lodrin
