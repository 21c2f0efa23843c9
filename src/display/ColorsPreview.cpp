// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/ColorsPreview.h"

#include "display/BoardDisplay.h"
#include "display/BoardGeometry.h"
#include "display/Colours.h"

namespace lodrin {

namespace {

// The preview is 2356 twips wide; its wedges hang from y = 332 with a radius
// of 1600, below the dice strip that covers y = 1 to 360.
constexpr int PreviewWidth = QuadrantWidth;
// The wedges' apex lies 28 twips above the bottom edge of the dice strip, so the strip covers the
// tips when it is drawn after them.
constexpr int ApexY = 332;
constexpr int WedgeRadius = 1600;
constexpr int DiceStripHeight = 360;
constexpr int DarkFaceLeft = 300;
constexpr int LightFaceLeft = 1500;

}  // namespace

void CanvasColorsPreview::Clear(Rgb background) {
    if (picture_.canvas) picture_.canvas->SetBackground(background);
}

// Each wedge is a sector of 14 degrees centred on 270, with its wide end 1600 twips from the apex,
// at y = 1932. Odd columns take the dark colour.
void CanvasColorsPreview::DrawPreviewPoints() {
    Canvas* area = picture_.canvas;
    if (!area) return;
    const double start = DegreesToRadians(263);
    const double end = DegreesToRadians(277);
    for (int i = 1; i <= 6; ++i) {
        const Rgb wedge =
            i % 2 == 1 ? look_.Colours[DarkPointColour] : look_.Colours[LightPointColour];
        area->Sector(ColumnWidth * i - 196, ApexY, WedgeRadius, start, end, wedge);
    }
}

void CanvasColorsPreview::DrawPreviewPieces(int column, int count, Rgb colour) {
    Canvas* area = picture_.canvas;
    if (!area) return;
    // Columns count from the right here: column 6 stands at FirstPieceX and column 1 five spacings
    // further on.
    const int x = FirstPieceX + PieceSpacing * (6 - column);
    int y = look_.ThreeDPieces ? 1712 : 1726;
    for (int i = 0; i < count; ++i) {
        DrawPiece(*area, look_, x, y, colour, OutlineFor(colour));
        // The first piece lies at the wide end of the wedge and each further one a step nearer the
        // apex; a count of 0 draws nothing.
        y -= StackStep(look_);
    }
}

void CanvasColorsPreview::DrawPreviewDice() {
    Canvas* area = picture_.canvas;
    if (!area) return;
    const auto& c = look_.Colours;
    area->FillRect(1, 1, PreviewWidth - 1, DiceStripHeight, c[BackgroundColour]);
    area->FillRect(DarkFaceLeft, DieFaceTop, DieFaceSize, DieFaceSize - 1, c[DarkDiceColour]);
    // Each die's pips take the other die's face colour, so editing one dice colour changes both
    // dice.
    DrawDiePips(*area, DarkFaceLeft, 3, c[LightDiceColour]);
    area->FillRect(LightFaceLeft, DieFaceTop, DieFaceSize, DieFaceSize - 1, c[LightDiceColour]);
    DrawDiePips(*area, LightFaceLeft, 3, c[DarkDiceColour]);
}

}  // namespace lodrin
