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

// Red sits in the lowest byte, so 0x0000FF gives pure red and 0xFF0000 pure blue.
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
    // Qt stacks override cursors; changing the top one keeps a single entry, which the one restore
    // above removes.
    if (pointerSet_)
        QApplication::changeOverrideCursor(cursor);
    else
        QApplication::setOverrideCursor(cursor);
    pointerSet_ = true;
}

// With radius 150, x 3000 and 15 twips per pixel, the margin is 165 and the sides fall at 189 and
// 211; the extra pixel makes them 188 and 212. The top edge also leaves room for the face, raised
// by the depth.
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
    // Only the piece's old and new places are painted again.
    const QRect before = shown_ ? PieceRect() : QRect();
    piece_ = piece;
    tpp_ = twipsPerPixel > 0 ? twipsPerPixel : 15.0;
    shown_ = true;
    if (!isVisible()) {
        setGeometry(parentWidget()->rect());
        show();
    }
    raise();
    update(QRegion(before) + PieceRect());
}

void PieceOverlay::HidePiece() {
    if (!shown_) return;
    shown_ = false;
    update(PieceRect());
    hide();
}

void PieceOverlay::PaintPiece(QPainter& p, const lodrin::FloatingPiece& piece) {
    for (int layer = 0; layer < kLayers; ++layer) PaintLayer(p, piece, layer);
}

void PieceOverlay::PaintLayer(QPainter& p, const lodrin::FloatingPiece& piece, int layer) {
    // The lower disc's fill and outline, then the upper disc's: each layer
    // is one pass of the painter, as drawing a disc with a pen makes two.
    p.setRenderHint(QPainter::Antialiasing, true);
    const bool fill = layer % 2 == 0;
    const bool upper = layer >= 2;
    if (fill) {
        p.setPen(Qt::NoPen);
        p.setBrush(ToColour(upper ? piece.face : piece.shade));
    } else {
        p.setPen(QPen(ToColour(piece.outline), kPenTwips));
        p.setBrush(Qt::NoBrush);
    }
    p.drawEllipse(QPointF(piece.x, upper ? piece.y - piece.depth : piece.y), piece.radius,
                  piece.radius);
}

const PieceOverlay::Layers& PieceOverlay::PieceImages(const QRect& r) {
    // The outlines' curves are the costly part of a frame, and the piece
    // falls on the pixel grid in only a few ways at a scale (a twip is a
    // fifteenth of a pixel at 100 %): each way is drawn once, each layer
    // into an image of its own whose pixel grid stands as the window's
    // does, and the frames copy the layers in their order. A layer copied
    // onto the board blends each pixel as the painter's own pass does: the
    // discs come out exactly as drawn straight onto the board, and a few of
    // the outlines' edge pixels within two levels of it (their curves are
    // cut into lines with other roundings away from the window's origin).
    const double dpr = devicePixelRatioF();
    const Look look{piece_.radius,  piece_.depth, piece_.face, piece_.shade,
                    piece_.outline, tpp_,         dpr};
    if (!(look == look_) || images_.size() > 512) {
        images_.clear();
        look_ = look;
    }
    const auto key = std::make_tuple(piece_.x - static_cast<int>(std::lround(r.left() * tpp_)),
                                     piece_.y - static_cast<int>(std::lround(r.top() * tpp_)),
                                     r.width(), r.height());
    auto it = images_.find(key);
    if (it != images_.end()) return it->second;
    Layers layers;
    for (int layer = 0; layer < kLayers; ++layer) {
        QImage& image = layers[static_cast<std::size_t>(layer)];
        image = QImage(r.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.translate(-r.left(), -r.top());
        p.scale(1.0 / tpp_, 1.0 / tpp_);
        PaintLayer(p, piece_, layer);
    }
    return images_.emplace(key, std::move(layers)).first->second;
}

void PieceOverlay::paintEvent(QPaintEvent*) {
    if (!shown_) return;
    const QRect r = PieceRect();
    QPainter p(this);
    for (const QImage& layer : PieceImages(r)) p.drawImage(r.topLeft(), layer);
}

bool PieceOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

}  // namespace lodrin::qt
