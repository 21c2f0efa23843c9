// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view of the colours dialog: shows frmColors with its live preview and
// forwards the option buttons, the check box, the sliders and the two
// buttons to it. No close box: OK or Cancel closes it; Esc is Cancel.

#include <QDialog>
#include <map>
#include <memory>

class QSlider;

namespace lodrin {
class Control;
class Form;
class frmColors;
}  // namespace lodrin

namespace lodrin::qt {

class CanvasWidget;

class ColorsView : public QDialog {
    Q_OBJECT

public:
    ColorsView(lodrin::frmColors& model, QWidget* parent);
    ~ColorsView() override;

    // The widget that shows a control of the model, or nullptr.
    QWidget* WidgetOf(const lodrin::Control& c) const;
    QSlider* Slider(int index) const;
    CanvasWidget* Preview() const { return preview_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Sync(const lodrin::Control* c);
    void SyncAll();

    lodrin::frmColors& model_;
    std::map<const lodrin::Control*, QWidget*> widgets_;
    CanvasWidget* preview_ = nullptr;
    bool syncing_ = false;
};

std::unique_ptr<QDialog> MakeColorsView(lodrin::Form& form, QWidget* parent);

}  // namespace lodrin::qt
