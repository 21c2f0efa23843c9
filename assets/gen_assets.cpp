// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the files the game reads from its program folder: the eight toolbar
// pictures, the two piece cursors, the six sounds and the splash picture.
// Everything is drawn or synthesised here, so the build needs no downloads.
//
// Usage: lodrin_assets OUTPUT_FOLDER [ICON_FOLDER]
// With ICON_FOLDER, the program's icon is also drawn there at the sizes of
// the desktop's icon theme, as SIZExSIZE/apps/lodrin.png.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "ui/Assets.h"

namespace asset = lodrin::asset;

namespace {

// ---------------------------------------------------------------- pictures

// Toolbar pictures are drawn on a 48 x 48 grid and written at 96 x 96, so
// they stay sharp at the largest board size and on high-density screens,
// with magenta (255, 0, 255) as the mask
// colour: the toolbar shows those pixels transparent. The picture is drawn
// with smooth edges on a transparent image, then flattened: pixels mostly
// transparent become magenta, the rest are blended over the toolbar grey.
constexpr int kToolSize = 96;
// Painters are scaled by 96 / 48 = 2, so coordinates and pen widths in the drawing functions are
// grid units: a pen of width 2 comes out 4 pixels wide.
constexpr double kToolGrid = 48.0;
const QColor kMask(255, 0, 255);
const QColor kFace(240, 240, 240);

// The result has no alpha channel, so each pixel must end up either exactly the mask colour or
// fully opaque. The mask is never blended in, which would leave pinkish edges that no longer match
// it.
QImage Flatten(const QImage& argb) {
    QImage out(argb.size(), QImage::Format_RGB888);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            // fromRgba keeps the alpha value; building the QColor straight from the pixel would
            // make it opaque and defeat the test below.
            const QColor c = QColor::fromRgba(argb.pixel(x, y));
            // 110 of 255 is about 43 % cover: an edge pixel with alpha 100 turns into mask, one
            // with alpha 128 is kept and blended.
            if (c.alpha() < 110) {
                out.setPixelColor(x, y, kMask);
                continue;
            }
            const double a = c.alphaF();
            // Each channel is mixed with the grey by its cover. The dark outline value 40 at alpha
            // 128 gives 40 * 0.502 + 240 * 0.498 = 139.
            out.setPixelColor(x, y,
                              QColor(static_cast<int>(c.red() * a + kFace.red() * (1 - a)),
                                     static_cast<int>(c.green() * a + kFace.green() * (1 - a)),
                                     static_cast<int>(c.blue() * a + kFace.blue() * (1 - a))));
        }
    return out;
}

// Runs the given painting function on a square, transparent image with smooth edges. The callback
// gets an unscaled painter, so a caller that wants grid units sets the scale itself, as main does;
// PieceCursor draws directly in pixels.
QImage Draw(int size, const std::function<void(QPainter&)>& paint) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is blended onto
    // it.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p);
    // Painting has to be finished before the image is converted and returned.
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

QPen Outline(double width = 2.0) {
    return QPen(QColor(40, 40, 40), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Suspend: the pause sign in a blue disc.
void Suspend(QPainter& p) {
    // The highlight sits up and left of the disc's centre (24, 24), 10 units away. With the disc's
    // radius of 20 the farthest rim point is 30 from it, so the darkest blue is reached exactly at
    // the lower right edge.
    QRadialGradient g(QPointF(18, 16), 30);
    g.setColorAt(0, QColor(120, 170, 255));
    g.setColorAt(1, QColor(20, 70, 170));
    p.setPen(Outline());
    p.setBrush(g);
    p.drawEllipse(QRectF(4, 4, 40, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The two bars span 15 to 21.5 and 26.5 to 33, which puts them evenly about the disc's centre
    // at 24.
    p.drawRoundedRect(QRectF(15, 13, 6.5, 22), 2, 2);
    p.drawRoundedRect(QRectF(26.5, 13, 6.5, 22), 2, 2);
}

// Concede: a white flag on a pole.
void Concede(QPainter& p) {
    p.setPen(QPen(QColor(90, 60, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 5), QPointF(10, 44));
    QPainterPath flag;
    flag.moveTo(11, 7);
    // The lower edge repeats this curve backwards, 20 units further down, with the same control
    // points shifted. Change both together, or the flag is no longer equally high along its
    // length.
    flag.cubicTo(20, 3, 28, 11, 42, 7);
    flag.lineTo(42, 27);
    flag.cubicTo(28, 31, 20, 23, 11, 27);
    flag.closeSubpath();
    p.setPen(Outline(1.8));
    p.setBrush(Qt::white);
    p.drawPath(flag);
}

// Display scores: a bar chart.
void Scores(QPainter& p) {
    p.setPen(Outline(2));
    p.drawLine(QPointF(6, 42), QPointF(43, 42));
    p.drawLine(QPointF(6, 42), QPointF(6, 6));
    const struct {
        double x, h;
        QColor c;
    } bars[] = {{11, 14, QColor(230, 80, 60)},
                {21, 26, QColor(250, 190, 40)},
                {31, 34, QColor(60, 170, 80)}};
    for (const auto& b : bars) {
        p.setPen(Outline(1.5));
        p.setBrush(b.c);
        // Bars stand on y = 41, just above the axis at 42, and grow upwards: height 34 puts the
        // top at 7. Being 8 wide at steps of 10, they keep a gap of 2.
        p.drawRect(QRectF(b.x, 41 - b.h, 8, b.h));
    }
}

// Reset scores: a circular arrow turning back (counter-clockwise).
void Reset(QPainter& p) {
    const QColor green(30, 120, 60);
    const QPointF c(24, 25);
    const double r = 14;
    p.setPen(QPen(green, 5, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // arc starts at the top (90) and runs 260 degrees to 350, leaving a gap of 100 degrees at the
    // upper right for the arrow head.
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90 * 16, 260 * 16);
    // The arrow head at the arc's end, pointing on along it.
    const double e = (90 + 260) * std::numbers::pi / 180;
    // The sine is negated because y grows downwards on the image. At 350 degrees the arc ends near
    // (37.8, 27.4), a little below the centre on the right.
    const QPointF at = c + QPointF(r * std::cos(e), -r * std::sin(e));
    // This is the direction of travel at the arc's end, the derivative of the point above by the
    // angle. At 350 degrees it is about (0.17, -0.98), nearly straight up. The vector across it
    // points outward from the centre.
    const QPointF along(-std::sin(e), -std::cos(e));
    const QPointF across(std::cos(e), -std::sin(e));
    QPainterPath head;
    // The tip lies 9 units beyond the arc's end and the base 2 units behind it, so the head
    // overlaps the flat end of the line and no gap shows. The base is 15 wide against a line of 5.
    head.moveTo(at + along * 9);
    head.lineTo(at - along * 2 + across * 7.5);
    head.lineTo(at - along * 2 - across * 7.5);
    head.closeSubpath();
    p.setPen(QPen(green, 1.2));
    p.setBrush(green);
    p.drawPath(head);
}

// Double stakes: the doubling cube showing 2.
void Double(QPainter& p) {
    // The three faces share their corners, all of them meeting at (28, 18), so moving one corner
    // means changing it in each polygon that uses it. The fills darken from top to front to side.
    const QPolygonF top({{8, 14}, {22, 6}, {42, 10}, {28, 18}});
    const QPolygonF front({{8, 14}, {28, 18}, {28, 43}, {8, 38}});
    const QPolygonF side({{28, 18}, {42, 10}, {42, 34}, {28, 43}});
    p.setPen(Outline(1.5));
    p.setBrush(QColor(250, 250, 245));
    p.drawPolygon(top);
    p.setBrush(QColor(230, 228, 220));
    p.drawPolygon(front);
    p.setBrush(QColor(190, 188, 180));
    p.drawPolygon(side);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(19);
    QPainterPath two;
    // The digit is drawn as an outline path so that it can be centred by its real shape. That
    // holds even when Qt substitutes another font.
    two.addText(0, 0, f, QStringLiteral("2"));
    const QRectF r = two.boundingRect();
    p.save();
    // Moves the middle of the digit's bounding box to (18, 28), about the middle of the front
    // face.
    p.translate(18 - r.center().x(), 28 - r.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 20, 20));
    p.drawPath(two);
    p.restore();
}

// Change colours: a painter's palette.
void Colours(QPainter& p) {
    QPainterPath palette;
    palette.addEllipse(QRectF(3, 7, 42, 34));
    QPainterPath thumb;
    thumb.addEllipse(QRectF(25, 27, 9, 8));
    p.setPen(Outline(1.8));
    p.setBrush(QColor(222, 184, 135));
    // The thumb hole is cut out of the shape, not painted over it. It therefore stays transparent
    // and Flatten turns it into mask, so the toolbar shows through.
    p.drawPath(palette.subtracted(thumb));
    const struct {
        double x, y;
        QColor c;
    } blobs[] = {{12, 16, QColor(220, 30, 30)},
                 {22, 12, QColor(250, 210, 20)},
                 {33, 15, QColor(30, 150, 60)},
                 {10, 27, QColor(30, 80, 220)}};
    p.setPen(QPen(QColor(60, 60, 60), 1));
    for (const auto& b : blobs) {
        p.setBrush(b.c);
        p.drawEllipse(QPointF(b.x, b.y), 4.5, 4.5);
    }
}

// Adjust speed: a speedometer with its needle.
void Speed(QPainter& p) {
    p.setPen(Outline(2));
    p.setBrush(QColor(250, 250, 250));
    QPainterPath dial;
    dial.moveTo(4, 36);
    // A negative sweep runs clockwise: from the left end (4, 28) over the top to (44, 28).
    dial.arcTo(QRectF(4, 8, 40, 40), 180, -180);
    dial.closeSubpath();
    p.drawPath(dial);
    for (int i = 0; i <= 6; ++i) {
        // Seven marks at steps of 30 degrees, from 180 at the left (i = 0) over 90 at the top (i =
        // 3) to 0 at the right (i = 6). The last two, at 30 and 0 degrees, are red.
        const double a = std::numbers::pi * (1 - i / 6.0);
        const QPointF c(24, 28);
        p.setPen(QPen(i >= 5 ? QColor(210, 30, 30) : QColor(40, 40, 40), 2));
        p.drawLine(c + QPointF(17 * std::cos(a), -17 * std::sin(a)),
                   c + QPointF(12 * std::cos(a), -12 * std::sin(a)));
    }
    // The needle stands at 0.28 * 180 = 50.4 degrees, between the marks at 60 and 30, so it stops
    // short of the red ones.
    const double a = std::numbers::pi * 0.28;
    p.setPen(QPen(QColor(210, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 28), QPointF(24 + 15 * std::cos(a), 28 - 15 * std::sin(a)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(24, 28), 3.5, 3.5);
}

// Suggest move: a light bulb.
void Suggest(QPainter& p) {
    QRadialGradient g(QPointF(20, 14), 20);
    g.setColorAt(0, QColor(255, 255, 200));
    g.setColorAt(1, QColor(250, 200, 20));
    QPainterPath bulb;
    // Four curves go up the left side and down the right one. Their points mirror each other about
    // x = 24 (18 and 30, 9 and 39), so an edit on one side needs its counterpart on the other.
    bulb.moveTo(18, 33);
    bulb.cubicTo(18, 27, 9, 24, 9, 16);
    bulb.cubicTo(9, 7, 16, 3, 24, 3);
    bulb.cubicTo(32, 3, 39, 7, 39, 16);
    bulb.cubicTo(39, 24, 30, 27, 30, 33);
    bulb.closeSubpath();
    p.setPen(Outline(1.8));
    p.setBrush(g);
    p.drawPath(bulb);
    p.setBrush(QColor(150, 150, 160));
    // The socket comes after the bulb and covers the closing line at y = 33.
    p.drawRoundedRect(QRectF(17.5, 33, 13, 9), 2, 2);
    p.drawLine(QPointF(18, 37.5), QPointF(30, 37.5));
    p.setBrush(QColor(90, 90, 100));
    p.drawRoundedRect(QRectF(20.5, 42, 7, 3.5), 1.5, 1.5);
}

// A piece as the board draws it, for the cursors: with 3-D pieces a shaded
// lower disc under the upper one; flat pieces one disc. Sizes are those of
// the board at 100 %, where 15 twips make a pixel.
QImage PieceCursor(bool threeD) {
    // Twips divided by 15 give pixels: a radius of 9.6 with 3-D pieces and about 8.7 with flat
    // ones, and a depth of 1.6 or 0.
    const double radius = (threeD ? 144 : 130) / 15.0;
    const double depth = (threeD ? 24 : 0) / 15.0;
    return Draw(32, [&](QPainter& p) {
        const QColor face(235, 232, 222);
        const QColor shade(188, 186, 178);
        // The lower disc is centred at 16.8 and the upper at 15.2, so the pair as a whole sits in
        // the middle of the 32-pixel picture. With depth 0 the only disc is centred at 16.
        const QPointF centre(16, 16 + depth / 2);
        p.setPen(QPen(QColor(0, 0, 0), 1.2));
        if (threeD) {
            p.setBrush(shade);
            p.drawEllipse(centre, radius, radius);
        }
        p.setBrush(face);
        p.drawEllipse(centre - QPointF(0, depth), radius, radius);
    });
}

// Writes an icon file with one 32-bit picture and its mask.
bool SaveIco(const QImage& picture, const QString& path) {
    const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    // Mask rows hold one bit per pixel and are padded to whole groups of four bytes: 32 pixels
    // take 4 bytes, 33 would take 8.
    const int maskStride = ((w + 31) / 32) * 4;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(w * h * 4);
    const std::uint32_t maskBytes = static_cast<std::uint32_t>(maskStride * h);
    // The size counts the 40-byte bitmap header, the pixels and the mask. For a 32 x 32 cursor it
    // is 40 + 4096 + 128 = 4264.
    const std::uint32_t dibBytes = 40 + pixelBytes + maskBytes;
    QByteArray out;
    auto u8 = [&](int v) { out.append(static_cast<char>(v & 0xFF)); };
    // All numbers in the file are little-endian, so the low byte goes first.
    auto u16 = [&](int v) { u8(v), u8(v >> 8); };
    auto u32 = [&](std::uint32_t v) {
        u16(static_cast<int>(v & 0xFFFF)), u16(static_cast<int>(v >> 16));
    };
    u16(0), u16(1), u16(1);  // icon directory: one picture
    // Width and height have one byte each; 256 would be stored as 0, which the format reads as
    // 256. The last value, 22, is where the bitmap starts: 6 bytes of directory and 16 of this
    // entry.
    u8(w), u8(h), u8(0), u8(0), u16(1), u16(32), u32(dibBytes), u32(22);
    // The header's height counts the rows of picture and mask together, so a 32-pixel picture
    // states 64.
    u32(40), u32(static_cast<std::uint32_t>(w)), u32(static_cast<std::uint32_t>(h * 2));
    u16(1), u16(32), u32(0), u32(pixelBytes + maskBytes), u32(0), u32(0), u32(0), u32(0);
    // Bitmap rows are stored from the bottom up, and each pixel as blue, green, red, alpha. Four
    // bytes per pixel need no row padding.
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            u8(qBlue(c)), u8(qGreen(c)), u8(qRed(c)), u8(qAlpha(c));
        }
    // The mask is for readers that ignore the alpha bytes. A set bit means transparent, and the
    // leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, 0);
        for (int x = 0; x < w; ++x)
            if (qAlpha(img.pixel(x, y)) < 128)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    QFile f(path);
    // A file that cannot be opened or a short write gives false, which main carries into its exit
    // code.
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

// The splash picture: a corner of the board with pieces, dice and the cube.
QImage Splash() {
    const int s = 400;
    QImage img(s, s, QImage::Format_RGB888);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(120, 80, 50));
    p.fillRect(QRect(16, 16, s - 32, s - 32), QColor(200, 178, 161));
    const QColor dark(139, 45, 12), light(0, 129, 126);
    // Six points share the 368 pixels inside the 16-pixel frame, about 61.3 each; the middle of
    // column i is at 16 + (i + 0.5) * col.
    const double col = (s - 32) / 6.0;
    // Each pass draws an upper and a lower point in opposite colours. Both are 160 high, so their
    // tips end at y = 176 and 224.
    for (int i = 0; i < 6; ++i) {
        const double x = 16 + i * col;
        p.setPen(Qt::NoPen);
        p.setBrush(i % 2 ? dark : light);
        p.drawPolygon(QPolygonF({{x + 2, 16}, {x + col - 2, 16}, {x + col / 2, 16 + 160}}));
        p.setBrush(i % 2 ? light : dark);
        p.drawPolygon(
            QPolygonF({{x + 2, s - 16.0}, {x + col - 2, s - 16.0}, {x + col / 2, s - 176.0}}));
    }
    // A piece is a darker disc, at 80 % of its colour, with the full colour disc drawn 4 pixels
    // higher on top of it.
    auto piece = [&](double x, double y, QColor c) {
        const double r = 24;
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(static_cast<int>(c.red() * 0.8), static_cast<int>(c.green() * 0.8),
                          static_cast<int>(c.blue() * 0.8)));
        p.drawEllipse(QPointF(x, y), r, r);
        p.setBrush(c);
        p.drawEllipse(QPointF(x, y - 4), r, r);
    };
    const QColor ivory(249, 246, 239), orange(210, 114, 40);
    // The step of 52 is the disc's diameter of 48 plus the lift of 4, so the pieces of a stack
    // just touch.
    for (int i = 0; i < 4; ++i) piece(16 + col / 2, 16 + 30 + i * 52.0, ivory);
    for (int i = 0; i < 3; ++i) piece(16 + 4.5 * col, 16 + 30 + i * 52.0, orange);
    for (int i = 0; i < 5; ++i) piece(16 + 5.5 * col, s - 46 - i * 52.0, orange);
    for (int i = 0; i < 2; ++i) piece(16 + 1.5 * col, s - 46 - i * 52.0, ivory);
    // The die is drawn about its own centre, in coordinates moved and turned for it. Saving and
    // restoring the painter keeps that turn from reaching what is drawn next.
    auto die = [&](double x, double y, double angle, int value, QColor face, QColor pip) {
        p.save();
        p.translate(x, y);
        p.rotate(angle);
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(face);
        p.drawRoundedRect(QRectF(-30, -30, 60, 60), 8, 8);
        // The row index is the die's value and the row's first `value` entries are its pips, so
        // the value must lie between 1 and 6.
        const QPointF pips[7][6] = {
            {},
            {{0, 0}},
            {{-15, -15}, {15, 15}},
            {{-15, -15}, {0, 0}, {15, 15}},
            {{-15, -15}, {15, -15}, {-15, 15}, {15, 15}},
            {{-15, -15}, {15, -15}, {0, 0}, {-15, 15}, {15, 15}},
            {{-15, -15}, {-15, 0}, {-15, 15}, {15, -15}, {15, 0}, {15, 15}}};
        p.setPen(Qt::NoPen);
        p.setBrush(pip);
        for (int i = 0; i < value; ++i) p.drawEllipse(pips[value][i], 6, 6);
        p.restore();
    };
    die(175, 205, -12, 6, orange, ivory);
    die(250, 190, 17, 5, ivory, orange);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(205, 260, 44, 44));
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(205, 260, 44, 44), Qt::AlignCenter, QStringLiteral("64"));
    p.end();
    return img;
}

// The program's icon for the desktop's menus, drawn at each size on a 64
// grid: a corner of the board in its frame with two points, a piece and a
// die.
QImage AppIcon(int size) {
    // This picture keeps its alpha channel, since it is saved as PNG, and needs no mask colour.
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything after this is in units of the 64 grid. The outline of 1.6 becomes 0.4 pixels at
    // size 16 and 6.4 at size 256.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 80, 50));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 9, 9);
    p.setBrush(QColor(200, 178, 161));
    p.drawRoundedRect(QRectF(7, 7, 50, 50), 4, 4);
    p.setBrush(QColor(139, 45, 12));
    p.drawPolygon(QPolygonF({{8, 8}, {24, 8}, {16, 44}}));
    p.setBrush(QColor(0, 129, 126));
    p.drawPolygon(QPolygonF({{24, 56}, {40, 56}, {32, 20}}));
    p.setPen(QPen(Qt::black, 1.6));
    p.setBrush(QColor(199, 197, 191));
    p.drawEllipse(QPointF(44, 45), 9.5, 9.5);
    p.setBrush(QColor(249, 246, 239));
    p.drawEllipse(QPointF(44, 42.5), 9.5, 9.5);
    // The move and turn for the die are never undone, so anything added to the icon on the plain
    // grid belongs above this line.
    p.translate(41, 20);
    p.rotate(14);
    p.setBrush(QColor(210, 114, 40));
    p.drawRoundedRect(QRectF(-10, -10, 20, 20), 3.5, 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(249, 246, 239));
    for (const QPointF& pip : {QPointF(-5, -5), QPointF(0, 0), QPointF(5, 5)})
        p.drawEllipse(pip, 2.3, 2.3);
    p.end();
    return img;
}

// ------------------------------------------------------------------ sounds

constexpr int kRate = 22050;

// A sound as samples in [-1, 1].
using Samples = std::vector<double>;

// Writes mono 16-bit PCM at kRate, two bytes per sample.
bool SaveWav(const Samples& s, const QString& path) {
    QByteArray out;
    auto u16 = [&](int v) {
        out.append(static_cast<char>(v & 0xFF)), out.append(static_cast<char>((v >> 8) & 0xFF));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(static_cast<int>(v & 0xFFFF)), u16(static_cast<int>(v >> 16));
    };
    const std::uint32_t data = static_cast<std::uint32_t>(s.size() * 2);
    out.append("RIFF");
    // The RIFF size counts what follows its own field: 4 bytes for WAVE, 24 for the format chunk,
    // 8 for the data chunk's header, then the samples.
    u32(36 + data);
    out.append("WAVEfmt ");
    // In order: chunk size, PCM, one channel, samples per second, bytes per second (44100), bytes
    // per sample frame and bits per sample. The rate, byte and bit fields have to agree with each
    // other.
    u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
    out.append("data");
    u32(data);
    // Full scale is 32000, just inside the 16-bit range. Clamping comes first, so a sample beyond
    // 1 is flattened and cannot wrap round to the opposite sign.
    for (double v : s) u16(static_cast<int>(std::lround(std::clamp(v, -1.0, 1.0) * 32000)));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

// The length chosen here is the sound's final length, as Strike and Note only add to existing
// samples. Fractions of a sample are dropped: 0.55 s gives 12127.
Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

// Adds a decaying tone (with a touch of noise for the attack) at `at` seconds.
void Strike(Samples& s, double at, double freq, double decay, double gain, double noise,
            std::mt19937& rng) {
    std::uniform_real_distribution<double> n(-1, 1);
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    for (std::size_t i = start; i < s.size(); ++i) {
        const double t = static_cast<double>(i - start) / kRate;
        const double env = std::exp(-t / decay);
        // The envelope only falls, so nothing audible follows once it is below 1e-4. That takes
        // about 9.2 decay times, or 0.18 s for a decay of 0.02.
        if (env < 1e-4) break;
        // The noise has its own time constant of 2 ms, so it colours just the start of the strike,
        // however long the tone rings.
        const double attack = std::exp(-t / 0.002);
        // Adding to the sample lets overlapping strikes mix. The sum may pass 1, which Normalise
        // corrects afterwards.
        s[i] += gain * env * (std::sin(2 * std::numbers::pi * freq * t) + noise * attack * n(rng));
    }
}

// A musical note with a few harmonics and a soft envelope.
void Note(Samples& s, double at, double freq, double length, double gain) {
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    const std::size_t n = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = 0; i < n && start + i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The 10 ms rise from zero keeps the note from starting with a click. The decay follows
        // the length: a 0.2 s note has a time constant of 0.09 s.
        const double env = std::min(1.0, t / 0.01) * std::exp(-t / (length * 0.45));
        double v = 0;
        // The harmonics have strengths 1, 1/4 and 1/9.
        for (int h = 1; h <= 3; ++h) v += std::sin(2 * std::numbers::pi * freq * h * t) / (h * h);
        s[start + i] += gain * env * v;
    }
}

Samples Normalise(Samples s, double peak) {
    // Starting just above zero avoids a division by zero; a silent input stays silent.
    double m = 1e-9;
    for (double v : s) m = std::max(m, std::abs(v));
    for (double& v : s) v = v / m * peak;
    return s;
}

// Dice rattling in a cup and tumbling out: a burst of irregular clicks.
Samples Roll() {
    // The fixed seed makes the random draws repeat from run to run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1);
    Samples s = Silence(0.55);
    double t = 0.01;
    // The last click starts before 0.45 s in a buffer of 0.55 s, which leaves it at least 0.1 s to
    // fade.
    while (t < 0.45) {
        Strike(s, t, 1800 + 1400 * u(rng), 0.006 + 0.006 * u(rng), 0.4 + 0.6 * u(rng), 1.5, rng);
        // Clicks follow each other after 18 to 68 ms, and after 18 to 118 ms once 0.3 s have
        // passed, so the rattle slows down towards the end.
        t += 0.018 + 0.05 * u(rng) * (t > 0.3 ? 2 : 1);
    }
    return Normalise(s, 0.8);
}

// A crisp click: a piece put down on a point.
Samples Move() {
    std::mt19937 rng(11);
    Samples s = Silence(0.08);
    // The bright, noisy strike makes the click, and the lower, noiseless one under it gives it
    // body.
    Strike(s, 0.0, 2400, 0.008, 1.0, 1.2, rng);
    Strike(s, 0.0, 900, 0.012, 0.5, 0.0, rng);
    return Normalise(s, 0.75);
}

// A softer, lower clack of a piece set on a stack or in the bin.
Samples Off() {
    std::mt19937 rng(13);
    Samples s = Silence(0.16);
    Strike(s, 0.0, 650, 0.02, 1.0, 0.6, rng);
    Strike(s, 0.045, 520, 0.025, 0.6, 0.4, rng);
    // The peak of 0.45 against 0.75 in Move is what makes this sound softer, since Normalise
    // removes any difference in gain between them.
    return Normalise(s, 0.45);
}

// A hollow knock: a piece sent to the bar.
Samples Bar() {
    std::mt19937 rng(17);
    Samples s = Silence(0.3);
    Strike(s, 0.0, 170, 0.06, 1.0, 2.0, rng);
    // This adds the octave of the 170 Hz knock, weaker and fading twice as fast.
    Strike(s, 0.0, 340, 0.03, 0.4, 0.0, rng);
    Strike(s, 0.11, 160, 0.05, 0.7, 1.5, rng);
    return Normalise(s, 0.9);
}

Samples Jingle(const std::vector<double>& freqs) {
    // Notes start 0.13 s apart and the last lasts 0.45 s. Four notes need 0.39 + 0.45 = 0.84 s and
    // the buffer holds 0.87, so the final note is not cut.
    Samples s = Silence(0.13 * static_cast<double>(freqs.size()) + 0.35);
    for (std::size_t i = 0; i < freqs.size(); ++i)
        Note(s, 0.13 * static_cast<double>(i), freqs[i], i + 1 == freqs.size() ? 0.45 : 0.2, 1.0);
    return Normalise(s, 0.7);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    // Qt chooses its platform while the application object is built, so this has to come first.
    // Offscreen drawing needs no display on the build machine.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees just the program name, not the folder arguments. It keeps a reference to this
    // variable, which must therefore live as long as the application.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    bool ok = true;
    auto File = [&out](const char* name) { return out + u'/' + QLatin1String(name); };
    auto picture = [&](const char* name, void (*paint)(QPainter&)) {
        const QImage img = Draw(kToolSize, [paint](QPainter& p) {
            p.scale(kToolSize / kToolGrid, kToolSize / kToolGrid);
            paint(p);
        });
        // The save stands before `&& ok`, here and below, so that one failure does not stop the
        // remaining files from being written.
        ok = Flatten(img).save(File(name), "BMP") && ok;
    };
    picture(asset::SuspendPicture, Suspend);
    picture(asset::ConcedePicture, Concede);
    picture(asset::ScoresPicture, Scores);
    picture(asset::ResetPicture, Reset);
    picture(asset::DoublePicture, Double);
    picture(asset::ColoursPicture, Colours);
    picture(asset::SpeedPicture, Speed);
    picture(asset::SuggestPicture, Suggest);
    ok = SaveIco(PieceCursor(true), File(asset::ThreeDCursor)) && ok;
    ok = SaveIco(PieceCursor(false), File(asset::FlatCursor)) && ok;
    ok = Splash().save(File(asset::SplashPicture), "BMP") && ok;
    ok = SaveWav(Roll(), File(asset::RollSound)) && ok;
    ok = SaveWav(Move(), File(asset::MoveSound)) && ok;
    ok = SaveWav(Off(), File(asset::OffSound)) && ok;
    ok = SaveWav(Bar(), File(asset::BarSound)) && ok;
    // The same four notes rise when the human wins and fall when the computer does.
    ok = SaveWav(Jingle({523.25, 659.25, 783.99, 1046.5}), File(asset::HumanWinsSound)) && ok;
    ok = SaveWav(Jingle({1046.5, 783.99, 659.25, 523.25}), File(asset::ComputerWinsSound)) && ok;
    if (argc > 2) {
        const QString icons = QString::fromLocal8Bit(argv[2]);
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            // The second arg call fills both %2 marks, so size 16 gives the folder 16x16/apps.
            const QString dir = QStringLiteral("%1/%2x%2/apps").arg(icons).arg(size);
            QDir().mkpath(dir);
            ok = AppIcon(size).save(dir + QStringLiteral("/lodrin.png"), "PNG") && ok;
        }
    }
    if (!ok) std::fprintf(stderr, "lodrin_assets: could not write every file to %s\n", argv[1]);
    return ok ? 0 : 1;
}
