// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/Game.h"

#include "ai/EvalLog.h"
#include "ai/GnubgId.h"
#include "display/PieceStyle.h"
#include "display/PointNumbers.h"
#include "flow/Commands.h"
#include "flow/Development.h"
#include "flow/History.h"
#include "flow/HumanInput.h"
#include "flow/Opponent.h"
#include "flow/SmallWindows.h"
#include "flow/Startup.h"
#include "flow/Suggest.h"
#include "flow/TurnCycle.h"
#include "flow/TypedInput.h"
#include "flow/UserData.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "store/Players.h"
#include "store/Scores.h"
#include "store/SuspendedGame.h"
#include "ui/ToolbarLayout.h"

namespace lodrin {

Game::Game(Platform& platform, SettingsStore& settings, std::filesystem::path folder,
           std::filesystem::path dataFolder)
    : ctx_{{g_, platform, settings, main_, std::move(folder), std::move(dataFolder)},
           display_,
           look_,
           development_,
           preferences_},
      pipCount_(platform) {
    LoadExpert(ctx_, expertNet_);
}

Game::~Game() = default;

void Game::Form_Load() { RunStartup(ctx_, ShowMainWindow); }

void Game::Form_Resize() { ctx_.display.RedrawBoard(); }

void Game::cmdRollDice_Click() {
    if (main_.cmdRollDice.Enabled()) RollDiceCommand(ctx_);
}

void Game::picDice1_Click() { cmdRollDice_Click(); }

void Game::picDice2_Click() { cmdRollDice_Click(); }

void Game::cmdCommit_Click() {
    if (main_.cmdCommit.Enabled()) Commit(ctx_);
}

void Game::picUpperBin_MouseUp(int, double, double) { AskDevelopmentPassword(ctx_); }

void Game::mnuLog_Click() { ToggleEvaluationLog(ctx_); }

void Game::mnuTest_Click() { ToggleTestMode(ctx_); }

void Game::mnuConcede_Click() {
    if (main_.mnuConcede.Enabled()) ConcedeCommand(ctx_);
}

void Game::mnuDouble_Click() {
    if (main_.mnuDouble.Enabled()) DoubleCommand(ctx_);
}

void Game::lblBtmCube_Click() { CubeLabelCommand(ctx_); }

void Game::mnuReplay_Click() {
    if (main_.mnuReplay.Enabled()) ReplayCommand(ctx_);
}

void Game::mnuSuspend_Click() {
    SaveSuspendedGame(ctx_, [this] { CloseEvaluationLog(ctx_); });
}

void Game::mnuSuggest_Click() { SuggestMove(ctx_); }

void Game::mnuCopyPosition_Click() {
    ctx_.platform.SetClipboardText(engine::GnubgIdOfGame(g_, ctx_.turn.Now));
}

void Game::mnuDisplay_Click() { DisplayScores(ctx_); }

void Game::mnuReset_Click() { ResetScores(ctx_); }

void Game::mnuHistory_Click() { ShowHistory(ctx_); }

void Game::mnuDelUser_Click() { DeleteUser(ctx_); }

void Game::mnuColors_Click() { ShowColors(ctx_); }

void Game::mnuSpeed_Click() { ShowSpeed(ctx_); }

void Game::mnuThreeD_Click() { ToggleThreeDPieces(ctx_, look_, ctx_.display); }
void Game::mnuSound_Click() { ToggleSound(ctx_); }

void Game::mnuPip_Click() {
    if (!main_.PipCountWindow) OpenPipCounts(ctx_, pipCount_);
}

void Game::mnuAbout_Click() { ShowSplash(ctx_, false); }

void Game::mnuManual_Click() { OpenManual(ctx_); }

void Game::mnuBoardSize_Click(int percent) { SaveBoardSize(ctx_, percent); }

void Game::mnuPointNumbers_Click() { TogglePointNumbers(ctx_); }

void Game::mnuTypeMove_Click() {
    if (main_.mnuTypeMove.Enabled()) TypeMoveCommand(ctx_);
}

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
void Game::cmdAbort_Click() { UndoClick(ctx_); }

void Game::Toolbar1_ButtonClick(const std::string& key) {
    // Buttons whose menu twin is disabled refuse with the reason; the
    // others run their menu item's command.
    struct Guard {
        const char* key;
        void (Game::*command)();
        const char* refusal;
        const char* title;  // the note after the program's name
    };
    static const Guard kGuarded[] = {
        {"suspend", &Game::mnuSuspend_Click,
         "Games can be suspended only at the beginning of a turn, before the dice have been "
         "rolled.",
         "Suspend Game"},
        {"concede", &Game::mnuConcede_Click,
         "You may not concede a game during your opponent's turn, or while the dice are in "
         "motion.",
         "Concede Game"},
        {"colors", &Game::mnuColors_Click,
         "Colors can be adjusted only at the beginning of a turn, before the dice have been "
         "rolled.",
         "Adjust Colors"},
        {"suggest", &Game::mnuSuggest_Click,
         "Suggestions can be offered only after the dice have been rolled, and before any piece "
         "has been moved.",
         "Suggest Move"},
    };
    for (const Guard& guard : kGuarded) {
        if (key != guard.key) continue;
        if (main_.MenuTwin(key)->Enabled())
            (this->*guard.command)();
        else
            ctx_.platform.MessageBox(guard.refusal, AppTitle(guard.title), MsgIcon::Warning,
                                     MsgButtons::OK);
        return;
    }
    if (key == "double") {
        if (main_.MenuTwin(key)->Enabled()) {
            mnuDouble_Click();
            return;
        }
        const char* refusal =
            !g_.DoublingEnabled ? "You chose not to permit doubling during this game."
            : g_.CubeOwner == 1 ? "You may not propose a double; I own the doubling cube."
                                : "You may propose a double only at the beginning of a turn, "
                                  "before the dice have been rolled.";
        ctx_.platform.MessageBox(refusal, AppTitle("Double Stakes"), MsgIcon::Warning,
                                 MsgButtons::OK);
    } else if (key == "shoscore") {
        mnuDisplay_Click();
    } else if (key == "reset") {
        mnuReset_Click();
    } else if (key == "setspeed") {
        mnuSpeed_Click();
    }
}

void Game::Toolbar1_Change() { SaveToolbarLayout(ctx_); }

}  // namespace lodrin
