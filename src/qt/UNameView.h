// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view of the user-name dialog: shows frmUName and forwards the user's
// typing and clicks to it.

#include <QDialog>
#include <QFont>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace lodrin {
class Control;
class Form;
class frmUName;
}  // namespace lodrin

namespace lodrin::qt {

class UNameView : public QDialog {
    Q_OBJECT

public:
    UNameView(lodrin::frmUName& model, QWidget* parent);
    ~UNameView() override;

    QComboBox* Combo() const { return combo_; }
    QPushButton* OKButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // Esc and the window's close request are the Cancel button.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Enter in the name box is OK at once, also while the box's inline
    // completion holds a selected tail (which would otherwise take the
    // first Enter for itself).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Sync(const lodrin::Control* c);
    void OKClicked();
    void FollowFocus();

    lodrin::frmUName& model_;
    QLabel* label_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QComboBox* combo_ = nullptr;
};

std::unique_ptr<QDialog> MakeUNameView(lodrin::Form& form, QWidget* parent);

// The scale of the small dialogs: the main window's board scale (twips per
// logical pixel) when the parent is the main window, else 15 (100 %).
double DialogTwipsPerPixel(const QWidget* parent);
// The scale `twipsPerPixel` of a large window of `width` x `height` twips,
// unless the window would then be larger than the free area of its
// parent's screen (a large board on a small screen): then as large as fits,
// with room for the window's frame and title, but never below the dialogs'
// usual scale of 15.
double FittingTwipsPerPixel(const QWidget* parent, double twipsPerPixel, int width, int height);
// A font of `points` at the dialog's scale (a point is 20 twips); the
// dialogs' texts are 8.25 points, as in the main window.
QFont DialogFont(double points, bool bold, double twipsPerPixel);
// Places a widget at a control's twips position and size.
void PlaceAt(QWidget& widget, const lodrin::Control& c, double twipsPerPixel);
// Shows a control's state on the widget of a dialog: the text of a frame,
// label or button, the check of a check box or option button, enabled and
// visible.
void ShowControlState(QWidget& widget, const lodrin::Control& c);

// Registers the views of frmUName and frmPreferences with the form views.
void RegisterStoreViews();

}  // namespace lodrin::qt
