// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmPipCount.h"

#include <utility>

#include "platform/Platform.h"

namespace lodrin {

// Writes the two names and pip counts into labels, gives each count an accessible name built from
// both, and widens the window when the user's name needs more room.
frmPipCount::frmPipCount(Platform& platform)
    : Form("frmPipCount", "Pip Counts"), platform_(platform) {}

void frmPipCount::Form_Load(const std::string& userName) {
    // A new window each time: back to the design places first.
    width_ = DesignWidth;
    // Without this reset, a second load would add its widening to the places left by the first.
    lblCompPip.Move(1920, 210);
    lblOppPip.Move(1920, 570);

    const std::string text = userName + ":";
    lblOpponent.SetText(text);
    DescribeCounts();
    const int width = platform_.TextWidth(text, LabelPoints, false);
    lblOpponent.Move(lblOpponent.Left(), lblOpponent.Top(), width, lblOpponent.Height());
    // Measured against lblComputer, whose width the design places allow for: a name 1800 wide
    // gives 225, so the window becomes 2985 wide and the counts start at 2145.
    const int wider = width - lblComputer.Width();
    if (wider > 0) {
        width_ += wider;
        lblCompPip.Move(lblCompPip.Left() + wider, lblCompPip.Top());
        lblOppPip.Move(lblOppPip.Left() + wider, lblOppPip.Top());
    }
}

void frmPipCount::SetCounts(int computer, int human) {
    lblCompPip.SetText(std::to_string(computer));
    lblOppPip.SetText(std::to_string(human));
    DescribeCounts();
}

void frmPipCount::DescribeCounts() {
    // Each count is read with its side's label, as one text.
    for (auto [side, count] :
         {std::pair<Control*, Control*>{&lblComputer, &lblCompPip}, {&lblOpponent, &lblOppPip}}) {
        const std::string name =
            count->Text().empty() ? side->Text() : side->Text() + " " + count->Text();
        count->SetAccessible({name, ""});
    }
}

void frmPipCount::Form_QueryUnload() {
    if (OnQueryUnload) OnQueryUnload();
}

}  // namespace lodrin
