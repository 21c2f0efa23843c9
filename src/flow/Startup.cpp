#include "flow/Startup.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "display/Colours.h"
#include "display/Display.h"
#include "flow/Context.h"
#include "flow/Preferences.h"
#include "flow/SmallWindows.h"
#include "flow/TurnCycle.h"
#include "game/GameSetup.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "store/Startup.h"
#include "ui/MainWindow.h"
#include "ui/ToolbarLayout.h"

namespace lodrin {

namespace {

constexpr std::array<std::int16_t, 101> kEasing = {
    0,  0,  1,  1,  1,  1,  2,  2,  2,  2,  3,  3,  3,  3,   4,   4,   4,  5,  5,  6,  6,
    7,  8,  9,  10, 12, 13, 15, 16, 18, 20, 21, 23, 24, 26,  28,  29,  31, 32, 34, 36, 37,
    39, 40, 42, 44, 45, 47, 48, 50, 52, 53, 55, 56, 58, 60,  61,  63,  64, 66, 68, 69, 71,
    72, 74, 76, 77, 79, 80, 82, 84, 85, 87, 88, 90, 91, 92,  93,  94,  94, 95, 95, 96, 96,
    96, 97, 97, 97, 97, 98, 98, 98, 98, 99, 99, 99, 99, 100, 100, 100, 100};

constexpr const char* kBoardSizeKey = "BoardSize";
constexpr const char* kSoundKey = "Sound";

}  // namespace

void BuildEasingTable(GameState& g) { g.EasingTable = kEasing; }

void LoadBoardSize(Context& ctx) {
    const std::string text = ctx.settings.GetSetting("Lodrin", ctx.g.UserName, kBoardSizeKey, "");
    int percent = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), percent);
    // Anything but a size on offer leaves the size that suits the screen.
    if (ec != std::errc() || end != text.data() + text.size()) return;
    if (percent < kMinBoardSize || percent > kMaxBoardSize) return;
    ctx.main.mnuBoardSize.SetValue(percent);
}

void SaveBoardSize(Context& ctx, int percent) {
    percent = std::clamp(percent, kMinBoardSize, kMaxBoardSize);
    ctx.main.mnuBoardSize.SetValue(percent);
    if (!ctx.g.UserName.empty())
        ctx.settings.SaveSetting("Lodrin", ctx.g.UserName, kBoardSizeKey, std::to_string(percent));
}

void LoadSound(Context& ctx) {
    // Only "False" turns the sounds off; anything unexpected keeps them.
    const std::string text = ctx.settings.GetSetting("Lodrin", ctx.g.UserName, kSoundKey, "True");
    ctx.main.mnuSound.SetChecked(text != "False");
}

void ToggleSound(Context& ctx) {
    const bool on = !ctx.main.mnuSound.Checked();
    ctx.main.mnuSound.SetChecked(on);
    if (!on) ctx.platform.StopSound();
    if (!ctx.g.UserName.empty())
        ctx.settings.SaveSetting("Lodrin", ctx.g.UserName, kSoundKey, on ? "True" : "False");
}

void RunStartup(Context& ctx, const std::function<void()>& showMainWindow) {
    GameState& g = ctx.g;

    ctx.platform.Randomize();
    g.LogOpen = false;
    g.LogFile.reset();
    g.TestMode = false;
    g.SuggestShowing = false;

    SetDefaultColours(g);

    // The user sees the empty window, the toolbar still without buttons.
    if (showMainWindow) showMainWindow();

    ShowSplash(ctx, true);

    g.Turn = 2;
    AskUserName(ctx);
    if (g.UserName.empty()) {
        ctx.platform.MessageBox("Maybe another time, then.\nGoodbye!", "Lodrin", MsgIcon::None,
                                MsgButtons::OK);
        ctx.platform.EndProgram();
    }

    SaveLastPlayer(ctx);
    LoadSpeeds(ctx);
    LoadBoardSize(ctx);
    LoadSound(ctx);

    BuildToolbar(ctx.main);
    RestoreToolbarLayout(ctx);

    if (LoadColours(ctx)) {
        ctx.display.RedrawBoard();
        ctx.display.ClearDice();
    }
    LoadDefaults(ctx);
    ctx.main.SetCaption("Lodrin [" + g.UserName + "]");
    LoadThreeD(ctx);

    ShowScoresAtStart(ctx);
    CheckSuspendedGame(ctx);
    ShowPreferences(ctx);
    if (g.SuspendedGameExists)
        ResumeSuspendedGame(ctx);
    else
        SetUpNewGame(g);

    ctx.display.RedrawBoard();
    g.SelectedCount.fill(0);
    BuildEasingTable(g);
    if (g.DoublesDefeated) ctx.main.txtDD.SetText(" Doubles defeated");

    StartGame(ctx);
}

}  // namespace lodrin
