// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object: it owns the one game state, the main window's
// model and the board display, binds them with the platform ports into the
// Context every module receives, and handles the main window's events.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ai/NeuralNet.h"
#include "display/BoardDisplay.h"
#include "display/BoardLook.h"
#include "flow/AnalysisKeeper.h"
#include "flow/Context.h"
#include "flow/Development.h"
#include "flow/Preferences.h"
#include "game/GameState.h"
#include "ui/MainEvents.h"
#include "ui/MainWindow.h"
#include "ui/frmMoves.h"
#include "ui/frmPipCount.h"

namespace lodrin {

class Platform;
class SettingsStore;

class Game : public frmMainEvents {
public:
    // The program's own files lie in `folder`, the players' in `dataFolder`.
    Game(Platform& platform, SettingsStore& settings, std::filesystem::path folder,
         std::filesystem::path dataFolder);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameState& State() { return g_; }
    frmMain& Main() { return main_; }
    Context& Ctx() { return ctx_; }
    Display& BoardDisplay() { return display_; }

    // Shows the main window; start-up calls it once the defaults are set.
    std::function<void()> ShowMainWindow;

    // Stops the work the game runs beside the window (the analysis of the
    // finished games), for the program's end; nothing half done is kept.
    void StopBackgroundWork();

    void Form_Load() override;
    void Form_Resize() override;

    // Every command, from its menu item, button, key or toolbar entry, runs
    // through the command table (flow/CommandTable), which runs it only
    // while it is offered.
    void Command_Click(CommandId id, CommandSource from, int choice) override;
    // A dice strip is Roll Dice; the cube label offers a double while the
    // cube shows more than 1.
    void picDice1_Click() override;
    void picDice2_Click() override;
    void lblBtmCube_Click() override;

    // The development menu, revealed by the password at the computer's bin.
    void picUpperBin_MouseUp(int button, double x, double y) override;

    // The human's moves on the board and the bars.
    void picLowerRightBoard_MouseDown(int button, double x, double y) override;
    void picLowerRightBoard_MouseUp(int button, double x, double y) override;
    void picLowerLeftBoard_MouseDown(int button, double x, double y) override;
    void picLowerLeftBoard_MouseUp(int button, double x, double y) override;
    void picUpperLeftBoard_MouseDown(int button, double x, double y) override;
    void picUpperLeftBoard_MouseUp(int button, double x, double y) override;
    void picUpperRightBoard_MouseDown(int button, double x, double y) override;
    void picUpperRightBoard_MouseUp(int button, double x, double y) override;
    void picLowerBar_MouseDown(int button, double x, double y) override;
    void picLowerBar_MouseUp(int button, double x, double y) override;
    void picUpperBar_MouseUp(int button, double x, double y) override;

    // The board as one control for the keys.
    void picBoard_KeyDown(BoardKey key) override;
    void picBoard_Focus(bool marked) override;

    void Toolbar1_Change() override;

private:
    GameState g_;
    frmMain main_;
    BoardLook look_;
    DevelopmentState development_;
    PreferencesState preferences_;
    std::optional<engine::NeuralNet> expertNet_;
    // The display keeps a reference to the Context it draws for; it only
    // stores it when built, so it can come first.
    lodrin::BoardDisplay display_{ctx_, look_};
    Context ctx_;
    // The pip-count window's model, shown while PipCountWindow points to it.
    frmPipCount pipCount_;
    // The Moves window's model, shown while it says so.
    frmMoves moves_;
    // Last: it stops before anything it reads goes.
    std::unique_ptr<AnalysisKeeper> analysis_;
};

}  // namespace lodrin
