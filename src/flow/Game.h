#pragma once
// The application object: it owns the one game state, the main window's
// model and the board display, binds them with the platform ports into the
// Context every module receives, and handles the main window's events.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "display/Display.h"
#include "flow/MainEvents.h"
#include "flow/MainWindow.h"
#include "game/Context.h"
#include "game/GameState.h"

namespace lodrin {

class Platform;
class SettingsStore;

class Game : public frmMainEvents {
public:
    Game(Platform& platform, SettingsStore& settings, std::filesystem::path folder);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameState& State() { return g_; }
    frmMain& Main() { return main_; }
    Context& Ctx() { return ctx_; }
    Display& BoardDisplay() { return *display_; }

    // Shows the main window; start-up calls it once the defaults are set.
    std::function<void()> ShowMainWindow;

    void Form_Load() override;
    void Form_Resize() override;

    void mnuSuspend_Click() override;
    void mnuSuggest_Click() override;
    void mnuDisplay_Click() override;
    void mnuReset_Click() override;
    void mnuDelUser_Click() override;
    void mnuThreeD_Click() override;
    void mnuBoardSize_Click(int percent) override;

    void Toolbar1_ButtonClick(const std::string& key) override;
    void Toolbar1_Change() override;

private:
    // The display is made from a Context, which needs a display: the one it
    // is made with forwards to it once it exists.
    class ForwardingDisplay : public Display {
    public:
        Display* target = nullptr;
        void RedrawBoard() override;
        void RedrawParts(int barPlayer, int binPlayer, int pointA, int pointB,
                         bool withCube) override;
        void DrawPointPieces(int point, int selectedCount) override;
        void DrawBarPieces(int player, int selectedCount) override;
        void DrawDie(int die, int position, int value) override;
        void ClearDice() override;
        void SetPieceCursor() override;
        void RestorePointer() override;
        void AnimateMove() override;
        void AnimateMove(const MoveList& moves) override;
        void DrawCube() override;
        void ParkCursor() override;
    };

    GameState g_;
    frmMain main_;
    ForwardingDisplay forward_;
    Context displayCtx_;
    std::unique_ptr<Display> display_;
    Context ctx_;
};

}  // namespace lodrin
