// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Moves window: the game's moves so far, a line for each turn of both
// sides in the notation of the record ("3. Lodrin 6-4: 24/18 13/9"), with
// the doubles and, once the game is over, its result. It stays open beside
// the main window, not modal, and grows as the game goes; its text is read
// by a screen reader a line at a time.

#include <functional>
#include <string>

#include "ui/Form.h"

namespace lodrin {

class frmMoves : public Form {
public:
    frmMoves();

    static constexpr int FormWidth = 4200;
    static constexpr int FormHeight = 5205;

    // The moves, read only; the view adds what a change appends to it.
    Control txtMoves{*this, "txtMoves", ControlKind::TextBox, {}, 0, 0, FormWidth, FormHeight};

    // Opens with the game's moves so far.
    void Form_Load(const std::string& moves);
    // The game's moves so far, a line each.
    void SetMoves(const std::string& moves) { txtMoves.SetText(moves); }
    // The window is shown; Form_QueryUnload ends that.
    bool Shown() const { return shown_; }
    void SetShown() { shown_ = true; }
    // The window is being closed.
    void Form_QueryUnload();
    // Called when the window closes, so the game can note it.
    std::function<void()> OnQueryUnload;

private:
    bool shown_ = false;
};

}  // namespace lodrin
