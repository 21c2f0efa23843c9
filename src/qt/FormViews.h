// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The views of the small modal windows. A view is a QDialog built for one
// form model; QtPlatform::ShowModal finds it here by the form's name, shows
// it modally and returns when it has finished.
//
// Register views from a function that start-up calls (RegisterFormViews in
// QtApp.cpp): a registrar object at namespace scope in this static library
// would be dropped by the linker when nothing else refers to its file.

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

namespace lodrin {
class Form;
}

namespace lodrin::qt {

using FormViewFactory = std::function<std::unique_ptr<QDialog>(lodrin::Form&, QWidget* parent)>;

// Registers (or replaces) the view of the form with this name.
void RegisterFormView(const std::string& formName, FormViewFactory factory);
// The registered view of a form, or nullptr.
const FormViewFactory* FindFormView(const std::string& formName);

}  // namespace lodrin::qt
