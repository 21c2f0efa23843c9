#include "flow/TypedInput.h"

#include "display/Display.h"
#include "flow/Context.h"
#include "flow/HumanInput.h"
#include "flow/Steps.h"
#include "game/GameSetup.h"
#include "game/TypedPlay.h"
#include "platform/Platform.h"
#include "ui/MainWindow.h"

namespace lodrin {

namespace {

constexpr const char* kTitle = "Lodrin [Type Move]";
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

void ShowTypedRefusal(Context& ctx, const TypedPlan& plan) {
    // The board's own messages for the same step dragged.
    const char* text = nullptr;
    switch (plan.refusal) {
        case TypedRefusal::None:
            return;
        case TypedRefusal::NoPiece:
            text = "No piece there to move!";
            break;
        case TypedRefusal::NotYourPiece:
            text = "Not your piece to move!";
            break;
        case TypedRefusal::WrongDistance:
            text = "Piece cannot be moved that distance!";
            break;
        case TypedRefusal::Blocked:
            text = "Cannot move there!";
            break;
        case TypedRefusal::LargerDieFirst: {
            const std::string n = std::to_string(plan.largerDie);
            ctx.platform.MessageBox("You cannot use the smaller roll when the larger roll (" + n +
                                        ") can be used instead. Click 'Undo' then use the " + n +
                                        ".",
                                    "Illegal Move", MsgIcon::Warning, MsgButtons::OK);
            return;
        }
    }
    ctx.platform.MessageBox(text, "Lodrin", MsgIcon::Warning, MsgButtons::OK);
}

void PlayTypedSteps(Context& ctx, const std::vector<PlannedStep>& steps) {
    GameState& g = ctx.g;
    for (const PlannedStep& s : steps) {
        g.FromPoint = static_cast<std::int16_t>(s.from);
        g.ToPoint = static_cast<std::int16_t>(s.to);
        ctx.display.GlidePiece(s.from, s.to);
        if (ApplyStep(ctx, s.from, s.to, g.Board) != 1) break;  // judged already: never
        AppendStep(g, s.from, s.recordTo);
        MarkDiceUsed(g.DiceToPlay, s.die);
        ctx.main.cmdAbort.SetEnabled(true);
        ctx.main.EnableSuggest(false);
        ctx.main.txtStatus.SetText(" Move piece(s)");
        CheckAfterStep(ctx);
    }
    ctx.display.RedrawBoard();
}

void TypeMoveCommand(Context& ctx) {
    if (!BoardTakesGestures(ctx.g)) return;
    const std::optional<std::string> text = ctx.platform.InputBox(TypedMovePrompt(), kTitle, "");
    if (!text) return;
    const TypedMove move = ParseTypedMove(*text);
    if (!move.Ok()) {
        ctx.platform.MessageBox(TypedMoveErrorMessage(move), kTitle, MsgIcon::Warning,
                                MsgButtons::OK);
        return;
    }
    const TypedPlan plan = PlanTypedMove(ctx.g, move.steps);
    if (!plan.Ok()) {
        ShowTypedRefusal(ctx, plan);
        return;
    }
    PlayTypedSteps(ctx, plan.steps);
}

}  // namespace lodrin
