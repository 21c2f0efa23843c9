#include "flow/TypedInput.h"

#include "flow/Context.h"
#include "flow/HumanInput.h"
#include "platform/Platform.h"

namespace lodrin {

namespace {

constexpr const char* kTitle = "Lodrin [Type Move]";
constexpr const char* kExamples = "for example 8/5 6/5, bar/22, 6/off 5/off or 13/7(2)";

}  // namespace

std::string TypedMoveErrorMessage(const TypedMove& move) {
    if (move.error == TypedMoveError::Empty)
        return std::string("Type your move as steps from/to, counted from your side: ") +
               kExamples + ".";
    return "Cannot read \"" + move.badToken +
           "\" as a step. Type each step as from/to, counted from your side (bar for the bar, "
           "off to bear off): " +
           kExamples + ".";
}

void TypeMoveCommand(Context& ctx) {
    if (!BoardTakesGestures(ctx.g)) return;
    const std::optional<std::string> text =
        ctx.platform.InputBox(std::string("Your move (") + kExamples + "):", kTitle, "");
    if (!text) return;
    const TypedMove move = ParseTypedMove(*text);
    if (!move.Ok()) {
        ctx.platform.MessageBox(TypedMoveErrorMessage(move), kTitle, MsgIcon::Warning,
                                MsgButtons::OK);
        return;
    }
    // Playing the steps follows.
}

}  // namespace lodrin
