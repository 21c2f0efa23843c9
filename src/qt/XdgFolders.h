// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's base folders of the desktop's rules: a variable that is unset,
// empty or relative counts as unset, and its default under the home folder
// is used.

#include <QString>

namespace lodrin::qt {

// $XDG_DATA_HOME, else ~/.local/share.
QString DataHome();
// $XDG_CONFIG_HOME, else ~/.config.
QString ConfigHome();

}  // namespace lodrin::qt
