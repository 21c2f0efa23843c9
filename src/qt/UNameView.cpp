// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/UNameView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "qt/FormViews.h"
#include "qt/PreferencesView.h"
#include "qt/QtPlatform.h"
#include "qt/ResignView.h"
#include "ui/frmUName.h"

namespace lodrin::qt {

namespace {

// Shows the user-name form as a Qt dialog and holds the scaling helpers shared by such dialogs.
// Positions and sizes come in twips and are divided by a twips-per-pixel scale, rounded to the
// nearest pixel. The form model owns the state: clicks and typing go into it, and its listener
// brings changes back through Sync. Closing takes the same route, since the dialog ends when the
// model reports that it has unloaded. The view holds only a reference, so the model must outlive
// it.
int Px(int twips, double tpp) { return static_cast<int>(std::lround(twips / tpp)); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Looks at the parent's top-level window, so a parent nested inside the main window also finds the
// board scale. A scale of zero or less falls back to 15.
double DialogTwipsPerPixel(const QWidget* parent) {
    if (parent) {
        if (const auto* host = dynamic_cast<const MainWindowHost*>(parent->window())) {
            const double tpp = host->TwipsPerPixel();
            if (tpp > 0) return tpp;
        }
    }
    return 15.0;
}

// More twips per pixel means a smaller window. With 15000 x 9000 twips, a scale of 10 and a free
// area of 1366 x 720, the width needs 15000 / 1350 = 11.1 and the height 9000 / 672 = 13.4; the
// larger one, 13.4, fits both ways. A need above 15 is cut to 15, and a given scale that is
// already larger than the need stays as it is.
double FittingTwipsPerPixel(const QWidget* parent, double tpp, int width, int height) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) return tpp;
    const QRect free = screen->availableGeometry();
    constexpr int kFrame = 16;
    constexpr int kTitle = 48;
    const double across = width / static_cast<double>(std::max(1, free.width() - kFrame));
    const double down = height / static_cast<double>(std::max(1, free.height() - kTitle));
    // Never smaller than the dialogs' usual scale: only a larger board's
    // enlargement gives way.
    constexpr double kUsual = 15.0;
    return std::max(tpp, std::min(kUsual, std::max(across, down)));
}

QFont DialogFont(double points, bool bold, double tpp) {
    QFont font = QApplication::font();
    // 8.25 points at scale 15 give 165 / 15 = 11 pixels. The floor of 6 keeps a coarse scale from
    // shrinking the text to nothing.
    font.setPixelSize(std::max(6, static_cast<int>(std::lround(points * 20.0 / tpp))));
    font.setBold(bold);
    return font;
}

void PlaceAt(QWidget& widget, const lodrin::Control& c, double tpp) {
    widget.setGeometry(Px(c.Left(), tpp), Px(c.Top(), tpp), Px(c.Width(), tpp),
                       Px(c.Height(), tpp));
}

void ShowControlState(QWidget& w, const lodrin::Control& c) {
    const QString text = Q(c.Text());
    if (auto* box = qobject_cast<QGroupBox*>(&w)) box->setTitle(text);
    if (auto* label = qobject_cast<QLabel*>(&w)) label->setText(text);
    if (auto* button = qobject_cast<QAbstractButton*>(&w)) {
        button->setText(text);
        // A plain push button is not checkable and takes only its text, enabled and visible state.
        if (button->isCheckable()) button->setChecked(c.Checked());
    }
    w.setEnabled(c.Enabled());
    w.setVisible(c.Visible());
}

UNameView::UNameView(lodrin::frmUName& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
    const double tpp = DialogTwipsPerPixel(parent);
    setWindowTitle(Q(model_.Caption()));
    setFixedSize(Px(lodrin::frmUName::FormWidth, tpp), Px(lodrin::frmUName::FormHeight, tpp));

    setFont(DialogFont(8.25, false, tpp));
    label_ = new QLabel(this);
    label_->setFont(DialogFont(lodrin::frmUName::LabelPoints, true, tpp));
    ok_ = new QPushButton(this);
    cancel_ = new QPushButton(this);
    combo_ = new QComboBox(this);
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // The first name added to an empty editable box also becomes its text. The Sync loop below
    // replaces it with the model's text, and editTextChanged is connected only after that, so the
    // first name never reaches the model as if typed.
    for (const std::string& name : model_.List) combo_->addItem(Q(name));
    // The keyboard reaches the box's line edit through the box itself.
    combo_->installEventFilter(this);
    if (QLineEdit* edit = combo_->lineEdit()) edit->installEventFilter(this);

    PlaceAt(*label_, model_.Label1, tpp);
    PlaceAt(*ok_, model_.cmdOK, tpp);
    PlaceAt(*cancel_, model_.cmdCancel, tpp);
    PlaceAt(*combo_, model_.cmbUName, tpp);
    ok_->setDefault(&model_.DefaultButton() == &model_.cmdOK);
    for (const lodrin::Control* c : model_.Controls()) Sync(c);

    connect(ok_, &QPushButton::clicked, this, &UNameView::OKClicked);
    connect(cancel_, &QPushButton::clicked, this, [this] { model_.cmdCancel_Click(); });
    connect(combo_, &QComboBox::editTextChanged, this,
            [this](const QString& text) { model_.cmbUName.SetText(text.toStdString()); });

    model_.SetListener([this](const lodrin::Control* c) { Sync(c); });
    // An empty result means that no name was accepted, which callers of exec() see as Rejected.
    model_.OnUnload = [this] { done(model_.Result().empty() ? Rejected : Accepted); };
}

UNameView::~UNameView() {
    // Both callbacks capture this view; left in place, the model would call into a destroyed
    // object.
    model_.SetListener({});
    model_.OnUnload = {};
}

void UNameView::reject() {
    // While the form is still loaded, the request goes to the model's Cancel handler, and the
    // dialog closes through OnUnload. Once the form has unloaded there is nothing left to ask, so
    // the base class closes directly.
    if (model_.Unloaded()) {
        QDialog::reject();
        return;
    }
    model_.cmdCancel_Click();
}

void UNameView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    model_.Form_Resize();
    FollowFocus();
}

bool UNameView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == combo_ || watched == combo_->lineEdit())) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the numeric keypad carries KeypadModifier, which must not count as a held
        // modifier key.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // While the drop-down list is open, Enter belongs to the list and picks a name.
        const bool listOpen = combo_->view() && combo_->view()->isVisible();
        if (enter && plain && !listOpen && ok_->isEnabled()) {
            // The completed name is the box's text already; the model gets
            // it before OK looks at it.
            model_.cmbUName.SetText(combo_->currentText().toStdString());
            OKClicked();
            // Consuming the key keeps the box and the default button from handling the same Enter
            // again.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A null control stands for the form itself, whose caption is then refreshed. A control that
// matches none of the four is ignored.
void UNameView::Sync(const lodrin::Control* c) {
    if (c == nullptr) {
        setWindowTitle(Q(model_.Caption()));
        return;
    }
    QWidget* w = nullptr;
    if (c == &model_.Label1) {
        label_->setText(Q(c->Text()));
        w = label_;
    } else if (c == &model_.cmdOK) {
        ok_->setText(Q(c->Text()));
        w = ok_;
    } else if (c == &model_.cmdCancel) {
        cancel_->setText(Q(c->Text()));
        w = cancel_;
    } else if (c == &model_.cmbUName) {
        // Typed text comes back here when the model reports it. Setting equal text again would
        // move the cursor, so only a real difference is written.
        if (combo_->currentText() != Q(c->Text())) combo_->setEditText(Q(c->Text()));
        w = combo_;
    }
    if (w) {
        w->setEnabled(c->Enabled());
        w->setVisible(c->Visible());
    }
}

void UNameView::OKClicked() {
    model_.cmdOK_Click();
    if (model_.Unloaded()) return;
    // A refused name: select what the model selected, in the text's own
    // characters.
    const std::string text = model_.cmbUName.Text();
    // The model counts the selection in bytes of UTF-8, the line edit in UTF-16 units, so both
    // pieces are converted and measured. For "Zoë9", 5 bytes long, start 4 and length 1 become
    // position 3 and length 1. Clamping to the text size keeps substr within range.
    const std::size_t start =
        std::min<std::size_t>(static_cast<std::size_t>(model_.SelStart), text.size());
    const std::size_t end =
        std::min<std::size_t>(start + static_cast<std::size_t>(model_.SelLength), text.size());
    const int qStart = static_cast<int>(Q(text.substr(0, start)).size());
    const int qLength = static_cast<int>(Q(text.substr(start, end - start)).size());
    FollowFocus();
    if (QLineEdit* edit = combo_->lineEdit()) edit->setSelection(qStart, qLength);
}

// Any other focus value in the model leaves the keyboard focus where it is.
void UNameView::FollowFocus() {
    if (model_.Focus == &model_.cmbUName)
        combo_->setFocus(Qt::OtherFocusReason);
    else if (model_.Focus == &model_.cmdOK)
        ok_->setFocus(Qt::OtherFocusReason);
    else if (model_.Focus == &model_.cmdCancel)
        cancel_->setFocus(Qt::OtherFocusReason);
}

std::unique_ptr<QDialog> MakeUNameView(lodrin::Form& form, QWidget* parent) {
    // A form of another type yields null instead of a view.
    auto* model = dynamic_cast<lodrin::frmUName*>(&form);
    if (!model) return nullptr;
    return std::make_unique<UNameView>(*model, parent);
}

void RegisterStoreViews() {
    RegisterFormView("frmUName", &MakeUNameView);
    RegisterFormView("frmPreferences", &MakePreferencesView);
    RegisterFormView("frmResign", &MakeResignView);
}

}  // namespace lodrin::qt
