// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pip-count window: both sides' pip counts while the game goes on. It is
// the one window besides the main window that is not modal; the turn cycle
// refreshes it while it is open.

#include <functional>
#include <string>

#include "ui/Form.h"

namespace lodrin {

class Platform;

class frmPipCount : public Form {
public:
    explicit frmPipCount(Platform& platform);

    static constexpr int DesignWidth = 2760;
    static constexpr int FormHeight = 1200;
    // Every label is drawn at this size.
    static constexpr double LabelPoints = 9.75;

    Control lblComputer{*this, "lblComputer", ControlKind::Label, "Computer:", 240, 240, 1575, 255};
    // Sized to its text.
    Control lblOpponent{*this, "lblOpponent", ControlKind::Label, "Opponent:", 240, 600, 930, 240};
    // Single border, right-aligned.
    Control lblCompPip{*this, "lblCompPip", ControlKind::Label, {}, 1920, 210, 480, 285};
    Control lblOppPip{*this, "lblOppPip", ControlKind::Label, {}, 1920, 570, 480, 285};

    // The window's width: the design width, widened for a long user name.
    int FormWidth() const { return width_; }

    // Puts the user's name on lblOpponent; a name wider than "Computer:"
    // widens the window by the difference and moves both counts right by
    // it, so they stay right of the name.
    void Form_Load(const std::string& userName);
    // Writes both counts. Each count's accessible name pairs it with its
    // label ("Computer: 102"), so a screen reader does not read the four
    // labels as unrelated texts.
    void SetCounts(int computer, int human);
    // The window is being closed.
    void Form_QueryUnload();
    // Called when the window closes, so the game can note it.
    std::function<void()> OnQueryUnload;

private:
    void DescribeCounts();

    Platform& platform_;
    int width_ = DesignWidth;
};

}  // namespace lodrin
