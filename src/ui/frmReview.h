// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The review window: a played game looked back on decision by decision.
// At the top how each side played (error rate, marks, luck); below, the
// chart of the human's chances and equity through the game, with the list
// of the decisions beside it as its text; then the board as it stood before
// the chosen decision, with the move played and the best one drawn on it,
// the decision written out and the best moves for its roll. Left and Right
// step through the decisions, N and P jump to the next and previous of the
// human's marked ones, Home and End to the first and last.
//
// The window can also show a single position with its dice and the best
// moves for them, without a game: then the chart and the decisions are
// hidden.
//
// What is drawn on the chart and the board, and the moves listed for a
// decision, come from the window's owner through the hooks.

#include <functional>
#include <string>
#include <vector>

#include "ui/Form.h"

namespace lodrin {

// One decision as the window lists it.
struct ReviewEntry {
    std::string row;      // its line in the list of decisions
    std::string heading;  // the decision written out, shown beside the board
    bool human = false;   // the human's decision
    int mark = 0;         // 0 none, 1 doubtful, 2 bad, 3 very bad
};

enum class ReviewKey { Left, Right, NextMarked, PreviousMarked, Home, End };

class frmReview : public Form {
public:
    frmReview();

    static constexpr int FormWidth = 14040;
    static constexpr int FormHeight = 7500;

    Control lblHuman{*this, "lblHuman", ControlKind::Label, {}, 120, 120, 6732, 600};
    Control lblComputer{*this, "lblComputer", ControlKind::Label, {}, 6972, 120, 6948, 600};
    Control picChart{*this, "picChart", ControlKind::Picture, {}, 120, 840, 6732, 1440};
    Control lblLegend{*this, "lblLegend", ControlKind::Label, {}, 120, 2320, 6732, 600};
    Control lstDecisions{*this, "lstDecisions", ControlKind::ListBox, {}, 6972, 840, 6948, 2040};
    Control picBoard{*this, "picBoard", ControlKind::Picture, {}, 120, 2980, 6732, 3852};
    Control lblDecision{*this, "lblDecision", ControlKind::Label, {}, 6972, 2980, 6948, 1860};
    Control lstMoves{*this, "lstMoves", ControlKind::ListBox, {}, 6972, 4920, 6948, 1912};
    Control lblNote{*this, "lblNote", ControlKind::Label, {}, 5640, 6960, 4200, 375};
    Control cmdPrevious{*this, "cmdPrevious", ControlKind::Button, "Previous", 120, 6960, 1260,
                        375};
    Control cmdNext{*this, "cmdNext", ControlKind::Button, "Next", 1500, 6960, 1260, 375};
    Control cmdPreviousMarked{
        *this, "cmdPreviousMarked", ControlKind::Button, "Previous mark", 2880, 6960, 1260, 375};
    Control cmdNextMarked{
        *this, "cmdNextMarked", ControlKind::Button, "Next mark", 4260, 6960, 1260, 375};
    Control cmdClose{*this, "cmdClose", ControlKind::Button, "Close", 12660, 6960, 1260, 375};

    // Esc and Enter close the window.
    Control& CancelButton() { return cmdClose; }

    // A game: the summaries of both sides, the legend of the chart, the
    // chart's text and the decisions in the order played; `first` is
    // chosen (the first of the human's marked decisions, say).
    void Form_Load(const std::string& human, const std::string& computer, const std::string& legend,
                   const std::string& chartText, std::vector<ReviewEntry> entries, int first);
    // One position: a heading over it and one entry, no chart.
    void Form_LoadPosition(const std::string& heading, ReviewEntry entry);

    const std::vector<ReviewEntry>& Entries() const { return entries_; }
    int Selected() const { return selected_; }
    // Chooses a decision (from the list, the chart or the keys); one
    // outside the list is ignored.
    void Select(int entry);
    // The keys of the window; false for a key that did nothing.
    bool KeyDown(ReviewKey key);
    // A click on the chart, in twips of its area.
    void picChart_Click(double x, double y);

    void cmdPrevious_Click() { KeyDown(ReviewKey::Left); }
    void cmdNext_Click() { KeyDown(ReviewKey::Right); }
    void cmdPreviousMarked_Click() { KeyDown(ReviewKey::PreviousMarked); }
    void cmdNextMarked_Click() { KeyDown(ReviewKey::NextMarked); }
    void cmdClose_Click();

    // The best moves (or the cube's numbers) of the chosen decision; each
    // load counts up lstMoves' value, which tells the view to read them.
    void SetMoveRows(std::vector<std::string> rows);
    const std::vector<std::string>& MoveRows() const { return moveRows_; }

    // Draws the chart and the board for a decision, and sets its move
    // rows; called for each choice, and by the view once it has given the
    // drawing areas their canvases (Redraw).
    std::function<void(int)> OnShow;
    // The decision shown at a point of the chart, or -1.
    std::function<int(double x, double y)> ChartEntryAt;
    // The window closes; the view closes its window.
    std::function<void()> OnUnload;
    void Redraw();

private:
    void Show();
    void EnableButtons();
    int NextMarked(int from, int step) const;

    std::vector<ReviewEntry> entries_;
    std::vector<std::string> moveRows_;
    int selected_ = -1;
};

}  // namespace lodrin
