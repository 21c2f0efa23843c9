#pragma once
// Everything a module of the game reaches: the one game state, the platform
// ports, the main window's model, the display and the program folder. The
// application object owns them all and hands this bundle to every module, so
// nothing hides in globals and a test can build a fresh set.

#include <filesystem>

namespace lodrin {

struct GameState;
class Platform;
class SettingsStore;
class frmMain;
class Display;

struct Context {
    GameState& g;
    Platform& platform;
    SettingsStore& settings;
    frmMain& main;
    Display& display;
    std::filesystem::path folder;  // the program folder

    // A file in the program folder.
    std::filesystem::path File(const std::string& name) const { return folder / name; }
};

}  // namespace lodrin
