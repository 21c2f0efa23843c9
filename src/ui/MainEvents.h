// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's events. A menu item, a button, a key or a toolbar entry
// gives its command by its id; the board's areas report their mouse events,
// named after the area and the event, positions already in twips.

#include <cstdint>

#include "ui/MainWindow.h"

namespace lodrin {

// Mouse buttons as the handlers receive them.
constexpr int LeftButton = 1;
constexpr int RightButton = 2;

// The keys the board takes while it has the focus, as the window reads
// them: the arrows, Space or Enter, B, O, + and - (with their keypad
// twins) and Escape.
enum class BoardKey : std::uint8_t {
    Left,
    Right,
    Up,
    Down,
    PickOrDrop,  // Space or Enter: picks up from the place, or puts down on it
    Bar,         // B: the human's bar
    Bin,         // O: the human's borne-off pieces
    More,        // +: one more piece of a double picked up
    Fewer,       // -: one fewer
    Cancel,      // Escape: the pieces picked up go back
};

class frmMainEvents {
public:
    virtual ~frmMainEvents() = default;

    virtual void Form_Load() {}
    virtual void Form_Resize() {}

    // A command from the control or key that carries it; `choice` is what
    // was chosen under it (the board size in percent), else 0.
    virtual void Command_Click(CommandId /*id*/, CommandSource /*from*/, int /*choice*/) {}

    // A dice strip gives Roll Dice; the human's cube label offers a double.
    virtual void picDice1_Click() {}
    virtual void picDice2_Click() {}
    virtual void lblBtmCube_Click() {}

    // Board areas; x and y in twips relative to the area where the button
    // went down, also while the pointer is outside it.
    virtual void picLowerRightBoard_MouseDown(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picLowerRightBoard_MouseUp(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picLowerLeftBoard_MouseDown(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picLowerLeftBoard_MouseUp(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picUpperLeftBoard_MouseDown(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picUpperLeftBoard_MouseUp(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picUpperRightBoard_MouseDown(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picUpperRightBoard_MouseUp(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picLowerBar_MouseDown(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picLowerBar_MouseUp(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picUpperBar_MouseUp(int /*button*/, double /*x*/, double /*y*/) {}
    virtual void picUpperBin_MouseUp(int /*button*/, double /*x*/, double /*y*/) {}

    // The board as one control: a key it takes, and its focus gained or
    // lost. `marked` says whether the focus shows: the board has it and
    // the keyboard brought it there (a click or the game's own moves of
    // the focus show nothing).
    virtual void picBoard_KeyDown(BoardKey /*key*/) {}
    virtual void picBoard_Focus(bool /*marked*/) {}

    // The user's change of the toolbar's layout.
    virtual void Toolbar1_Change() {}
};

}  // namespace lodrin
