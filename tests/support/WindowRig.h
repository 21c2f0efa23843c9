// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's state and the main window's model over the fakes, bound in the
// Env every layer under the flow takes, with fake canvases on the drawing
// areas and a program folder of its own that is removed afterwards: what
// the window models and the board display need, without the game's flow.

#include <filesystem>
#include <memory>
#include <vector>

#include "game/GameState.h"
#include "support/Fakes.h"
#include "ui/Env.h"
#include "ui/MainWindow.h"

namespace lodrin::test {

// A fake canvas attached to every drawing area of the main window.
std::vector<std::unique_ptr<FakeCanvas>> AttachFakeCanvases(frmMain& main);

struct WindowRig {
    WindowRig();
    ~WindowRig();
    WindowRig(const WindowRig&) = delete;
    WindowRig& operator=(const WindowRig&) = delete;

    GameState g;
    frmMain main;
    FakePlatform platform;
    FakeSettings settings;
    RecordingDisplay display;
    std::filesystem::path folder;
    Env env;

    std::vector<std::unique_ptr<FakeCanvas>> canvases;
    FakeCanvas& CanvasOf(Control& area);
};

}  // namespace lodrin::test
