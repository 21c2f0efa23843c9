// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/CanvasWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <unordered_map>

namespace lodrin::qt {

namespace {

// Lines are one pixel wide at 100 % and grow with the board.
constexpr double kPenTwips = 15.0;

// A rectangle fill hides whatever lay under it. Commands that are hidden are
// dropped from the list, so it stays short however long the game runs.
// Neighbouring fills of the board leave one-twip seams, a fill may stop a few
// twips short of its area's edge, and a shape's outline reaches half a line
// beyond its own edge into the next fill; none of these slivers holds a
// pixel's centre at the scales offered, and each is drawn again with what
// replaces it, so coverage is tested with this tolerance.
constexpr double kCoverSlack = kPenTwips / 2 + 1;

// A bound for drawing that never fills over what it drew (none of ours):
// past it the oldest half of the list is forgotten, which only matters when
// the scale changes.
constexpr std::size_t kMaxCommands = 20000;

// Calls waiting to be drawn onto the image; a canvas that is not shown
// draws them when this many have come.
constexpr std::size_t kMaxPending = 512;

int MouseButtonCode(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// The pictures of groups, for every area: by the group's calls, the colour
// the button face stands for, the scale and where the origin falls inside
// its pixel. A board needs a few dozen; past the bound they are all drawn
// afresh, which only happens when looks or scales keep changing.
constexpr std::size_t kMaxPictures = 512;
constexpr qsizetype kMaxPictureBytes = 64 << 20;
std::unordered_map<std::string, QImage>& Pictures() {
    static std::unordered_map<std::string, QImage> pictures;
    return pictures;
}
qsizetype& PictureBytes() {
    static qsizetype bytes = 0;
    return bytes;
}

template <typename T>
void Append(std::string& bytes, const T& value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.append(raw, sizeof(T));
}

}  // namespace

// Collects the calls of a group instead of drawing them.
class CanvasWidget::GroupRecorder : public Canvas {
public:
    explicit GroupRecorder(Group& group) : group_(group) {}
    void SetBackground(Rgb) override {}
    void FillRect(int x, int y, int w, int h, Rgb colour) override {
        Add({Command::Fill, x, y, w, h, colour, colour, 0, 0, {}});
    }
    void OutlineRect(int x, int y, int w, int h, Rgb outline, Rgb fill) override {
        Add({Command::Outline, x, y, w, h, outline, fill, 0, 0, {}});
    }
    void Circle(int cx, int cy, int radius, Rgb fill, Rgb outline) override {
        Add({Command::Circle, cx, cy, radius, 0, fill, outline, 0, 0, {}});
    }
    void Sector(int cx, int cy, int radius, double startRadians, double endRadians,
                Rgb colour) override {
        Add({Command::Sector, cx, cy, radius, 0, colour, colour, startRadians, endRadians, {}});
    }
    void Line(int x1, int y1, int x2, int y2, int width, Rgb colour) override {
        Add({Command::Line, x1, y1, x2, y2, colour, colour, static_cast<double>(width), 0, {}});
    }
    void SetMouseIcon(const std::string&) override {}
    // A group inside a group is drawn as part of it.
    void DrawGroup(int x, int y, const std::function<void(Canvas&)>& draw) override {
        ShiftedCanvas shifted(*this, x, y);
        draw(shifted);
    }

private:
    void Add(Command c) {
        c.bounds = ShapeBounds(c);
        group_.bounds = group_.bounds.isNull() ? c.bounds : group_.bounds.united(c.bounds);
        if (c.kind == Command::Fill || c.kind == Command::Outline)
            group_.fills.emplace_back(c.x, c.y, c.w, c.h);
        Append(group_.key, c.kind);
        for (int v : {c.x, c.y, c.w, c.h}) Append(group_.key, v);
        Append(group_.key, c.colour);
        Append(group_.key, c.colour2);
        Append(group_.key, c.start);
        Append(group_.key, c.end);
        group_.commands.push_back(c);
    }
    Group& group_;
};

QCursor PieceCursor(const QString& path, double twipsPerPixel, double devicePixelRatio) {
    QPixmap picture(path);
    if (picture.isNull()) return QCursor(Qt::ClosedHandCursor);
    const double zoom = 15.0 / std::max(twipsPerPixel, 0.1);
    const QSize logical(std::max(1, static_cast<int>(std::lround(picture.width() * zoom))),
                        std::max(1, static_cast<int>(std::lround(picture.height() * zoom))));
    QPixmap scaled =
        picture.scaled(logical * devicePixelRatio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatio);
    return QCursor(scaled, -1, -1);  // hot spot in the middle
}

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    background_ = ButtonFace;
}

void CanvasWidget::SetTwipsGeometry(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    ApplyGeometry();
}

void CanvasWidget::SetTwipsPerPixel(double twipsPerPixel) {
    if (twipsPerPixel <= 0) return;
    tpp_ = twipsPerPixel;
    ApplyGeometry();
    UpdateCursor();
}

void CanvasWidget::SetBordered(bool on) {
    bordered_ = on;
    update();
}

void CanvasWidget::ApplyGeometry() {
    const int x = static_cast<int>(std::lround(left_ / tpp_));
    const int y = static_cast<int>(std::lround(top_ / tpp_));
    const int w = std::max(1, static_cast<int>(std::lround(width_ / tpp_)));
    const int h = std::max(1, static_cast<int>(std::lround(height_ / tpp_)));
    setGeometry(x, y, w, h);
    setFixedSize(w, h);
    // The image is rebuilt from the list when it is next needed.
    dirty_ = rect();
    update();
}

double CanvasWidget::DeviceRatio() const { return std::max(1.0, devicePixelRatioF()); }

QColor CanvasWidget::ToColour(Rgb rgb) const {
    if (rgb == ButtonFace) return palette().color(QPalette::Button);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

bool CanvasWidget::ImageCurrent() const {
    const double dpr = DeviceRatio();
    return !image_.isNull() && image_.size() == size() * dpr && image_.devicePixelRatio() == dpr &&
           renderedTpp_ == tpp_;
}

void CanvasWidget::EnsureImage() {
    if (!ImageCurrent())
        Render();
    else
        DrawPending();
}

void CanvasWidget::Render() {
    const double dpr = DeviceRatio();
    image_ = QImage(size() * dpr, QImage::Format_RGB32);
    image_.setDevicePixelRatio(1.0);
    image_.fill(ToColour(background_));
    {
        QPainter p(&image_);
        for (const Command& c : commands_) Draw(p, c, dpr / tpp_);
    }
    image_.setDevicePixelRatio(dpr);
    renderedTpp_ = tpp_;
    pending_.clear();
}

QRectF CanvasWidget::Bounds(const Command& c) const {
    return ShapeBounds(c).intersected(QRectF(0, 0, width_, height_));
}

QRectF CanvasWidget::ShapeBounds(const Command& c) {
    const double pen = kPenTwips / 2;
    QRectF r;
    switch (c.kind) {
        case Command::Grouped:
            r = c.group->bounds.translated(c.x, c.y);
            break;
        case Command::Fill:
        case Command::Outline:
            r = QRectF(c.x, c.y, c.w, c.h);
            break;
        case Command::Line: {
            // The round ends reach half the width beyond both points.
            const double half = c.start / 2 + 1;
            r = QRectF(QPointF(std::min(c.x, c.w) - half, std::min(c.y, c.h) - half),
                       QPointF(std::max(c.x, c.w) + half, std::max(c.y, c.h) + half));
            break;
        }
        case Command::Circle:
            r = QRectF(c.x - c.w - pen, c.y - c.w - pen, 2 * (c.w + pen), 2 * (c.w + pen));
            break;
        case Command::Sector: {
            // The centre, both ends of the arc and every axis the arc crosses.
            const double rad = c.w;
            double x0 = c.x, x1 = c.x, y0 = c.y, y1 = c.y;
            auto take = [&](double a) {
                const double px = c.x + rad * std::cos(a);
                const double py = c.y - rad * std::sin(a);
                x0 = std::min(x0, px);
                x1 = std::max(x1, px);
                y0 = std::min(y0, py);
                y1 = std::max(y1, py);
            };
            double start = c.start, end = c.end;
            if (end < start) std::swap(start, end);
            take(start);
            take(end);
            const double quarter = std::numbers::pi / 2;
            for (double a = std::ceil(start / quarter) * quarter; a < end; a += quarter) take(a);
            // A narrow sector's mitred corners reach up to two line widths
            // beyond them.
            const double corner = 2 * kPenTwips;
            r = QRectF(x0 - corner, y0 - corner, x1 - x0 + 2 * corner, y1 - y0 + 2 * corner);
            break;
        }
    }
    return r;
}

void CanvasWidget::Record(Command c) {
    c.bounds = Bounds(c);
    auto slack = [](const QRectF& r) {
        return r.adjusted(-kCoverSlack, -kCoverSlack, kCoverSlack, kCoverSlack);
    };
    if (c.kind == Command::Fill || c.kind == Command::Outline) {
        const QRectF cover = slack(QRectF(c.x, c.y, c.w, c.h));
        std::erase_if(commands_, [&](const Command& old) {
            return old.bounds.isEmpty() || cover.contains(old.bounds);
        });
    } else if (c.kind == Command::Grouped && !c.group->fills.empty()) {
        // The group's fills together, such as the columns of a quadrant.
        QRegion cover;
        for (const QRectF& f : c.group->fills)
            cover += slack(f.translated(c.x, c.y)).toAlignedRect();
        std::erase_if(commands_, [&](const Command& old) {
            if (old.bounds.isEmpty()) return true;
            const QRectF b = old.bounds.adjusted(0.5, 0.5, -0.5, -0.5);
            return QRegion(b.toAlignedRect()).subtracted(cover).isEmpty();
        });
    }
    if (commands_.size() >= kMaxCommands)
        commands_.erase(commands_.begin(), commands_.begin() + kMaxCommands / 2);
    commands_.push_back(c);
    // Drawn onto the image, all together, when it is next shown or looked
    // at; a canvas that is never shown draws now and then.
    if (ImageCurrent()) {
        pending_.push_back(std::move(c));
        if (pending_.size() >= kMaxPending) DrawPending();
    }
    MarkDirty(commands_.back().bounds);
}

void CanvasWidget::DrawPending() {
    if (pending_.empty()) return;
    const double dpr = image_.devicePixelRatio();
    image_.setDevicePixelRatio(1.0);
    {
        QPainter p(&image_);
        for (const Command& c : pending_) Draw(p, c, dpr / tpp_);
    }
    image_.setDevicePixelRatio(dpr);
    pending_.clear();
}

void CanvasWidget::MarkDirty(const QRectF& twips) {
    if (twips.isEmpty()) return;
    const QRect r = QRectF(twips.topLeft() / tpp_, twips.size() / tpp_)
                        .toAlignedRect()
                        .adjusted(-1, -1, 1, 1)
                        .intersected(rect());
    if (r.isEmpty() || dirty_.contains(r)) return;
    dirty_ = dirty_.united(r);
    update(dirty_);
}

void CanvasWidget::DrawGroup(int x, int y, const std::function<void(Canvas&)>& draw) {
    auto group = std::make_shared<Group>();
    GroupRecorder recorder(*group);
    draw(recorder);
    if (group->commands.empty()) return;
    Command c{Command::Grouped, x, y, 0, 0, 0, 0, 0, 0, {}};
    c.group = std::move(group);
    Record(std::move(c));
}

std::size_t CanvasWidget::KeptPictureCount() { return Pictures().size(); }

const QImage& CanvasWidget::GroupPicture(const Group& group, double scale, QPointF phase,
                                         QPoint& offset) const {
    // The picture's pixels from the origin's pixel, one spare all round.
    const QRectF b = group.bounds;
    const int left = static_cast<int>(std::floor(b.left() * scale + phase.x())) - 1;
    const int top = static_cast<int>(std::floor(b.top() * scale + phase.y())) - 1;
    const int right = static_cast<int>(std::ceil(b.right() * scale + phase.x())) + 1;
    const int bottom = static_cast<int>(std::ceil(b.bottom() * scale + phase.y())) + 1;
    offset = QPoint(left, top);
    std::string key = group.key;
    Append(key, palette().color(QPalette::Button).rgb());
    Append(key, scale);
    Append(key, phase.x());
    Append(key, phase.y());
    auto& pictures = Pictures();
    if (auto it = pictures.find(key); it != pictures.end()) return it->second;
    if (pictures.size() >= kMaxPictures || PictureBytes() >= kMaxPictureBytes) {
        pictures.clear();
        PictureBytes() = 0;
    }
    QImage picture(std::max(1, right - left), std::max(1, bottom - top),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.translate(phase.x() - left, phase.y() - top);
        p.scale(scale, scale);
        for (const Command& c : group.commands) DrawShape(p, c);
    }
    PictureBytes() += picture.sizeInBytes();
    return pictures.emplace(std::move(key), std::move(picture)).first->second;
}

void CanvasWidget::Draw(QPainter& p, const Command& c, double scale) const {
    // The painter works in twips; the image holds device pixels.
    p.resetTransform();
    p.scale(scale, scale);
    p.setClipRect(QRectF(0, 0, width_, height_));
    if (c.kind != Command::Grouped) {
        DrawShape(p, c);
        return;
    }
    // A group's picture lands on whole pixels, drawn for where its origin
    // falls inside its pixel, so it looks as its calls would. That place is
    // taken to a 1024th of a pixel, so places that differ only by rounding
    // share a picture.
    auto quantise = [](double v) { return std::round(v * 1024.0) / 1024.0; };
    const QPointF origin(quantise(c.x * scale), quantise(c.y * scale));
    const QPointF pixel(std::floor(origin.x()), std::floor(origin.y()));
    QPoint offset;
    const QImage& picture = GroupPicture(*c.group, scale, origin - pixel, offset);
    p.resetTransform();
    p.drawImage(pixel.toPoint() + offset, picture);
}

void CanvasWidget::DrawShape(QPainter& p, const Command& c) const {
    switch (c.kind) {
        case Command::Grouped:
            for (const Command& inner : c.group->commands) DrawShape(p, inner);
            break;
        case Command::Fill:
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(QRectF(c.x, c.y, c.w, c.h), ToColour(c.colour));
            break;
        case Command::Outline: {
            p.setRenderHint(QPainter::Antialiasing, false);
            const QRectF r(c.x, c.y, c.w, c.h);
            p.fillRect(r, ToColour(c.colour2));
            // The outline lies inside the rectangle, as wide as a line.
            const double pen = std::min({kPenTwips, r.width() / 2, r.height() / 2});
            const QColor line = ToColour(c.colour);
            p.fillRect(QRectF(r.left(), r.top(), r.width(), pen), line);
            p.fillRect(QRectF(r.left(), r.bottom() - pen, r.width(), pen), line);
            p.fillRect(QRectF(r.left(), r.top(), pen, r.height()), line);
            p.fillRect(QRectF(r.right() - pen, r.top(), pen, r.height()), line);
            break;
        }
        case Command::Circle:
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(ToColour(c.colour2), kPenTwips));
            p.setBrush(ToColour(c.colour));
            p.drawEllipse(QPointF(c.x, c.y), c.w, c.w);
            break;
        case Command::Line:
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(ToColour(c.colour), std::max(1.0, c.start), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(c.x, c.y), QPointF(c.w, c.h));
            break;
        case Command::Sector: {
            p.setRenderHint(QPainter::Antialiasing, true);
            const QColor colour = ToColour(c.colour);
            QPainterPath path;
            path.moveTo(c.x, c.y);
            path.arcTo(QRectF(c.x - c.w, c.y - c.w, 2.0 * c.w, 2.0 * c.w), Degrees(c.start),
                       Degrees(c.end - c.start));
            path.closeSubpath();
            p.setPen(QPen(colour, kPenTwips, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            p.setBrush(colour);
            p.drawPath(path);
            break;
        }
    }
}

void CanvasWidget::SetBackground(Rgb colour) {
    background_ = colour;
    commands_.clear();
    pending_.clear();
    if (ImageCurrent()) image_.fill(ToColour(colour));
    dirty_ = rect();
    update();
}

void CanvasWidget::FillRect(int x, int y, int w, int h, Rgb colour) {
    Record({Command::Fill, x, y, w, h, colour, colour, 0, 0, {}});
}

void CanvasWidget::OutlineRect(int x, int y, int w, int h, Rgb outline, Rgb fill) {
    Record({Command::Outline, x, y, w, h, outline, fill, 0, 0, {}});
}

void CanvasWidget::Circle(int cx, int cy, int radius, Rgb fill, Rgb outline) {
    Record({Command::Circle, cx, cy, radius, 0, fill, outline, 0, 0, {}});
}

void CanvasWidget::Sector(int cx, int cy, int radius, double startRadians, double endRadians,
                          Rgb colour) {
    Record({Command::Sector, cx, cy, radius, 0, colour, colour, startRadians, endRadians, {}});
}

void CanvasWidget::Line(int x1, int y1, int x2, int y2, int width, Rgb colour) {
    Record({Command::Line, x1, y1, x2, y2, colour, colour, static_cast<double>(width), 0, {}});
}

void CanvasWidget::SetMouseIcon(const std::string& path) {
    iconPath_ = QString::fromStdString(path);
    UpdateCursor();
}

void CanvasWidget::UpdateCursor() {
    if (iconPath_.isEmpty())
        unsetCursor();
    else
        setCursor(PieceCursor(iconPath_, tpp_, DeviceRatio()));
}

QImage CanvasWidget::Image() {
    EnsureImage();
    return image_;
}

QColor CanvasWidget::ColourAt(double xTwips, double yTwips) {
    EnsureImage();
    const double dpr = image_.devicePixelRatio();
    const int px = static_cast<int>(std::floor(xTwips / tpp_ * dpr));
    const int py = static_cast<int>(std::floor(yTwips / tpp_ * dpr));
    if (!image_.rect().contains(px, py)) return {};
    return image_.pixelColor(px, py);
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    dirty_ = QRect();
    EnsureImage();
    QPainter p(this);
    // Only what is to be painted again: a piece gliding over the area marks
    // its old and its new place, not the rectangle around both.
    for (const QRect& r : event->region())
        p.drawImage(r, image_,
                    QRectF(QPointF(r.topLeft()) * image_.devicePixelRatio(),
                           QSizeF(r.size()) * image_.devicePixelRatio()));
    if (bordered_) {
        p.setPen(palette().color(QPalette::Dark));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    const int button = MouseButtonCode(event->button());
    if (button == 0) return;
    if (button == 1) pressInside_ = true;
    const QPointF at = event->position() * tpp_;
    emit mousePressed(button, at.x(), at.y());
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    const int button = MouseButtonCode(event->button());
    if (button == 0) return;
    // Qt keeps sending the mouse to the area where the button went down, so
    // a release outside still reaches it, in this area's coordinates.
    const QPointF at = event->position() * tpp_;
    const bool inside = rect().contains(event->position().toPoint());
    emit mouseReleased(button, at.x(), at.y());
    if (button == 1 && pressInside_ && inside) {
        pressInside_ = false;
        emit clicked();
    }
    if (button == 1) pressInside_ = false;
}

}  // namespace lodrin::qt
