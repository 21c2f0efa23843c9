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

namespace {

// A dice strip is as wide as a quadrant and 498 twips high.
constexpr int StripWidth = QuadrantWidth;
constexpr int StripHeight = 498;
constexpr int PipRadius = 20;

struct Pip {
    int x;  // from the face's left edge
    int y;  // in the strip
};

// Pip centres by die value; values outside 1 to 6 have none.
struct PipSet {
    int count;
    Pip pips[6];
};
constexpr PipSet kPips[7] = {
    {0, {}},
    {1, {{136, 216}}},
    {2, {{68, 148}, {204, 284}}},
    {3, {{68, 148}, {136, 216}, {204, 284}}},
    {4, {{68, 148}, {204, 148}, {68, 284}, {204, 284}}},
    {5, {{68, 148}, {204, 148}, {136, 216}, {68, 284}, {204, 284}}},
    {6, {{68, 148}, {68, 216}, {68, 284}, {204, 148}, {204, 216}, {204, 284}}},
};

// The cube areas are 492 twips square; the cube is outlined 18 twips in.
constexpr int CubeArea = 492;
constexpr int CubeInset = 18;
constexpr int LineWidth = 15;

// A bin is 1212 x 272 twips; piece i stands edge-on at x = 15 + 76 i.
constexpr int BinWidth = 1212;
constexpr int BinHeight = 272;

// Only the outline of a rectangle, one line wide, leaving its inside as it is.
void OutlineOnly(Canvas& area, int x, int y, int w, int h, Rgb colour) {
    area.FillRect(x, y, w, LineWidth, colour);
    area.FillRect(x, y + h - LineWidth, w, LineWidth, colour);
    area.FillRect(x, y, LineWidth, h, colour);
    area.FillRect(x + w - LineWidth, y, LineWidth, h, colour);
}

}  // namespace

void DrawDiePips(Canvas& area, int faceLeft, int value, Rgb pipColour) {
    if (value < 1 || value > 6) return;
    const PipSet& set = kPips[value];
    // One group per face, so a canvas can keep each face's pips.
    area.DrawGroup(faceLeft, 0, [&](Canvas& c) {
        for (int i = 0; i < set.count; ++i)
            c.Circle(set.pips[i].x, set.pips[i].y, PipRadius, pipColour, pipColour);
    });
}

void BoardDisplay::DrawDie(int die, int position, int value, int side) {
    PaintDie(die, position, value, side, false);
}

namespace {

// Halfway from a colour to another, channel by channel.
Rgb Halfway(Rgb from, Rgb to) {
    auto channel = [](Rgb c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    return RGB((channel(from, 0) + channel(to, 0)) / 2, (channel(from, 8) + channel(to, 8)) / 2,
               (channel(from, 16) + channel(to, 16)) / 2);
}

}  // namespace

void BoardDisplay::PaintDie(int die, int position, int value, int side, bool dimmed) {
    if (die == 1 || die == 2) dimmed_[die] = dimmed;
    Canvas* area = die == 1   ? ctx_.main.picDice1.canvas
                   : die == 2 ? ctx_.main.picDice2.canvas
                              : nullptr;
    if (!area) return;
    const GameState& g = ctx_.g;
    const int faceLeft = position == 1 ? 1 : 150 * position;
    // The dice take the colours of the player to roll: dark dice with light
    // pips for the darker side, light dice with dark pips for the lighter.
    Rgb face = Black;
    Rgb pips = Black;
    if (side == Computer || side == Human) {
        const Rgb mover = side == Computer ? g.ComputerColour : g.HumanColour;
        const bool dark = mover == look_.Colours[DarkPieceColour];
        face = dark ? look_.Colours[DarkDiceColour] : look_.Colours[LightDiceColour];
        pips = dark ? look_.Colours[LightDiceColour] : look_.Colours[DarkDiceColour];
    }
    const Rgb background = look_.Colours[BackgroundColour];
    if (dimmed) {
        face = Halfway(face, background);
        pips = Halfway(pips, background);
    }
    area->FillRect(1, 1, StripWidth - 1, StripHeight - 1, background);
    area->FillRect(faceLeft, DieFaceTop, DieFaceSize, DieFaceSize - 1, face);
    DrawDiePips(*area, faceLeft, value, pips);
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
    const Rgb background = look_.Colours[BackgroundColour];
    for (Control* strip : {&ctx_.main.picDice1, &ctx_.main.picDice2})
        if (strip->canvas)
            strip->canvas->FillRect(1, 1, StripWidth - 1, StripHeight - 1, background);
    DescribeDie(ctx_, 1, 0, Nobody);
    DescribeDie(ctx_, 2, 0, Nobody);
}

void BoardDisplay::DrawCube() {
    frmMain& m = ctx_.main;
    const GameState& g = ctx_.g;
    auto clear = [](Control& area, Control& label) {
        if (area.canvas) area.canvas->FillRect(1, 1, CubeArea - 1, CubeArea - 1, ButtonFace);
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
    if (area.canvas)
        OutlineOnly(*area.canvas, CubeInset, CubeInset, CubeArea - 2 * CubeInset,
                    CubeArea - 2 * CubeInset, CubeWhite);
    label.SetText(std::to_string(g.CubeValue));
}

void BoardDisplay::DrawBin(int player) {
    if (player != Computer && player != Human) return;
    const GameState& g = ctx_.g;
    Canvas* area = player == Computer ? ctx_.main.picUpperBin.canvas : ctx_.main.picLowerBin.canvas;
    if (!area) return;
    const Rgb colour = player == Computer ? g.ComputerColour : g.HumanColour;
    area->FillRect(1, 1, BinWidth - 1, BinHeight - 1, ButtonFace);
    const int count = g.Board.Off[static_cast<std::size_t>(player)].Count;
    for (int i = 0; i < count; ++i)
        area->OutlineRect(15 + 76 * i, 1, 75, 259, OutlineFor(colour), colour);
    if (player == Human && focus_.marked && focus_.place == BinPlace)
        DrawFocusMark(*area, 1, 1, BinWidth - 1, BinHeight - 1);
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
