// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PreferencesView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <functional>

#include "qt/UNameView.h"
#include "ui/frmPreferences.h"

namespace lodrin::qt {

namespace {

// Shows the preferences model as a dialog and passes the user's choices back to it. The
// constructor makes a widget for each control kind it knows and records it in widgets_, the map
// that the event wiring, focus and updates all look things up in. A click or a new match choice
// runs the model's handler first, and then SyncAll copies the model's state back to the widgets,
// so the model has the last word. Changes the model makes itself arrive through its listener and
// go to Sync. The dialog ends when the model calls OnUnload.
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

PreferencesView::PreferencesView(lodrin::frmPreferences& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
    using lodrin::Control;
    using lodrin::ControlKind;
    const double tpp = DialogTwipsPerPixel(parent);
    setWindowTitle(Q(model_.Caption()));
    setFont(DialogFont(8.25, false, tpp));
    // Adding 0.5 before the cast rounds to the nearest pixel: 4510 twips at 15 to the pixel are
    // 300.67, which gives 301 where the cast alone would give 300.
    setFixedSize(static_cast<int>(lodrin::frmPreferences::FormWidth / tpp + 0.5),
                 static_cast<int>(lodrin::frmPreferences::FormHeight / tpp + 0.5));

    // Frames first, so the buttons inside can be placed in them.
    for (Control* c : model_.Controls())
        if (c->Kind() == ControlKind::Frame) widgets_[c] = new QGroupBox(this);

    for (Control* c : model_.Controls()) {
        QWidget* host = this;
        // Relies on the pass above: at() throws if the frame has no group box yet.
        if (Control* frame = model_.FrameOf(*c)) host = widgets_.at(frame);
        QWidget* w = nullptr;
        switch (c->Kind()) {
            case ControlKind::Frame:
                w = widgets_.at(c);
                break;
            case ControlKind::Label: {
                auto* label = new QLabel(host);
                if (c == &model_.Label1)
                    label->setFont(DialogFont(lodrin::frmPreferences::LabelPoints, true, tpp));
                w = label;
                break;
            }
            case ControlKind::ComboBox: {
                auto* combo = new QComboBox(host);
                for (const std::string& item : lodrin::frmPreferences::MatchItems())
                    combo->addItem(Q(item));
                combo->setAccessibleName(Q(c->Accessible().name));
                w = combo;
                break;
            }
            case ControlKind::OptionButton: {
                // The buttons of a frame are exclusive here as in the model,
                // so the arrow keys choose within the frame and Tab stops
                // at the chosen one only.
                w = new QRadioButton(host);
                w->installEventFilter(this);
                break;
            }
            case ControlKind::CheckBox:
                w = new QCheckBox(host);
                break;
            case ControlKind::Button: {
                auto* button = new QPushButton(host);
                // Qt makes push buttons in a dialog auto-default, so the focused one would take
                // Enter. With that off, Enter stays with the model's default button.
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
        if (!c->ToolTip.empty()) w->setToolTip(Q(c->ToolTip));
    }

    // Needs a widget already made for the control, as at() throws otherwise. It listens to
    // clicked, which setChecked does not emit, so the SyncAll that follows cannot set off the
    // handlers again.
    auto onClick = [this](const Control& c, std::function<void()> handler) {
        auto* button = qobject_cast<QAbstractButton*>(widgets_.at(&c));
        connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] {
            handler();
            // Runs even when the handler has just unloaded the model, so this view must not be
            // destroyed inside the handler.
            SyncAll();  // the model decides what the buttons show
        });
    };
    // The handlers run long after the constructor has returned; capturing m by reference refers to
    // the model itself, which must outlive the view.
    lodrin::frmPreferences& m = model_;
    onClick(m.optBlack, [&m] { m.optBlack_Click(); });
    onClick(m.optWhite, [&m] { m.optWhite_Click(); });
    onClick(m.optClock, [&m] { m.optClock_Click(); });
    onClick(m.optCounter, [&m] { m.optCounter_Click(); });
    onClick(m.optStandard, [&m] { m.optStandard_Click(); });
    onClick(m.optExpert, [&m] { m.optExpert_Click(); });
    onClick(m.chkDoubling, [&m] { m.chkDoubling_Click(); });
    onClick(m.chkDefeatDoubles, [&m] { m.chkDefeatDoubles_Click(); });
    onClick(m.cmdDone, [&m] { m.cmdDone_Click(); });
    onClick(m.cmdDefault, [&m] { m.cmdDefault_Click(); });
    onClick(m.cmdAbandon, [&m] { m.cmdAbandon_Click(); });
    auto* match = qobject_cast<QComboBox*>(widgets_.at(&m.cmbMatch));
    // activated comes only from the user's choice, not from the setCurrentIndex in Sync.
    connect(match, &QComboBox::activated, this, [this, &m](int index) {
        m.cmbMatch_Change(index);
        SyncAll();
    });
    // Alt+P reaches the match choice through its label.
    qobject_cast<QLabel*>(widgets_.at(&m.lblMatch))->setBuddy(match);

    SyncAll();
    model_.SetListener([this](const Control* c) { Sync(c); });
    model_.SetFocusListener([this](const Control& c) {
        if (QWidget* w = WidgetOf(c)) w->setFocus(Qt::OtherFocusReason);
    });
    model_.OnUnload = [this] { done(Accepted); };
}

PreferencesView::~PreferencesView() {
    // The callbacks hold this, so they are cleared before the view goes; the model must still
    // exist here.
    model_.SetListener({});
    model_.SetFocusListener({});
    model_.OnUnload = {};
}

// Null for a control of a kind that got no widget, so callers test the result.
QWidget* PreferencesView::WidgetOf(const lodrin::Control& c) const {
    auto it = widgets_.find(&c);
    return it == widgets_.end() ? nullptr : it->second;
}

void PreferencesView::closeEvent(QCloseEvent* event) {
    // No close box: only OK closes the dialog.
    if (!model_.Unloaded()) event->ignore();
}

bool PreferencesView::eventFilter(QObject* watched, QEvent* event) {
    auto* option = qobject_cast<QRadioButton*>(watched);
    // Tab into a group whose second button is chosen may land on the first, unchecked one; focus
    // then moves to the second. Focus by mouse, by shortcut or from the model's focus listener
    // stays where it was put.
    if (option && event->type() == QEvent::FocusIn && !option->isChecked()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Also the focus the dialog opens with, so that a stray Space does
        // not change a choice.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ActiveWindowFocusReason) {
            for (auto* sibling :
                 option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
                if (sibling->isChecked() && sibling->isEnabled()) {
                    // This comes back through the filter for the sibling, which is checked and so
                    // is let through.
                    sibling->setFocus(reason);
                    return false;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PreferencesView::SyncAll() {
    for (const lodrin::Control* c : model_.Controls()) Sync(c);
}

// A null control stands for the form itself, whose caption may have changed.
void PreferencesView::Sync(const lodrin::Control* c) {
    if (c == nullptr) {
        setWindowTitle(Q(model_.Caption()));
        return;
    }
    if (QWidget* w = WidgetOf(*c)) {
        ShowControlState(*w, *c);
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const QSignalBlocker quiet(combo);
            // The value is the item's index in MatchItems order, the same number cmbMatch_Change
            // is given.
            combo->setCurrentIndex(c->Value());
        }
    }
}

// Null when the form is not the preferences model.
std::unique_ptr<QDialog> MakePreferencesView(lodrin::Form& form, QWidget* parent) {
    auto* model = dynamic_cast<lodrin::frmPreferences*>(&form);
    if (!model) return nullptr;
    return std::make_unique<PreferencesView>(*model, parent);
}

}  // namespace lodrin::qt
