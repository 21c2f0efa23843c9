// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Tutor.h"

#include <cstdio>
#include <string>
#include <vector>

#include "ai/Analysis.h"
#include "ai/CubefulEquity.h"
#include "flow/Context.h"
#include "flow/HumanInput.h"
#include "flow/UserData.h"
#include "game/GameState.h"
#include "game/MoveNotation.h"
#include "platform/Platform.h"
#include "store/PlayerProfile.h"
#include "ui/Form.h"
#include "ui/MainWindow.h"

namespace lodrin {

namespace {

// The least mark the tutor speaks up for.
constexpr engine::Mark kTutorFrom = engine::Mark::Bad;

// The judge of the game in play: a match's decisions on its chances.
engine::DecisionJudge JudgeOf(const Context& ctx) {
    // The dereference needs a loaded network. The three TutorAllows functions get here only after
    // TutorOn has found ctx.expert non-null, and a new caller must check the same.
    return engine::DecisionJudge(*ctx.expert, ctx.g.Match);
}

// How much a choice gives up, in words a player can weigh.
std::string Cost(const engine::Decision& d, bool match) {
    char text[96];
    // The same field d.lost carries two units. In a match it is a fraction of the winning chance,
    // so 0.034 is shown as "3.4%"; otherwise it is equity, and 0.085 is shown as "0.085".
    if (match)
        std::snprintf(text, sizeof text, "%.1f%% of your chance to win the match", 100.0 * d.lost);
    else
        std::snprintf(text, sizeof text, "%.3f in equity (points a game, per unit of the cube)",
                      d.lost);
    return text;
}

// The cube each side reasons with: a Crawford game's cannot be turned.
engine::CubeView CubeOf(const GameState& g, int side) {
    return engine::CubeViewFor(side, g.CubeValue, g.CubeOwner,
                               g.DoublingEnabled && !g.Match.crawford);
}

bool Ask(Context& ctx, const std::string& text) {
    // Only an explicit Yes lets the choice stand; every other answer counts as a refusal.
    return ctx.platform.MessageBox(text, AppTitle("Tutor"), MsgIcon::Question, MsgButtons::YesNo) ==
           MsgAnswer::Yes;
}

// The numbers of a cube decision, for the doubler or for the side that
// answers: equities per unit of the cube, or chances of the match.
std::string Equities(const engine::Decision& d, bool doubler, bool match) {
    char text[200];
    // The decision holds its figures from the doubler's point of view, so the answering side's are
    // turned round. A doubleTake of 0.62 in a match reads as 38.0% for the side that takes, and
    // outside a match a doublePass of +1.000 reads as -1.000 for the side that passes.
    if (match && doubler)
        std::snprintf(text, sizeof text,
                      "Your chances of the match: no double %.1f%%, double and take %.1f%%, "
                      "double and pass %.1f%%.",
                      100 * d.noDouble, 100 * d.doubleTake, 100 * d.doublePass);
    else if (match)
        std::snprintf(text, sizeof text,
                      "Your chances of the match: %.1f%% if you take, %.1f%% if you pass.",
                      100 * (1 - d.doubleTake), 100 * (1 - d.doublePass));
    else if (doubler)
        std::snprintf(text, sizeof text,
                      "Your equities: no double %+.3f, double and take %+.3f, double and pass "
                      "%+.3f.",
                      d.noDouble, d.doubleTake, d.doublePass);
    else
        std::snprintf(text, sizeof text,
                      "Your equities: %+.3f if you take, %+.3f if you pass (per unit of the cube "
                      "before the double).",
                      -d.doubleTake, -d.doublePass);
    return text;
}

}  // namespace

void ToggleTutor(Context& ctx) {
    // The new state is the opposite of the present tick, and the same value goes to the menu and
    // to the profile so that the two agree.
    const bool on = !ctx.main.mnuTutor.Checked();
    ctx.main.mnuTutor.SetChecked(on);
    UserProfile(ctx).WriteTutor(on);
}

void LoadTutor(Context& ctx) {
    // The stored tick is shown even without a network, where the item is merely disabled. TutorOn
    // therefore has to test the network as well as the tick.
    ctx.main.mnuTutor.SetChecked(UserProfile(ctx).ReadTutor());
    ctx.main.mnuTutor.SetEnabled(ctx.expert != nullptr);
}

bool TutorOn(const Context& ctx) { return ctx.expert && ctx.main.mnuTutor.Checked(); }

bool TutorAllowsMove(Context& ctx) {
    if (!TutorOn(ctx)) return true;
    const GameState& g = ctx.g;
    // g.Board already shows the human's steps, so the position they started from is rebuilt here.
    // The judge needs both: the start to look for better moves, and g.Board as the result of the
    // one played.
    const Position before = BoardBeforeSteps(ctx);
    // The human's move is judged against the best standard move even where
    // the game let it stop with a die unplayed; the human's doubles count
    // four times unless they are defeated.
    const engine::DecisionJudge judge = JudgeOf(ctx);
    const engine::Decision d = judge.Move(before, g.Board, Human, g.Dice(1), g.Dice(2),
                                          CubeOf(g, Human), !g.DoublesDefeated, true);
    // Marks are compared by their order, so every mark below Bad passes without a word. With no
    // best move there is nothing to set against the human's, and the move passes too.
    if (d.mark < kTutorFrom || d.best.empty()) return true;

    // The steps are read against the position before the move. If none was played the notation is
    // empty, and "(no move)" stands in for it.
    const std::string played = FormatMove(StepsOfMove(before, Human, g.MoveList));
    std::string text = "Your move " + (played.empty() ? std::string("(no move)") : played) +
                       " is a " + engine::MarkName(d.mark) + " move.\n";
    text += "The Expert would play " + FormatMove(d.best) + ": yours gives up " +
            Cost(d, judge.MatchChances()) + ".";
    if (d.nonStandard)
        text +=
            "\nStandard backgammon would not allow your move: it leaves a die unplayed "
            "that could be played.";
    text += "\n\nPlay your move anyway?";
    // On false, Commit returns before it ends the game or hands the turn to the computer.
    return Ask(ctx, text);
}

bool TutorAllowsDouble(Context& ctx) {
    if (!TutorOn(ctx)) return true;
    const engine::DecisionJudge judge = JudgeOf(ctx);
    const engine::Decision d =
        judge.Double(ctx.g.Board, Human, CubeOf(ctx.g, Human), !ctx.g.DoublesDefeated, true);
    if (d.mark < kTutorFrom) return true;
    const bool match = judge.MatchChances();
    std::string text = std::string("Doubling now is a ") + engine::MarkName(d.mark) + " double.\n";
    text += std::string("The Expert's verdict is \"") + engine::CubeVerdictText(d.verdict) +
            "\": doubling gives up " + Cost(d, match) + ".\n" + Equities(d, true, match);
    text += "\n\nDouble anyway?";
    return Ask(ctx, text);
}

bool TutorAllowsAnswer(Context& ctx, bool take) {
    if (!TutorOn(ctx)) return true;
    const engine::DecisionJudge judge = JudgeOf(ctx);
    // The doubler here is the computer, so the decision is judged from its side and with its view
    // of the cube. That is why Equities is called below with doubler false, which turns the
    // figures round to the human's side.
    const engine::Decision d =
        judge.Answer(ctx.g.Board, Computer, CubeOf(ctx.g, Computer), !ctx.g.DoublesDefeated, take);
    if (d.mark < kTutorFrom) return true;
    const bool match = judge.MatchChances();
    const char* answer = take ? "take" : "pass";
    std::string text = std::string(take ? "Taking" : "Passing") + " this double is a " +
                       engine::MarkName(d.mark) + " " + answer + ".\n";
    // There are only two answers, so when the one given is marked bad the better one must be the
    // other.
    text += std::string("The Expert would ") + (take ? "pass" : "take") + ": " +
            (take ? "taking" : "passing") + " gives up " + Cost(d, match) + ".\n" +
            Equities(d, false, match);
    text += std::string("\n\n") + (take ? "Take" : "Pass") + " anyway?";
    return Ask(ctx, text);
}

}  // namespace lodrin
