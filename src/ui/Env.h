#pragma once
// What every layer under the game's flow reaches: the one game state, the
// platform ports, the main window's model and the program folder. The
// application object owns them all; the flow's Context adds the board
// display, so a Context passes wherever an Env is asked for.

#include <filesystem>
#include <string>

namespace lodrin {

struct GameState;
class Platform;
class SettingsStore;
class frmMain;

struct Env {
    GameState& g;
    Platform& platform;
    SettingsStore& settings;
    frmMain& main;
    std::filesystem::path folder;  // the program folder

    // A file in the program folder.
    std::filesystem::path File(const std::string& name) const { return folder / name; }
};

}  // namespace lodrin
