// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every layer under the game's flow reaches: the one game state, the
// platform ports, the main window's model and the two folders. The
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
    // Every member is named, so that no folder is left empty by mistake (an
    // empty folder would put the players' files in the working folder).
    Env(GameState& state, Platform& ports, SettingsStore& store, frmMain& window,
        std::filesystem::path programFolder, std::filesystem::path playersFolder)
        : g(state),
          platform(ports),
          settings(store),
          main(window),
          folder(std::move(programFolder)),
          dataFolder(std::move(playersFolder)) {}

    GameState& g;
    Platform& platform;
    SettingsStore& settings;
    frmMain& main;
    // The program's own files (toolbar pictures, cursors, sounds, the splash
    // picture, the manual). Installed, the folder it was installed with.
    std::filesystem::path folder;
    // The players' files (scores, suspended games, defaults, colours, the
    // evaluation log, "LastPlayer.TXT"). Installed, the user's own data
    // folder, so that people sharing a machine keep their own; run from
    // the build tree, or with --folder, the same folder as the program's.
    std::filesystem::path dataFolder;

    // A file of the program's own.
    std::filesystem::path File(const std::string& name) const { return folder / name; }
};

}  // namespace lodrin
