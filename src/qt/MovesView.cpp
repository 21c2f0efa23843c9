// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/MovesView.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "qt/UNameView.h"
#include "ui/frmMoves.h"

namespace lodrin::qt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

int Px(int twips, double tpp) { return static_cast<int>(std::lround(twips / tpp)); }

// The gap between the main window's frame and this one's.
constexpr int kGap = 8;
// The narrowest the window is made to stand beside the main window, in
// pixels: a line of moves still shows whole.
constexpr int kNarrowest = 200;

}  // namespace

MovesView::MovesView(lodrin::frmMoves& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      model_(model) {
    using lodrin::frmMoves;
    const double tpp = DialogTwipsPerPixel(parent);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Q(model_.Caption()));
    setFont(DialogFont(8.25, false, tpp));

    moves_ = new QPlainTextEdit(this);
    moves_->setReadOnly(true);
    // A caret the keys move from line to line, so that a screen reader
    // reads the line it comes to.
    moves_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A long turn (four steps with hits) goes on on the next line rather
    // than out of sight, in a window made narrow to stand beside the board.
    moves_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    moves_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    moves_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    moves_->setContextMenuPolicy(Qt::DefaultContextMenu);
    QFont fixed = DialogFont(8.25, false, tpp);
    fixed.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    fixed.setStyleHint(QFont::Monospace);
    moves_->setFont(fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(moves_);
    resize(Px(frmMoves::FormWidth, tpp), Px(frmMoves::FormHeight, tpp));
    if (parent) PlaceBeside(*parent->window());

    for (const lodrin::Control* c : model_.Controls()) Sync(c);
    // The caret at the top, where the lines added later leave it.
    moves_->moveCursor(QTextCursor::Start);
    model_.SetListener([this](const lodrin::Control* c) { Sync(c); });
    model_.SetFocusListener([this](const lodrin::Control& c) {
        if (&c != &model_.txtMoves) return;
        raise();
        activateWindow();
        moves_->setFocus(Qt::OtherFocusReason);
    });
}

MovesView::~MovesView() {
    model_.SetListener({});
    model_.SetFocusListener({});
    // A window that goes without being closed (with the main window) is
    // not shown any more either.
    if (model_.Shown()) model_.Form_QueryUnload();
}

void MovesView::PlaceBeside(const QWidget& parent) {
    const QRect main = parent.frameGeometry();
    const QScreen* screen = parent.screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    // The frame round this window is about what the main window's adds.
    const int frameWidth = main.width() - parent.width();
    const int width = this->width() + frameWidth;
    const int right = main.right() + 1 + kGap;
    int x = right;
    if (room.isValid()) {
        const int roomRight = room.right() + 1 - right;
        const int roomLeft = main.left() - kGap - room.left();
        if (roomRight >= width) {
            x = right;
        } else if (roomLeft >= width) {
            x = main.left() - kGap - width;
        } else if (std::max(roomRight, roomLeft) - frameWidth >= kNarrowest) {
            // Narrower, on the side with more room, rather than over the
            // board.
            const bool onRight = roomRight >= roomLeft;
            resize(std::max(roomRight, roomLeft) - frameWidth, height());
            x = onRight ? right : room.left();
        } else {
            x = room.right() + 1 - width;  // over the main window's edge
        }
    }
    int y = main.top();
    if (room.isValid())
        y = std::clamp(y, room.top(), std::max(room.top(), room.bottom() - height()));
    move(x, y);
}

void MovesView::Sync(const lodrin::Control* c) {
    if (c == nullptr) {
        setWindowTitle(Q(model_.Caption()));
        return;
    }
    if (c != &model_.txtMoves) return;
    const QString name = Q(c->Accessible().name);
    if (moves_->accessibleName() != name) moves_->setAccessibleName(name);
    const QString text = Q(c->Text());
    if (text == shown_) return;
    QScrollBar* bar = moves_->verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    if (text.startsWith(shown_)) {
        // The game went on: only the new lines are added, as one insertion.
        // The caret stays where the player left it (at first the top); one
        // left at the very end moves on with the lines, to the end.
        QTextCursor end(moves_->document());
        end.movePosition(QTextCursor::End);
        end.insertText(text.mid(shown_.size()));
    } else {
        moves_->setPlainText(text);
    }
    shown_ = text;
    // The last line stays in view, unless the player has scrolled back to
    // read an earlier one.
    if (atEnd) bar->setValue(bar->maximum());
}

void MovesView::reject() { close(); }

void MovesView::closeEvent(QCloseEvent* event) {
    // Not the dialog's own handling, which would reject (close) once more
    // inside the close and so keep the window.
    model_.Form_QueryUnload();
    event->accept();
}

std::unique_ptr<QDialog> MakeMovesView(lodrin::Form& form, QWidget* parent) {
    auto* model = dynamic_cast<lodrin::frmMoves*>(&form);
    if (!model) return nullptr;
    return std::make_unique<MovesView>(*model, parent);
}

}  // namespace lodrin::qt
