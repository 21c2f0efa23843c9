#pragma once
// The board display of the main window, drawing onto the canvases attached to
// frmMain's drawing areas.

#include <memory>

#include "display/Display.h"

namespace lodrin {

struct Context;

std::unique_ptr<Display> MakeBoardDisplay(Context& ctx);

}  // namespace lodrin
