// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/MainView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "qt/Announcer.h"
#include "qt/CanvasWidget.h"
#include "qt/PieceOverlay.h"
#include "qt/ToolbarDialog.h"
#include "ui/MainEvents.h"
#include "ui/MainWindow.h"
#include "ui/ToolbarLayout.h"

namespace lodrin::qt {

namespace {

using lodrin::Control;
using lodrin::ControlKind;
using lodrin::frmMainEvents;

// A captionless group frame: an etched rectangle.
class FrameBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The line thickness follows the width: 1 pixel at 163 pixels, 2 at 326. The dark rectangle is
    // kept short by that thickness so that the light copy, shifted down and right by it, still
    // fits. At 163 x 120 the dark lines span x 0 to 161 and y 2 to 118, the light ones 1 to 162
    // and 3 to 119.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int t = std::max(1, static_cast<int>(std::lround(width() / 163.0)));
        const int top = std::max(1, height() / 60);
        const QRect r(0, top, width() - t - 1, height() - top - t - 1);
        p.setPen(QPen(palette().color(QPalette::Dark), t));
        p.drawRect(r);
        p.setPen(QPen(palette().color(QPalette::Light), t));
        p.drawRect(r.translated(t, t));
    }
};

// One of the four lines framing the buttons: a light or a shadow edge.
class LineBox : public QWidget {
public:
    LineBox(QColor colour, QWidget* parent) : QWidget(parent) {
        // The lines must not swallow clicks meant for what lies beneath them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, colour);
        setPalette(pal);
        setAutoFillBackground(true);
    }
};

// A locked text box that shows a blink's blank frames without telling
// assistive technology: a blank passing text paints the empty box (as the
// box paints blanks) and leaves the box's text, which a screen reader reads
// and is told of, on the settled one. Any other text is set as it comes.
class StatusBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    void Show(const QString& shown, bool passing) {
        const bool blank = passing && shown.trimmed().isEmpty();
        if (blank != blank_) {
            blank_ = blank;
            update();
        }
        if (!blank && text() != shown) setText(shown);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!blank_) {
            QLineEdit::paintEvent(event);
            return;
        }
        QPainter p(this);
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    }

private:
    bool blank_ = false;
};

// A part of a drawing area as assistive technology sees it: it draws
// nothing and lets every mouse event through to the area under it.
class AccessiblePart : public QWidget {
public:
    explicit AccessiblePart(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
};

// The cube's value label; a click on the human's one offers a double.
class CubeLabel : public QLabel {
public:
    using QLabel::QLabel;
    // A plain callback instead of a signal; while it is empty, clicks do nothing.
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        pressed_ = e->button() == Qt::LeftButton;
        // An ignored mouse event would travel on to the parent widget, so both handlers accept it.
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Qt sends the release to the widget that got the press even when the pointer has left it,
        // so the position is checked: dragging off the label cancels the click.
        const bool hit = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->pos());
        pressed_ = false;
        e->accept();
        // Called last, with pressed_ already reset, so a handler that opens a box and runs events
        // leaves no half-finished click behind.
        if (hit && clicked) clicked();
    }

private:
    bool pressed_ = false;
};

// The board's keys as the game names them; nullopt for a key the board
// leaves to the window (Tab, the menus' and buttons' keys).
std::optional<lodrin::BoardKey> BoardKeyOf(const QKeyEvent& e) {
    using lodrin::BoardKey;
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (e.key()) {
        case Qt::Key_Left:
            return BoardKey::Left;
        case Qt::Key_Right:
            return BoardKey::Right;
        case Qt::Key_Up:
            return BoardKey::Up;
        case Qt::Key_Down:
            return BoardKey::Down;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return BoardKey::PickOrDrop;
        case Qt::Key_B:
            return BoardKey::Bar;
        case Qt::Key_O:
            return BoardKey::Bin;
        case Qt::Key_Plus:
        case Qt::Key_Equal:  // + without Shift
            return BoardKey::More;
        case Qt::Key_Minus:
            return BoardKey::Fewer;
        case Qt::Key_Escape:
            return BoardKey::Cancel;
        default:
            return std::nullopt;
    }
}

// The board as one control for the keyboard: an invisible area over it
// that Tab reaches, that lets every mouse event through to the drawing
// areas under it, and that hands the board's keys to the game. The game
// marks its place while the keyboard brought the focus here, as Qt's
// styles draw a focus frame only after the keyboard moved the focus: the
// window's last input decides, a key (Tab, a button's or the board's own)
// or a press of the mouse, which hides the mark at once.
class BoardKeysArea : public QWidget {
public:
    BoardKeysArea(QWidget* parent, frmMainEvents& events) : QWidget(parent), events_(events) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::TabFocus);
        qApp->installEventFilter(this);
    }
    ~BoardKeysArea() override { qApp->removeEventFilter(this); }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const std::optional<lodrin::BoardKey> key = BoardKeyOf(*e);
        if (!key) {
            QWidget::keyPressEvent(e);
            return;
        }
        e->accept();
        Mark(true);
        events_.picBoard_KeyDown(*key);
    }
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        Mark(byKeys_);
    }
    void focusOutEvent(QFocusEvent* e) override {
        QWidget::focusOutEvent(e);
        Mark(false);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride &&
            type != QEvent::MouseButtonPress)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->window() != window()) return false;
        byKeys_ = type != QEvent::MouseButtonPress;
        Mark(byKeys_);
        return false;
    }

private:
    void Mark(bool on) {
        on = on && hasFocus();
        if (on == marked_) return;
        marked_ = on;
        events_.picBoard_Focus(on);
    }

    frmMainEvents& events_;
    bool byKeys_ = false;  // the window's last input was a key
    bool marked_ = false;
};

// Assistive technology sees the board as a panel whose name says what
// stands where the keys are (a plain widget would be a filler, which
// screen readers pass over).
QAccessibleInterface* BoardAccessible(const QString&, QObject* object) {
    if (auto* area = dynamic_cast<BoardKeysArea*>(object))
        return new QAccessibleWidget(area, QAccessible::Pane);
    return nullptr;
}

using Click = void (frmMainEvents::*)();
using Mouse = void (frmMainEvents::*)(int, double, double);

// What a canvas forwards to the events object; a null member leaves that signal unconnected.
struct AreaRoute {
    const char* name;
    Mouse down;  // nullptr: the area ignores the press
    Mouse up;
    Click click;
};

// BuildControls compares these names with those of the picture controls. A picture without a row,
// such as picLowerBin, gets no mouse connections at all.
constexpr AreaRoute kAreaRoutes[] = {
    {"picLowerRightBoard", &frmMainEvents::picLowerRightBoard_MouseDown,
     &frmMainEvents::picLowerRightBoard_MouseUp, nullptr},
    {"picLowerLeftBoard", &frmMainEvents::picLowerLeftBoard_MouseDown,
     &frmMainEvents::picLowerLeftBoard_MouseUp, nullptr},
    {"picUpperLeftBoard", &frmMainEvents::picUpperLeftBoard_MouseDown,
     &frmMainEvents::picUpperLeftBoard_MouseUp, nullptr},
    {"picUpperRightBoard", &frmMainEvents::picUpperRightBoard_MouseDown,
     &frmMainEvents::picUpperRightBoard_MouseUp, nullptr},
    {"picLowerBar", &frmMainEvents::picLowerBar_MouseDown, &frmMainEvents::picLowerBar_MouseUp,
     nullptr},
    {"picUpperBar", nullptr, &frmMainEvents::picUpperBar_MouseUp, nullptr},
    {"picUpperBin", nullptr, &frmMainEvents::picUpperBin_MouseUp, nullptr},
    {"picDice1", nullptr, nullptr, &frmMainEvents::picDice1_Click},
    {"picDice2", nullptr, nullptr, &frmMainEvents::picDice2_Click},
};

QString Text(const Control& c) { return QString::fromStdString(c.Text()); }

}  // namespace

MainView::MainView(lodrin::frmMain& model, lodrin::frmMainEvents& events, QtPlatform& platform,
                   QString folder, QWidget* parent)
    : QMainWindow(parent),
      model_(model),
      events_(events),
      platform_(platform),
      folder_(std::move(folder)) {
    setWindowTitle(QString::fromStdString(model_.Caption()));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    static const bool boardAccessible = (QAccessible::installFactory(&BoardAccessible), true);
    (void)boardAccessible;
    client_ = new QWidget(this);
    setCentralWidget(client_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    toolbar_ = new QToolBar(client_);
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(toolbar_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!toolbarBuilt_) return;
        QMenu menu(this);
        menu.addAction(QStringLiteral("&Customize Toolbar..."), this, &MainView::CustomiseToolbar);
        menu.exec(toolbar_->mapToGlobal(at));
    });
    bindings_[&model_.Toolbar1].widget = toolbar_;

    BuildControls();
    BuildMenus();
    // Over everything: the animation's pointer and floating piece.
    overlay_ = new PieceOverlay(client_);
    overlay_->raise();
    announcer_ = new Announcer(client_);

    model_.SetListener([this](const Control* c) { Mirror(c); });
    model_.SetFocusListener([this](const Control& c) {
        auto it = bindings_.find(&c);
        if (it != bindings_.end() && it->second.widget) it->second.widget->setFocus();
    });
    Mirror(&model_.mnuBoardSize);  // the scale, which places everything
    if (model_.Toolbar1.Value() > 0) BuildToolbarEntries();
}

MainView::~MainView() {
    model_.SetListener(nullptr);
    model_.SetFocusListener(nullptr);
    // The canvases die with the window while the model lives on, so its pointers to them are
    // cleared. The map keys are const, but the controls came from the model as mutable ones, which
    // makes the cast valid.
    for (auto& [control, binding] : bindings_)
        if (binding.canvas) const_cast<Control*>(control)->canvas = nullptr;
}

void MainView::Announce(const QString& text) { announcer_->Announce(text); }

// Rounds to the nearest pixel: 240 twips are 16 pixels at 15 twips per pixel and 32 at 7.5.
int MainView::Px(double twips) const { return static_cast<int>(std::lround(twips / tpp_)); }

QWidget* MainView::ContainerOf(const Control& c) const {
    if (const Control* container = c.Parent()) {
        auto it = bindings_.find(container);
        if (it != bindings_.end() && it->second.widget) return it->second.widget;
    }
    return client_;
}

void MainView::Give(const Control& c, lodrin::CommandSource from, int choice) {
    if (const lodrin::CommandId* id = lodrin::frmMain::CommandOf(c))
        events_.Command_Click(*id, from, choice);
}

void MainView::BuildControls() {
    // Containers come before what they hold in the model's order, so one pass
    // in that order finds every container already built.
    for (Control* c : model_.Controls()) {
        Binding b;
        QWidget* parent = ContainerOf(*c);
        switch (c->Kind()) {
            case ControlKind::Button: {
                auto* button = new QPushButton(Text(*c), parent);
                button->setAutoDefault(false);
                b.widget = button;
                connect(button, &QPushButton::clicked, this,
                        [this, c] { Give(*c, lodrin::CommandSource::Button, 0); });
                break;
            }
            case ControlKind::TextBox: {
                // Locked text boxes: shown, never edited, never focused.
                QLineEdit* box = c == &model_.txtStatus ? new StatusBox(Text(*c), parent)
                                                        : new QLineEdit(Text(*c), parent);
                box->setReadOnly(true);
                box->setFocusPolicy(Qt::NoFocus);
                box->setContextMenuPolicy(Qt::NoContextMenu);
                QPalette pal = box->palette();
                pal.setColor(QPalette::Text, Qt::black);
                if (c == &model_.txtDD) pal.setColor(QPalette::Base, pal.color(QPalette::Button));
                box->setPalette(pal);
                b.widget = box;
                break;
            }
            case ControlKind::Frame:
                b.widget = new FrameBox(parent);
                break;
            case ControlKind::KeyArea:
                b.widget = new BoardKeysArea(parent, events_);
                break;
            case ControlKind::Picture: {
                auto* canvas = new CanvasWidget(parent);
                canvas->SetBordered(c == &model_.picUpperBin || c == &model_.picLowerBin);
                c->canvas = canvas;
                b.widget = canvas;
                b.canvas = canvas;
                for (const AreaRoute& route : kAreaRoutes) {
                    if (c->Name() != route.name) continue;
                    if (route.down)
                        connect(canvas, &CanvasWidget::mousePressed, this,
                                [this, m = route.down](int button, double x, double y) {
                                    (events_.*m)(button, x, y);
                                });
                    if (route.up)
                        connect(canvas, &CanvasWidget::mouseReleased, this,
                                [this, m = route.up](int button, double x, double y) {
                                    (events_.*m)(button, x, y);
                                });
                    if (route.click)
                        connect(canvas, &CanvasWidget::clicked, this,
                                [this, m = route.click] { (events_.*m)(); });
                }
                break;
            }
            case ControlKind::Label: {
                auto* label = new CubeLabel(Text(*c), parent);
                // The level stands against the box that follows it.
                label->setAlignment(c == &model_.lblLevel ? Qt::AlignRight | Qt::AlignVCenter
                                                          : Qt::AlignCenter);
                label->setAttribute(Qt::WA_TranslucentBackground);
                if (c == &model_.lblBtmCube)
                    label->clicked = [this] { events_.lblBtmCube_Click(); };
                if (c->Name().rfind("lblPointNumber", 0) == 0)
                    label->setAttribute(Qt::WA_TransparentForMouseEvents);
                b.widget = label;
                break;
            }
            case ControlKind::Line: {
                const bool light = c == &model_.Line3 || c == &model_.Line4;
                b.widget =
                    new LineBox(light ? QColor(255, 255, 255) : QColor(128, 128, 128), parent);
                break;
            }
            default:
                continue;  // menus and the toolbar are built apart
        }
        bindings_[c] = b;
    }
    // The text box and the level on the toolbar stand over it.
    for (const char* name : {"txtDD", "lblLevel"})
        if (QWidget* w = WidgetOf(name)) w->raise();
    // What the model holds already: hidden controls (the point numbers)
    // and the accessible texts.
    for (auto& [control, binding] : bindings_)
        if (binding.widget && control != &model_.Toolbar1) MirrorControl(*control);
}

void MainView::BuildMenus() {
    // The model holds the menu tree: a menu without a parent stands on the
    // menu bar, every other control of a menu's kind hangs under its parent,
    // and one that others hang under is a submenu. The model's order is the
    // menus' order.
    std::map<const Control*, QMenu*> menus;
    auto holdsItems = [this](const Control& c) {
        for (const Control* other : model_.Controls())
            if (other->Parent() == &c) return true;
        return false;
    };
    for (Control* item : model_.Controls()) {
        if (item->Kind() != ControlKind::Menu && item->Kind() != ControlKind::Separator) continue;
        if (!item->Parent()) {
            QMenu* menu = menuBar()->addMenu(Text(*item));
            bindings_[item].action = menu->menuAction();
            menus[item] = menu;
            continue;
        }
        auto parent = menus.find(item->Parent());
        if (parent == menus.end()) continue;
        QMenu* menu = parent->second;
        if (item == &model_.mnuBoardSize) {
            BuildBoardSizeMenu(menu);
            continue;
        }
        if (item->Kind() == ControlKind::Separator) {
            bindings_[item].action = menu->addSeparator();
            continue;
        }
        if (holdsItems(*item)) {
            QMenu* sub = menu->addMenu(Text(*item));
            bindings_[item].action = sub->menuAction();
            menus[item] = sub;
            continue;
        }
        QAction* a = menu->addAction(Text(*item));
        a->setCheckable(item->Checkable);
        if (!item->Shortcut.empty())
            a->setShortcut(QKeySequence(QString::fromStdString(item->Shortcut)));
        bindings_[item].action = a;
        connect(a, &QAction::triggered, this, [this, item, a] {
            Give(*item, lodrin::CommandSource::Menu, 0);
            // The game decides the tick; Qt's own toggle is undone when
            // the handler left the model unchanged.
            if (a->isCheckable()) a->setChecked(item->Checked());
        });
    }
    for (auto& [control, binding] : bindings_)
        if (binding.action) MirrorControl(*control);
}

void MainView::BuildBoardSizeMenu(QMenu* options) {
    QMenu* sizes = options->addMenu(Text(model_.mnuBoardSize));
    bindings_[&model_.mnuBoardSize].action = sizes->menuAction();
    sizeGroup_ = new QActionGroup(this);
    sizeGroup_->setExclusive(true);
    for (int percent : lodrin::BoardSizes) {
        QAction* a = sizes->addAction(QStringLiteral("%1 %").arg(percent));
        a->setCheckable(true);
        a->setData(percent);
        sizeGroup_->addAction(a);
        connect(a, &QAction::triggered, this, [this, percent] {
            Give(model_.mnuBoardSize, lodrin::CommandSource::Menu, percent);
            Mirror(&model_.mnuBoardSize);
        });
    }
}

void MainView::BuildToolbarEntries() {
    // The image list: each picture under its file name without extension.
    // The pictures' magenta background is their mask colour.
    for (const char* file : lodrin::kToolbarPictures) {
        QString key = QString::fromLatin1(file);
        key.chop(4);
        QPixmap picture(folder_ + u'/' + QString::fromLatin1(file));
        if (!picture.isNull())
            picture.setMask(picture.createMaskFromColor(QColor(255, 0, 255), Qt::MaskInColor));
        imageList_[key.toStdString()] = picture.isNull() ? QIcon() : QIcon(picture);
    }
    for (int i = 1; i <= 13; ++i) {
        Control* c = model_.Button(i);
        auto* a = new QAction(this);
        if (c->Kind() == ControlKind::ToolSeparator) {
            a->setSeparator(true);
        } else {
            a->setIcon(imageList_[c->Key]);
            a->setToolTip(QString::fromStdString(c->ToolTip));
            a->setText(QString::fromStdString(c->ToolTip));  // the description
            connect(a, &QAction::triggered, this,
                    [this, c] { Give(*c, lodrin::CommandSource::Toolbar, 0); });
        }
        entries_[static_cast<std::size_t>(i)] = a;
        bindings_[c].action = a;
        a->setEnabled(c->Enabled());
        a->setVisible(c->Visible());
    }
    toolbarBuilt_ = true;
    ApplyToolbarLayout();
}

void MainView::ApplyToolbarLayout() {
    if (!toolbarBuilt_) return;
    // Takes the actions off the toolbar without deleting them: they belong to the window and are
    // added again in the new order.
    toolbar_->clear();
    for (const lodrin::ToolbarSlot& slot : lodrin::CurrentToolbarLayout(model_)) {
        if (!slot.visible) continue;
        // The order of the slots gives the place on the toolbar, while position says which of the
        // 13 entries stands there.
        QAction* a = entries_[static_cast<std::size_t>(slot.position)];
        toolbar_->addAction(a);
        // A picture that could not be read leaves its button showing its text.
        if (!a->isSeparator() && a->icon().isNull())
            if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(a)))
                button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
}

QList<QAction*> MainView::ToolbarActions() const { return toolbar_->actions(); }

void MainView::CustomiseToolbar() {
    // There is nothing to arrange before the entries exist, and while customise_ is set a second
    // request is dropped.
    if (!toolbarBuilt_ || customise_) return;
    ToolbarDialog::Entries entries;
    for (int i = 1; i <= 13; ++i) {
        const Control* c = model_.Button(i);
        entries[static_cast<std::size_t>(i)] = {QString::fromStdString(c->ToolTip),
                                                entries_[static_cast<std::size_t>(i)]->icon()};
    }
    ToolbarDialog dialog(
        entries, lodrin::CurrentToolbarLayout(model_),
        [this](const lodrin::ToolbarLayout& layout) {
            // The layout is handed to the model as text before the change event runs, so that the
            // handler finds the new one.
            model_.Toolbar1.SetText(lodrin::FormatToolbarLayout(layout));
            events_.Toolbar1_Change();
        },
        this);
    customise_ = &dialog;
    // The dialog lives on the stack and its callback uses this window, so RunModal must not return
    // before the dialog has finished.
    platform_.RunModal(dialog);
}

void MainView::Mirror(const Control* c) {
    if (!c) {
        setWindowTitle(QString::fromStdString(model_.Caption()));
        return;
    }
    if (c == &model_.Toolbar1) {
        if (!toolbarBuilt_ && c->Value() > 0)
            BuildToolbarEntries();
        else
            ApplyToolbarLayout();
        return;
    }
    if (c == &model_.mnuBoardSize) {
        const int percent = BoardSize();
        for (QAction* a : sizeGroup_->actions()) {
            a->setChecked(a->data().toInt() == percent);
            // Sizes the screen cannot hold are not offered.
            a->setEnabled(fitLimit_ == 0 || a->data().toInt() <= fitLimit_);
        }
        const double tpp = kDesignTwipsPerPixel * 100.0 / percent;
        if (std::abs(tpp - tpp_) > 1e-9 || !client_->minimumWidth()) {
            ApplyScale(tpp);
            if (isVisible()) CentreOnScreen();
        }
        return;
    }
    MirrorControl(*c);
}

void MainView::MirrorControl(const Control& c) {
    auto it = bindings_.find(&c);
    if (it == bindings_.end()) return;
    Binding& b = it->second;
    if (b.action) {
        if (!b.action->isSeparator() && c.Kind() != ControlKind::ToolButton)
            b.action->setText(Text(c));
        b.action->setEnabled(c.Enabled());
        b.action->setVisible(c.Visible());
        if (b.action->isCheckable()) b.action->setChecked(c.Checked());
        return;
    }
    if (!b.widget) return;
    b.widget->setEnabled(c.Enabled());
    b.widget->setVisible(c.Visible());
    if (auto* button = qobject_cast<QPushButton*>(b.widget)) button->setText(Text(c));
    if (auto* status = dynamic_cast<StatusBox*>(b.widget))
        status->Show(Text(c), c.Passing());
    else if (auto* box = qobject_cast<QLineEdit*>(b.widget))
        box->setText(Text(c));
    if (auto* label = qobject_cast<QLabel*>(b.widget)) label->setText(Text(c));
    MirrorAccessible(c, b);
    Place(c);
}

void MainView::MirrorAccessible(const Control& c, Binding& b) {
    // The board's name changes with each step a key plays (a double's
    // pieces one after another): it is told once the key is done, when the
    // window's events run again.
    if (&c == &model_.picBoard && !boardTextPending_) {
        boardTextPending_ = true;
        QTimer::singleShot(0, this, [this] {
            boardTextPending_ = false;
            auto it = bindings_.find(&model_.picBoard);
            if (it != bindings_.end()) MirrorAccessibleNow(model_.picBoard, it->second);
        });
        return;
    }
    if (&c == &model_.picBoard) return;
    MirrorAccessibleNow(c, b);
}

void MainView::MirrorAccessibleNow(const Control& c, Binding& b) {
    const lodrin::AccessibleText& text = c.Accessible();
    const QString name = QString::fromStdString(text.name);
    const QString description = QString::fromStdString(text.description);
    if (b.widget->accessibleName() != name) b.widget->setAccessibleName(name);
    if (b.widget->accessibleDescription() != description)
        b.widget->setAccessibleDescription(description);
    const auto& parts = c.AccessibleParts();
    if (parts.size() != b.parts.size()) {
        for (QWidget* w : b.parts) delete w;
        b.parts.clear();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            auto* part = new AccessiblePart(b.widget);
            part->show();
            b.parts.push_back(part);
        }
        PlaceParts(b);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const QString partName = QString::fromStdString(parts[i].name);
        const QString partText = QString::fromStdString(parts[i].description);
        if (b.parts[i]->accessibleName() != partName) b.parts[i]->setAccessibleName(partName);
        if (b.parts[i]->accessibleDescription() != partText)
            b.parts[i]->setAccessibleDescription(partText);
    }
}

void MainView::PlaceParts(Binding& b) {
    // Equal columns over the whole area, as the points stand.
    const int n = static_cast<int>(b.parts.size());
    for (int i = 0; i < n; ++i) {
        const int left = b.widget->width() * i / n;
        const int right = b.widget->width() * (i + 1) / n;
        b.parts[static_cast<std::size_t>(i)]->setGeometry(left, 0, right - left,
                                                          b.widget->height());
    }
}

void MainView::Place(const Control& c) {
    auto it = bindings_.find(&c);
    if (it == bindings_.end() || !it->second.widget || &c == &model_.Toolbar1) return;
    Binding& b = it->second;
    if (b.canvas) {
        b.canvas->SetTwipsPerPixel(tpp_);
        b.canvas->SetTwipsGeometry(c.Left(), c.Top(), c.Width(), c.Height());
        PlaceParts(b);
        return;
    }
    if (c.Kind() == ControlKind::Line) {
        const auto& line = static_cast<const lodrin::LineControl&>(c);
        const int thick = std::max(1, Px(15));
        const int x = Px(std::min(line.X1(), line.X2()));
        const int y = Px(std::min(line.Y1(), line.Y2()));
        const int w = std::max(thick, Px(std::abs(line.X2() - line.X1())));
        const int h = std::max(thick, Px(std::abs(line.Y2() - line.Y1())));
        b.widget->setGeometry(x, y, w, h);
        return;
    }
    b.widget->setGeometry(Px(c.Left()), Px(c.Top()), std::max(1, Px(c.Width())),
                          std::max(1, Px(c.Height())));
}

void MainView::ApplyScale(double twipsPerPixel) {
    // Set before anything else, because Px and the functions called below read it.
    tpp_ = twipsPerPixel;
    // The small dialogs take their scale from here.
    setProperty("twipsPerPixel", tpp_);
    // Fixing the size also sets the minimum width, by which Mirror knows that a scale has been
    // applied.
    client_->setFixedSize(Px(lodrin::frmMain::FormWidth), Px(lodrin::frmMain::FormHeight));
    toolbar_->setGeometry(0, 0, Px(lodrin::frmMain::FormWidth), Px(model_.Toolbar1.Height()));
    toolbar_->setIconSize(QSize(Px(240), Px(240)));
    ApplyFonts();
    for (const auto& [control, binding] : bindings_) Place(*control);
    // Makes the window take its new size now instead of at a later event, so that CentreOnScreen
    // can measure it.
    if (layout()) layout()->activate();
}

void MainView::ApplyFonts() {
    // The window's own texts grow with the board: 8.25 points at 100 %.
    const double zoom = kDesignTwipsPerPixel / tpp_;
    QFont base = QApplication::font();
    base.setPixelSize(std::max(6, static_cast<int>(std::lround(11 * zoom))));
    client_->setFont(base);
    if (QWidget* status = WidgetOf("txtStatus")) {
        QFont bold = base;
        bold.setBold(true);
        status->setFont(bold);
    }
    QFont cube(QStringLiteral("Times New Roman"));
    cube.setStyleHint(QFont::Serif);
    cube.setPixelSize(std::max(6, static_cast<int>(std::lround(14 * zoom))));
    for (const char* name : {"lblTopCube", "lblBtmCube"})
        if (QWidget* label = WidgetOf(name)) label->setFont(cube);
    // The level and a match's score below it share the toolbar row.
    QFont small = base;
    small.setPixelSize(std::max(6, static_cast<int>(std::lround(9 * zoom))));
    if (QWidget* level = WidgetOf("lblLevel")) level->setFont(small);
}

int MainView::DefaultBoardSize(QSize available) {
    // The largest size whose window takes at most about seven tenths of the
    // screen's height and five sixths of its width: 200 % on 1920 x 1080.
    int best = lodrin::BoardSizes.front();
    for (int percent : lodrin::BoardSizes) {
        const double zoom = percent / 100.0;
        const double h =
            lodrin::frmMain::FormHeight / kDesignTwipsPerPixel * zoom + 30;  // with the menu bar
        const double w = lodrin::frmMain::FormWidth / kDesignTwipsPerPixel * zoom;
        if (h <= available.height() * 0.72 && w <= available.width() * 0.85) best = percent;
    }
    return best;
}

int MainView::LargestFittingBoardSize(QSize available, QSize chrome) {
    int best = lodrin::BoardSizes.front();
    for (int percent : lodrin::BoardSizes) {
        const double zoom = percent / 100.0;
        const double w = lodrin::frmMain::FormWidth / kDesignTwipsPerPixel * zoom + chrome.width();
        const double h =
            lodrin::frmMain::FormHeight / kDesignTwipsPerPixel * zoom + chrome.height();
        if (w <= available.width() && h <= available.height()) best = percent;
    }
    return best;
}

int MainView::BoardSize() const {
    int percent = model_.mnuBoardSize.Value();
    if (percent < lodrin::MinBoardSize || percent > lodrin::MaxBoardSize) {
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        percent = DefaultBoardSize(s ? s->availableGeometry().size() : QSize(1920, 1080));
    }
    return fitLimit_ > 0 ? std::min(percent, fitLimit_) : percent;
}

void MainView::CentreOnScreen() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    // A pending layout would leave the old size in the measurements below.
    if (layout()) layout()->activate();
    const QRect area = s->availableGeometry();
    // What stands round the client area: the menu bar, and the window
    // manager's frame once it is known (the title bar is kept on the screen
    // whatever happens, so an unknown frame can only hide the margin below
    // the status line).
    const QSize frame = (frameGeometry().size() - geometry().size()).expandedTo(QSize(0, 0));
    const QSize chrome(frame.width(), frame.height() + menuBar()->sizeHint().height());
    const int limit = LargestFittingBoardSize(area.size(), chrome);
    // Compared first, so that an unchanged limit neither mirrors again nor keeps Mirror and this
    // function calling each other.
    if (limit != fitLimit_) {
        fitLimit_ = limit;
        Mirror(&model_.mnuBoardSize);  // may shrink the board; places it again
    }
    if (layout()) layout()->activate();
    QSize outer = client_->size() + chrome;
    // Once the window is shown, its real outer height replaces the computed one if it is larger.
    if (isVisible() && frameGeometry().size().height() > outer.height())
        outer = frameGeometry().size();
    // The margins are halved and never negative, so a window larger than the screen starts at the
    // top left corner of the area. An outer width of 1000 in 1920 leaves 460 on the left.
    move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
         area.y() + std::max(0, (area.height() - outer.height()) / 2));
}

QPoint MainView::ClientOrigin() const { return client_->mapToGlobal(QPoint(0, 0)); }

void MainView::SetInputBlocked(bool blocked) {
    // The window keeps its looks while a box is open: its input is filtered
    // out rather than the controls disabled.
    const bool was = blocked_ > 0;
    // A counter, so that nested boxes work: two blocks and one release leave it at 1 and the input
    // stays blocked. Surplus releases stop at zero.
    blocked_ = std::max(0, blocked_ + (blocked ? 1 : -1));
    // Installed on the first block and removed with the last, so the application's events pass
    // through eventFilter only while input is blocked.
    if (!was && blocked_ > 0) qApp->installEventFilter(this);
    if (was && blocked_ == 0) qApp->removeEventFilter(this);
}

bool MainView::InputBlocked() const { return blocked_ > 0; }

// Sees the events of the whole application, so it first lets through what is not input, painting
// for example, and then swallows only what belongs to this window. Close events are not listed, so
// the window can still be closed while a box is open.
bool MainView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
            break;
        default:
            return false;
    }
    // Whatever belongs to this window: its widgets, and the menu and toolbar
    // actions that live under it.
    for (QObject* o = watched; o; o = o->parent()) {
        if (o == this) return true;
        // An open menu is a window of its own, so the test on window() below would miss it; the
        // walk goes on to its parent instead.
        if (qobject_cast<QMenu*>(o)) continue;  // a menu of the menu bar
        // A dialog can have this window as its parent and still be its own window(), so its
        // widgets keep their input.
        if (auto* w = qobject_cast<QWidget*>(o)) return w->window() == this;
    }
    return false;
}

QWidget* MainView::WidgetOf(const std::string& name) const {
    const Control* c = model_.Find(name);
    // An unknown name ends in nullptr, just like a control that has no binding.
    auto it = c ? bindings_.find(c) : bindings_.end();
    return it == bindings_.end() ? nullptr : it->second.widget;
}

QAction* MainView::ActionOf(const std::string& name) const {
    const Control* c = model_.Find(name);
    auto it = c ? bindings_.find(c) : bindings_.end();
    return it == bindings_.end() ? nullptr : it->second.action;
}

void MainView::closeEvent(QCloseEvent* event) {
    // Closing the window ends the program at once, whatever is under way:
    // a pause, an animation or a modal box.
    event->ignore();
    // onClose, when set, takes the place of ending the program. The event has been ignored, so Qt
    // does not hide the window by itself.
    if (onClose)
        onClose();
    else
        platform_.EndProgram();
}

void MainView::resizeEvent(QResizeEvent* event) {
    // Qt lays out the window first, so the game's resize handler runs after the base class has
    // done its part.
    QMainWindow::resizeEvent(event);
    events_.Form_Resize();
}

}  // namespace lodrin::qt
