// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One retained drawing area, in twips from its top left corner. What is drawn
// stays until something is drawn over it. Colours are 24-bit RGB values with
// red in the low byte.

#include <functional>
#include <string>

#include "platform/Rgb.h"

namespace lodrin {

// Not a colour of its own: a canvas shows it in the window system's
// button-face colour (the empty bars, bins and cube areas).
constexpr Rgb ButtonFace = 0x01000000;

class Canvas {
public:
    virtual ~Canvas() = default;
    // Sets the background colour and clears the area to it.
    virtual void SetBackground(Rgb colour) = 0;
    virtual void FillRect(int x, int y, int w, int h, Rgb colour) = 0;
    // Outlines a rectangle in `outline` and fills its inside with `fill`.
    virtual void OutlineRect(int x, int y, int w, int h, Rgb outline, Rgb fill) = 0;
    virtual void Circle(int cx, int cy, int radius, Rgb fill, Rgb outline) = 0;
    // A filled circular sector between two angles in radians, counter-clockwise
    // from the positive x axis.
    virtual void Sector(int cx, int cy, int radius, double startRadians, double endRadians,
                        Rgb colour) = 0;
    // A straight line `width` twips wide between two points, with round ends.
    virtual void Line(int x1, int y1, int x2, int y2, int width, Rgb colour) = 0;
    // The mouse icon over this area: a file in the program folder, or empty
    // for the ordinary pointer.
    virtual void SetMouseIcon(const std::string& path) = 0;
    // Draws what `draw` draws, in coordinates whose origin lies at x, y of
    // this area. The same calls make the same picture wherever it stands, so
    // an area may keep the picture and show it again in place of the calls;
    // by default the calls are simply drawn, shifted.
    virtual void DrawGroup(int x, int y, const std::function<void(Canvas&)>& draw);
};

// The calls made on it drawn on another canvas, shifted by x, y.
class ShiftedCanvas : public Canvas {
public:
    ShiftedCanvas(Canvas& target, int x, int y) : target_(target), x_(x), y_(y) {}
    void SetBackground(Rgb colour) override { target_.SetBackground(colour); }
    void FillRect(int x, int y, int w, int h, Rgb colour) override {
        target_.FillRect(x + x_, y + y_, w, h, colour);
    }
    void OutlineRect(int x, int y, int w, int h, Rgb outline, Rgb fill) override {
        target_.OutlineRect(x + x_, y + y_, w, h, outline, fill);
    }
    void Circle(int cx, int cy, int radius, Rgb fill, Rgb outline) override {
        target_.Circle(cx + x_, cy + y_, radius, fill, outline);
    }
    void Sector(int cx, int cy, int radius, double startRadians, double endRadians,
                Rgb colour) override {
        target_.Sector(cx + x_, cy + y_, radius, startRadians, endRadians, colour);
    }
    void Line(int x1, int y1, int x2, int y2, int width, Rgb colour) override {
        target_.Line(x1 + x_, y1 + y_, x2 + x_, y2 + y_, width, colour);
    }
    void SetMouseIcon(const std::string& path) override { target_.SetMouseIcon(path); }
    void DrawGroup(int x, int y, const std::function<void(Canvas&)>& draw) override {
        target_.DrawGroup(x + x_, y + y_, draw);
    }

private:
    Canvas& target_;
    int x_, y_;
};

inline void Canvas::DrawGroup(int x, int y, const std::function<void(Canvas&)>& draw) {
    ShiftedCanvas shifted(*this, x, y);
    draw(shifted);
}

}  // namespace lodrin
