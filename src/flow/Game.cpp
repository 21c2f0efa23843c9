// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Game.h"

#include "display/Display.h"
#include "flow/AnalysisKeeper.h"
#include "flow/BoardKeys.h"
#include "flow/CommandTable.h"
#include "flow/Commands.h"
#include "flow/Development.h"
#include "flow/HumanInput.h"
#include "flow/Opponent.h"
#include "flow/Startup.h"
#include "ui/ToolbarLayout.h"

namespace lodrin {

// Building the object wires the shared Context to the state, window model and display, then loads
// the Expert's network and, where that succeeds, starts the keeper that analyses finished games.
// After that, control enters through the window's events: each handler forwards its event in one
// call through ctx_, so the handlers hold no rules of play. Form_Load starts the program's flow
// and StopBackgroundWork ends the work that runs beside it.
Game::Game(Platform& platform, SettingsStore& settings, std::filesystem::path folder,
           std::filesystem::path dataFolder)
    : ctx_{{g_, platform, settings, main_, std::move(folder), std::move(dataFolder)},
           display_,
           look_,
           development_,
           preferences_},
      pipCount_(platform) {
    ctx_.pipCount = &pipCount_;
    ctx_.moves = &moves_;
    // Comes before the test below, which depends on what this leaves in expertNet_. Without a
    // network, analysis_ and ctx_.analysis both stay null.
    LoadExpert(ctx_, expertNet_);
    if (expertNet_) {
        // Each game is judged by the network the Expert plays with, at 1-ply.
        analysis_ =
            std::make_unique<AnalysisKeeper>(*expertNet_, [&platform](std::function<void()> task) {
                // The lambda holds the platform by reference, so the platform must outlive the
                // keeper.
                platform.RunOnWindowThread(std::move(task));
            });
        // ctx_.analysisKept is looked up at each call, not captured here, so a window can set or
        // clear it at any time; while it is empty the news is dropped.
        analysis_->onKept = [this](std::uint64_t key) {
            if (ctx_.analysisKept) ctx_.analysisKept(key);
        };
        ctx_.analysis = analysis_.get();
    }
}

Game::~Game() = default;

void Game::StopBackgroundWork() {
    // There is no keeper when the network did not load.
    if (analysis_) analysis_->Cancel();
}

void Game::Form_Load() { RunStartup(ctx_, ShowMainWindow); }

void Game::Form_Resize() { ctx_.display.RedrawBoard(); }

void Game::Command_Click(CommandId id, CommandSource from, int choice) {
    RunCommand(ctx_, id, from, choice);
}

void Game::picDice1_Click() { RunCommand(ctx_, CommandId::cmdRollDice, CommandSource::DiceStrip); }

void Game::picDice2_Click() { RunCommand(ctx_, CommandId::cmdRollDice, CommandSource::DiceStrip); }

void Game::lblBtmCube_Click() { CubeLabelCommand(ctx_); }

void Game::picUpperBin_MouseUp(int, double, double) { AskDevelopmentPassword(ctx_); }

// The quadrants are numbered clockwise from the lower right, 1 to 4, and each press and release
// pair must pass the same number. A press forwards only x; the button and y reach the handler with
// the release.
void Game::picLowerRightBoard_MouseDown(int, double x, double) { QuadrantMouseDown(ctx_, 1, x); }
void Game::picLowerRightBoard_MouseUp(int button, double x, double y) {
    QuadrantMouseUp(ctx_, 1, button, x, y);
}
void Game::picLowerLeftBoard_MouseDown(int, double x, double) { QuadrantMouseDown(ctx_, 2, x); }
void Game::picLowerLeftBoard_MouseUp(int button, double x, double y) {
    QuadrantMouseUp(ctx_, 2, button, x, y);
}
void Game::picUpperLeftBoard_MouseDown(int, double x, double) { QuadrantMouseDown(ctx_, 3, x); }
void Game::picUpperLeftBoard_MouseUp(int button, double x, double y) {
    QuadrantMouseUp(ctx_, 3, button, x, y);
}
void Game::picUpperRightBoard_MouseDown(int, double x, double) { QuadrantMouseDown(ctx_, 4, x); }
void Game::picUpperRightBoard_MouseUp(int button, double x, double y) {
    QuadrantMouseUp(ctx_, 4, button, x, y);
}
void Game::picLowerBar_MouseDown(int, double, double) { LowerBarMouseDown(ctx_); }
void Game::picLowerBar_MouseUp(int button, double x, double y) {
    LowerBarMouseUp(ctx_, button, x, y);
}
void Game::picUpperBar_MouseUp(int, double, double) { UpperBarMouseUp(ctx_); }

void Game::picBoard_KeyDown(BoardKey key) { BoardKeyDown(ctx_, key); }
void Game::picBoard_Focus(bool marked) { BoardFocusChanged(ctx_, marked); }

void Game::Toolbar1_Change() { SaveToolbarLayout(ctx_); }

}  // namespace lodrin
