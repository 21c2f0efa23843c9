// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/KeptPicture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRect>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace lodrin::qt {
namespace {

// Levels of one channel that anti-aliasing may move an edge pixel by: a
// piece kept as a picture is blended onto the board in one step, where
// drawn directly its fill and its outline are blended one after the other,
// and the roundings of the two ways differ by a level or two, on a few edge
// pixels of dark colours by up to four.
constexpr int kTolerance = 4;

struct Difference {
    int largest = 0;  // the largest difference of one channel, 0 to 255
    int pixels = 0;   // pixels that differ at all
    int beyond = 0;   // pixels that differ by more than the tolerance
    QRect where;      // where those lie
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
            if (diff > kTolerance) {
                ++d.beyond;
                d.where = d.where.united(QRect(col, row, 1, 1));
            }
            d.largest = std::max(d.largest, diff);
        }
    }
    return d;
}

}  // namespace

void ExpectLikeKeptPicture(const QImage& drawn, const QString& name) {
    if (const char* out = std::getenv("LODRIN_PICTURE_DIR"))
        drawn.save(QDir(QString::fromLocal8Bit(out)).filePath(name));
    const QImage reference(QStringLiteral(LODRIN_PICTURES "/") + name);
    ASSERT_FALSE(reference.isNull()) << name.toStdString();
    const Difference d = Compare(drawn, reference);
    ASSERT_FALSE(d.sizeDiffers) << name.toStdString();
    std::printf("%s: %d pixels differ, the largest by %d levels\n", name.toStdString().c_str(),
                d.pixels, d.largest);
    EXPECT_LE(d.largest, kTolerance)
        << name.toStdString() << ": " << d.pixels << " pixels differ, " << d.beyond
        << " by more than " << kTolerance << " levels, within (" << d.where.left() << ","
        << d.where.top() << ")-(" << d.where.right() << "," << d.where.bottom() << ")";
}

}  // namespace lodrin::qt
