// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh game for one test: the state, the main window's model, the fakes
// and the Context that binds them, with a program folder of its own that is
// removed afterwards.

#include <filesystem>
#include <memory>

#include "display/BoardLook.h"
#include "flow/Context.h"
#include "flow/Development.h"
#include "flow/Game.h"
#include "flow/Preferences.h"
#include "game/GameState.h"
#include "support/Fakes.h"
#include "support/StoreRig.h"
#include "ui/MainWindow.h"

namespace lodrin::test {

struct TestRig {
    TestRig();
    ~TestRig();
    TestRig(const TestRig&) = delete;
    TestRig& operator=(const TestRig&) = delete;

    GameState g;
    frmMain main;
    FakePlatform platform;
    FakeSettings settings;
    RecordingDisplay display;
    BoardLook look;
    DevelopmentState development;
    PreferencesState preferences;
    std::filesystem::path folder;
    Context ctx;

    // Canvases attached to every drawing area of the main window.
    std::vector<std::unique_ptr<FakeCanvas>> canvases;
    FakeCanvas& CanvasOf(Control& area);
};

// The whole application object over the fakes, for the main window's
// handlers, with a program folder of its own that is removed afterwards.
struct GameRig {
    GameRig();
    ~GameRig();
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    FakePlatform platform;
    FakeSettings settings;
    std::filesystem::path folder;
    std::unique_ptr<Game> game;
};

}  // namespace lodrin::test
