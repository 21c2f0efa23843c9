// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The speed dialog: three sliders set the speeds of the dice rolls, the piece
// movements and the other pauses. A slider shows 11 minus the speed, so its
// right end is the fastest; a change takes effect at once. The close box is
// the only way out; the speeds are stored when the dialog closes.

#include "game/GameState.h"
#include "ui/Form.h"

namespace lodrin {

class frmSpeed : public Form {
public:
    explicit frmSpeed(GameState& g);

    static constexpr int FormWidth = 2925;
    static constexpr int FormHeight = 2595;
    // The sliders run from 1 to 10 with a large step of 3.
    static constexpr int SliderMin = 1;
    static constexpr int SliderMax = 10;
    static constexpr int SliderLargeStep = 3;

    Control Label1{*this, "Label1", ControlKind::Label, "Dice Rolls", 480, 480, 1812, 252};
    Control scrSpeedDice{*this, "scrSpeedDice", ControlKind::Slider, {}, 480, 720, 1932, 252};
    Control Label2{*this, "Label2", ControlKind::Label, "Piece Movements", 480, 1080, 1815, 255};
    Control scrSpeedPieces{*this, "scrSpeedPieces", ControlKind::Slider, {}, 480, 1320, 1932, 252};
    Control Label3{*this, "Label3", ControlKind::Label, "Other Features", 480, 1680, 1815, 255};
    Control scrSpeedOther{*this, "scrSpeedOther", ControlKind::Slider, {}, 480, 1920, 1932, 252};

    // Each slider := 11 - its speed.
    void Form_Load();
    // A slider moved: the view has put the new value into it; its speed :=
    // 11 - the value, at once.
    void scrSpeedDice_Change();
    void scrSpeedPieces_Change();
    void scrSpeedOther_Change();

private:
    GameState& g_;
};

// A slider's value for a speed and the speed for a value: 11 minus it, kept
// within 1 to 10.
int SpeedSliderValue(int speed);
std::int16_t SpeedFromSlider(int value);

}  // namespace lodrin
