// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmHistory.h"

#include <algorithm>
#include <utility>

namespace lodrin {

// Fetches rows on demand through a row source and turns the list's selection into button states,
// shown text and calls to the owner's hooks. Loading comes first: it sets the count and the source
// that later selection and export read. The export, copy, analyse and review clicks check that
// their button is enabled and their hook is set before calling out.
frmHistory::frmHistory() : Form("frmHistory", "Game History") {}

std::vector<std::string> frmHistory::Headings() {
    return {"Date", "Result", "Points", "Cube", "Moves", "Level", "Match", "Error rate", "Luck"};
}

std::vector<std::string> frmHistory::Cells(const HistoryRow& row) {
    return {row.date,
            row.result,
            std::to_string(row.points),
            std::to_string(row.cube),
            std::to_string(row.moves),
            row.level,
            row.match,
            row.errorRate,
            row.luck};
}

HistoryRow frmHistory::Row(int row) const { return row_(row); }

void frmHistory::Form_Load(std::vector<HistoryRow> rows) {
    // Counted before the vector is moved into the row source, which then owns the rows.
    const int count = static_cast<int>(rows.size());
    Form_Load(count,
              [kept = std::move(rows)](int row) { return kept[static_cast<std::size_t>(row)]; });
}

void frmHistory::Form_Load(int count, RowSource row) {
    count_ = count < 0 ? 0 : count;
    row_ = std::move(row);
    bool any = false;
    // The count and source are already set, since this reads rows; it stops at the first
    // exportable one, so it need not make every row.
    for (int r = 0; r < count_ && !any; ++r) any = Exportable(r);
    cmdExportAll.SetEnabled(any);
    // The hook is read here, so it has to be set before loading for the button to appear.
    cmdAnalyse.SetVisible(static_cast<bool>(OnAnalyse));
    cmdAnalyse.SetEnabled(static_cast<bool>(OnAnalyse) && count_ > 0);
    lstGames.SetValue(lstGames.Value() + 1);
    lstGames_Select(count_ == 0 ? std::vector<int>{} : std::vector<int>{0});
    // Written after the selection, which clears the text.
    if (count_ == 0) txtMoves.SetText("No games recorded yet.");
}

void frmHistory::lstGames_Select(std::vector<int> rows) {
    chosen_.clear();
    for (int r : rows)
        if (r >= 0 && r < count_) chosen_.push_back(r);
    // Taken before sorting, so the row given first supplies the text: with enough rows, {5, 2, 5}
    // shows row 5 and leaves chosen_ as {2, 5}.
    const int shown = chosen_.empty() ? -1 : chosen_.front();
    std::sort(chosen_.begin(), chosen_.end());
    chosen_.erase(std::unique(chosen_.begin(), chosen_.end()), chosen_.end());
    txtMoves.SetText(shown < 0 ? "" : TextOf(shown));
    EnableButtons();
}

std::string frmHistory::TextOf(int row) const {
    if (RowText) return RowText(row);
    return Row(row).text;
}

void frmHistory::EnableButtons() {
    const bool any =
        std::any_of(chosen_.begin(), chosen_.end(), [this](int r) { return Exportable(r); });
    cmdExport.SetEnabled(any);
    cmdCopy.SetEnabled(!chosen_.empty());
    cmdReview.SetEnabled(!chosen_.empty());
}

void frmHistory::cmdExport_Click() {
    if (!cmdExport.Enabled() || !OnExport) return;
    std::vector<int> rows;
    // The button is enabled when one chosen row qualifies, so the others still have to be filtered
    // out here.
    for (int r : chosen_)
        if (Exportable(r)) rows.push_back(r);
    OnExport(rows);
}

void frmHistory::cmdExportAll_Click() {
    if (!cmdExportAll.Enabled() || !OnExport) return;
    std::vector<int> rows;
    for (int r = 0; r < count_; ++r)
        if (Exportable(r)) rows.push_back(r);
    OnExport(rows);
}

void frmHistory::cmdCopy_Click() {
    if (!cmdCopy.Enabled() || !OnCopy) return;
    OnCopy(TextOf(chosen_[0]));
}

void frmHistory::cmdAnalyse_Click() {
    if (!cmdAnalyse.Enabled() || !OnAnalyse) return;
    OnAnalyse();
}

void frmHistory::AnalysesChanged() {
    lstGames.SetValue(lstGames.Value() + 1);
    RedrawTrend();
}

void frmHistory::RedrawTrend() {
    if (picTrend.canvas && DrawTrend) DrawTrend(*picTrend.canvas);
}

void frmHistory::cmdReview_Click() {
    if (!cmdReview.Enabled() || !OnReview) return;
    OnReview(chosen_[0]);
}

void frmHistory::cmdClose_Click() {
    if (OnUnload) OnUnload();
}

}  // namespace lodrin
