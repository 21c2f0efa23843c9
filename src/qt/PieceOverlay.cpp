// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PieceOverlay.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "qt/CanvasWidget.h"

namespace lodrin::qt {

namespace {

QColor ToColour(Rgb rgb) {
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

// The outline is as wide as the board's (one pixel at 100 %).
constexpr double kPenTwips = 15.0;

}  // namespace

PieceOverlay::PieceOverlay(QWidget* client) : QWidget(client) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(client->rect());
    client->installEventFilter(this);
    hide();
}

bool PieceOverlay::PointerMovable() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void PieceOverlay::SetWindowPointer(const QString& path, double twipsPerPixel) {
    if (path.isEmpty()) {
        if (pointerSet_) QApplication::restoreOverrideCursor();
        pointerSet_ = false;
        return;
    }
    const QCursor cursor = PieceCursor(path, twipsPerPixel, devicePixelRatioF());
    if (pointerSet_)
        QApplication::changeOverrideCursor(cursor);
    else
        QApplication::setOverrideCursor(cursor);
    pointerSet_ = true;
}

QRect PieceOverlay::PieceRect() const {
    const double margin = piece_.radius + kPenTwips;
    const double left = (piece_.x - margin) / tpp_;
    const double top = (piece_.y - piece_.depth - margin) / tpp_;
    const double right = (piece_.x + margin) / tpp_;
    const double bottom = (piece_.y + margin) / tpp_;
    return QRect(
        QPoint(static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1),
        QPoint(static_cast<int>(std::ceil(right)) + 1, static_cast<int>(std::ceil(bottom)) + 1));
}

void PieceOverlay::ShowPiece(const lodrin::FloatingPiece& piece, double twipsPerPixel) {
    const QRect before = shown_ ? PieceRect() : QRect();
    piece_ = piece;
    tpp_ = twipsPerPixel > 0 ? twipsPerPixel : 15.0;
    shown_ = true;
    if (!isVisible()) {
        setGeometry(parentWidget()->rect());
        show();
    }
    raise();
    update(before.united(PieceRect()));
}

void PieceOverlay::HidePiece() {
    if (!shown_) return;
    shown_ = false;
    update(PieceRect());
    hide();
}

void PieceOverlay::paintEvent(QPaintEvent*) {
    if (!shown_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(1.0 / tpp_, 1.0 / tpp_);
    p.setPen(QPen(ToColour(piece_.outline), kPenTwips));
    p.setBrush(ToColour(piece_.shade));
    p.drawEllipse(QPointF(piece_.x, piece_.y), piece_.radius, piece_.radius);
    p.setBrush(ToColour(piece_.face));
    p.drawEllipse(QPointF(piece_.x, piece_.y - piece_.depth), piece_.radius, piece_.radius);
}

bool PieceOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

}  // namespace lodrin::qt
