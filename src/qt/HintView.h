// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view of the hint window (ui/frmHint): its heading, the list of moves
// in a fixed-pitch font so that the numbers line up, Play and Close.

#include <QDialog>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

namespace lodrin {
class Form;
class frmHint;
}  // namespace lodrin

namespace lodrin::qt {

class HintView : public QDialog {
    Q_OBJECT

public:
    HintView(lodrin::frmHint& model, QWidget* parent);
    ~HintView() override;
    QListWidget* List() const { return list_; }
    QPushButton* PlayButton() const { return play_; }
    QLabel* Heading() const { return heading_; }

private:
    void Play();

    lodrin::frmHint& model_;
    QLabel* heading_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* close_ = nullptr;
};

std::unique_ptr<QDialog> MakeHintView(lodrin::Form& form, QWidget* parent);

// Registers the hint window's view with the form views.
void RegisterHintView();

}  // namespace lodrin::qt
