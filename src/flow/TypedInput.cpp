// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/TypedInput.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "display/BoardDescription.h"
#include "display/Display.h"
#include "flow/Context.h"
#include "flow/HumanInput.h"
#include "flow/Phase.h"
#include "flow/Steps.h"
#include "game/AppName.h"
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
    // The status line's position is in twips and the window's origin in pixels. At 15 twips a
    // pixel, a Left of 1500 becomes 100 pixels to the right of the origin.
    const ScreenPoint origin = ctx.platform.WindowOrigin();
    const double tpp = ctx.platform.TwipsPerPixel();
    const Control& status = ctx.main.txtStatus;
    return {origin.x + static_cast<int>(std::lround(status.Left() / tpp)),
            origin.y + static_cast<int>(std::lround(status.Top() / tpp))};
}

std::string PointName(int point) { return "point " + std::to_string(point); }

// A typed step as the notation writes it, without the hit's mark.
std::string StepName(const TypedStep& t) {
    // From 13 to 7 with a count of 2 gives "13/7(2)", and an entry on 22 gives "bar/22". A count
    // of 1 is left unwritten.
    std::string s = t.from == TypedBar ? "bar" : std::to_string(t.from);
    s += '/';
    s += t.to == TypedOff ? "off" : std::to_string(t.to);
    if (t.count > 1) s.append("(").append(std::to_string(t.count)).append(")");
    return s;
}

// The human's pieces outside the home board, but for one on `from`.
int PiecesOutsideBut(const Position& board, int from) {
    // Pieces on the bar count as outside, as do those on points 7 to 24.
    int n = board.Bar[Human].Count;
    for (int p = 7; p <= 24; ++p)
        if (board.Pt(p).Owner == Human) n += board.Pt(p).Count;
    // The piece being borne off must not count against itself. With human pieces on 8 and 10 only,
    // one on each, bearing off from 8 leaves 1 outside, while from 6 it would be 2.
    return from >= 7 ? n - 1 : n;
}

constexpr const char* kExamples = "for example 8/5 6/5, bar/22, 6/off 5/off or 13/7(2)";

}  // namespace

std::string TypedMovePrompt(const DiceToPlay& dice) {
    std::string left = DescribeDiceLeft(dice);
    // The description begins with a small "t" ("the die left to play is 1") because the refusal
    // messages use it after a semicolon. Here it opens the sentence, so its first letter is
    // overwritten; a description with another opening would be spoilt.
    left[0] = 'T';
    return left + ".\nYour move (" + kExamples + "):";
}

std::string TypedMoveErrorMessage(const TypedMove& move) {
    if (move.error == TypedMoveError::Empty)
        return std::string("Type your move as steps from/to, counted from your side: ") +
               kExamples + ".";
    return "Cannot read \"" + move.badToken +
           "\" as a step. Type each step as from/to, counted from your side (bar for the bar, "
           "off to bear off): " +
           kExamples + ".";
}

std::string TypedRefusalMessage(const TypedPlan& plan) {
    const TypedStep& t = plan.refused;
    // The board and dice come from the plan, not from the game in play, so the reason given fits
    // the position in which the step was refused.
    const Position& board = plan.before;
    const std::string step = StepName(t);
    const std::string dice = DescribeDiceLeft(plan.diceLeft);
    const bool fromBar = t.from == TypedBar;
    const bool off = t.to == TypedOff;
    // Both range checks come before the board is looked up, since board.Pt is given t.to further
    // down. A step such as 30/24 ends here.
    if (!fromBar && (t.from < 1 || t.from > 24))
        return step + ": there is no point " + std::to_string(t.from) + ".";
    if (!off && t.to > 24) return step + ": there is no point " + std::to_string(t.to) + ".";
    const std::string source = fromBar ? std::string("the bar") : PointName(t.from);
    // These verdicts name their own cause. The others leave the switch, and the cause is worked
    // out below from the board, the first that applies being the one told.
    switch (plan.refusal) {
        case StepVerdict::NoPieceThere:
            // The pieces before it in "13/7(3)" took those there were.
            if (plan.refusedPiece > 0)
                return step + ": you have only " + std::to_string(plan.refusedPiece) +
                       (plan.refusedPiece == 1 ? " piece" : " pieces") + " on " + source + ".";
            return step + ": you have no piece on " + source + ".";
        case StepVerdict::NotYourPiece:
            return step + ": " + source + " holds my pieces, not yours.";
        case StepVerdict::LargerDieFirst:
            return step + ": only one of the dice can be played, and then it must be the larger, " +
                   std::to_string(plan.largerDie) + "; " + dice + ".";
        default:
            break;
    }
    // This comes before the checks on the target, because with a piece on the bar no step from a
    // point can be played, whatever the dice or the target.
    if (!fromBar && board.Bar[Human].Count > 0)
        return step + (board.Bar[Human].Count == 1 ? ": your piece on the bar must enter first."
                                                   : ": your pieces on the bar must enter first.");
    if (!off) {
        // Two or more pieces hold a point. A single one can be hit, so it is no reason for a
        // refusal.
        const PointSlot& target = board.Pt(t.to);
        if (target.Owner == Computer && target.Count >= 2)
            return step + ": " + PointName(t.to) + " is held by my pieces.";
        if (!fromBar && t.to >= t.from)
            return step + ": your pieces move from higher points to lower ones.";
    } else {
        if (PiecesOutsideBut(board, t.from) > 0)
            return step +
                   ": pieces are borne off only once all your pieces are in your home board.";
        if (plan.refusal == StepVerdict::Blocked)
            return step + ": every way it could go stops on a point held by my pieces; " + dice +
                   ".";
        return step + ": no die left to play bears this piece off; " + dice + ".";
    }
    if (plan.refusal == StepVerdict::Blocked)
        return step + ": every way it could go stops on a point held by my pieces; " + dice + ".";
    // The bar counts as point 25: bar/22 moves 3, just as 13/7 moves 6. By now the other causes
    // are ruled out, so the message sets the distance beside the dice left.
    const int distance = fromBar ? 25 - t.to : t.from - t.to;
    return step + " moves " + std::to_string(distance) + "; " + dice + ".";
}

void PlayTypedSteps(Context& ctx, const std::vector<PlannedStep>& steps) {
    for (const PlannedStep& s : steps) {
        // Nothing is offered while a piece travels: the glide pauses, and a
        // gesture or command then would act on a move half played.
        BeginExcursion(ctx, TurnPhase::Gliding);
        // The excursion covers the glide alone. It is closed before the step is played, so each
        // step is made in the phase the board was in before the glide.
        ctx.display.GlidePiece(s.from, s.to, Human);
        EndExcursion(ctx);
        // Judged already, so never refused here.
        if (PlayAllowedStep(ctx, s.from, s.to, s.recordTo, s.die) != StepVerdict::Allowed) break;
    }
    // This also runs when the loop stops early, so the board drawn is the one the game holds.
    ctx.display.RedrawBoard();
}

void TypeMoveCommand(Context& ctx) {
    std::string text;
    // The first box opens empty with this starting value; later rounds keep the typed text and set
    // the cursor to the place that needs correcting.
    std::size_t cursor = InputTextSelected;
    // Asked again after each refusal, until a move is played or the box is
    // cancelled; nothing is asked once the board no longer takes steps.
    while (BoardTakesGestures(ctx)) {
        const std::optional<std::string> typed = ctx.platform.InputBoxAt(
            TypedMovePrompt(ctx.g.DiceToPlay), Title(), text, TypedMoveBoxPlace(ctx), cursor);
        // Cancelling gives no value, which is not the same as an empty text: that one goes on to
        // the parser and is answered with the Empty message.
        if (!typed) return;
        text = *typed;
        const TypedMove move = ParseTypedMove(text);
        if (!move.Ok()) {
            ctx.platform.MessageBox(TypedMoveErrorMessage(move), Title(), MsgIcon::Warning,
                                    MsgButtons::OK);
            // Only a bad step has a place in the text to point to; otherwise the cursor goes to
            // the end.
            cursor = move.error == TypedMoveError::BadStep ? move.badAt : text.size();
            continue;
        }
        // The whole move is planned before any step is played. If the second of two steps is
        // refused, the first has not been made on the board either.
        const TypedPlan plan = PlanTypedMove(ctx.g, move.steps);
        if (!plan.Ok()) {
            ctx.platform.MessageBox(TypedRefusalMessage(plan), AppName, MsgIcon::Warning,
                                    MsgButtons::OK);
            // refusedAt is the index of the typed step, and move.at turns it into a place in the
            // text. In "13/7 6/4" with the second step refused, the cursor goes to offset 5.
            cursor = move.at[plan.refusedAt];
            continue;
        }
        PlayTypedSteps(ctx, plan.steps);
        return;
    }
}

}  // namespace lodrin
