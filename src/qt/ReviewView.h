// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view of the review window (ui/frmReview): the two sides' summaries,
// the chart and the board on canvases the game's core draws, the list of
// decisions, the decision written out, the best moves in a fixed-pitch
// font, and the buttons; the keys of the window (Left, Right, N, P, Home,
// End) wherever the focus is inside it.

#include <QDialog>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

namespace lodrin {
class Control;
class Form;
class frmReview;
}  // namespace lodrin

namespace lodrin::qt {

class CanvasWidget;

class ReviewView : public QDialog {
    Q_OBJECT

public:
    ReviewView(lodrin::frmReview& model, QWidget* parent);
    ~ReviewView() override;

    CanvasWidget* Chart() const { return chart_; }
    CanvasWidget* Board() const { return board_; }
    QListWidget* Decisions() const { return decisions_; }
    QListWidget* Moves() const { return moves_; }
    QLabel* Label(const lodrin::Control& c) const;
    QPushButton* Button(const lodrin::Control& c) const;

    void reject() override;

private:
    void Sync(const lodrin::Control* c);
    void ShowMoves();

    lodrin::frmReview& model_;
    QLabel* human_ = nullptr;
    QLabel* computer_ = nullptr;
    QLabel* legend_ = nullptr;
    QLabel* decision_ = nullptr;
    QLabel* note_ = nullptr;
    CanvasWidget* chart_ = nullptr;
    CanvasWidget* board_ = nullptr;
    QListWidget* decisions_ = nullptr;
    QListWidget* moves_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* previousMarked_ = nullptr;
    QPushButton* nextMarked_ = nullptr;
    QPushButton* close_ = nullptr;
};

std::unique_ptr<QDialog> MakeReviewView(lodrin::Form& form, QWidget* parent);

}  // namespace lodrin::qt
