// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/BoardGeometry.h"

namespace lodrin {

// Maps points to quadrants and columns for both board directions, and stack positions to heights
// in twips. The other direction swaps left and right within each row, so QuadrantOfPoint and
// FirstPointOfQuadrant must stay inverse to each other, and ColumnOfPoint depends on the quadrant
// the first one gives.
int QuadrantOfPoint(int computerClockwise, int point) {
    if (point < 1 || point > 24) return 1;
    if (computerClockwise == 1) return (point - 1) / 6 + 1;
    // Point 13 falls in group 2 and so shows in quadrant 4 instead of 3.
    static constexpr int kMirrored[4] = {2, 1, 4, 3};
    return kMirrored[(point - 1) / 6];
}

int ColumnOfPoint(int computerClockwise, int point) {
    if (point < 1 || point > 24) return 0;
    const int q = QuadrantOfPoint(computerClockwise, point);
    if (computerClockwise == 1) {
        switch (q) {
            case 1:
                // Point 1 stands in column 6, at the right edge, and point 6 in column 1.
                return 7 - point;
            case 2:
                return 13 - point;
            case 3:
                return point - 12;
            default:
                return point - 18;
        }
    }
    switch (q) {
        case 1:
            return point - 6;
        case 2:
            return point;
        case 3:
            return 25 - point;
        default:
            return 19 - point;
    }
}

int FirstPointOfQuadrant(int computerClockwise, int quadrant) {
    int base = quadrant - 1;
    // Quadrant 1 then starts at point 7, 2 at 1, 3 at 19 and 4 at 13. The quadrant is not checked
    // here.
    if (computerClockwise != 1) base = quadrant <= 2 ? 2 - quadrant : 6 - quadrant;
    return 6 * base + 1;
}

int StackFirstY(const BoardLook& look, bool lowerQuadrant) {
    return lowerQuadrant ? 1566 - look.PieceRadius : look.PieceDepth + look.PieceRadius + 6;
}

int StackPieceY(const BoardLook& look, bool lowerQuadrant, int i) {
    const int d = lowerQuadrant ? -1 : 1;
    const int y0 = StackFirstY(look, lowerQuadrant);
    // Pieces per layer and how far each layer stands further in.
    const int perLayer[3] = {look.ThreeDPieces ? 5 : 6, look.ThreeDPieces ? 4 : 5,
                             look.ThreeDPieces ? 4 : 5};
    const int layerStep = look.ThreeDPieces ? 75 : 60;
    const int layers = look.ThreeDPieces ? 4 : 3;
    int layer = 0;
    int first = 0;  // the first piece of the layer
    // The last layer takes whatever is left. For 3-D pieces in a lower quadrant, i = 6 is the
    // second piece of layer 1: 1422 - (75 + 312) = 1035.
    while (layer < layers - 1 && i >= first + perLayer[layer]) {
        first += perLayer[layer];
        ++layer;
    }
    return y0 + d * (layer * layerStep + (i - first) * StackStep(look));
}

double DegreesToRadians(double degrees) { return degrees * 3.1416 / 180.0; }

}  // namespace lodrin
