// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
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

namespace lodrin::qt {
namespace {

// A fill, a wedge and a piece-like pair of circles, drawn from an origin.
void SomeShapes(Canvas& c) {
    c.FillRect(-100, -100, 400, 300, RGB(200, 178, 161));
    c.Sector(0, -200, 600, 4.6, 4.8, RGB(139, 45, 12));
    c.Circle(0, 0, 144, RGB(90, 90, 90), RGB(0, 0, 0));
    c.Circle(0, -24, 144, RGB(240, 240, 240), RGB(0, 0, 0));
}

int LargestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

TEST(CanvasWidgetGroups, LookAsTheirCallsWouldAtEveryScaleAndPlace) {
    // Origins that fall at different places inside a pixel, also at the
    // edge where part of the group lies outside the area.
    const struct {
        int x, y;
    } origins[] = {{700, 500}, {707, 511}, {1203, 994}, {100, 1590}, {2300, 40}};
    for (double tpp : {15.0, 10.0, 7.5, 5.0, 3.0}) {
        for (const auto& o : origins) {
            CanvasWidget direct, grouped;
            for (CanvasWidget* w : {&direct, &grouped}) {
                w->SetTwipsGeometry(0, 0, 2356, 1600);
                w->SetTwipsPerPixel(tpp);
                w->SetBackground(RGB(0, 129, 126));
            }
            ShiftedCanvas shifted(direct, o.x, o.y);
            SomeShapes(shifted);
            grouped.DrawGroup(o.x, o.y, SomeShapes);
            // Anti-aliased edges blend in one step instead of two.
            EXPECT_LE(LargestDifference(direct.Image(), grouped.Image()), 4)
                << tpp << " " << o.x << "," << o.y;
        }
    }
}

TEST(CanvasWidgetGroups, KeepOnePicturePerLookAndShowItAfterARescale) {
    CanvasWidget canvas;
    canvas.SetTwipsGeometry(0, 0, 2356, 1600);
    canvas.SetBackground(RGB(255, 255, 255));
    auto piece = [](Rgb face) {
        return [face](Canvas& c) { c.Circle(0, 0, 144, face, RGB(0, 0, 0)); };
    };
    const std::size_t before = CanvasWidget::KeptPictureCount();
    // Columns 390 twips apart at 15 twips a pixel fall on the same place in
    // their pixels: one picture serves them all.
    for (int column = 0; column < 6; ++column)
        canvas.DrawGroup(188 + 390 * column, 800, piece(RGB(10, 200, 10)));
    canvas.Image();  // drawn when shown
    EXPECT_EQ(CanvasWidget::KeptPictureCount(), before + 1);
    canvas.DrawGroup(188, 300, piece(RGB(200, 10, 10)));  // another look
    canvas.Image();
    EXPECT_EQ(CanvasWidget::KeptPictureCount(), before + 2);
    for (double tpp : {15.0, 7.5, 4.0}) {
        canvas.SetTwipsPerPixel(tpp);
        EXPECT_EQ(canvas.ColourAt(188 + 390 * 5, 800), QColor(10, 200, 10)) << tpp;
        EXPECT_EQ(canvas.ColourAt(188, 300), QColor(200, 10, 10)) << tpp;
        EXPECT_EQ(canvas.ColourAt(188 + 195, 800), QColor(255, 255, 255)) << tpp;
    }
}

TEST(CanvasWidgetGroups, AGroupsFillsTogetherHideWhatLayUnderThem) {
    CanvasWidget canvas;
    canvas.SetTwipsGeometry(0, 0, 2356, 1600);
    auto columns = [](Canvas& c) {
        // Six columns side by side with one-twip seams, as a quadrant's.
        for (int i = 0; i < 6; ++i) c.FillRect(392 * i + 1, 1, 391, 1599, RGB(200, 178, 161));
        c.Sector(196, 0, 1602, 4.59, 4.83, RGB(139, 45, 12));
    };
    for (int i = 0; i < 50; ++i) {
        canvas.DrawGroup(0, 0, columns);
        canvas.DrawGroup(188 + 390 * (i % 6), 1422,
                         [](Canvas& c) { c.Circle(0, 0, 144, RGB(255, 255, 255), RGB(0, 0, 0)); });
    }
    // The last quadrant group and the piece drawn after it.
    EXPECT_EQ(canvas.CommandCount(), 2u);
}

}  // namespace
}  // namespace lodrin::qt

namespace lodrin::qt {
namespace {

// A canvas that notes the rectangles it is asked to paint.
class PaintNoter : public CanvasWidget {
public:
    std::vector<QRect> painted;

protected:
    void paintEvent(QPaintEvent* event) override {
        painted.push_back(event->rect());
        CanvasWidget::paintEvent(event);
    }
};

TEST(CanvasWidgetPainting, AChangeRepaintsOnlyWhereItDrew) {
    PaintNoter canvas;
    canvas.SetTwipsGeometry(0, 0, 2356, 1600);
    canvas.SetBackground(RGB(200, 178, 161));
    canvas.show();
    for (int i = 0; i < 100 && !(canvas.windowHandle() && canvas.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(canvas.windowHandle() && canvas.windowHandle()->isExposed());
    QCoreApplication::processEvents();
    canvas.painted.clear();
    // A piece and its stack neighbour near the top left corner, many calls.
    for (int i = 0; i < 20; ++i) {
        canvas.DrawGroup(300, 300, [](Canvas& c) {
            c.Circle(0, 0, 144, RGB(90, 90, 90), RGB(0, 0, 0));
            c.Circle(0, -24, 144, RGB(240, 240, 240), RGB(0, 0, 0));
        });
        canvas.Circle(300, 612, 144, RGB(240, 240, 240), RGB(0, 0, 0));
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(canvas.painted.size(), 1u);
    const QRect shown = canvas.painted[0];
    // 300 +- 152 twips across, 276 to 764 down, at 15 twips a pixel.
    EXPECT_TRUE(shown.contains(QRect(10, 8, 21, 44)))
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    EXPECT_FALSE(shown.contains(QPoint(100, 80)));
    EXPECT_EQ(canvas.ColourAt(300, 300), QColor(240, 240, 240));
    // What is drawn after that paint is painted in its turn.
    canvas.FillRect(2000, 1200, 200, 200, RGB(10, 20, 30));
    QCoreApplication::processEvents();
    ASSERT_EQ(canvas.painted.size(), 2u);
    EXPECT_TRUE(canvas.painted[1].contains(QPoint(140, 86)));
    EXPECT_FALSE(canvas.painted[1].contains(QPoint(20, 20)));
}

}  // namespace
}  // namespace lodrin::qt
