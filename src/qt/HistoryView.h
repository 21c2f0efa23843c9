// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view of the history window: the list of games with their columns (a
// tree view over HistoryModel, which asks frmHistory for the rows it shows),
// the chosen game's moves as text, the error rate chart (drawn by the core
// on a canvas) with its words beside it, and the buttons, all forwarded to
// frmHistory.

#include <QDialog>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeView;

namespace lodrin {
class Control;
class Form;
class frmHistory;
}  // namespace lodrin

namespace lodrin::qt {

class CanvasWidget;
class HistoryModel;

class HistoryView : public QDialog {
    Q_OBJECT

public:
    HistoryView(lodrin::frmHistory& model, QWidget* parent);
    ~HistoryView() override;
    QTreeView* List() const { return list_; }
    QPlainTextEdit* Moves() const { return moves_; }
    QPushButton* Button(const lodrin::Control& c) const;
    CanvasWidget* Trend() const { return trend_; }
    QLabel* TrendText() const { return trendText_; }

    void reject() override;

private:
    void Sync(const lodrin::Control* c);
    void SelectionChanged();
    // Shows the rows the model holds, its chosen game current.
    void ShowRows();

    lodrin::frmHistory& model_;
    HistoryModel* rows_ = nullptr;
    QTreeView* list_ = nullptr;
    QPlainTextEdit* moves_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* exportAll_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* analyse_ = nullptr;
    QPushButton* review_ = nullptr;
    QPushButton* close_ = nullptr;
    CanvasWidget* trend_ = nullptr;
    QLabel* trendText_ = nullptr;
};

std::unique_ptr<QDialog> MakeHistoryView(lodrin::Form& form, QWidget* parent);

}  // namespace lodrin::qt
