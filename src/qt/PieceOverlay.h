// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A transparent layer over the main window's client area. While the
// animation carries a piece it shows the piece-shaped pointer over the whole
// window, and on desktops that do not let a program move the pointer
// (Wayland) it draws the carried piece itself along the glide, so the move
// is still seen. It takes no mouse input. The platform's CursorMovable,
// SetWindowMouseIcon, ShowFloatingPiece and HideFloatingPiece come here.

#include <QRect>
#include <QWidget>

#include "platform/Platform.h"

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

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pixels the piece covers, with room for its outline.
    QRect PieceRect() const;

    lodrin::FloatingPiece piece_{};
    double tpp_ = 15.0;
    bool shown_ = false;
    bool pointerSet_ = false;
};

}  // namespace lodrin::qt
