// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the game's flow reaches: the state, the ports, the main
// window's model and the two folders (the Env every lower layer takes),
// the board display, and the state only the flow keeps: where the turn is
// and the human's move in progress. The application object owns them all
// and hands this bundle to every module of the flow, so nothing hides in
// globals and a test can build a fresh set.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "flow/MoveInProgress.h"
#include "flow/TurnMarks.h"
#include "game/TurnPhase.h"
#include "platform/PlayerLocks.h"
#include "ui/Env.h"

namespace lodrin {

namespace engine {
struct NeuralNet;
}
class Display;
class GameRecorder;
class AnalysisKeeper;
struct BoardLook;
class frmMoves;
class frmPipCount;
struct DevelopmentState;
struct PreferencesState;

struct Context : Env {
    Display& display;
    // How the board looks: colours, piece style, easing (display/BoardLook.h).
    BoardLook& look;
    // The development switches' own state (flow/Development.h).
    DevelopmentState& development;
    // The preferences dialog loaded but not shown (flow/Preferences.h).
    PreferencesState& preferences;
    // Changed only through flow/Phase.h.
    TurnState turn{};
    MoveInProgress input{};
    // Where the keys stand on the board (flow/BoardKeys.h): a point, the
    // human's bar (25) or borne-off pieces (0), and whether the board
    // shows it, having the focus from the keyboard.
    int keyPlace = 24;
    bool keyMarked = false;
    // The pip-count window's model, owned by the application object.
    frmPipCount* pipCount = nullptr;
    // The Moves window's model, owned by the application object.
    frmMoves* moves = nullptr;
    // Where the game stands beyond the phase, for a session's end
    // (flow/SessionEnd.h).
    TurnMarks marks{};
    // The human has offered to resign in this turn already.
    bool resignationOffered = false;
    // The user's game record, made for the user when a game of theirs
    // begins; written only from the phase changes and the suspension
    // (flow/Record.h).
    std::shared_ptr<GameRecorder> record{};
    // The lock of the player this copy plays as (flow/PlayerLock.h); null
    // before the name is chosen, or where no lock file can be made.
    std::unique_ptr<HeldLock> playerLock{};
    // The Expert level's network, null when its weights could not be
    // loaded; `expertError` then says why.
    const engine::NeuralNet* expert = nullptr;
    std::string expertError{};
    // Why the Expert plays without its bear-off table, empty when it has it.
    std::string expertNote{};
    // The analysis of the finished games (flow/AnalysisKeeper.h), null
    // without the Expert's network.
    AnalysisKeeper* analysis = nullptr;
    // Told of each game whose analysis was kept, while a window shows the
    // analyses (the history).
    std::function<void(std::uint64_t key)> analysisKept{};
};

}  // namespace lodrin
