// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preferences dialog asked before every game: the colour of the human's
// pieces, the direction of play, the doubling cube, the doubles rule and the
// computer's level. OK applies them to the game; "&Make Default" stores them
// as the user's defaults.

#include <functional>
#include <string>
#include <vector>

#include "game/Level.h"
#include "game/PreferenceChoices.h"
#include "ui/Form.h"

namespace lodrin {

class frmPreferences : public Form {
public:
    frmPreferences();

    static constexpr int FormWidth = 5310;
    // The Opponent frame, with the level and the match, made the dialog
    // 1245 twips taller than its first design (3795).
    static constexpr int FormHeight = 5040;
    // Label1 is drawn bold at this size.
    static constexpr double LabelPoints = 9.75;

    Control Label1{*this, "Label1", ControlKind::Label, "Select your preferences", 240, 180,
                   4830,  300};

    // The five frames; the buttons inside are placed relative to their frame.
    Control fraColor{*this, "fraColor", ControlKind::Frame, "Color", 240, 600, 2295, 1095};
    Control optBlack{*this, "optBlack", ControlKind::OptionButton, "Dar&ker pieces", 180, 300,
                     1995,  300};
    Control optWhite{*this, "optWhite", ControlKind::OptionButton, "&Lighter pieces", 180, 660,
                     1995,  300};
    Control fraDirection{*this, "fraDirection", ControlKind::Frame, "Direction", 2775, 600, 2295,
                         1095};
    Control optClock{*this, "optClock", ControlKind::OptionButton, "&Clockwise", 180, 300,
                     1995,  300};
    Control optCounter{
        *this, "optCounter", ControlKind::OptionButton, "Cou&nter-clockwise", 180, 660, 1995, 300};
    Control fraDoubling{*this, "fraDoubling", ControlKind::Frame, "Doubling cube", 240, 1815, 2295,
                        735};
    Control chkDoubling{*this, "chkDoubling", ControlKind::CheckBox, "&Enabled", 180, 300, 1995,
                        300};
    Control fraDoubles{*this, "fraDoubles", ControlKind::Frame, "Doubles", 2775, 1815, 2295, 735};
    Control chkDefeatDoubles{
        *this, "chkDefeatDoubles", ControlKind::CheckBox, "&Defeated", 180, 300, 1995, 300};

    // The computer's level; Expert is greyed out when its weights could not
    // be loaded. Below it, money play or a match to a number of points.
    Control fraOpponent{*this, "fraOpponent", ControlKind::Frame, "Opponent", 240, 2670,
                        4830,  1140};
    Control optStandard{
        *this, "optStandard", ControlKind::OptionButton, "&Standard", 180, 300, 1995, 300};
    Control optExpert{*this, "optExpert", ControlKind::OptionButton, "E&xpert", 2715, 300,
                      1995,  300};
    Control lblMatch{*this, "lblMatch", ControlKind::Label, "&Play:", 180, 720, 795, 255};
    // Its Value is the index of MatchItems: 0 money play, else the match
    // length kMatchLengths[Value - 1].
    Control cmbMatch{*this, "cmbMatch", ControlKind::ComboBox, {}, 1020, 660, 1815, 315};
    // Shown while a match is under way, which holds the match choice: gives
    // the match up (through Abandon) and frees the choice.
    Control cmdAbandon{*this, "cmdAbandon", ControlKind::Button, "A&bandon match...", 2955, 660,
                       1695,  315};

    Control cmdDone{*this, "cmdDone", ControlKind::Button, "&OK", 1140, 4035, 1335, 375};
    Control cmdDefault{*this, "cmdDefault", ControlKind::Button, "&Make Default", 2835, 4035,
                       1335,  375};

    // Enter presses cmdDone. There is no Cancel and no close box: OK is the
    // only way out.
    Control& DefaultButton() { return cmdDone; }

    // The frame a control lies in, or nullptr.
    Control* FrameOf(const Control& c);

    // The choices as the buttons hold them, and the buttons set from choices.
    PreferenceChoices Choices() const;
    void SetChoices(const PreferenceChoices& choices);

    void optBlack_Click();
    void optWhite_Click();
    void optClock_Click();
    void optCounter_Click();
    // A greyed-out option is not chosen.
    void optStandard_Click();
    void optExpert_Click();
    // The check boxes toggle; a greyed-out one does not change.
    void chkDoubling_Click();
    void chkDefeatDoubles_Click();
    // A match is played with the cube and without doubles defeated: choosing
    // one ticks the cube, clears the doubles rule and greys both; money play
    // gives them back (the cube stays greyed while MatchHeld or DoublingHeld
    // says so).
    void cmbMatch_Change(int index);
    // Abandon match: when Abandon gives the match up, the match choice is
    // free again (as the length it showed) and has the focus.
    void cmdAbandon_Click();

    // The match choice's rows: "Money play", "1-point match", ...
    static const std::vector<std::string>& MatchItems();
    // The row of a match length, 0 for money play (or a length not on offer).
    static int MatchItemOf(int length);

    // Set by whoever shows the dialog before SetChoices: the doubling box may
    // not change (a suspended game keeps its own), and the match choice may
    // not change (a match under way, or a suspended game). AbandonOffer is
    // whether Abandon match shows (a match under way) and whether it may be
    // pressed (not while a game of it is suspended).
    bool DoublingHeld = false;
    bool MatchHeld = false;
    enum class Offer { Hidden, Greyed, Offered };
    Offer AbandonOffer = Offer::Hidden;
    // OK: applies the choices (through Apply) and closes the dialog.
    void cmdDone_Click();
    // Make Default: hands the choices to MakeDefault, which writes them to
    // the defaults file; the dialog stays open and nothing is applied.
    void cmdDefault_Click();

    // What OK and Make Default do, set by whoever shows the dialog.
    std::function<void(const frmPreferences&)> Apply;
    std::function<void(const PreferenceChoices&)> MakeDefault;
    // Asks whether to give the match under way up, and gives it up; true
    // when it did.
    std::function<bool()> Abandon;

    bool Unloaded() const { return unloaded_; }
    // Called when the dialog closes, so the view can close its window.
    std::function<void()> OnUnload;

private:
    // The cube and the doubles rule as the match choice asks.
    void ShowMatchRules();

    bool unloaded_ = false;
};

}  // namespace lodrin
