#pragma once
// One retained drawing area, in twips from its top left corner. What is drawn
// stays until something is drawn over it. Colours are 24-bit RGB values with
// red in the low byte.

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
    // The mouse icon over this area: a file in the program folder, or empty
    // for the ordinary pointer.
    virtual void SetMouseIcon(const std::string& path) = 0;
};

}  // namespace lodrin
