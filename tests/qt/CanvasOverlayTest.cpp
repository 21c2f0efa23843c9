// SPDX-License-Identifier: GPL-3.0-or-later
// The floating piece over the window, painted on top of the board's areas.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include "qt/CanvasWidget.h"
#include "qt/PieceOverlay.h"

namespace lodrin::qt {
namespace {

TEST(CanvasOverlay, FloatsAPieceOverTheAreasAndLeavesNoTrace) {
    QWidget client;
    client.setFixedSize(400, 300);
    CanvasWidget area(&client);
    area.SetTwipsGeometry(300, 300, 4500, 3000);  // 20, 20 pixels in
    area.SetBackground(RGB(10, 200, 10));
    PieceOverlay overlay(&client);
    client.show();

    FloatingPiece piece;
    piece.x = 1500;
    piece.y = 1500;
    piece.radius = 144;
    piece.depth = 24;
    piece.face = RGB(210, 114, 40);
    piece.shade = RGB(168, 91, 32);
    piece.outline = RGB(0, 0, 0);
    overlay.ShowPiece(piece, 15.0);
    QImage shot = client.grab().toImage();
    EXPECT_EQ(shot.pixelColor(100, 100 - 2), QColor(210, 114, 40));  // the face
    EXPECT_EQ(shot.pixelColor(100, 60), QColor(10, 200, 10));        // the area beside it

    piece.x = 3000;
    overlay.ShowPiece(piece, 15.0);
    shot = client.grab().toImage();
    EXPECT_EQ(shot.pixelColor(100, 98), QColor(10, 200, 10));
    EXPECT_EQ(shot.pixelColor(200, 98), QColor(210, 114, 40));

    overlay.HidePiece();
    EXPECT_FALSE(overlay.PieceShown());
    shot = client.grab().toImage();
    EXPECT_EQ(shot.pixelColor(200, 98), QColor(10, 200, 10));
}

TEST(CanvasOverlay, TheWindowPointerIsSetOnceAndRestored) {
    QWidget client;
    PieceOverlay overlay(&client);
    overlay.SetWindowPointer("no-such-file.ico", 15.0);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
    overlay.SetWindowPointer("no-such-file.ico", 7.5);
    overlay.SetWindowPointer("", 15.0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    overlay.SetWindowPointer("", 15.0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace lodrin::qt
