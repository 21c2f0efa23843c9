// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours dialog: three red, green and blue sliders edit the seven board
// colours one element at a time while a small preview shows points, pieces
// and dice in the colours being edited. The colour table changes at once;
// the board, the pieces and the colours file follow when the dialog closes.

#include <array>
#include <functional>

#include "game/ColourTable.h"
#include "platform/Canvas.h"
#include "ui/Form.h"

namespace lodrin {

// Splits a colour into its red, green and blue bytes.
void Long2RGB(int& red, int& green, int& blue, Rgb colour);

// What draws the preview of the colours dialog onto its drawing area; the
// board display provides it, since the pieces and dice are drawn as on the
// board.
class ColorsPreview {
public:
    virtual ~ColorsPreview() = default;
    // Sets the area's background (clearing it).
    virtual void Clear(Rgb background) = 0;
    // Six wedges like a lower quadrant's.
    virtual void DrawPreviewPoints() = 0;
    // `count` pieces on the column `column` counted from the right (1 to 6).
    virtual void DrawPreviewPieces(int column, int count, Rgb colour) = 0;
    // The dice strip with a dark and a light die showing three.
    virtual void DrawPreviewDice() = 0;
};

class frmColors : public Form {
public:
    explicit frmColors(ColourTable& colours);

    static constexpr int FormWidth = 5550;
    static constexpr int FormHeight = 4755;
    static constexpr int ElementCount = 7;

    Control Picture1{*this, "Picture1", ControlKind::Picture, {}, 240, 480, 2356, 1932};
    Control Frame1{*this, "Frame1", ControlKind::Frame, "Element", 3120, 360, 2172, 2892};
    // The option buttons in the order they stand in the frame; their index
    // names the colour they edit (ElementColour).
    Control optElement0{
        *this, "optElement(0)", ControlKind::OptionButton, "Dark &points", 240, 240, 1692, 252};
    Control optElement1{
        *this, "optElement(1)", ControlKind::OptionButton, "&Light points", 240, 600, 1692, 252};
    Control optElement2{
        *this, "optElement(2)", ControlKind::OptionButton, "Dar&k pieces", 240, 960, 1692, 252};
    Control optElement3{
        *this, "optElement(3)", ControlKind::OptionButton, "Light piece&s", 240, 1320, 1692, 252};
    Control optElement5{
        *this, "optElement(5)", ControlKind::OptionButton, "Da&rk dice", 240, 1680, 1572, 252};
    Control optElement6{
        *this, "optElement(6)", ControlKind::OptionButton, "Light di&ce", 240, 2040, 1452, 252};
    Control optElement4{
        *this, "optElement(4)", ControlKind::OptionButton, "&Background", 240, 2400, 1692, 252};
    Control chkDice{*this, "chkDice", ControlKind::CheckBox, "Match dice to stones", 240, 2640,
                    2292,  252};
    Control lblRed{*this, "lblRed", ControlKind::Label, "Red", 156, 3504, 564, 252};
    Control lblGreen{*this, "lblGreen", ControlKind::Label, "Green", 156, 3864, 564, 252};
    Control lblBlue{*this, "lblBlue", ControlKind::Label, "Blue", 156, 4224, 564, 252};
    Control scrColors0{*this, "scrColors(0)", ControlKind::Slider, {}, 900, 3480, 1502, 252};
    Control scrColors1{*this, "scrColors(1)", ControlKind::Slider, {}, 900, 3840, 1502, 252};
    Control scrColors2{*this, "scrColors(2)", ControlKind::Slider, {}, 900, 4200, 1502, 252};
    Control cmdDone{*this, "cmdDone", ControlKind::Button, "&OK", 3840, 3480, 1452, 448};
    Control cmdQuit{*this, "cmdQuit", ControlKind::Button, "Ca&ncel", 3840, 4080, 1452, 448};

    // The sliders run from 0 to 255 with a large step of 63.
    static constexpr int SliderMax = 255;
    static constexpr int SliderLargeStep = 63;

    Control& optElement(int index);
    Control& scrColors(int index);
    // The colour table entry an option button edits.
    static ColourEntry ElementColour(int index);
    // The option button selected, 0 to 6.
    int SelectedElement() const;
    // The frame a control lies in, or nullptr.
    Control* FrameOf(const Control& c);

    // The drawer of the preview; the dialog draws nothing without one.
    void SetPreview(ColorsPreview* preview) { preview_ = preview; }

    // Remembers the colours, draws the preview and sets the sliders and
    // "Match dice to stones" from the colours.
    void Form_Load();
    // Selects an element and sets the sliders to its colour.
    void optElement_Click(int index);
    // A slider moved (also while its thumb is dragged): the view has put the
    // new value into the slider; the selected element takes the new colour.
    void scrColors_Change(int index);
    // "Match dice to stones" toggled by the user.
    void chkDice_Click();
    // OK keeps the colours; Cancel restores those the dialog opened with.
    // Both close the dialog.
    void cmdDone_Click();
    void cmdQuit_Click();

    // Draws the whole preview afresh: background, points, pieces, dice. The
    // view calls it once it has given the drawing area its canvas.
    void RedrawPreview();

    // The colours as they were when the dialog opened.
    const std::array<Rgb, 8>& Remembered() const { return remembered_; }
    bool Unloaded() const { return unloaded_; }
    // Called when the dialog closes, so the view can close its window.
    std::function<void()> OnUnload;

private:
    void SetSlider(int index, int value);
    void DrawPieces();
    void Unload();

    ColourTable& colours_;
    ColorsPreview* preview_ = nullptr;
    ColourTable remembered_{};
    std::array<int, 3> bytes_{};  // red, green, blue of the slider set
    bool unloaded_ = false;
};

}  // namespace lodrin
