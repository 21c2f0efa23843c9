// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One retained drawing area of a window, drawn in twips. The game's drawing
// calls are kept as a list since the last SetBackground and painted into an
// image at the widget's device pixels; the image is shown on every expose and
// rebuilt from the list when the scale or the screen's pixel ratio changes,
// so what was drawn survives a rescale and stays crisp on high-DPI screens.
// A group of calls (a quadrant's wedges, one piece) is drawn once per look,
// scale and pixel position into a picture of its own, shared by all areas,
// and shown again from there; the widget is marked for painting once for
// each growth of what changed since it was last painted, not per call.

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"

class QPainter;

namespace lodrin::qt {

// A piece-shaped mouse pointer from an icon file, sized for the board scale
// (the file's picture is drawn for 100 %) and the screen's pixel ratio, with
// its hot spot in the middle. When the file cannot be read the closed hand
// stands in for it, so a carried piece still shows.
QCursor PieceCursor(const QString& path, double twipsPerPixel, double devicePixelRatio);

class CanvasWidget : public QWidget, public lodrin::Canvas {
    Q_OBJECT

public:
    explicit CanvasWidget(QWidget* parent = nullptr);

    // Place and size in twips inside the parent; kept across rescaling.
    void SetTwipsGeometry(int left, int top, int width, int height);
    int LeftTwips() const { return left_; }
    int TopTwips() const { return top_; }
    int WidthTwips() const { return width_; }
    int HeightTwips() const { return height_; }

    // The scale: twips per logical pixel, 15 at 100 %. Resizes and moves the
    // widget and repaints what was drawn at the new scale.
    void SetTwipsPerPixel(double twipsPerPixel);
    double TwipsPerPixel() const { return tpp_; }

    // A thin single border round the area, drawn over its edge.
    void SetBordered(bool on);

    // The colour of the area at a position in twips, as it is shown.
    QColor ColourAt(double xTwips, double yTwips);
    // The device-pixel image as it is shown.
    QImage Image();
    // How many drawing calls are kept for repainting at another scale.
    std::size_t CommandCount() const { return commands_.size(); }

    // Canvas.
    void SetBackground(lodrin::Rgb colour) override;
    void FillRect(int x, int y, int w, int h, lodrin::Rgb colour) override;
    void OutlineRect(int x, int y, int w, int h, lodrin::Rgb outline, lodrin::Rgb fill) override;
    void Circle(int cx, int cy, int radius, lodrin::Rgb fill, lodrin::Rgb outline) override;
    void Sector(int cx, int cy, int radius, double startRadians, double endRadians,
                lodrin::Rgb colour) override;
    void Line(int x1, int y1, int x2, int y2, int width, lodrin::Rgb colour) override;
    void SetMouseIcon(const std::string& path) override;
    void DrawGroup(int x, int y, const std::function<void(lodrin::Canvas&)>& draw) override;

    // How many group pictures are kept for all areas, for tests.
    static std::size_t KeptPictureCount();

signals:
    // Mouse buttons as the game numbers them (1 left, 2 right, 4 middle) and
    // positions in twips from this area's top left corner, also while the
    // button is held outside it.
    void mousePressed(int button, double xTwips, double yTwips);
    void mouseReleased(int button, double xTwips, double yTwips);
    // A left press and release both inside the area.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Group;
    struct Command {
        enum Kind { Fill, Outline, Circle, Sector, Grouped, Line } kind;
        int x, y, w, h;  // Circle and Sector: x, y centre and w radius;
                         // Grouped: x, y the group's origin; Line: from x, y
                         // to w, h, start its width
        lodrin::Rgb colour, colour2;
        double start, end;
        QRectF bounds;  // what it may touch, in twips, clipped to the area
        std::shared_ptr<const Group> group = {};
    };
    // The calls of one group, relative to its origin.
    struct Group {
        std::vector<Command> commands;
        QRectF bounds;              // what they may touch
        std::vector<QRectF> fills;  // the rectangles they fill whole
        std::string key;            // the calls as bytes
    };
    class GroupRecorder;

    void Record(Command c);
    // What a command may touch, unclipped and clipped to the area.
    static QRectF ShapeBounds(const Command& c);
    QRectF Bounds(const Command& c) const;
    QColor ToColour(lodrin::Rgb rgb) const;
    // Draws one command; scale is device pixels per twip.
    void Draw(QPainter& p, const Command& c, double scale) const;
    // Draws one shape on a painter that works in twips.
    void DrawShape(QPainter& p, const Command& c) const;
    // The kept picture of a group at a scale, its origin `phase` device
    // pixels into the pixel it falls in, and where its top left pixel lies
    // from that pixel.
    const QImage& GroupPicture(const Group& group, double scale, QPointF phase,
                               QPoint& offset) const;
    // Marks a rectangle in twips for painting, unless it already is.
    void MarkDirty(const QRectF& twips);
    // Rebuilds the image at the current size and pixel ratio from the list.
    void Render();
    // Whether the image matches the widget's size, scale and pixel ratio.
    bool ImageCurrent() const;
    // Rebuilds the image when it does not, else draws what is pending.
    void EnsureImage();
    // Draws the calls made since the image was last brought up to date.
    void DrawPending();
    void ApplyGeometry();
    void UpdateCursor();
    double DeviceRatio() const;

    double tpp_ = 15.0;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool bordered_ = false;
    lodrin::Rgb background_ = 0;
    std::vector<Command> commands_;
    std::vector<Command> pending_;  // kept but not yet drawn onto the image
    QImage image_;
    double renderedTpp_ = 0;  // the scale the image was drawn at
    QString iconPath_;
    bool pressInside_ = false;
    QRect dirty_;  // logical pixels marked for painting since the last paint
};

}  // namespace lodrin::qt
