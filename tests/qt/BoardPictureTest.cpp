// SPDX-License-Identifier: GPL-3.0-or-later
// The board as the window shows it, compared pixel by pixel with pictures
// kept beside the tests: a mid-game position at three board sizes. The edges
// of round shapes may differ by a level or two of anti-aliasing; anything
// more is a change of the picture. With LODRIN_PICTURE_DIR set the pictures
// drawn are written there too, to look at or to take as the new reference.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>

#include "qt/BoardScene.h"

namespace lodrin::qt {
namespace {

struct Difference {
    int largest = 0;  // the largest difference of one channel, 0 to 255
    int pixels = 0;   // pixels that differ at all
    bool sizeDiffers = false;
};

Difference Compare(const QImage& a, const QImage& b) {
    Difference d;
    if (a.size() != b.size()) {
        d.sizeDiffers = true;
        return d;
    }
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int diff = std::max({std::abs(qRed(p[col]) - qRed(q[col])),
                                       std::abs(qGreen(p[col]) - qGreen(q[col])),
                                       std::abs(qBlue(p[col]) - qBlue(q[col]))});
            if (diff > 0) ++d.pixels;
            d.largest = std::max(d.largest, diff);
        }
    }
    return d;
}

class BoardPictureTest : public ::testing::TestWithParam<int> {};

TEST_P(BoardPictureTest, MatchesTheReferencePicture) {
    const int percent = GetParam();
    BoardScene scene(percent);
    scene.DrawAll();
    const QImage drawn = scene.Picture();
    const QString name = QStringLiteral("board-%1.png").arg(percent);
    if (const char* out = std::getenv("LODRIN_PICTURE_DIR"))
        drawn.save(QDir(QString::fromLocal8Bit(out)).filePath(name));
    const QImage reference(QStringLiteral(LODRIN_PICTURES "/") + name);
    ASSERT_FALSE(reference.isNull()) << name.toStdString();
    const Difference d = Compare(drawn, reference);
    ASSERT_FALSE(d.sizeDiffers) << name.toStdString();
    EXPECT_LE(d.largest, 2) << name.toStdString() << ": " << d.pixels << " pixels differ";
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardPictureTest, ::testing::Values(100, 150, 200));

}  // namespace
}  // namespace lodrin::qt
