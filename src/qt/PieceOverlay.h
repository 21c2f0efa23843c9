// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A transparent layer over the main window's client area. While the
// animation carries a piece it shows the piece-shaped pointer over the whole
// window, and on desktops that do not let a program move the pointer
// (Wayland) it draws the carried piece itself along the glide, so the move
// is still seen. It takes no mouse input. The platform's CursorMovable,
// SetWindowMouseIcon, ShowFloatingPiece and HideFloatingPiece come here.

#include <QImage>
#include <QRect>
#include <QWidget>
#include <array>
#include <map>
#include <tuple>

#include "platform/Platform.h"

class QPainter;

namespace lodrin::qt {

class PieceOverlay : public QWidget {
    Q_OBJECT

public:
    // Covers `client` (the widget whose top left corner is twips 0, 0 of
    // frmMain) and follows its size.
    explicit PieceOverlay(QWidget* client);

    // Whether QCursor::setPos moves the pointer on this desktop.
    static bool PointerMovable();

    // The pointer over the whole window: a cursor file sized for the board
    // scale, or an empty path for the ordinary pointer.
    void SetWindowPointer(const QString& path, double twipsPerPixel);

    // Shows the piece, or moves it; positions in twips of the client area.
    void ShowPiece(const lodrin::FloatingPiece& piece, double twipsPerPixel);
    void HidePiece();
    bool PieceShown() const { return shown_; }

    // Draws the piece, both discs with their outlines, onto a painter set
    // to twips.
    static void PaintPiece(QPainter& p, const lodrin::FloatingPiece& piece);
    // The pixels the piece covers, with room for its outline: what a frame
    // of the glide paints again, where it was and where it is.
    QRect PieceRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kLayers = 4;
    using Layers = std::array<QImage, kLayers>;
    static void PaintLayer(QPainter& p, const lodrin::FloatingPiece& piece, int layer);
    // The piece's layers drawn where it stands in `r`, from those drawn so far.
    const Layers& PieceImages(const QRect& r);

    struct Look {
        int radius, depth;
        lodrin::Rgb face, shade, outline;
        double tpp, dpr;
        bool operator==(const Look&) const = default;
    };
    Look look_{};
    // By the piece's place in its rectangle, in twips, and the rectangle's size.
    std::map<std::tuple<int, int, int, int>, Layers> images_;

    lodrin::FloatingPiece piece_{};
    double tpp_ = 15.0;
    bool shown_ = false;
    bool pointerSet_ = false;
};

}  // namespace lodrin::qt
