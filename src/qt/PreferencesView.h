// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view of the preferences dialog: shows frmPreferences and forwards the
// user's clicks to it. There is no Cancel and no close box: OK is the only
// way out.

#include <QDialog>
#include <map>
#include <memory>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QPushButton;

namespace lodrin {
class Control;
class Form;
class frmPreferences;
}  // namespace lodrin

namespace lodrin::qt {

class PreferencesView : public QDialog {
    Q_OBJECT

public:
    PreferencesView(lodrin::frmPreferences& model, QWidget* parent);
    ~PreferencesView() override;

    // The widget that shows a control of the model, or nullptr.
    QWidget* WidgetOf(const lodrin::Control& c) const;

    // Esc does nothing: the dialog has no Cancel.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
    // Tab into a frame, and the opening of the dialog, land on the frame's
    // chosen option button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Sync(const lodrin::Control* c);
    void SyncAll();

    lodrin::frmPreferences& model_;
    std::map<const lodrin::Control*, QWidget*> widgets_;
};

std::unique_ptr<QDialog> MakePreferencesView(lodrin::Form& form, QWidget* parent);

}  // namespace lodrin::qt
