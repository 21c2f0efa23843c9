// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The splash window, shown at start-up and as the About box: the product's
// name, version, platform and build date beside a picture. At start-up it
// closes itself when its timer fires; as the About box it stays until OK, a
// key or a click on its frame.

#include <functional>
#include <string>

#include "game/GameState.h"
#include "ui/Form.h"

namespace lodrin {

// The build's date as the splash gives it, e.g. "20-DEC-26", from the
// compiler's date of the form "Dec 20 2026".
std::string SplashDate(const char* compilerDate);
// This build's date in that form.
std::string BuildDate();

class frmSplash : public Form {
public:
    explicit frmSplash(const GameState& g);

    static constexpr int FormWidth = 7380;
    static constexpr int FormHeight = 4875;
    static constexpr int TimerInterval = 2500;  // ms
    static constexpr const char* Version = "3.10";

    // The captionless frame; the controls below are placed inside it.
    Control Frame1{*this, "Frame1", ControlKind::Frame, {}, 150, 60, 7080, 4635};
    Control Image1{*this, "Image1", ControlKind::Picture, {}, 240, 1155, 3000, 3000};
    // The three labels are sized to their texts and right-aligned: they keep
    // their right edges.
    Control lblProductName{*this, "lblProductName", ControlKind::Label, {}, 4680, 1044, 2136, 756};
    Control lblPlatform{*this, "lblPlatform", ControlKind::Label, "for Linux", 3550, 1820, 3290,
                        360};
    Control lblDate{*this, "lblDate", ControlKind::Label, {}, 5160, 2280, 1575, 255};
    Control Command1{*this, "Command1", ControlKind::Button, "&OK", 5268, 3600, 1572, 372};

    // Fonts of the three labels (Arial, points, bold).
    static constexpr double ProductPoints = 32.25;
    static constexpr double PlatformPoints = 15.75;
    static constexpr double DatePoints = 9;

    // The picture shown in Image1: a file of the program's own.
    std::string ImagePath;

    // Sets the texts and starts the timer (the view runs it).
    void Form_Load();
    bool TimerEnabled() const { return timerEnabled_; }
    // The timer fired: the splash closes itself only at start-up.
    void Timer1_Timer();
    // OK, any key, or a click on the frame closes it.
    void Command1_Click();
    void Form_KeyPress();
    void Frame1_Click();

    bool Unloaded() const { return unloaded_; }
    std::function<void()> OnUnload;

private:
    void Unload();

    const GameState& g_;
    bool timerEnabled_ = false;
    bool unloaded_ = false;
};

}  // namespace lodrin
