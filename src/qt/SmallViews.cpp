// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/SmallViews.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QWindow>
#include <cmath>

#include "qt/ColorsView.h"
#include "qt/FormViews.h"
#include "qt/HistoryView.h"
#include "qt/MovesView.h"
#include "qt/ReviewView.h"
#include "qt/UNameView.h"
#include "ui/frmPipCount.h"
#include "ui/frmSpeed.h"
#include "ui/frmSplash.h"

namespace lodrin::qt {

namespace {

// Builds three dialogs from form models and carries changes between the widgets and those models.
// In the speed dialog values flow from slider to model; in the pip-count window the model's
// listener drives the labels; the splash forwards keys, clicks and timer ticks, and hides when the
// model calls back through OnUnload. The views hold their models by reference, so a model must
// outlive its view, and the last two views clear their callback on destruction. Sizes come in
// twips and become pixels through one scale taken from the parent. The factories at the end check
// the form's class, and RegisterSmallViews ties them to form names.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Rounds to the nearest pixel rather than cutting off: at 15 twips per pixel, 120 twips give 8 and
// 100 twips (6.67) give 7.
int Px(int twips, double tpp) { return static_cast<int>(std::lround(twips / tpp)); }

}  // namespace

// ---------------------------------------------------------------- speed

SpeedView::SpeedView(lodrin::frmSpeed& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      model_(model) {
    using lodrin::frmSpeed;
    const double tpp = DialogTwipsPerPixel(parent);
    setWindowTitle(Q(model_.Caption()));
    setFont(DialogFont(8.25, false, tpp));
    setFixedSize(Px(frmSpeed::FormWidth, tpp), Px(frmSpeed::FormHeight, tpp));
    for (const lodrin::Control* c : {&model_.Label1, &model_.Label2, &model_.Label3}) {
        auto* label = new QLabel(Q(c->Text()), this);
        PlaceAt(*label, *c, tpp);
    }
    dice_ = AddSlider(model_.scrSpeedDice, tpp);
    pieces_ = AddSlider(model_.scrSpeedPieces, tpp);
    other_ = AddSlider(model_.scrSpeedOther, tpp);
}

QSlider* SpeedView::AddSlider(lodrin::Control& control, double tpp) {
    using lodrin::frmSpeed;
    auto* s = new QSlider(Qt::Horizontal, this);
    s->setRange(frmSpeed::SliderMin, frmSpeed::SliderMax);
    s->setSingleStep(1);
    s->setPageStep(frmSpeed::SliderLargeStep);
    // Set before the signal is connected, so showing the model's present value does not run its
    // Change method.
    s->setValue(control.Value());
    PlaceAt(*s, control, tpp);
    lodrin::Control* c = &control;
    // The lambda keeps the control's address, not a copy, and picks the Change method by comparing
    // addresses. The control takes the new value first, so it is already in place when the Change
    // method runs.
    connect(s, &QSlider::valueChanged, this, [this, c](int value) {
        c->SetValue(value);
        if (c == &model_.scrSpeedDice) model_.scrSpeedDice_Change();
        if (c == &model_.scrSpeedPieces) model_.scrSpeedPieces_Change();
        if (c == &model_.scrSpeedOther) model_.scrSpeedOther_Change();
    });
    return s;
}

SpeedView::~SpeedView() = default;

// Matches by identity: a control that is not one of this model's own three sliders gives nullptr,
// even if its contents are equal.
QSlider* SpeedView::Slider(const lodrin::Control& c) const {
    if (&c == &model_.scrSpeedDice) return dice_;
    if (&c == &model_.scrSpeedPieces) return pieces_;
    if (&c == &model_.scrSpeedOther) return other_;
    return nullptr;
}

void SpeedView::keyPressEvent(QKeyEvent* event) {
    // The close box is the only way out.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------- pip counts

PipCountView::PipCountView(lodrin::frmPipCount& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      model_(model) {
    using lodrin::frmPipCount;
    const double tpp = DialogTwipsPerPixel(parent);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Q(model_.Caption()));
    setFont(DialogFont(frmPipCount::LabelPoints, false, tpp));
    setFixedSize(Px(model_.FormWidth(), tpp), Px(frmPipCount::FormHeight, tpp));
    computer_ = new QLabel(this);
    opponent_ = new QLabel(this);
    compPip_ = new QLabel(this);
    oppPip_ = new QLabel(this);
    for (QLabel* pip : {compPip_, oppPip_}) {
        pip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pip->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Each name labels its count, for assistive technology.
    computer_->setBuddy(compPip_);
    opponent_->setBuddy(oppPip_);
    // The labels must exist by now, since Sync skips a control whose label is null. This first
    // pass fills them all; afterwards the listener repeats it for one control at a time.
    for (const lodrin::Control* c : model_.Controls()) Sync(c);
    model_.SetListener([this](const lodrin::Control* c) { Sync(c); });
}

// The listener captures this view, so it is taken away before a later model change could call into
// a destroyed window.
PipCountView::~PipCountView() { model_.SetListener({}); }

QLabel* PipCountView::Label(const lodrin::Control& c) const {
    if (&c == &model_.lblComputer) return computer_;
    if (&c == &model_.lblOpponent) return opponent_;
    if (&c == &model_.lblCompPip) return compPip_;
    if (&c == &model_.lblOppPip) return oppPip_;
    return nullptr;
}

// A null control stands for the form itself, and only the title is refreshed. For a label, text,
// accessible name and place are all read again from the model, whichever of them changed; a
// control without a label here is ignored.
void PipCountView::Sync(const lodrin::Control* c) {
    if (c == nullptr) {
        setWindowTitle(Q(model_.Caption()));
        return;
    }
    QLabel* label = Label(*c);
    if (!label) return;
    label->setText(Q(c->Text()));
    const QString name = Q(c->Accessible().name);
    // Setting a name can announce a change to assistive technology, so an unchanged one is left
    // alone.
    if (label->accessibleName() != name) label->setAccessibleName(name);
    PlaceAt(*label, *c, DialogTwipsPerPixel(parentWidget()));
}

// close() leads to closeEvent, so Esc also reaches Form_QueryUnload; the base class's reject would
// only hide the dialog.
void PipCountView::reject() { close(); }

void PipCountView::closeEvent(QCloseEvent* event) {
    // Not the dialog's own handling, which would reject (close) once more
    // inside the close and so keep the window.
    model_.Form_QueryUnload();
    event->accept();
}

// ---------------------------------------------------------------- splash

SplashView::SplashView(lodrin::frmSplash& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), model_(model) {
    using lodrin::frmSplash;
    const double tpp = DialogTwipsPerPixel(parent);
    setFont(DialogFont(8.25, false, tpp));
    setFixedSize(Px(frmSplash::FormWidth, tpp), Px(frmSplash::FormHeight, tpp));

    // The fixed border round the whole window.
    auto* border = new QFrame(this);
    border->setFrameStyle(QFrame::Panel | QFrame::Raised);
    border->setLineWidth(2);
    // Needs the fixed size set above, because rect() is read once here and the border does not
    // follow a later resize.
    border->setGeometry(rect());
    border->setAttribute(Qt::WA_TransparentForMouseEvents);

    frame_ = new QGroupBox(this);
    PlaceAt(*frame_, model_.Frame1, tpp);
    frame_->installEventFilter(this);

    auto* image = new QLabel(frame_);
    PlaceAt(*image, model_.Image1, tpp);
    const QPixmap picture(Q(model_.ImagePath));
    if (!picture.isNull()) {
        // Scales in physical pixels so the picture stays sharp: a 100 by 80 label at ratio 2 gets
        // at most 200 by 160 pixels, which the ratio set on the pixmap then draws as 100 by 80. A
        // picture that fails to load leaves the label empty.
        const double ratio = devicePixelRatioF();
        QPixmap scaled =
            picture.scaled(image->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        image->setPixmap(scaled);
        image->setAlignment(Qt::AlignCenter);
    }

    // Labels sized to their texts keep their right edges. A face wider
    // than the one they were laid out for is made smaller where a text
    // would reach the picture. A click on them or on the picture is a click
    // on the frame they lie on.
    const int room = Px(model_.Image1.Left() + model_.Image1.Width() + 120, tpp);
    auto label = [&](const lodrin::Control& c, double points, bool bold) {
        auto* l = new QLabel(Q(c.Text()), frame_);
        QFont font = DialogFont(points, bold, tpp);
        font.setFamily(QStringLiteral("Arial"));
        const int right = Px(c.Left() + c.Width(), tpp);
        const int natural = QFontMetrics(font).horizontalAdvance(l->text()) + 2;
        // The text would start left of `room`, so the font shrinks by available over natural
        // width. With right 400, room 160 and natural 300, the text would start at 100; a 40 pixel
        // font becomes 40 * 240 / 300 = 32. It never goes below 6 pixels.
        if (right - natural < room && natural > 0)
            font.setPixelSize(std::max(6, static_cast<int>(font.pixelSize() * (right - room) /
                                                           static_cast<double>(natural))));
        l->setFont(font);
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // Measured again because the font may just have shrunk; the old width would move the
        // text's left edge too far out.
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(l->text()) + 2;
        l->setGeometry(right - width, Px(c.Top(), tpp), width,
                       std::max(Px(c.Height(), tpp), metrics.height()));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    };
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    label(model_.lblProductName, frmSplash::ProductPoints, true);
    label(model_.lblPlatform, frmSplash::PlatformPoints, true);
    label(model_.lblDate, frmSplash::DatePoints, false);

    ok_ = new QPushButton(Q(model_.Command1.Text()), frame_);
    PlaceAt(*ok_, model_.Command1, tpp);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { model_.Command1_Click(); });
    // Keys go to the widget with the focus, so both the button and the dialog itself are filtered.
    ok_->installEventFilter(this);
    installEventFilter(this);

    timer_.setInterval(frmSplash::TimerInterval);
    connect(&timer_, &QTimer::timeout, this, &SplashView::Tick);
    if (model_.TimerEnabled()) timer_.start();
    // The model ends the splash through this callback. It uses done() because reject() is
    // overridden to call the model again and does not hide anything itself.
    model_.OnUnload = [this] {
        timer_.stop();
        done(Accepted);
    };
}

SplashView::~SplashView() { model_.OnUnload = {}; }

void SplashView::Tick() { model_.Timer1_Timer(); }

// Asks the model instead of hiding: the dialog goes away only once the model calls OnUnload.
void SplashView::reject() { model_.Form_KeyPress(); }

void SplashView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the screen.
    if (QScreen* screen = windowHandle() ? windowHandle()->screen() : nullptr) {
        const QRect area = screen->geometry();
        // Comes after the base class's showEvent, which may place the dialog itself. The screen's
        // own origin counts: on a screen 1920 wide starting at x 1920, a 480 wide splash goes to
        // 1920 + 720 = 2640.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

bool SplashView::eventFilter(QObject* watched, QEvent* event) {
    // Every key press reaches the splash first and closes it.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        // A ShortcutOverride precedes the KeyPress of the same key, so it passes through without a
        // call and one press is not counted twice. The KeyPress is swallowed, which keeps the
        // button from acting on it too.
        if (event->type() == QEvent::KeyPress) model_.Form_KeyPress();
        return event->type() == QEvent::KeyPress;
    }
    if (watched == frame_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The release must still lie inside the frame, so pressing there and dragging out before
        // letting go is no click.
        if (mouse->button() == Qt::LeftButton && frame_->rect().contains(mouse->pos())) {
            model_.Frame1_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- registry

std::unique_ptr<QDialog> MakeSpeedView(lodrin::Form& form, QWidget* parent) {
    auto* model = dynamic_cast<lodrin::frmSpeed*>(&form);
    if (!model) return nullptr;
    return std::make_unique<SpeedView>(*model, parent);
}

// The window deletes itself on closing, so the caller must release the returned pointer before
// that can happen, or it would be deleted twice.
std::unique_ptr<QDialog> MakePipCountView(lodrin::Form& form, QWidget* parent) {
    auto* model = dynamic_cast<lodrin::frmPipCount*>(&form);
    if (!model) return nullptr;
    return std::make_unique<PipCountView>(*model, parent);
}

std::unique_ptr<QDialog> MakeSplashView(lodrin::Form& form, QWidget* parent) {
    auto* model = dynamic_cast<lodrin::frmSplash*>(&form);
    if (!model) return nullptr;
    return std::make_unique<SplashView>(*model, parent);
}

// Name and factory must agree: the three factories above return null for a form of another class.
void RegisterSmallViews() {
    RegisterFormView("frmColors", &MakeColorsView);
    RegisterFormView("frmSpeed", &MakeSpeedView);
    RegisterFormView("frmPipCount", &MakePipCountView);
    RegisterFormView("frmSplash", &MakeSplashView);
    RegisterFormView("frmHistory", &MakeHistoryView);
    RegisterFormView("frmMoves", &MakeMovesView);
    RegisterFormView("frmReview", &MakeReviewView);
}

}  // namespace lodrin::qt
