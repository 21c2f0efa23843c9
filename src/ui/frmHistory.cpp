// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmHistory.h"

#include <algorithm>
#include <utility>

namespace lodrin {

frmHistory::frmHistory() : Form("frmHistory", "Game History") {}

std::vector<std::string> frmHistory::Headings() {
    return {"Date", "Result", "Points", "Cube", "Moves", "Level"};
}

std::vector<std::string> frmHistory::Cells(const HistoryRow& row) {
    return {row.date,
            row.result,
            std::to_string(row.points),
            std::to_string(row.cube),
            std::to_string(row.moves),
            row.level};
}

void frmHistory::Form_Load(std::vector<HistoryRow> rows) {
    Rows = std::move(rows);
    cmdExportAll.SetEnabled(
        std::any_of(Rows.begin(), Rows.end(), [](const HistoryRow& r) { return r.exportable; }));
    lstGames_Select(Rows.empty() ? std::vector<int>{} : std::vector<int>{0});
    if (Rows.empty()) txtMoves.SetText("No games recorded yet.");
}

void frmHistory::lstGames_Select(std::vector<int> rows) {
    chosen_.clear();
    for (int r : rows)
        if (r >= 0 && r < static_cast<int>(Rows.size())) chosen_.push_back(r);
    std::sort(chosen_.begin(), chosen_.end());
    chosen_.erase(std::unique(chosen_.begin(), chosen_.end()), chosen_.end());
    txtMoves.SetText(chosen_.empty() ? "" : TextOf(chosen_[0]));
    EnableButtons();
}

std::string frmHistory::TextOf(int row) const {
    if (RowText) return RowText(row);
    return Rows[static_cast<std::size_t>(row)].text;
}

void frmHistory::EnableButtons() {
    const bool any = std::any_of(chosen_.begin(), chosen_.end(), [this](int r) {
        return Rows[static_cast<std::size_t>(r)].exportable;
    });
    cmdExport.SetEnabled(any);
    cmdCopy.SetEnabled(!chosen_.empty());
}

void frmHistory::cmdExport_Click() {
    if (!cmdExport.Enabled() || !OnExport) return;
    std::vector<int> rows;
    for (int r : chosen_)
        if (Rows[static_cast<std::size_t>(r)].exportable) rows.push_back(r);
    OnExport(rows);
}

void frmHistory::cmdExportAll_Click() {
    if (!cmdExportAll.Enabled() || !OnExport) return;
    std::vector<int> rows;
    for (int r = 0; r < static_cast<int>(Rows.size()); ++r)
        if (Rows[static_cast<std::size_t>(r)].exportable) rows.push_back(r);
    OnExport(rows);
}

void frmHistory::cmdCopy_Click() {
    if (!cmdCopy.Enabled() || !OnCopy) return;
    OnCopy(TextOf(chosen_[0]));
}

void frmHistory::cmdClose_Click() {
    if (OnUnload) OnUnload();
}

}  // namespace lodrin
