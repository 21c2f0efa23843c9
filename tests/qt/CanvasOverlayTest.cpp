// SPDX-License-Identifier: GPL-3.0-or-later
// The floating piece over the window, painted on top of the board's areas.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "display/Colours.h"
#include "qt/BoardScene.h"
#include "qt/CanvasWidget.h"
#include "qt/PieceOverlay.h"

namespace lodrin::qt {
namespace {

// At 15 twips a pixel the centre 1500, 1500 is pixel 100, 100 of the client and the radius 144 is
// about 10 pixels. The face is probed 2 pixels higher because the depth of 24 twips lifts it, and
// 60 lies well outside the piece.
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
    // The old place must show the area's own colour again, so a move may leave nothing behind.
    EXPECT_EQ(shot.pixelColor(100, 98), QColor(10, 200, 10));
    EXPECT_EQ(shot.pixelColor(200, 98), QColor(210, 114, 40));

    overlay.HidePiece();
    EXPECT_FALSE(overlay.PieceShown());
    shot = client.grab().toImage();
    EXPECT_EQ(shot.pixelColor(200, 98), QColor(10, 200, 10));
}

// The largest difference of a channel between two pictures of one size,
// and the rectangle around the pixels that differ.
std::pair<int, QRect> Difference(const QImage& a, const QImage& b) {
    int worst = 0;
    QRect around;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            if (d == 0) continue;
            worst = std::max(worst, d);
            around |= QRect(x, y, 1, 1);
        }
    return {worst, around};
}

// Notes the parts of the window each widget paints.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget* client) : client_(client) {
        for (QWidget* w : client->findChildren<QWidget*>()) w->installEventFilter(this);
    }
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* w = static_cast<QWidget*>(watched);
            painted += static_cast<QPaintEvent*>(event)->region().translated(
                w->mapTo(client_, QPoint(0, 0)));
        }
        return false;
    }

private:
    QWidget* client_;
};

// A frame of a glide repaints the piece's old and new places only, and the
// piece copied from the layers it keeps looks as the piece drawn straight
// onto the board, wherever it falls on the pixel grid: the same pixels but
// for a few of its outline's edge, within two levels of 255; the board
// around it is untouched, and nothing is left when it goes.
TEST(CanvasOverlay, AGlideFramePaintsOnlyThePiecesPlacesAndLooksAsDrawn) {
    for (int percent : {100, 150, 200}) {
        BoardScene scene(percent);
        scene.view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(scene.view.get()));
        scene.DrawAll();
        QWidget* client = scene.view->Client();
        const double tpp = 1500.0 / percent;
        const QImage board = scene.Picture().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        FloatingPiece piece;
        piece.radius = scene.rig.look.PieceRadius;
        piece.depth = scene.rig.look.PieceDepth;
        piece.face = scene.rig.g.HumanColour;
        piece.shade = Shade(piece.face);
        piece.outline = OutlineFor(piece.face);
        QRect before;
        // Twice over each place: drawn, then copied.
        for (int pass = 0; pass < 2; ++pass)
            for (int k = 0; k < 24; ++k) {
                piece.x = 2600 + 211 * k;
                piece.y = 1800 + 97 * k;
                const std::string where = std::to_string(percent) + " % at " +
                                          std::to_string(piece.x) + ", " + std::to_string(piece.y) +
                                          (pass ? " (copied)" : "");
                PaintSpy spy(client);
                scene.platform.ShowFloatingPiece(piece);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
                const QRect at = scene.view->Overlay()->PieceRect();
                if (!before.isNull()) {
                    EXPECT_TRUE((spy.painted - (QRegion(before) + at)).isEmpty()) << where;
                }
                before = at;

                QImage expected = board;
                {
                    QPainter p(&expected);
                    p.scale(1.0 / tpp, 1.0 / tpp);
                    PieceOverlay::PaintPiece(p, piece);
                }
                const auto [worst, around] = Difference(
                    scene.Picture().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
                EXPECT_LE(worst, 2) << where;
                EXPECT_TRUE(around.isNull() || at.contains(around)) << where;
            }
        scene.platform.HideFloatingPiece();
        EXPECT_EQ(scene.Picture().convertToFormat(QImage::Format_ARGB32_Premultiplied), board);
    }
}

// Qt keeps override cursors on a stack. The second call must replace the first entry rather than
// add one, or the single restore would leave a cursor behind. An icon that cannot be loaded falls
// back to the closed hand.
TEST(CanvasOverlay, TheWindowPointerIsSetOnceAndRestored) {
    QWidget client;
    PieceOverlay overlay(&client);
    overlay.SetWindowPointer("no-such-file.ico", 15.0);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
    overlay.SetWindowPointer("no-such-file.ico", 7.5);
    overlay.SetWindowPointer("", 15.0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Restoring with nothing set must do no harm.
    overlay.SetWindowPointer("", 15.0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace lodrin::qt
