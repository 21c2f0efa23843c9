// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's model as the ports see it: the platform shows a window for it,
// finding the view by the model's name. The window models themselves (ui's
// Form and its dialogs) derive from it.

#include <string>

namespace lodrin {

class WindowModel {
public:
    virtual ~WindowModel() = default;
    // The window's name, as "frmUName".
    virtual const std::string& Name() const = 0;
};

}  // namespace lodrin
