// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view of the history window: the list of games with their columns, the
// chosen game's moves as text, and the buttons, all forwarded to frmHistory.

#include <QDialog>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace lodrin {
class Control;
class Form;
class frmHistory;
}  // namespace lodrin

namespace lodrin::qt {

class HistoryView : public QDialog {
    Q_OBJECT

public:
    HistoryView(lodrin::frmHistory& model, QWidget* parent);
    ~HistoryView() override;
    QTreeWidget* List() const { return list_; }
    QPlainTextEdit* Moves() const { return moves_; }
    QPushButton* Button(const lodrin::Control& c) const;

    void reject() override;

private:
    void Sync(const lodrin::Control* c);
    void SelectionChanged();

    lodrin::frmHistory& model_;
    QTreeWidget* list_ = nullptr;
    QPlainTextEdit* moves_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* exportAll_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* close_ = nullptr;
};

std::unique_ptr<QDialog> MakeHistoryView(lodrin::Form& form, QWidget* parent);

}  // namespace lodrin::qt
