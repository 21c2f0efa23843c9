// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmReview.h"

namespace lodrin {

// Steps through a list of decisions and keeps the controls in line with the chosen one. The two
// load methods fill entries_ and the labels, then choose an entry; keys, buttons and chart clicks
// lead to the same Select. Select checks the index, and Show updates the heading, list and buttons
// before OnShow lets the owner draw the rest. selected_ is -1 while nothing is chosen.
frmReview::frmReview() : Form("frmReview", AppTitle("Review")) {}

void frmReview::Form_Load(const std::string& human, const std::string& computer,
                          const std::string& legend, const std::string& chartText,
                          std::vector<ReviewEntry> entries, int first) {
    entries_ = std::move(entries);
    lblHuman.SetText(human);
    lblComputer.SetText(computer);
    lblLegend.SetText(legend);
    for (Control* c : {&lblComputer, &picChart, &lblLegend, &lstDecisions, &cmdPrevious, &cmdNext,
                       &cmdPreviousMarked, &cmdNextMarked})
        c->SetVisible(true);
    picChart.SetAccessible({"Chart of your chances", chartText});
    lstDecisions.SetAccessible({"Decisions", {}});
    picBoard.SetAccessible({"Board", {}});
    lstMoves.SetAccessible({"Best moves", {}});
    lstDecisions.SetFocus();
    // Drops the index into the former list; with no entries it stays -1, which keeps Redraw from
    // calling Show.
    selected_ = -1;
    lblNote.SetText("");
    if (entries_.empty()) {
        lblDecision.SetText("No decision was made in this game.");
        SetMoveRows({});
        EnableButtons();
        return;
    }
    // A first outside the list, such as -1, falls back to the first decision.
    Select(first >= 0 && first < static_cast<int>(entries_.size()) ? first : 0);
}

void frmReview::Form_LoadPosition(const std::string& heading, ReviewEntry entry) {
    entries_ = {std::move(entry)};
    lblHuman.SetText(heading);
    lblComputer.SetText("");
    for (Control* c : {&lblComputer, &picChart, &lblLegend, &lstDecisions, &cmdPrevious, &cmdNext,
                       &cmdPreviousMarked, &cmdNextMarked})
        c->SetVisible(false);
    picBoard.SetAccessible({"Board", {}});
    lstMoves.SetAccessible({"Best moves", {}});
    lstMoves.SetFocus();
    selected_ = -1;
    lblNote.SetText("");
    Select(0);
}

void frmReview::Select(int entry) {
    if (entry < 0 || entry >= static_cast<int>(entries_.size())) return;
    selected_ = entry;
    lblNote.SetText("");
    Show();
}

// Indexes entries_ unchecked, so selected_ must be valid: Select checks the range and Redraw skips
// -1.
void frmReview::Show() {
    const ReviewEntry& e = entries_[static_cast<std::size_t>(selected_)];
    lblDecision.SetText(e.heading);
    lstDecisions.SetValue(selected_);
    EnableButtons();
    if (OnShow) OnShow(selected_);
}

void frmReview::Redraw() {
    if (selected_ >= 0) Show();
}

// Searches from the entry beside from, in steps of 1 or -1, for a marked decision of the human's;
// the computer's marks are passed over. From -1 backwards the loop ends at once, so EnableButtons
// may call it with nothing chosen.
int frmReview::NextMarked(int from, int step) const {
    for (int i = from + step; i >= 0 && i < static_cast<int>(entries_.size()); i += step) {
        const ReviewEntry& e = entries_[static_cast<std::size_t>(i)];
        if (e.human && e.mark > 0) return i;
    }
    return -1;
}

bool frmReview::KeyDown(ReviewKey key) {
    const int count = static_cast<int>(entries_.size());
    // With a single entry there is nowhere to go, so a lone position ignores every key here.
    if (count < 2 || selected_ < 0) return false;
    int to = -1;
    switch (key) {
        case ReviewKey::Left:
            to = selected_ - 1;
            break;
        case ReviewKey::Right:
            to = selected_ + 1;
            break;
        case ReviewKey::Home:
            to = 0;
            break;
        case ReviewKey::End:
            to = count - 1;
            break;
        case ReviewKey::NextMarked:
        case ReviewKey::PreviousMarked: {
            const bool next = key == ReviewKey::NextMarked;
            to = NextMarked(selected_, next ? 1 : -1);
            if (to < 0) {
                // Only the note changes here; the next successful Select clears it.
                lblNote.SetText(next ? "None of your decisions after this one is marked."
                                     : "None of your decisions before this one is marked.");
                return false;
            }
            break;
        }
    }
    // Catches steps off either end: with 5 entries, Right at index 4 gives 5. Home or End on the
    // entry already shown also counts as doing nothing.
    if (to < 0 || to >= count || to == selected_) return false;
    Select(to);
    return true;
}

void frmReview::picChart_Click(double x, double y) {
    if (!ChartEntryAt) return;
    // A point with no decision gives -1, which Select ignores.
    Select(ChartEntryAt(x, y));
}

void frmReview::SetMoveRows(std::vector<std::string> rows) {
    moveRows_ = std::move(rows);
    // Counts up even when the new rows equal the old ones, so the value differs after each load.
    lstMoves.SetValue(lstMoves.Value() + 1);
}

void frmReview::EnableButtons() {
    const int count = static_cast<int>(entries_.size());
    cmdPrevious.SetEnabled(selected_ > 0);
    cmdNext.SetEnabled(selected_ >= 0 && selected_ < count - 1);
    cmdPreviousMarked.SetEnabled(NextMarked(selected_, -1) >= 0);
    cmdNextMarked.SetEnabled(NextMarked(selected_, 1) >= 0);
}

void frmReview::cmdClose_Click() {
    if (OnUnload) OnUnload();
}

}  // namespace lodrin
