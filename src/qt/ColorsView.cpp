// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ColorsView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "qt/CanvasWidget.h"
#include "qt/UNameView.h"
#include "ui/frmColors.h"

namespace lodrin::qt {

namespace {

// Builds a fixed-size dialog from the control list of a form model and keeps the two in step. A
// user's action goes to the model's handler first; the widgets then take their state from the
// model through Sync, either right after a click or when the model's listener names a control. The
// map from control to widget, filled in the constructor, serves both the signal connections and
// Sync. Closing runs through the model too: its OnUnload hook ends the dialog, while Cancel and
// Esc only call the model.
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

ColorsView::ColorsView(lodrin::frmColors& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
    using lodrin::Control;
    using lodrin::ControlKind;
    using lodrin::frmColors;
    const double tpp = DialogTwipsPerPixel(parent);
    setWindowTitle(Q(model_.Caption()));
    setFont(DialogFont(8.25, false, tpp));
    // Adding 0.5 before the cast rounds to the nearest pixel: at 15 twips per pixel, 4000 twips
    // give 266.67 and so 267, where the cast alone would give 266.
    setFixedSize(static_cast<int>(frmColors::FormWidth / tpp + 0.5),
                 static_cast<int>(frmColors::FormHeight / tpp + 0.5));

    // Created ahead of the loop because controls inside the frame need it as their parent, even if
    // they come before it in Controls().
    auto* frame = new QGroupBox(this);
    widgets_[&model_.Frame1] = frame;
    for (Control* c : model_.Controls()) {
        QWidget* host = model_.FrameOf(*c) ? frame : static_cast<QWidget*>(this);
        QWidget* w = nullptr;
        switch (c->Kind()) {
            case ControlKind::Frame:
                w = frame;
                break;
            case ControlKind::Picture: {
                preview_ = new CanvasWidget(host);
                preview_->SetTwipsPerPixel(tpp);
                preview_->SetTwipsGeometry(c->Left(), c->Top(), c->Width(), c->Height());
                // The preview only shows; it takes no input.
                preview_->setAttribute(Qt::WA_TransparentForMouseEvents);
                c->canvas = preview_;
                widgets_[c] = preview_;
                // The canvas has already been placed from twips, so PlaceAt below is skipped.
                continue;
            }
            case ControlKind::OptionButton: {
                auto* option = new QRadioButton(host);
                // The model decides which one is selected.
                option->setAutoExclusive(false);
                w = option;
                break;
            }
            case ControlKind::CheckBox:
                w = new QCheckBox(host);
                break;
            case ControlKind::Label: {
                auto* label = new QLabel(host);
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                w = label;
                break;
            }
            case ControlKind::Slider: {
                auto* slider = new QSlider(Qt::Horizontal, host);
                slider->setRange(0, frmColors::SliderMax);
                slider->setSingleStep(1);
                slider->setPageStep(frmColors::SliderLargeStep);
                w = slider;
                break;
            }
            case ControlKind::Button: {
                auto* button = new QPushButton(host);
                // With autoDefault off, a button does not become the default by taking the focus,
                // so Enter keeps meaning cmdDone.
                button->setAutoDefault(false);
                button->setDefault(c == &model_.cmdDone);
                w = button;
                break;
            }
            default:
                break;
        }
        if (!w) continue;
        widgets_[c] = w;
        PlaceAt(*w, *c, tpp);
    }

    for (int i = 0; i < frmColors::ElementCount; ++i) {
        auto* option = qobject_cast<QRadioButton*>(widgets_.at(&model_.optElement(i)));
        // clicked, unlike toggled, is not sent when code sets the mark, so the SyncAll here cannot
        // start this handler again.
        connect(option, &QRadioButton::clicked, this, [this, i] {
            model_.optElement_Click(i);
            SyncAll();
        });
    }
    connect(qobject_cast<QCheckBox*>(widgets_.at(&model_.chkDice)), &QCheckBox::clicked, this,
            [this] {
                model_.chkDice_Click();
                SyncAll();
            });
    for (int i = 0; i < 3; ++i) {
        // valueChanged comes both from a click and while the thumb is dragged,
        // so the preview follows the thumb.
        connect(Slider(i), &QSlider::valueChanged, this, [this, i](int value) {
            // setValue in Sync sends valueChanged before it returns; without this test the model's
            // own value would come back to it as a change by the user.
            if (syncing_) return;
            model_.scrColors(i).SetValue(value);
            model_.scrColors_Change(i);
        });
    }
    connect(qobject_cast<QPushButton*>(widgets_.at(&model_.cmdDone)), &QPushButton::clicked, this,
            [this] { model_.cmdDone_Click(); });
    connect(qobject_cast<QPushButton*>(widgets_.at(&model_.cmdQuit)), &QPushButton::clicked, this,
            [this] { model_.cmdQuit_Click(); });

    // The widgets are filled before the listener is set, and the preview is drawn last, when its
    // canvas is already attached.
    SyncAll();
    model_.SetListener([this](const Control* c) { Sync(c); });
    model_.OnUnload = [this] { done(Accepted); };
    model_.RedrawPreview();
}

ColorsView::~ColorsView() {
    // The model outlives this view, and both hooks hold `this`. The canvas is a child widget that
    // Qt deletes after this body, so the model's pointer to it must go as well.
    model_.SetListener({});
    model_.OnUnload = {};
    model_.Picture1.canvas = nullptr;
}

QWidget* ColorsView::WidgetOf(const lodrin::Control& c) const {
    auto it = widgets_.find(&c);
    return it == widgets_.end() ? nullptr : it->second;
}

QSlider* ColorsView::Slider(int index) const {
    return qobject_cast<QSlider*>(WidgetOf(model_.scrColors(index)));
}

void ColorsView::reject() { model_.cmdQuit_Click(); }

void ColorsView::closeEvent(QCloseEvent* event) {
    // Replaces QDialog's handler, which would call reject(). A close request is refused until the
    // model has unloaded.
    if (!model_.Unloaded()) event->ignore();
}

void ColorsView::SyncAll() {
    for (const lodrin::Control* c : model_.Controls()) Sync(c);
}

void ColorsView::Sync(const lodrin::Control* c) {
    if (c == nullptr) {
        setWindowTitle(Q(model_.Caption()));
        return;
    }
    QWidget* w = WidgetOf(*c);
    // The preview has no state to copy: the model draws on it through its canvas pointer.
    if (!w || w == preview_) return;
    if (auto* slider = qobject_cast<QSlider*>(w); slider && slider->value() != c->Value()) {
        syncing_ = true;
        slider->setValue(c->Value());
        syncing_ = false;
    }
    ShowControlState(*w, *c);
}

std::unique_ptr<QDialog> MakeColorsView(lodrin::Form& form, QWidget* parent) {
    // A form of another type gives nullptr instead of a view.
    auto* model = dynamic_cast<lodrin::frmColors*>(&form);
    if (!model) return nullptr;
    return std::make_unique<ColorsView>(*model, parent);
}

}  // namespace lodrin::qt
