/*
 * Checks the canvas that takes drawing in twips and shows it in pixels. Each test sets a size or
 * scale, draws, and reads back single colours, so the expected places follow from twips divided by
 * twips per pixel. The tests cover redrawing after a change of scale, screens with a finer pixel
 * grid, and the way back, where mouse positions in pixels become twips.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <vector>

#include "qt/CanvasWidget.h"

namespace lodrin::qt {
namespace {

QColor Qc(int r, int g, int b) { return QColor(r, g, b); }

class CanvasWidgetTest : public ::testing::Test {
protected:
    CanvasWidget canvas;
    void SetUp() override { canvas.SetTwipsGeometry(0, 0, 2356, 1600); }
};

TEST_F(CanvasWidgetTest, SizesItselfFromTwipsAndScale) {
    EXPECT_EQ(canvas.width(), 157);  // 2356 / 15
    // 1600 / 15 = 106.67 rounds up to 107, while 1600 / 7.5 = 213.33 below rounds down to 213.
    EXPECT_EQ(canvas.height(), 107);
    canvas.SetTwipsPerPixel(7.5);
    EXPECT_EQ(canvas.width(), 314);
    EXPECT_EQ(canvas.height(), 213);
}

TEST_F(CanvasWidgetTest, KeepsWhatWasDrawnAcrossARescale) {
    canvas.SetBackground(RGB(200, 178, 161));
    canvas.FillRect(300, 300, 600, 600, RGB(10, 20, 30));
    canvas.Circle(1500, 800, 200, RGB(0, 129, 126), RGB(0, 0, 0));
    // Nothing is drawn again inside the loop, so the canvas has to repeat its stored drawing at
    // each scale. Returning to 15 at the end shows that nothing was lost on the way.
    for (double tpp : {15.0, 5.0, 3.0, 15.0}) {
        canvas.SetTwipsPerPixel(tpp);
        EXPECT_EQ(canvas.ColourAt(600, 600), Qc(10, 20, 30)) << tpp;
        EXPECT_EQ(canvas.ColourAt(100, 100), Qc(200, 178, 161)) << tpp;
        EXPECT_EQ(canvas.ColourAt(1500, 800), Qc(0, 129, 126)) << tpp;
    }
    // The outline is one 100 % pixel wide, solid once the pixels are smaller.
    canvas.SetTwipsPerPixel(3.0);
    // The circle ends at 800 + 200 = 1000. Its outline of 15 twips is 5 pixels wide at this scale,
    // so 999 lies in it and 980 below lies in the fill.
    EXPECT_EQ(canvas.ColourAt(1500, 1000 - 1), Qc(0, 0, 0));
    for (double tpp : {3.0, 15.0}) {
        canvas.SetTwipsPerPixel(tpp);
        EXPECT_EQ(canvas.ColourAt(1500, 1000 - 20), Qc(0, 129, 126)) << tpp;
    }
}

TEST_F(CanvasWidgetTest, SectorOpensAsTheAnglesSay) {
    canvas.SetBackground(RGB(255, 255, 255));
    // 263 to 277 degrees opens downwards from an apex on the top edge.
    const double deg = 3.1416 / 180;
    canvas.Sector(196, 0, 1602, 263 * deg, 277 * deg, RGB(139, 45, 12));
    // About 390 twips wide at the far edge, narrowing to the apex.
    EXPECT_EQ(canvas.ColourAt(196, 1500), Qc(139, 45, 12));
    // The wedge opens 7 degrees to each side. At a depth of 1500 that is about 184 twips, so x
    // runs from 12 to 380 and 30 is inside; at 300 it is only 37, so 100 is outside.
    EXPECT_EQ(canvas.ColourAt(30, 1500), Qc(139, 45, 12));
    EXPECT_EQ(canvas.ColourAt(100, 300), Qc(255, 255, 255));
    EXPECT_EQ(canvas.ColourAt(196, 300), Qc(139, 45, 12));
    EXPECT_EQ(canvas.ColourAt(600, 1500), Qc(255, 255, 255));
}

// A canvas on a screen with two device pixels to the logical one.
class RetinaCanvas : public CanvasWidget {
protected:
    int metric(PaintDeviceMetric m) const override {
        if (m == PdmDevicePixelRatio) return 2;
        // Qt reads the fractional ratio from this scaled metric, so both have to tell the same 2.
        if (m == PdmDevicePixelRatioScaled) return 2 * static_cast<int>(devicePixelRatioFScale());
        return CanvasWidget::metric(m);
    }
};

TEST(CanvasWidgetHighDpi, DrawsAtDevicePixels) {
    RetinaCanvas canvas;
    canvas.SetTwipsGeometry(0, 0, 2356, 1600);
    canvas.SetBackground(RGB(255, 255, 255));
    canvas.FillRect(0, 0, 15, 15, RGB(0, 0, 0));  // one logical pixel
    const QImage image = canvas.Image();
    // The size is rounded to logical pixels first and doubled afterwards: 1600 / 15 gives 107,
    // hence 214 and not the 213 of a direct conversion.
    EXPECT_EQ(image.size(), QSize(314, 214));
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), 2.0);
    // The logical pixel is four device pixels, with nothing blurred round it.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(2, 0), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(0, 2), QColor(255, 255, 255));
    // Half a logical pixel is one device pixel.
    canvas.FillRect(30, 0, 8, 8, RGB(0, 0, 0));
    // 30 twips are 2 logical or 4 device pixels, and a width of 8 twips rounds to one device
    // pixel.
    EXPECT_EQ(canvas.Image().pixelColor(4, 0), QColor(0, 0, 0));
    EXPECT_EQ(canvas.Image().pixelColor(5, 0), QColor(255, 255, 255));
}

// A release reports no button as still held, as Qt does for a real one. sendEvent returns after
// delivery, so results can be checked at once.
void Send(QWidget& w, QEvent::Type type, QPointF at) {
    QMouseEvent e(type, at, w.mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

TEST_F(CanvasWidgetTest, ReportsTheMouseInTwipsAlsoOutsideTheArea) {
    canvas.SetTwipsPerPixel(7.5);
    std::vector<std::tuple<int, double, double>> presses, releases;
    int clicks = 0;
    QObject::connect(&canvas, &CanvasWidget::mousePressed,
                     [&](int b, double x, double y) { presses.emplace_back(b, x, y); });
    QObject::connect(&canvas, &CanvasWidget::mouseReleased,
                     [&](int b, double x, double y) { releases.emplace_back(b, x, y); });
    QObject::connect(&canvas, &CanvasWidget::clicked, [&] { ++clicks; });

    Send(canvas, QEvent::MouseButtonPress, {20, 40});
    Send(canvas, QEvent::MouseButtonRelease, {20, 40});
    ASSERT_EQ(presses.size(), 1u);
    // At 7.5 twips a pixel, 20 and 40 pixels become 150 and 300 twips; button 1 is the left one.
    EXPECT_EQ(presses[0], std::make_tuple(1, 150.0, 300.0));
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(clicks, 1);

    // Released beyond the left edge: negative twips, and no click.
    Send(canvas, QEvent::MouseButtonPress, {20, 40});
    Send(canvas, QEvent::MouseButtonRelease, {-40, 40});
    ASSERT_EQ(releases.size(), 2u);
    // The position is not clipped to the area: -40 * 7.5 = -300.
    EXPECT_EQ(releases[1], std::make_tuple(1, -300.0, 300.0));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace lodrin::qt
