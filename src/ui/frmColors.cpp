// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmColors.h"

namespace lodrin {

// Red is the low byte, then green, then blue: 0x804020 gives red 32, green 64 and blue 128.
void Long2RGB(int& red, int& green, int& blue, Rgb colour) {
    red = static_cast<int>(colour & 255u);
    green = static_cast<int>((colour & 65280u) / 256u);
    blue = static_cast<int>((colour & 16711680u) / 65536u);
}

frmColors::frmColors(ColourTable& colours) : Form("frmColors", "Colors"), colours_(colours) {
    optElement0.SetChecked(true);
}

Control& frmColors::optElement(int index) {
    switch (index) {
        case 1:
            return optElement1;
        case 2:
            return optElement2;
        case 3:
            return optElement3;
        case 4:
            return optElement4;
        case 5:
            return optElement5;
        case 6:
            return optElement6;
        default:
            return optElement0;
    }
}

Control& frmColors::scrColors(int index) {
    return index == 1 ? scrColors1 : index == 2 ? scrColors2 : scrColors0;
}

// The order must match the optElement numbers, since scrColors_Change tests for 2 and 3 as the
// pieces and 5 and 6 as the dice. An index out of range gives entry 0.
ColourEntry frmColors::ElementColour(int index) {
    static constexpr ColourEntry kEntries[ElementCount] = {
        DarkPointColour,  LightPointColour, DarkPieceColour, LightPieceColour,
        BackgroundColour, DarkDiceColour,   LightDiceColour};
    return kEntries[index >= 0 && index < ElementCount ? index : 0];
}

int frmColors::SelectedElement() const {
    const Control* options[ElementCount] = {&optElement0, &optElement1, &optElement2, &optElement3,
                                            &optElement4, &optElement5, &optElement6};
    for (int i = 0; i < ElementCount; ++i)
        if (options[i]->Checked()) return i;
    return 0;
}

Control* frmColors::FrameOf(const Control& c) {
    for (int i = 0; i < ElementCount; ++i)
        if (&c == &optElement(i)) return &Frame1;
    return nullptr;
}

void frmColors::Form_Load() {
    // The copy for cmdQuit_Click is taken before optElement_Click, whose slider changes write to
    // colours_.
    remembered_ = colours_;
    if (preview_) preview_->DrawPreviewPoints();
    optElement_Click(0);
    DrawPieces();
    // The tick is not stored but worked out from the colours: it is set when both dice colours
    // equal their piece colours, and the dice options are then disabled.
    const bool matched = colours_[DarkDiceColour] == colours_[DarkPieceColour] &&
                         colours_[LightDiceColour] == colours_[LightPieceColour];
    chkDice.SetChecked(matched);
    optElement5.SetEnabled(!matched);
    optElement6.SetEnabled(!matched);
    if (preview_) preview_->DrawPreviewDice();
}

void frmColors::optElement_Click(int index) {
    if (index < 0 || index >= ElementCount || !optElement(index).Enabled()) return;
    for (int i = 0; i < ElementCount; ++i) optElement(i).SetChecked(i == index);
    // The bytes are taken first, so the change events of the sliders that
    // follow leave the colour as it is.
    Long2RGB(bytes_[0], bytes_[1], bytes_[2], colours_[ElementColour(index)]);
    // scrColors_Change builds the colour from all three bytes. With these preloaded, going from
    // 10, 20, 30 to 40, 50, 60 writes 40, 50, 60 at the first slider, not the mixture 40, 20, 30.
    const std::array<int, 3> bytes = bytes_;
    for (int i = 0; i < 3; ++i) SetSlider(i, bytes[static_cast<std::size_t>(i)]);
}

void frmColors::SetSlider(int index, int value) {
    Control& slider = scrColors(index);
    // An unchanged slider raises no change, which also saves a redraw of the preview.
    if (slider.Value() == value) return;
    slider.SetValue(value);
    scrColors_Change(index);
}

void frmColors::scrColors_Change(int index) {
    if (index < 0 || index > 2) return;
    bytes_[static_cast<std::size_t>(index)] = scrColors(index).Value();
    const Rgb colour = RGB(bytes_[0], bytes_[1], bytes_[2]);
    auto& c = colours_;
    const int element = SelectedElement();
    // The selected element gets its colour first, because the cases below copy the new piece
    // colour to the dice while chkDice is ticked.
    c[ElementColour(element)] = colour;
    switch (element) {
        case 2:
            if (chkDice.Checked()) c[DarkDiceColour] = c[DarkPieceColour];
            break;
        case 3:
            if (chkDice.Checked()) c[LightDiceColour] = c[LightPieceColour];
            break;
        case 5:
        case 6:
            // A dice colour changed by itself no longer follows the pieces, so the tick goes.
            chkDice.SetChecked(false);
            break;
        default:
            break;
    }
    RedrawPreview();
}

// Flips the tick itself, so it must be called once per click, with the box still in its old state.
void frmColors::chkDice_Click() {
    chkDice.SetChecked(!chkDice.Checked());
    if (chkDice.Checked()) {
        colours_[DarkDiceColour] = colours_[DarkPieceColour];
        colours_[LightDiceColour] = colours_[LightPieceColour];
        optElement5.SetEnabled(false);
        optElement6.SetEnabled(false);
        // Element 5 or 6 may have been selected and is now disabled, so the selection moves to
        // element 0, which also resets the sliders.
        optElement_Click(0);
    } else {
        optElement5.SetEnabled(true);
        optElement6.SetEnabled(true);
    }
    // Needed even after optElement_Click, which redraws nothing when no slider moves.
    if (preview_) preview_->DrawPreviewDice();
}

void frmColors::RedrawPreview() {
    if (!preview_) return;
    // Clearing comes first, as it would wipe whatever was drawn before it.
    preview_->Clear(colours_[BackgroundColour]);
    preview_->DrawPreviewPoints();
    DrawPieces();
    preview_->DrawPreviewDice();
}

void frmColors::DrawPieces() {
    if (!preview_) return;
    // Two pieces on each of four columns, counted from the right: light,
    // dark on the left, dark, light on the right.
    preview_->DrawPreviewPieces(6, 2, colours_[LightPieceColour]);
    preview_->DrawPreviewPieces(5, 2, colours_[DarkPieceColour]);
    preview_->DrawPreviewPieces(2, 2, colours_[DarkPieceColour]);
    preview_->DrawPreviewPieces(1, 2, colours_[LightPieceColour]);
}

void frmColors::cmdDone_Click() { Unload(); }

void frmColors::cmdQuit_Click() {
    // The colours are restored before Unload, so OnUnload already sees the old ones. cmdDone_Click
    // skips this step and keeps the edits.
    colours_ = remembered_;
    Unload();
}

void frmColors::Unload() {
    if (unloaded_) return;
    // Set before the callback, so an OnUnload that calls Unload again returns at once and the
    // callback runs only once.
    unloaded_ = true;
    if (OnUnload) OnUnload();
}

}  // namespace lodrin
