// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Form.h"

namespace lodrin {

// Holds the state of a form's controls as plain data and passes each real change to the form's
// listener. A control registers itself with its form while it is constructed, so the form lists
// controls in construction order, by pointer and without owning them. The setters compare first,
// then store, then call Changed, so the listener already reads the new value and a repeated value
// causes no call.
Control::Control(Form& form, std::string name, ControlKind kind, std::string text, int left,
                 int top, int width, int height)
    : form_(form),
      name_(std::move(name)),
      kind_(kind),
      text_(std::move(text)),
      left_(left),
      top_(top),
      width_(width),
      height_(height) {
    form_.Register(this);
}

Control::Control(Control& parent, std::string name, ControlKind kind, std::string text, int left,
                 int top, int width, int height)
    : Control(parent.form_, std::move(name), kind, std::move(text), left, top, width, height) {
    // The delegated constructor has already registered the control, so at registration its parent
    // is still null.
    parent_ = &parent;
}

Control::Control(Form& form, std::string name, ControlKind kind, std::string text, int left,
                 int top, int width, int height, Carries carries)
    : Control(form, std::move(name), kind, std::move(text), left, top, width, height) {
    Command = carries.command;
    Shortcut = std::move(carries.shortcut);
}

Control::Control(Control& parent, std::string name, ControlKind kind, std::string text,
                 Carries carries)
    : Control(parent, std::move(name), kind, std::move(text)) {
    Command = carries.command;
    Shortcut = std::move(carries.shortcut);
}

void Control::Changed() { form_.Notify(this); }

void Control::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Changed();
}

void Control::SetVisible(bool on) {
    if (visible_ == on) return;
    visible_ = on;
    Changed();
}

void Control::SetChecked(bool on) {
    if (checked_ == on) return;
    checked_ = on;
    Changed();
}

void Control::SetText(const std::string& text) {
    // After ShowPassingText("A"), SetText("A") must still go through: the text is equal, but the
    // passing mark has to be cleared and the listener told that the text is settled.
    if (text_ == text && !passing_) return;
    text_ = text;
    passing_ = false;
    Changed();
}

void Control::ShowPassingText(const std::string& text) {
    if (text_ == text) return;
    text_ = text;
    passing_ = true;
    Changed();
}

void Control::SetValue(int value) {
    if (value_ == value) return;
    value_ = value;
    Changed();
}

void Control::SetAccessible(const AccessibleText& text) {
    if (accessible_ == text) return;
    accessible_ = text;
    Changed();
}

void Control::SetAccessibleParts(const std::vector<AccessibleText>& parts) {
    if (accessibleParts_ == parts) return;
    accessibleParts_ = parts;
    Changed();
}

// Has no equality check, so asking again for the focus tells the listener again.
void Control::SetFocus() { form_.NotifyFocus(*this); }

// For a LineControl width and height hold X2 and Y2, so this shifts only its first end.
void Control::Move(int left, int top) { Move(left, top, width_, height_); }

void Control::Move(int left, int top, int width, int height) {
    if (left_ == left && top_ == top && width_ == width && height_ == height) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed();
}

Form::Form(std::string name, std::string caption)
    : name_(std::move(name)), caption_(std::move(caption)) {}

void Form::SetCaption(const std::string& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    // A null control stands for the form itself.
    Notify(nullptr);
}

Control* Form::Find(const std::string& name) const {
    // With duplicate names the one registered first is found.
    for (Control* c : controls_)
        if (c->Name() == name) return c;
    return nullptr;
}

}  // namespace lodrin
