// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Hint.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "ai/NeuralNet.h"
#include "flow/AnalysisKeeper.h"
#include "flow/Context.h"
#include "flow/HumanInput.h"
#include "flow/Phase.h"
#include "flow/TypedInput.h"
#include "game/AppName.h"
#include "game/GameSetup.h"
#include "game/MoveNotation.h"
#include "game/TypedMove.h"
#include "game/TypedPlay.h"
#include "platform/Platform.h"
#include "ui/MainWindow.h"
#include "ui/frmHint.h"

namespace lodrin {

namespace {

// Answers the human's request for a hint with the Expert's network: a judgement of the cube before
// the roll, or a list of the best moves after it. HintCommand chooses between CubeHint and
// MoveHint by the phase; both evaluate the board from the human's side, turn the figures into text
// and show them through ShowHint. In a match the same equities are converted into chances of
// winning the match. MoveHint goes on after the window closes and plays the row the human picked,
// while a cube hint only informs.
std::string Percent(float chance) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", 100.0 * chance);
    return text;
}

std::string Signed(double equity) {
    char text[16];
    std::snprintf(text, sizeof text, "%+.3f", equity);
    return text;
}

std::string MatchPercent(double chance) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", 100.0 * chance);
    return text;
}

// The human's steps of a move of side 0 on the human's board.
std::vector<PlayedStep> HumanSteps(const Position& before, const engine::NetMove& m) {
    std::vector<PlayedStep> steps;
    for (int i = 0; i < m.count; ++i) {
        const engine::NetStep& s = m.steps[static_cast<std::size_t>(i)];
        // A target below 0 becomes 0, the place of borne-off pieces: a step from 3 to -2 is kept
        // as 3 to 0.
        steps.push_back(PlayedStep{s.from, std::max(0, static_cast<int>(s.to)), false});
    }
    // Works from the position before the move, so the caller must pass the board with none of
    // these steps played yet.
    NormaliseSteps(before, Human, steps);
    return steps;
}

std::string ChancesText(const engine::Chances& c) {
    return "win " + Percent(c[engine::OutWin]) + ", gammon " + Percent(c[engine::OutWinGammon]) +
           ", backgammon " + Percent(c[engine::OutWinBackgammon]);
}

// The window is modal, and the excursion around it puts the turn in a phase that offers no
// commands. The excursion has ended by the time this returns, which MoveHint relies on when it
// asks whether the board takes gestures.
void ShowHint(Context& ctx, frmHint& window) {
    BeginExcursion(ctx, TurnPhase::SuggestionShown);
    ctx.platform.ShowModal(window);
    EndExcursion(ctx);
}

void MoveHint(Context& ctx, const engine::NeuralNet& net) {
    GameState& g = ctx.g;
    // Kept so that the text shown before the search can be put back after it.
    const std::string status = ctx.main.txtStatus.Text();
    ctx.main.txtStatus.SetText(" Thinking...");
    // In a match the moves are weighed by the chance of the match each
    // leaves, as the Expert weighs its own.
    std::optional<engine::MatchValues> match;
    if (g.Match.IsMatch())
        match.emplace(engine::ExpertMatchEquity(net), engine::AwaysOf(g.Match, false), g.CubeValue);
    std::vector<engine::HintMove> moves;
    {
        // The Expert's search has the cores to itself, as when it plays.
        const ThinkingPause thinking(ctx);
        // The braces limit the pause to the search: it is over before the window opens, however
        // long the human then reads.
        moves =
            engine::HintMoves(net, engine::NetBoardOf(g.Board, Human), g.Dice(1), g.Dice(2),
                              PlaysFourSteps(g), !g.DoublesDefeated, 5, match ? &*match : nullptr);
    }
    ctx.main.txtStatus.SetText(status);
    std::vector<std::string> rows;
    // Runs parallel to rows: the index the window returns for a row picks the steps to play from
    // here, so both must grow together and in the same order.
    std::vector<std::vector<PlayedStep>> steps;
    for (const engine::HintMove& m : moves) {
        steps.push_back(HumanSteps(g.Board, m.move));
        // The row's number is taken before the row is added, so the first is 1.
        rows.push_back(HintRow(static_cast<int>(rows.size()) + 1, FormatMove(steps.back()), m,
                               match ? &*match : nullptr));
    }
    frmHint window;
    // Only the heading puts the larger die first, so a roll of 3 and 5 reads "5-3"; the search
    // above gets the dice in their own order.
    const int high = std::max(g.Dice(1), g.Dice(2)), low = std::min(g.Dice(1), g.Dice(2));
    window.Form_Load(
        "Your roll " + std::to_string(high) + "-" + std::to_string(low) +
            (match ? ": the Expert's best moves at the match's score, with your chance of "
                     "winning the match after each (the cube as it stands) and your chances "
                     "in the game after it."
                   : ": the Expert's best moves, with the equity each leaves you (cubeless, "
                     "per unit of the cube) and your chances after it."),
        rows);
    ShowHint(ctx, window);
    const int chosen = window.Played();
    // A negative index means that no row was chosen. The board is asked as well, because the steps
    // may be played only while it accepts the human's moves.
    if (chosen < 0 || !BoardTakesGestures(ctx)) return;
    // Played as the same move typed would be: judged step by step by the
    // board's own rule, then played.
    const TypedMove typed = ParseTypedMove(FormatMove(steps[static_cast<std::size_t>(chosen)]));
    if (!typed.Ok()) return;
    const TypedPlan plan = PlanTypedMove(g, typed.steps);
    // A refused plan returns before PlayTypedSteps, so none of its steps is played, not even the
    // leading ones that would be legal.
    if (!plan.Ok()) {
        ctx.platform.MessageBox(TypedRefusalMessage(plan), AppName, MsgIcon::Warning,
                                MsgButtons::OK);
        return;
    }
    PlayTypedSteps(ctx, plan.steps);
}

// Judges the cube for the human as it stands now. The window gets text and an empty list of rows,
// and its choice is not read afterwards: doubling remains a command of its own.
void CubeHint(Context& ctx, const engine::NeuralNet& net) {
    const GameState& g = ctx.g;
    std::vector<engine::NetMove> scratch;
    const engine::NetBoard board = engine::NetBoardOf(g.Board, Human);
    const engine::CubeView cube =
        engine::CubeViewFor(Human, g.CubeValue, g.CubeOwner, g.DoublingEnabled);
    frmHint window;
    if (g.Match.IsMatch()) {
        // At the match's score, in the human's chances of the match.
        const engine::MatchScale scale(engine::ExpertMatchEquity(net),
                                       engine::AwaysOf(g.Match, false), g.CubeValue);
        // One scale serves both the judgement and its text, since the equities mean something only
        // on the scale they were made with.
        window.Form_Load(
            MatchCubeHintText(
                engine::JudgeCube(net, board, cube, !g.DoublesDefeated, 1, scale, scratch), scale),
            {});
    } else {
        window.Form_Load(
            CubeHintText(engine::JudgeCube(net, board, cube, !g.DoublesDefeated, scratch), false),
            {});
    }
    ShowHint(ctx, window);
}

}  // namespace

// Without `match` the row shows the equity itself, with it the chance of the match that the equity
// stands for. An equity of 0.125 searched at 2 plies reads "+0.125 (2-ply)" in money play.
std::string HintRow(int number, const std::string& steps, const engine::HintMove& m,
                    const engine::MatchValues* match) {
    const std::string move = steps.empty() ? std::string("(no move)") : steps;
    std::string row = std::to_string(number) + ". ";
    char text[160];
    // Pads the move to 24 characters so that the figures line up; for numbers up to 9 they start
    // at the 28th character. A longer move is not cut to fit the column but pushes its figures to
    // the right.
    std::snprintf(text, sizeof text, "%-24s", move.c_str());
    row += text;
    row += (match ? MatchPercent(match->ChanceOf(m.equity)) : Signed(m.equity)) + " (" +
           std::to_string(m.plies) + "-ply)  " + ChancesText(m.chances);
    return row;
}

// `match` adds a remark to the wording and leaves the figures as they are; chances of the match
// come from MatchCubeHintText.
std::string CubeHintText(const engine::CubeJudgement& j, bool match) {
    std::string t = std::string(engine::CubeVerdictText(j.verdict)) + ".\n";
    t += "No double " + Signed(j.noDouble) + ", double and take " + Signed(j.doubleTake) +
         ", double and pass " + Signed(j.doublePass) +
         " (your cubeful equities per unit of the "
         "cube" +
         (match ? ", in money terms, though this is a match game" : "") + ").\n";
    t += "Your chances: " + ChancesText(j.chances) + "; you lose a gammon " +
         Percent(j.chances[engine::OutLoseGammon]) + ".";
    return t;
}

// `match` must be the scale `j` was judged with. Each of the three equities goes through ChanceOf,
// and a result of 0.5 is shown as "50.0%"; the chances in the last sentence are those of the game
// and are not converted.
std::string MatchCubeHintText(const engine::CubeJudgement& j, const engine::MatchScale& match) {
    std::string t = std::string(engine::CubeVerdictText(j.verdict)) + ".\n";
    t += "No double " + MatchPercent(match.ChanceOf(j.noDouble)) + ", double and take " +
         MatchPercent(match.ChanceOf(j.doubleTake)) + ", double and pass " +
         MatchPercent(match.ChanceOf(j.doublePass)) + " (your chances of winning the match).\n";
    t += "Your chances: " + ChancesText(j.chances) + "; you lose a gammon " +
         Percent(j.chances[engine::OutLoseGammon]) + ".";
    return t;
}

void HintCommand(Context& ctx) {
    if (!ctx.expert) {
        ctx.platform.MessageBox("The hint comes from the Expert level, which is not available: " +
                                    ctx.expertError + ".",
                                AppTitle("Hint"), MsgIcon::Information, MsgButtons::OK);
        return;
    }
    // Every phase other than ToRoll leads to the move hint, which reads both dice, so they must
    // have been rolled by then.
    if (ctx.turn.Now == TurnPhase::ToRoll)
        CubeHint(ctx, *ctx.expert);
    else
        MoveHint(ctx, *ctx.expert);
}

}  // namespace lodrin
