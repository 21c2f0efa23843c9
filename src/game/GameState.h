#pragma once
// The shared state of the running game. Exactly one instance exists while the
// program runs; it is owned by the application object and every module
// reaches it by reference, so a test can build a fresh one.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "game/Position.h"
#include "platform/Canvas.h"

namespace lodrin {

// The size of a piece in twips: its radius and, for 3-D pieces, the height
// of its edge (the upper disc stands that much above the lower one).
inline constexpr std::int16_t ThreeDPieceRadius = 144;
inline constexpr std::int16_t ThreeDPieceDepth = 24;
inline constexpr std::int16_t FlatPieceRadius = 130;
inline constexpr std::int16_t FlatPieceDepth = 0;

// The seven board colours, in the colour table's own order (index 0 unused).
enum ColourEntry {
    DarkPieceColour = 1,
    LightPieceColour = 2,
    DarkPointColour = 3,
    LightPointColour = 4,
    DarkDiceColour = 5,
    LightDiceColour = 6,
    BackgroundColour = 7,
};

// The four choices of the preferences dialog, as its option buttons and check
// boxes hold them.
struct PreferenceChoices {
    bool LighterPieces = false;     // optWhite selected, else optBlack
    bool CounterClockwise = false;  // optCounter selected, else optClock
    bool Doubling = true;           // chkDoubling checked
    bool DefeatDoubles = false;     // chkDefeatDoubles checked
    bool operator==(const PreferenceChoices&) const = default;
};

struct GameState {
    // Position and turn.
    Position Board{};
    Position SavedBoard{};  // Board as it stood when the computer's turn began
    std::int32_t Turn = 2;
    lodrin::Dice Dice{};
    lodrin::DiceToPlay DiceToPlay{};
    lodrin::MoveList MoveList{};

    // Cube and result.
    std::int16_t CubeValue = 1;
    std::int32_t CubeOwner = 0;
    std::int32_t Winner = 0;
    bool Conceded = false;

    // Preferences.
    bool DoublingEnabled = false;
    bool DoublesDefeated = false;
    std::int32_t ComputerClockwise = 1;
    std::int32_t HumanLight = 0;
    Rgb HumanColour = RGB(255, 255, 255);
    Rgb ComputerColour = RGB(0, 0, 0);
    std::int16_t SpeedDice = 5;
    std::int16_t SpeedPieces = 5;
    std::int16_t SpeedOther = 5;
    std::string UserName;

    // The game's flags. Where the turn is, is the flow's (flow/Phase.h).
    bool TestMode = false;
    bool SuspendedGameExists = false;
    bool LargerDiePlayable = false;

    // The computer's last move, kept for the replay command.
    lodrin::MoveList LastMoveList{};
    bool ReplayAvailable = false;
    std::array<std::int16_t, 3> LastComputerDice{0, 0, 0};  // index 0 unused

    // The development evaluation log: open while LogOpen is true.
    bool LogOpen = false;
    std::shared_ptr<std::ostream> LogFile;
    // The human's last suggested move, in the human's numbering.
    lodrin::MoveList SuggestList{};

    // Board drawing: the colour table and the piece size.
    std::array<Rgb, 8> Colours{0,
                               RGB(210, 114, 40),
                               RGB(249, 246, 239),
                               RGB(139, 45, 12),
                               RGB(0, 129, 126),
                               RGB(210, 114, 40),
                               RGB(249, 246, 239),
                               RGB(200, 178, 161)};
    bool ThreeDPieces = true;
    std::int16_t PieceRadius = ThreeDPieceRadius;
    std::int16_t PieceDepth = ThreeDPieceDepth;

    // Start-up and move input.
    bool SplashAtStartup = false;
    // The preferences dialog loaded but not yet shown: the user's defaults
    // read into it before the next showing; empty when it is unloaded.
    std::optional<PreferenceChoices> LoadedPreferences;
    std::array<std::int16_t, 101> EasingTable{};
};

}  // namespace lodrin
