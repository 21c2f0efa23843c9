// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window models. Every control the program enables, checks, captions or moves
// is a named member of its form holding plain data; a change notifies the
// form's one listener, so the real window mirrors it at once.

#include <functional>
#include <string>
#include <vector>

#include "game/AppName.h"
#include "platform/WindowModel.h"

namespace lodrin {

// The name with a bracketed note, as "Lodrin [Suggest Move]".
inline std::string AppTitle(const std::string& note) {
    return std::string(AppName) + " [" + note + "]";
}

class Canvas;
class Form;

// What a screen reader says about a control or a part of it: a short name
// ("Point 6") and what it shows ("2 of your pieces").
struct AccessibleText {
    std::string name;
    std::string description;
    bool operator==(const AccessibleText&) const = default;
};

enum class ControlKind {
    Button,
    Label,
    TextBox,
    Frame,
    Picture,  // a retained drawing area
    Line,
    Menu,  // a menu title or item
    Separator,
    ToolButton,
    ToolSeparator,
    Toolbar,
    OptionButton,
    CheckBox,
    Slider,
    ComboBox,
    ListBox,  // a list of rows the user chooses from
    KeyArea,  // takes the keyboard for what lies under it; draws nothing
};

// The command a control carries, by its number in its form's list of
// commands, and the key that gives it ("Ctrl+M").
struct Carries {
    int command = -1;
    std::string shortcut;
};

class Control {
public:
    Control(Form& form, std::string name, ControlKind kind, std::string text = {}, int left = 0,
            int top = 0, int width = 0, int height = 0);
    // A control inside another of the same form: a menu item under its
    // menu, an area in its frame (placed relative to it), an entry of a
    // toolbar.
    Control(Control& parent, std::string name, ControlKind kind, std::string text = {},
            int left = 0, int top = 0, int width = 0, int height = 0);
    // A button or a menu item that carries a command.
    Control(Form& form, std::string name, ControlKind kind, std::string text, int left, int top,
            int width, int height, Carries carries);
    Control(Control& parent, std::string name, ControlKind kind, std::string text, Carries carries);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    ControlKind Kind() const { return kind_; }
    // The control this one stands in or hangs under; nullptr for the form.
    Control* Parent() const { return parent_; }

    bool Enabled() const { return enabled_; }
    bool Visible() const { return visible_; }
    bool Checked() const { return checked_; }
    const std::string& Text() const { return text_; }
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Value() const { return value_; }

    void SetEnabled(bool on);
    void SetVisible(bool on);
    void SetChecked(bool on);
    void SetText(const std::string& text);
    // Shows `text` for a moment, as a frame of a blink: the window shows it
    // like any text, but assistive technology is not told, since the
    // control's settled text comes back at once with SetText.
    void ShowPassingText(const std::string& text);
    // Whether the text shown is such a passing one.
    bool Passing() const { return passing_; }
    void SetValue(int value);
    void Move(int left, int top);
    void Move(int left, int top, int width, int height);
    // Gives this control the keyboard focus.
    void SetFocus();

    // What assistive technology reads for the control, and for an area
    // that shows several things (a quadrant's six points) one entry for
    // each, left to right. A change is told like any other.
    const AccessibleText& Accessible() const { return accessible_; }
    const std::vector<AccessibleText>& AccessibleParts() const { return accessibleParts_; }
    void SetAccessible(const AccessibleText& text);
    void SetAccessibleParts(const std::vector<AccessibleText>& parts);

    // A drawing area's retained canvas, attached by the window that shows it.
    Canvas* canvas = nullptr;

    // Free text the view may use (tooltip, key of a toolbar button, a menu
    // item's keyboard shortcut such as "Ctrl+C").
    std::string Key;
    std::string ToolTip;
    std::string Shortcut;
    // A menu item that shows a tick the game sets.
    bool Checkable = false;
    // The command the control carries, by its number in its form's list of
    // commands; -1 for none.
    int Command = -1;

private:
    void Changed();

    Form& form_;
    Control* parent_ = nullptr;
    std::string name_;
    ControlKind kind_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    bool passing_ = false;
    std::string text_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    int value_ = 0;
    AccessibleText accessible_;
    std::vector<AccessibleText> accessibleParts_;
};

// A line drawn on a form, from X1,Y1 to X2,Y2.
class LineControl : public Control {
public:
    LineControl(Form& form, std::string name, int x1, int y1, int x2, int y2)
        : Control(form, std::move(name), ControlKind::Line, {}, x1, y1, x2, y2) {}
    int X1() const { return Left(); }
    int Y1() const { return Top(); }
    int X2() const { return Width(); }
    int Y2() const { return Height(); }
    void SetX(int x1, int x2) { Move(x1, Y1(), x2, Y2()); }
};

// A window model: its name, caption and the controls registered with it.
class Form : public WindowModel {
public:
    explicit Form(std::string name, std::string caption = {});
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const override { return name_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    // The one listener; the view sets it and is told of every change.
    using Listener = std::function<void(const Control*)>;  // nullptr: the form itself
    void SetListener(Listener listener) { listener_ = std::move(listener); }

    // Told when a control asks for the keyboard focus.
    using FocusListener = std::function<void(const Control&)>;
    void SetFocusListener(FocusListener listener) { focusListener_ = std::move(listener); }
    // The control that last asked for the focus, or nullptr.
    const Control* Focused() const { return focused_; }

    const std::vector<Control*>& Controls() const { return controls_; }
    Control* Find(const std::string& name) const;

private:
    friend class Control;
    void Register(Control* c) { controls_.push_back(c); }
    void Notify(const Control* c) {
        if (listener_) listener_(c);
    }

    void NotifyFocus(const Control& c) {
        focused_ = &c;
        if (focusListener_) focusListener_(c);
    }

    std::string name_;
    std::string caption_;
    Listener listener_;
    FocusListener focusListener_;
    const Control* focused_ = nullptr;
    std::vector<Control*> controls_;
};

}  // namespace lodrin
