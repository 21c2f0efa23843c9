// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmSpeed.h"

#include <algorithm>

namespace lodrin {

// Turns speeds into slider values and back with the same mirror, 11 minus the value, so speed 3
// shows as 8 and 8 gives 3 again. Clamping comes first: a speed of 0 counts as 1 and shows as 10.
// Form_Load reads the game state, and each change handler writes its one speed back.
int SpeedSliderValue(int speed) {
    return 11 - std::clamp(speed, frmSpeed::SliderMin, frmSpeed::SliderMax);
}

std::int16_t SpeedFromSlider(int value) {
    return static_cast<std::int16_t>(11 -
                                     std::clamp(value, frmSpeed::SliderMin, frmSpeed::SliderMax));
}

frmSpeed::frmSpeed(GameState& g) : Form("frmSpeed", "Speed"), g_(g) {}

void frmSpeed::Form_Load() {
    scrSpeedDice.SetValue(SpeedSliderValue(g_.SpeedDice));
    scrSpeedOther.SetValue(SpeedSliderValue(g_.SpeedOther));
    scrSpeedPieces.SetValue(SpeedSliderValue(g_.SpeedPieces));
}

void frmSpeed::scrSpeedDice_Change() { g_.SpeedDice = SpeedFromSlider(scrSpeedDice.Value()); }

void frmSpeed::scrSpeedPieces_Change() { g_.SpeedPieces = SpeedFromSlider(scrSpeedPieces.Value()); }

void frmSpeed::scrSpeedOther_Change() { g_.SpeedOther = SpeedFromSlider(scrSpeedOther.Value()); }

}  // namespace lodrin
