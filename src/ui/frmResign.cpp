// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmResign.h"

namespace lodrin {

// Runs the choice of a stake for resigning. The constructor writes the three captions from the
// cube's value and checks the single game; each option click then goes through Choose. The checked
// option is the only record of the current choice, and Stake reads it back. OK copies it into
// offered_ and Cancel empties that, and both then end in Unload, which tells the view.
std::string StakeCaption(ResultKind kind, int cubeValue) {
    const char* name = kind == ResultKind::Backgammon ? "&Backgammon"
                       : kind == ResultKind::Gammon   ? "&Gammon"
                                                      : "&Single game";
    const int points = StakePoints(kind) * cubeValue;
    return std::string(name) + " (" + std::to_string(points) +
           (points == 1 ? " point)" : " points)");
}

frmResign::frmResign(int cubeValue) : Form("frmResign", AppTitle("Resign")) {
    optSingle.SetText(StakeCaption(ResultKind::Single, cubeValue));
    optGammon.SetText(StakeCaption(ResultKind::Gammon, cubeValue));
    optBackgammon.SetText(StakeCaption(ResultKind::Backgammon, cubeValue));
    Choose(ResultKind::Single);
}

// Sets all three options from one kind, so checking one always clears the other two.
void frmResign::Choose(ResultKind kind) {
    optSingle.SetChecked(kind == ResultKind::Single);
    optGammon.SetChecked(kind == ResultKind::Gammon);
    optBackgammon.SetChecked(kind == ResultKind::Backgammon);
}

ResultKind frmResign::Stake() const {
    if (optBackgammon.Checked()) return ResultKind::Backgammon;
    if (optGammon.Checked()) return ResultKind::Gammon;
    return ResultKind::Single;
}

void frmResign::optSingle_Click() { Choose(ResultKind::Single); }
void frmResign::optGammon_Click() { Choose(ResultKind::Gammon); }
void frmResign::optBackgammon_Click() { Choose(ResultKind::Backgammon); }

void frmResign::cmdOK_Click() {
    // Stored before Unload, because the OnUnload hook may read Offered().
    offered_ = Stake();
    Unload();
}

void frmResign::cmdCancel_Click() {
    offered_.reset();
    Unload();
}

void frmResign::Unload() {
    unloaded_ = true;
    if (OnUnload) OnUnload();
}

}  // namespace lodrin
