// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours dialog's preview drawn onto its drawing area: six wedges like a
// lower quadrant's, two pieces on each of four columns and a dark and a light
// die, all in the colour table as it is being edited.

#include "display/BoardLook.h"
#include "ui/frmColors.h"

namespace lodrin {

class Control;

class CanvasColorsPreview : public ColorsPreview {
public:
    CanvasColorsPreview(Control& picture, const BoardLook& look) : picture_(picture), look_(look) {}

    void Clear(Rgb background) override;
    void DrawPreviewPoints() override;
    void DrawPreviewPieces(int column, int count, Rgb colour) override;
    void DrawPreviewDice() override;

private:
    Control& picture_;
    const BoardLook& look_;
};

}  // namespace lodrin
