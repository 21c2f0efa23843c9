// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The human's offer to resign: a single game, a gammon or a backgammon,
// each shown with the points it gives at the cube in play. OK offers the
// chosen stake to the computer; Cancel (or the close box, or Esc) offers
// nothing.

#include <optional>
#include <string>

#include "game/GameResult.h"
#include "ui/Form.h"

namespace lodrin {

class frmResign : public Form {
public:
    explicit frmResign(int cubeValue);

    static constexpr int FormWidth = 4230;
    static constexpr int FormHeight = 2610;

    Control Label1{*this, "Label1", ControlKind::Label, "Offer the computer:", 240, 180, 3750, 255};
    Control optSingle{*this, "optSingle", ControlKind::OptionButton, {}, 360, 540, 3630, 300};
    Control optGammon{*this, "optGammon", ControlKind::OptionButton, {}, 360, 900, 3630, 300};
    Control optBackgammon{*this, "optBackgammon", ControlKind::OptionButton, {}, 360, 1260, 3630,
                          300};
    Control cmdOK{*this, "cmdOK", ControlKind::Button, "&OK", 600, 1860, 1335, 375};
    Control cmdCancel{*this, "cmdCancel", ControlKind::Button, "&Cancel", 2295, 1860, 1335, 375};

    Control& DefaultButton() { return cmdOK; }

    void optSingle_Click();
    void optGammon_Click();
    void optBackgammon_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The stake chosen now.
    ResultKind Stake() const;
    // The stake offered by OK; empty after Cancel or before either.
    const std::optional<ResultKind>& Offered() const { return offered_; }

    bool Unloaded() const { return unloaded_; }
    // Called when the dialog closes, so the view can close its window.
    std::function<void()> OnUnload;

private:
    void Choose(ResultKind kind);
    void Unload();

    std::optional<ResultKind> offered_;
    bool unloaded_ = false;
};

// "&Single game (2 points)" and so on, at the cube in play.
std::string StakeCaption(ResultKind kind, int cubeValue);

}  // namespace lodrin
