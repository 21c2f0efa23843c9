// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view of the Moves window: the game's moves as a read-only text beside
// the main window, its right (or, without room there, its left). A change
// that adds lines at the end adds just them, so a screen reader is told the
// new lines and nothing else; the text scrolls to keep the last line in
// view. The caret moves through the lines with the keys, for reading them
// one at a time.

#include <QDialog>
#include <QString>
#include <memory>

class QPlainTextEdit;

namespace lodrin {
class Control;
class Form;
class frmMoves;
}  // namespace lodrin

namespace lodrin::qt {

class MovesView : public QDialog {
public:
    MovesView(lodrin::frmMoves& model, QWidget* parent);
    ~MovesView() override;
    QPlainTextEdit* Moves() const { return moves_; }

    // Esc closes the window, as its close box does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Sync(const lodrin::Control* c);
    // Beside the parent window on its screen.
    void PlaceBeside(const QWidget& parent);

    lodrin::frmMoves& model_;
    QPlainTextEdit* moves_ = nullptr;
    QString shown_;
};

std::unique_ptr<QDialog> MakeMovesView(lodrin::Form& form, QWidget* parent);

}  // namespace lodrin::qt
