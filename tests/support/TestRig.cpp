// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestRig.h"

#include "support/WindowRig.h"

namespace lodrin::test {

// Builds the two rigs over fresh folders and removes each folder afterwards through an error_code,
// so a failed removal does not throw.
TestRig::TestRig()
    : folder(FreshFolder()),
      ctx{{g, platform, settings, main, folder, folder}, display, look, development, preferences},
      canvases(AttachFakeCanvases(main)) {}

TestRig::~TestRig() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

FakeCanvas& TestRig::CanvasOf(Control& area) { return *static_cast<FakeCanvas*>(area.canvas); }

GameRig::GameRig() : folder(FreshFolder()) {
    game = std::make_unique<Game>(platform, settings, folder, folder);
}

GameRig::~GameRig() {
    // Members are destroyed only after this body, so the game is ended by hand before its folder
    // goes.
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace lodrin::test
