// SPDX-License-Identifier: GPL-3.0-or-later
// The smaller parts of the board: the dice strips, the cube, the bins and the
// piece-shaped pointer.

#include <string>

#include "display/BoardDescription.h"
#include "display/BoardDisplay.h"
#include "display/BoardGeometry.h"
#include "display/Colours.h"
#include "game/GameSetup.h"
#include "game/GameState.h"
#include "ui/Assets.h"
#include "ui/Env.h"
#include "ui/MainWindow.h"

namespace lodrin {

void BoardDisplay::DrawDie(int die, int position, int value, int side) {
    PaintDie(die, position, value, side, false);
}

void BoardDisplay::PaintDie(int die, int position, int value, int side, bool dimmed) {
    if (die == 1 || die == 2) dimmed_[die] = dimmed;
    Canvas* area = die == 1   ? ctx_.main.picDice1.canvas
                   : die == 2 ? ctx_.main.picDice2.canvas
                              : nullptr;
    if (!area) return;
    Painter().Die(*area, position, value, side, dimmed);
}

void BoardDisplay::DescribeDice(int leftSide, int rightSide) {
    // The human's roll is told with the dice it gives to play, as it will
    // stand once the turn takes them.
    GameState rolled = ctx_.g;
    FillDiceToPlay(rolled);
    const DiceToPlay* left = leftSide == Human && rightSide == Human ? &rolled.DiceToPlay : nullptr;
    DescribeDie(ctx_, 1, ctx_.g.Dice(1), leftSide, left);
    DescribeDie(ctx_, 2, ctx_.g.Dice(2), rightSide, left);
}

void BoardDisplay::ShowDiceLeft(bool dimUsed) {
    const GameState& g = ctx_.g;
    const DiceToPlay& dice = g.DiceToPlay;
    int used = 0;
    for (int i = 1; i <= dice.Count; ++i) used += dice.Slot(i).Used ? 1 : 0;
    // With four steps to play the second die stands for the first two.
    const bool played[3] = {false, dice.Count == 4 ? used >= 4 : dice.Slot(1).Used,
                            dice.Count == 4 ? used >= 2 : dice.Slot(2).Used};
    for (int die = 1; die <= 2; ++die) {
        // Drawn again only when the fading changes: unticked, the dice stay
        // as rolled.
        const bool dim = dimUsed && played[die];
        if (dim != dimmed_[die]) PaintDie(die, 12, g.Dice(die), Human, dim);
        DescribeDie(ctx_, die, g.Dice(die), Human, &dice);
    }
}

void BoardDisplay::ClearDice() {
    dimmed_[1] = dimmed_[2] = false;
    const BoardPainter painter = Painter();
    for (Control* strip : {&ctx_.main.picDice1, &ctx_.main.picDice2})
        if (strip->canvas) painter.EmptyDiceStrip(*strip->canvas);
    DescribeDie(ctx_, 1, 0, Nobody);
    DescribeDie(ctx_, 2, 0, Nobody);
}

void BoardDisplay::DrawCube() {
    frmMain& m = ctx_.main;
    const GameState& g = ctx_.g;
    const BoardPainter painter = Painter();
    auto clear = [&painter](Control& area, Control& label) {
        if (area.canvas) painter.EmptyCube(*area.canvas);
        label.SetText("");
    };
    if (g.CubeOwner != Computer && g.CubeOwner != Human) {
        clear(m.picTopCube, m.lblTopCube);
        clear(m.picBtmCube, m.lblBtmCube);
        return;
    }
    const bool top = g.CubeOwner == Computer;
    clear(top ? m.picBtmCube : m.picTopCube, top ? m.lblBtmCube : m.lblTopCube);
    Control& area = top ? m.picTopCube : m.picBtmCube;
    Control& label = top ? m.lblTopCube : m.lblBtmCube;
    if (area.canvas) painter.CubeFrame(*area.canvas);
    label.SetText(std::to_string(g.CubeValue));
}

void BoardDisplay::DrawBin(int player) {
    if (player != Computer && player != Human) return;
    Canvas* area = player == Computer ? ctx_.main.picUpperBin.canvas : ctx_.main.picLowerBin.canvas;
    if (!area) return;
    Painter().Bin(*area, player, player == Human && focus_.marked && focus_.place == BinPlace);
}

std::string BoardDisplay::CursorFile() const {
    return ctx_.File(look_.ThreeDPieces ? asset::ThreeDCursor : asset::FlatCursor).string();
}

namespace {

// The areas that show the piece cursor while the human carries pieces.
std::array<Control*, 5> CarryAreas(frmMain& m) {
    return {&m.picLowerRightBoard, &m.picLowerLeftBoard, &m.picUpperLeftBoard,
            &m.picUpperRightBoard, &m.picLowerBar};
}

}  // namespace

void BoardDisplay::SetPieceCursor() {
    // The file is read afresh each time; a canvas that cannot read it shows
    // a pointer of its own that still says "carrying".
    const std::string file = CursorFile();
    for (Control* area : CarryAreas(ctx_.main))
        if (area->canvas) area->canvas->SetMouseIcon(file);
}

void BoardDisplay::RestorePointer() {
    for (Control* area : CarryAreas(ctx_.main))
        if (area->canvas) area->canvas->SetMouseIcon("");
}

}  // namespace lodrin
