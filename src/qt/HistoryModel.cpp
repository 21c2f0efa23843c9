// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/HistoryModel.h"

#include <string>
#include <vector>

#include "ui/frmHistory.h"

namespace lodrin::qt {

namespace {

// Presents the form's rows to a Qt view as read-only text, converting a row's cells only when one
// of them is asked for. data() goes through CellsOf, which holds a single converted row; Reload
// must be called after the form's rows change, or that row and the view's row count go stale.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The points, the cube, the moves, the error rate and the luck are
// numbers, set to the right.
bool NumberColumn(int column) { return (column >= 2 && column <= 4) || column >= 7; }

}  // namespace

HistoryModel::HistoryModel(const lodrin::frmHistory& form, QObject* parent)
    : QAbstractTableModel(parent), form_(form) {
    for (const std::string& h : lodrin::frmHistory::Headings()) headings_ << Q(h);
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has rows; a cell has no children.
    return parent.isValid() ? 0 : form_.RowCount();
}

int HistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headings_.size());
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= form_.RowCount() || index.column() >= headings_.size())
        return {};
    if (role == Qt::TextAlignmentRole)
        return NumberColumn(index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                            : QVariant();
    if (role != Qt::DisplayRole) return {};
    // value() gives an empty string if the row has fewer cells than there are headings.
    return CellsOf(index.row()).value(index.column());
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= headings_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return headings_[section];
}

void HistoryModel::Reload() {
    beginResetModel();
    // Dropped before endResetModel, since views may ask for data as soon as that signals them.
    cachedRow_ = -1;
    cachedCells_.clear();
    endResetModel();
}

const QStringList& HistoryModel::CellsOf(int row) const {
    // Drawing all columns of row 5 converts it once; asking for row 6 overwrites it, so the
    // returned reference holds only until then.
    if (row != cachedRow_) {
        cachedCells_.clear();
        for (const std::string& c : lodrin::frmHistory::Cells(form_.Row(row))) cachedCells_ << Q(c);
        cachedRow_ = row;
    }
    return cachedCells_;
}

}  // namespace lodrin::qt
