// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WindowRig.h"

#include "support/StoreRig.h"

namespace lodrin::test {

// Gives each picture control of the main window a fake canvas; the controls hold plain pointers,
// so the returned vector must outlive their use.
std::vector<std::unique_ptr<FakeCanvas>> AttachFakeCanvases(frmMain& main) {
    std::vector<std::unique_ptr<FakeCanvas>> canvases;
    for (Control* c : main.Controls()) {
        if (c->Kind() != ControlKind::Picture) continue;
        canvases.push_back(std::make_unique<FakeCanvas>(c->Name()));
        // The pointer stays good when the vector grows or is returned, since each canvas is a heap
        // object of its own.
        c->canvas = canvases.back().get();
    }
    return canvases;
}

WindowRig::WindowRig()
    : folder(FreshFolder()),
      env{g, platform, settings, main, folder, folder},
      canvases(AttachFakeCanvases(main)) {}

WindowRig::~WindowRig() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

// The area must be a picture control of this rig's main window, for only those were given a
// FakeCanvas.
FakeCanvas& WindowRig::CanvasOf(Control& area) { return *static_cast<FakeCanvas*>(area.canvas); }

}  // namespace lodrin::test
