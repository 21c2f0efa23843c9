// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Tutor.h"

#include <cstdio>
#include <string>
#include <vector>

#include "ai/Analysis.h"
#include "ai/CubefulEquity.h"
#include "ai/NetMoves.h"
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

std::string Amount(double lost) {
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", lost);
    return text;
}

// How much a choice gives up, in words a player can weigh.
std::string Cost(const engine::Decision& d) {
    return Amount(d.lost) + " in equity (points a game, per unit of the cube)";
}

// The cube each side reasons with: a Crawford game's cannot be turned.
engine::CubeView CubeOf(const GameState& g, int side) {
    return engine::CubeViewFor(side, g.CubeValue, g.CubeOwner,
                               g.DoublingEnabled && !g.Match.crawford);
}

std::string MatchNote(const GameState& g) {
    return g.Match.IsMatch() ? "\n(In a match game the tutor judges as in money play.)" : "";
}

bool Ask(Context& ctx, const std::string& text) {
    return ctx.platform.MessageBox(text, AppTitle("Tutor"), MsgIcon::Question, MsgButtons::YesNo) ==
           MsgAnswer::Yes;
}

engine::CubeJudgement CubeBefore(const Context& ctx, int side) {
    return engine::JudgeCubeForAnalysis(*ctx.expert, engine::NetBoardOf(ctx.g.Board, side),
                                        CubeOf(ctx.g, side), !ctx.g.DoublesDefeated);
}

std::string Equities(const engine::Decision& d, bool doubler) {
    char text[200];
    if (doubler)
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
    const bool on = !ctx.main.mnuTutor.Checked();
    ctx.main.mnuTutor.SetChecked(on);
    UserProfile(ctx).WriteTutor(on);
}

void LoadTutor(Context& ctx) {
    ctx.main.mnuTutor.SetChecked(UserProfile(ctx).ReadTutor());
    ctx.main.mnuTutor.SetEnabled(ctx.expert != nullptr);
}

bool TutorOn(const Context& ctx) { return ctx.expert && ctx.main.mnuTutor.Checked(); }

bool TutorAllowsMove(Context& ctx) {
    if (!TutorOn(ctx)) return true;
    const GameState& g = ctx.g;
    const Position before = BoardBeforeSteps(ctx);
    // The human's move is judged against the best standard move even where
    // the game let it stop with a die unplayed; the human's doubles count
    // four times unless they are defeated.
    const engine::Decision d =
        engine::JudgeMove(*ctx.expert, before, g.Board, Human, g.Dice(1), g.Dice(2),
                          CubeOf(g, Human), !g.DoublesDefeated, {}, true);
    if (d.mark < kTutorFrom || d.best.empty()) return true;

    const std::string played = FormatMove(StepsOfMove(before, Human, g.MoveList));
    std::string text = "Your move " + (played.empty() ? std::string("(no move)") : played) +
                       " is a " + engine::MarkName(d.mark) + " move.\n";
    text += "The Expert would play " + FormatMove(d.best) + ": yours gives up " + Cost(d) + ".";
    if (d.nonStandard)
        text +=
            "\nStandard backgammon would not allow your move: it leaves a die unplayed "
            "that could be played.";
    text += MatchNote(g);
    text += "\n\nPlay your move anyway?";
    return Ask(ctx, text);
}

bool TutorAllowsDouble(Context& ctx) {
    if (!TutorOn(ctx)) return true;
    const engine::Decision d = engine::JudgeCubeAction(CubeBefore(ctx, Human), true);
    if (d.mark < kTutorFrom) return true;
    std::string text = std::string("Doubling now is a ") + engine::MarkName(d.mark) + " double.\n";
    text += std::string("The Expert's verdict is \"") + engine::CubeVerdictText(d.verdict) +
            "\": doubling gives up " + Cost(d) + ".\n" + Equities(d, true);
    text += MatchNote(ctx.g);
    text += "\n\nDouble anyway?";
    return Ask(ctx, text);
}

bool TutorAllowsAnswer(Context& ctx, bool take) {
    if (!TutorOn(ctx)) return true;
    const engine::Decision d = engine::JudgeTakeAction(CubeBefore(ctx, Computer), take);
    if (d.mark < kTutorFrom) return true;
    const char* answer = take ? "take" : "pass";
    std::string text = std::string(take ? "Taking" : "Passing") + " this double is a " +
                       engine::MarkName(d.mark) + " " + answer + ".\n";
    text += std::string("The Expert would ") + (take ? "pass" : "take") + ": " +
            (take ? "taking" : "passing") + " gives up " + Cost(d) + ".\n" + Equities(d, false);
    text += MatchNote(ctx.g);
    text += std::string("\n\n") + (take ? "Take" : "Pass") + " anyway?";
    return Ask(ctx, text);
}

}  // namespace lodrin
