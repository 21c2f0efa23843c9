// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/PastePosition.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "ai/CubefulEquity.h"
#include "ai/NeuralNet.h"
#include "ai/SearchBoard.h"
#include "flow/Context.h"
#include "flow/Hint.h"
#include "game/AppName.h"
#include "platform/Platform.h"
#include "ui/Form.h"

namespace lodrin {

namespace {

// Takes a position from the clipboard to the review window. PastePosition reads the text into a
// state, SeenByTheRoller turns it so that the side on roll is Human, and PastedForReview adds the
// description and any cube advice. The later steps count on that turn, since they take Human as
// the player. The game in ctx.g is not used.
int OtherSide(int side) { return side == Computer ? Human : side == Human ? Computer : side; }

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

}  // namespace

std::string PasteRefusal(const std::string& reason) {
    return "The clipboard holds no position to show: " + reason +
           ".\nPaste position reads a GNUbg ID: a Position ID of 14 characters, alone or followed "
           "by ':' and a Match ID of 12 characters, as in 4HPwATDgc/ABMA:cAkAAAAAAAAA.";
}

// Board, cube owner and score must turn together, or the roller would be judged with the other
// side's cube or points. With the computer on roll, owning the cube and leading 3-1, the result
// has Human owning it and leading 3-1; a cube in the middle stays there.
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

ReviewPosition PastedForReview(const Context& ctx, const PastedPosition& p) {
    const engine::GnubgState& s = p.state;
    ReviewPosition r;
    r.board = s.board;
    r.player = Human;
    r.die1 = s.die1;
    r.die2 = s.die2;
    r.cubeValue = s.cubeValue;
    r.cubeOwner = s.cubeOwner;
    // No doubling in the Crawford game; the cube view below takes this over.
    r.doubling = !s.match.crawford;
    r.fourSteps = true;
    r.about = "Position " + p.id + ": player " + (p.wasPlayer0 ? "0" : "1") +
              " on roll, shown as you; " + CubeText(s) + "; " + MatchText(s.match) + ".";
    const engine::CubeView cube = engine::CubeViewFor(Human, s.cubeValue, s.cubeOwner, r.doubling);
    // The cube is judged only before a roll, which here means die1 is 0. The pointer test must
    // come before the call that dereferences ctx.expert.
    if (s.die1 == 0 && ctx.expert && cube.MayDouble()) {
        std::vector<engine::NetMove> scratch;
        const engine::CubeJudgement j =
            engine::JudgeCube(*ctx.expert, engine::NetBoardOf(s.board, Human), cube, true, scratch);
        r.more = CubeHintText(j, s.match.IsMatch());
    }
    return r;
}

void PastePosition(Context& ctx) {
    const std::optional<std::string> text = ctx.platform.ClipboardText();
    // This reason stands when there is no text at all; otherwise the reading is given `error` to
    // fill.
    std::string error = "the clipboard holds no text";
    std::optional<engine::GnubgState> state;
    if (text) state = engine::FromPastedText(*text, error);
    if (!state) {
        ctx.platform.MessageBox(PasteRefusal(error), AppTitle("Paste Position"), MsgIcon::Warning,
                                MsgButtons::OK);
        return;
    }
    const std::string blanks = " \t\r\n";
    // Runs only after a successful reading, as substr would throw on text made up of blanks. For
    // two blanks, 14 characters and a line end, the searches give 2 and 15, so the length is 15 -
    // 2 + 1 = 14.
    const std::string id =
        text->substr(text->find_first_not_of(blanks),
                     text->find_last_not_of(blanks) - text->find_first_not_of(blanks) + 1);
    ShowPositionReview(ctx, PastedForReview(ctx, SeenByTheRoller(*state, id)));
}

}  // namespace lodrin
