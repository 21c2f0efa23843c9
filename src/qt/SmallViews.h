// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The views of the speed dialog, the pip-count window and the splash: each
// shows its model and forwards the user's actions to it.

#include <QDialog>
#include <QTimer>
#include <memory>

class QLabel;
class QPushButton;
class QSlider;

namespace lodrin {
class Control;
class Form;
class frmPipCount;
class frmSpeed;
class frmSplash;
}  // namespace lodrin

namespace lodrin::qt {

// The speed dialog: the close box is its only way out (Esc does nothing).
class SpeedView : public QDialog {
    Q_OBJECT

public:
    SpeedView(lodrin::frmSpeed& model, QWidget* parent);
    ~SpeedView() override;
    QSlider* Slider(const lodrin::Control& c) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The slider of one of the model's three sliders.
    QSlider* AddSlider(lodrin::Control& control, double tpp);

    lodrin::frmSpeed& model_;
    QSlider* dice_ = nullptr;
    QSlider* pieces_ = nullptr;
    QSlider* other_ = nullptr;
};

// The pip-count window, beside the main window; it deletes itself when
// closed.
class PipCountView : public QDialog {
    Q_OBJECT

public:
    PipCountView(lodrin::frmPipCount& model, QWidget* parent);
    ~PipCountView() override;
    QLabel* Label(const lodrin::Control& c) const;

    // Esc closes the window, as its close box does: hidden without closing,
    // the game would take it for open and never offer it again.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Sync(const lodrin::Control* c);

    lodrin::frmPipCount& model_;
    QLabel* computer_ = nullptr;
    QLabel* opponent_ = nullptr;
    QLabel* compPip_ = nullptr;
    QLabel* oppPip_ = nullptr;
};

// The splash and About box: no title bar, centred on the screen, and it
// sees every key first.
class SplashView : public QDialog {
    Q_OBJECT

public:
    SplashView(lodrin::frmSplash& model, QWidget* parent);
    ~SplashView() override;
    QWidget* FrameWidget() const { return frame_; }
    QPushButton* OKButton() const { return ok_; }
    QTimer& Timer() { return timer_; }
    // One tick of the timer.
    void Tick();

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    lodrin::frmSplash& model_;
    QWidget* frame_ = nullptr;
    QPushButton* ok_ = nullptr;
    QTimer timer_;
};

std::unique_ptr<QDialog> MakeSpeedView(lodrin::Form& form, QWidget* parent);
std::unique_ptr<QDialog> MakePipCountView(lodrin::Form& form, QWidget* parent);
std::unique_ptr<QDialog> MakeSplashView(lodrin::Form& form, QWidget* parent);

// Registers the colours, speed, pip-count, splash and history views.
void RegisterSmallViews();

}  // namespace lodrin::qt
