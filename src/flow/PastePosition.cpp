// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/PastePosition.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "ai/CubefulEquity.h"
#include "ai/Hint.h"
#include "ai/NeuralNet.h"
#include "ai/SearchBoard.h"
#include "flow/Context.h"
#include "flow/Hint.h"
#include "game/AppName.h"
#include "game/MoveNotation.h"
#include "platform/Platform.h"
#include "ui/Form.h"
#include "ui/MainWindow.h"
#include "ui/frmHint.h"

namespace lodrin {

namespace {

int OtherSide(int side) { return side == Computer ? Human : side == Human ? Computer : side; }

// The pieces of one side by point, in the numbering of the side on roll.
std::string PiecesOf(const Position& board, int side) {
    std::string text;
    for (int point = 24; point >= 1; --point) {
        const PointSlot& s = board.Pt(point);
        if (s.Owner != side || s.Count <= 0) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(point) + ": " + std::to_string(s.Count);
    }
    if (board.Bar[side].Count > 0)
        text += (text.empty() ? "" : ", ") + std::string("bar: ") +
                std::to_string(board.Bar[side].Count);
    if (board.Off[side].Count > 0)
        text += (text.empty() ? "" : ", ") + std::string("off: ") +
                std::to_string(board.Off[side].Count);
    return text;
}

std::string CubeText(const engine::GnubgState& s) {
    std::string text = "the cube at " + std::to_string(s.cubeValue);
    if (s.cubeOwner == Human) return text + ", yours";
    if (s.cubeOwner == Computer) return text + ", the opponent's";
    return text + ", in the middle";
}

std::string MatchText(const MatchScore& m) {
    if (!m.IsMatch()) return "money play";
    std::string text = "a match to " + std::to_string(m.length) + ", you " +
                       std::to_string(m.human) + " and the opponent " + std::to_string(m.computer);
    if (m.crawford) text += ", the Crawford game";
    return text;
}

void ShowListing(Context& ctx, const PasteListing& listing) {
    frmHint window;
    window.SetCaption(AppTitle("Pasted Position"));
    window.Form_LoadView(listing.heading, listing.rows);
    ctx.platform.ShowModal(window);
}

}  // namespace

std::string PasteRefusal(const std::string& reason) {
    return "The clipboard holds no position to show: " + reason +
           ".\nPaste position reads a GNUbg ID: a Position ID of 14 characters, alone or followed "
           "by ':' and a Match ID of 12 characters, as in 4HPwATDgc/ABMA:cAkAAAAAAAAA.";
}

PastedPosition SeenByTheRoller(const engine::GnubgState& state, const std::string& id) {
    PastedPosition p;
    p.state = state;
    p.id = id;
    if (state.onRoll == Computer) {
        p.wasPlayer0 = true;
        p.state.board = engine::Mirrored(state.board);
        p.state.onRoll = Human;
        p.state.cubeOwner = OtherSide(state.cubeOwner);
        std::swap(p.state.match.computer, p.state.match.human);
    }
    return p;
}

PasteListing ListPastedPosition(const Context& ctx, const PastedPosition& p) {
    const engine::GnubgState& s = p.state;
    PasteListing listing;
    listing.heading = "Position " + p.id + ": player " + (p.wasPlayer0 ? "0" : "1") +
                      " on roll, shown as you; " + CubeText(s) + "; " + MatchText(s.match) +
                      ".\nYou: " + PiecesOf(s.board, Human) +
                      ".\nOpponent: " + PiecesOf(s.board, Computer) + ".\n";
    if (!ctx.expert) {
        listing.heading +=
            "The Expert level, which finds the moves, is not available: " + ctx.expertError + ".";
        return listing;
    }
    const engine::NeuralNet& net = *ctx.expert;
    const engine::NetBoard board = engine::NetBoardOf(s.board, Human);
    if (s.die1 != 0) {
        const int high = std::max(s.die1, s.die2), low = std::min(s.die1, s.die2);
        listing.heading += "Roll " + std::to_string(high) + "-" + std::to_string(low) +
                           ": the Expert's best moves, with the equity each leaves you (cubeless) "
                           "and your chances after it.";
        const auto moves = engine::HintMoves(net, board, s.die1, s.die2, s.die1 == s.die2, true);
        for (const engine::HintMove& m : moves)
            listing.rows.push_back(HintRow(static_cast<int>(listing.rows.size()) + 1,
                                           FormatMove(HumanStepsOf(s.board, m.move)), m));
        return listing;
    }
    // No dice: the cube's verdict first where the side on roll may turn it,
    // then the best move of every roll.
    const engine::CubeView cube =
        engine::CubeViewFor(Human, s.cubeValue, s.cubeOwner, !s.match.crawford);
    if (cube.MayDouble()) {
        std::vector<engine::NetMove> scratch;
        const engine::CubeJudgement j = engine::JudgeCube(net, board, cube, true, scratch);
        // The verdict, its equities and the chances, a row each.
        const std::string verdict = CubeHintText(j, s.match.IsMatch());
        for (std::size_t at = 0; at < verdict.size();) {
            const std::size_t end = std::min(verdict.find('\n', at), verdict.size());
            listing.rows.push_back(verdict.substr(at, end - at));
            at = end + 1;
        }
    }
    listing.heading +=
        "No dice: the Expert's best move for each roll, with the equity it leaves "
        "you (cubeless) and your chances after it.";
    for (int high = 1; high <= 6; ++high)
        for (int low = 1; low <= high; ++low) {
            const auto best = engine::HintMoves(net, board, high, low, high == low, true, 1);
            if (best.empty()) continue;
            listing.rows.push_back(
                std::to_string(high) + "-" + std::to_string(low) + ": " +
                HintRowText(FormatMove(HumanStepsOf(s.board, best[0].move)), best[0]));
        }
    return listing;
}

void PastePosition(Context& ctx) {
    const std::optional<std::string> text = ctx.platform.ClipboardText();
    std::string error = "the clipboard holds no text";
    std::optional<engine::GnubgState> state;
    if (text) state = engine::FromPastedText(*text, error);
    if (!state) {
        ctx.platform.MessageBox(PasteRefusal(error), AppTitle("Paste Position"), MsgIcon::Warning,
                                MsgButtons::OK);
        return;
    }
    const std::string blanks = " \t\r\n";
    const std::string id =
        text->substr(text->find_first_not_of(blanks),
                     text->find_last_not_of(blanks) - text->find_first_not_of(blanks) + 1);
    const PastedPosition pasted = SeenByTheRoller(*state, id);
    // The status line says the Expert is at work, and then shows what it
    // showed: nothing of the game changes.
    const std::string status = ctx.main.txtStatus.Text();
    ctx.main.txtStatus.SetText(" Thinking...");
    const PasteListing listing = ListPastedPosition(ctx, pasted);
    ctx.main.txtStatus.SetText(status);
    ShowListing(ctx, listing);
}

}  // namespace lodrin
