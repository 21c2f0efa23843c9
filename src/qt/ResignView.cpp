// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ResignView.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "qt/UNameView.h"
#include "ui/frmResign.h"

namespace lodrin::qt {

// Builds a widget for each label, option and button of the resignation model and places it by the
// model's geometry. A click runs the model's handler, then the widgets are brought up to date from
// the model. Closing goes through the model too: the dialog ends when OnUnload is called. The
// model is held by reference and must outlive the view.
ResignView::ResignView(lodrin::frmResign& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      model_(model) {
    using lodrin::Control;
    using lodrin::ControlKind;
    const double tpp = DialogTwipsPerPixel(parent);
    setWindowTitle(QString::fromStdString(model_.Caption()));
    setFont(DialogFont(8.25, false, tpp));
    // Adding 0.5 before the cast rounds to the nearest pixel: 4000 twips at 15 per pixel give
    // 266.67, hence 267.
    setFixedSize(static_cast<int>(lodrin::frmResign::FormWidth / tpp + 0.5),
                 static_cast<int>(lodrin::frmResign::FormHeight / tpp + 0.5));
    for (Control* c : model_.Controls()) {
        QWidget* w = nullptr;
        switch (c->Kind()) {
            case ControlKind::Label:
                w = new QLabel(this);
                break;
            case ControlKind::OptionButton:
                w = new QRadioButton(this);
                break;
            case ControlKind::Button: {
                auto* button = new QPushButton(this);
                // Otherwise Qt would let a focused button answer Enter in place of the model's
                // default button.
                button->setAutoDefault(false);
                button->setDefault(c == &model_.DefaultButton());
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
    auto onClick = [this](const Control& c, std::function<void()> handler) {
        // at() throws for a control without a widget, so a control wired here must be among the
        // model's Controls().
        auto* button = qobject_cast<QAbstractButton*>(widgets_.at(&c));
        connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] {
            handler();
            SyncAll();
        });
    };
    lodrin::frmResign& m = model_;
    onClick(m.optSingle, [&m] { m.optSingle_Click(); });
    onClick(m.optGammon, [&m] { m.optGammon_Click(); });
    onClick(m.optBackgammon, [&m] { m.optBackgammon_Click(); });
    onClick(m.cmdOK, [&m] { m.cmdOK_Click(); });
    onClick(m.cmdCancel, [&m] { m.cmdCancel_Click(); });
    SyncAll();
    model_.OnUnload = [this] { done(Accepted); };
    widgets_.at(&m.optSingle)->setFocus();
}

// The handler captures this view; a later unload must not reach a destroyed dialog.
ResignView::~ResignView() { model_.OnUnload = {}; }

QWidget* ResignView::WidgetOf(const lodrin::Control& c) const {
    auto it = widgets_.find(&c);
    return it == widgets_.end() ? nullptr : it->second;
}

// An unloaded model gets no second Cancel. QDialog's own reject() is not called: done() is reached
// through OnUnload.
void ResignView::reject() {
    if (!model_.Unloaded()) model_.cmdCancel_Click();
}

void ResignView::closeEvent(QCloseEvent* event) {
    if (!model_.Unloaded()) model_.cmdCancel_Click();
    event->accept();
}

void ResignView::SyncAll() {
    for (const lodrin::Control* c : model_.Controls())
        if (QWidget* w = WidgetOf(*c)) ShowControlState(*w, *c);
}

std::unique_ptr<QDialog> MakeResignView(lodrin::Form& form, QWidget* parent) {
    auto* model = dynamic_cast<lodrin::frmResign*>(&form);
    if (!model) return nullptr;
    return std::make_unique<ResignView>(*model, parent);
}

}  // namespace lodrin::qt
