// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The history window's list as a Qt item model: one row a recorded game,
// its columns the window's headings. The rows stay the window model's
// (frmHistory); a row's cells are asked of it only when the list draws,
// measures or reads out that row, so a list of tens of thousands of games
// holds no item of its own for each.

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

namespace lodrin {
class frmHistory;
}  // namespace lodrin

namespace lodrin::qt {

class HistoryModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit HistoryModel(const lodrin::frmHistory& form, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The window model loaded other rows: the list reads them all again.
    void Reload();

private:
    // A row's cells; the last row asked for is kept, since the list asks
    // for a row's columns one after another.
    const QStringList& CellsOf(int row) const;

    const lodrin::frmHistory& form_;
    QStringList headings_;
    mutable int cachedRow_ = -1;
    mutable QStringList cachedCells_;
};

}  // namespace lodrin::qt
