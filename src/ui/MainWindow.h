// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The model of the main window: every control, menu item and toolbar button
// the game enables, checks, captions or moves, at its design place in twips,
// each with the control it stands in or hangs under and the command it
// carries. The Qt window builds itself from it and mirrors it; the game's
// handlers only ever touch this model.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/AreaSizes.h"
#include "ui/Form.h"

namespace lodrin {

class frmPipCount;

// The main window's commands, each named after the menu item or button that
// carries it. flow/CommandTable says when each is offered and what it does.
// The ones the turn's phase decides come first, in the order a change of
// phase sets them.
enum class CommandId : std::uint8_t {
    cmdRollDice,
    cmdAbort,
    cmdCommit,
    mnuSuspend,
    mnuDouble,
    mnuConcede,
    mnuResign,
    mnuColors,
    mnuSuggest,
    mnuReplay,
    mnuTypeMove,
    mnuHint,
    mnuCopyPosition,
    mnuPastePosition,
    mnuMoves,
    mnuDisplay,
    mnuReset,
    mnuMatchScores,
    mnuHistory,
    mnuReviewLast,
    mnuSpeed,
    mnuThreeD,
    mnuSound,
    mnuBoardSize,
    mnuPointNumbers,
    mnuDimUsedDice,
    mnuTutor,
    mnuDelUser,
    mnuPip,
    mnuAbout,
    mnuManual,
    mnuLog,
    mnuTest,
};
inline constexpr int CommandCount = static_cast<int>(CommandId::mnuTest) + 1;

// Where a command was given. Only the toolbar explains a refusal; a menu
// item, a button or a key of a command not on offer does nothing.
enum class CommandSource : std::uint8_t { Menu, Button, Toolbar, DiceStrip, CubeLabel };

// What a menu item or button carries: a command, and the key that gives it.
inline Carries Gives(CommandId id, std::string shortcut = {}) {
    return {static_cast<int>(id), std::move(shortcut)};
}

// A toolbar button: its key (the picture it shows), its tooltip (also its
// description when the toolbar is customised) and the command it gives.
class ToolbarEntry : public Control {
public:
    ToolbarEntry(Control& toolbar, std::string key, std::string tooltip, CommandId id)
        : Control(toolbar, "Toolbar1." + key, ControlKind::ToolButton, {}, Gives(id)) {
        Key = std::move(key);
        ToolTip = std::move(tooltip);
    }
};

class frmMain : public Form {
public:
    frmMain();

    static constexpr int FormWidth = 7035;
    static constexpr int FormHeight = 5205;

    // Toolbar and the text box on it.
    Control Toolbar1{*this, "Toolbar1", ControlKind::Toolbar, {}, 0, 0, FormWidth, 420};
    Control txtDD{*this, "txtDD", ControlKind::TextBox, {}, 5100, 120, 1800, 285};
    // The computer's level ("Standard", "Expert") in the toolbar row's free
    // space before txtDD, for desktops that draw no title bar to show the
    // caption, with a match's score on a second line ("2-3/5", "4-2/5
    // Crawford"); the whole height of the row, in a smaller type than the
    // window's. Empty until the first game's level is known.
    Control lblLevel{*this, "lblLevel", ControlKind::Label, {}, 3660, 15, 1410, 390};
    // Toolbar entries by position 1 to 13 (index 0 unused).
    std::array<Control*, 14> Buttons{};

    Control txtStatus{*this, "txtStatus", ControlKind::TextBox, {}, 120, 4740, 5292, 288};
    Control cmdRollDice{*this,        "cmdRollDice", ControlKind::Button,
                        "&Roll Dice", 5760,          2036,
                        972,          300,           Gives(CommandId::cmdRollDice)};
    Control cmdCommit{*this, "cmdCommit", ControlKind::Button,        "&Commit", 5760, 2436,
                      972,   300,         Gives(CommandId::cmdCommit)};
    // The Undo button: it takes back this turn's steps.
    Control cmdAbort{*this, "cmdAbort", ControlKind::Button,       "&Undo", 5760, 2836,
                     972,   300,        Gives(CommandId::cmdAbort)};

    // The frame round the three buttons: Line3/Line4 the light edge (left,
    // top), Line1/Line2 the shadow edge (right, bottom).
    LineControl Line1{*this, "Line1", 6840, 1980, 6840, 3180};
    LineControl Line2{*this, "Line2", 5640, 3180, 6840, 3180};
    LineControl Line3{*this, "Line3", 5640, 1980, 5640, 3180};
    LineControl Line4{*this, "Line4", 5640, 1980, 6840, 1980};

    // The two halves of the board; the areas inside are placed relative to
    // their frame.
    Control frmLeftBoard{*this, "frmLeftBoard", ControlKind::Frame, {}, 120, 660, 2440, 3852};
    Control picUpperLeftBoard{frmLeftBoard, "picUpperLeftBoard", ControlKind::Picture, {}, 38,
                              120,          QuadrantWidth,       QuadrantHeight};
    Control picDice1{frmLeftBoard, "picDice1", ControlKind::Picture, {},
                     38,           1721,       QuadrantWidth,        498};
    Control picLowerLeftBoard{frmLeftBoard, "picLowerLeftBoard", ControlKind::Picture, {}, 38,
                              2218,         QuadrantWidth,       QuadrantHeight};
    Control frmRightBoard{*this, "frmRightBoard", ControlKind::Frame, {}, 3000, 660, 2440, 3852};
    Control picUpperRightBoard{frmRightBoard, "picUpperRightBoard", ControlKind::Picture, {}, 48,
                               120,           QuadrantWidth,        QuadrantHeight};
    Control picDice2{frmRightBoard, "picDice2", ControlKind::Picture, {}, 48, 1721,
                     QuadrantWidth, 498};
    Control picLowerRightBoard{frmRightBoard, "picLowerRightBoard", ControlKind::Picture, {}, 48,
                               2218,          QuadrantWidth,        QuadrantHeight};

    Control picUpperBar{*this,    "picUpperBar", ControlKind::Picture, {}, 2594, 780,
                        BarWidth, BarHeight};
    Control picLowerBar{*this,    "picLowerBar", ControlKind::Picture, {}, 2594, 2940,
                        BarWidth, BarHeight};

    Control frmUpperBin{*this, "frmUpperBin", ControlKind::Frame, {}, 5624, 660, 1228, 512};
    Control picUpperBin{frmUpperBin, "picUpperBin", ControlKind::Picture, {}, 0, 162, 1212, 272};
    Control frmLowerBin{*this, "frmLowerBin", ControlKind::Frame, {}, 5624, 4000, 1228, 512};
    Control picLowerBin{frmLowerBin, "picLowerBin", ControlKind::Picture, {}, 0, 162, 1212, 272};

    Control picTopCube{*this, "picTopCube", ControlKind::Picture, {}, 6000, 1358, 492, 492};
    Control lblTopCube{picTopCube, "lblTopCube", ControlKind::Label, {}, 108, 120, 300, 300};
    Control picBtmCube{*this, "picBtmCube", ControlKind::Picture, {}, 6000, 3322, 492, 492};
    Control lblBtmCube{picBtmCube, "lblBtmCube", ControlKind::Label, {}, 102, 102, 300, 300};

    // The board as one control for the keyboard, over both halves and the
    // bars: it takes the focus with Tab, passes the mouse through to the
    // areas under it, and its accessible name says what stands where the
    // keys are (flow/BoardKeys). Last of the controls that take the focus,
    // so Tab reaches it after the buttons.
    Control picBoard{*this, "picBoard", ControlKind::KeyArea, {}, 120, 660, 5320, 3852};

    // The menu bar: each menu with its items, in order, an item under the
    // menu it hangs in.
    Control mnuGame{*this, "mnuGame", ControlKind::Menu, "&Game"};
    Control mnuSuspend{mnuGame, "mnuSuspend", ControlKind::Menu, "&Suspend game",
                       Gives(CommandId::mnuSuspend)};
    Control mnuConcede{mnuGame, "mnuConcede", ControlKind::Menu, "&Concede game",
                       Gives(CommandId::mnuConcede)};
    // Offers the computer a single game, a gammon or a backgammon.
    Control mnuResign{mnuGame, "mnuResign", ControlKind::Menu, "Resi&gn...",
                      Gives(CommandId::mnuResign)};
    Control mnuGameSep{mnuGame, "mnuSep(1)", ControlKind::Separator, "-"};
    Control mnuReplay{mnuGame, "mnuReplay", ControlKind::Menu, "&Replay last move",
                      Gives(CommandId::mnuReplay)};
    // Opens the line where the human types a move.
    Control mnuTypeMove{mnuGame, "mnuTypeMove", ControlKind::Menu, "&Type move",
                        Gives(CommandId::mnuTypeMove, "Ctrl+M")};
    // The Moves window beside the board: the game's moves so far.
    Control mnuMoves{mnuGame, "mnuMoves", ControlKind::Menu, "&Moves",
                     Gives(CommandId::mnuMoves, "Ctrl+L")};
    Control mnuGameSep2{mnuGame, "mnuSep(2)", ControlKind::Separator, "-"};
    // Puts the GNUbg ID of the game as it stands on the clipboard.
    Control mnuCopyPosition{mnuGame, "mnuCopyPosition", ControlKind::Menu, "Copy &position ID",
                            Gives(CommandId::mnuCopyPosition, "Ctrl+C")};
    // Reads a GNUbg ID from the clipboard and shows that position with the
    // Expert's moves for it, apart from the game in play.
    Control mnuPastePosition{mnuGame, "mnuPastePosition", ControlKind::Menu, "P&aste position",
                             Gives(CommandId::mnuPastePosition, "Ctrl+V")};
    Control mnuScores{*this, "mnuScores", ControlKind::Menu, "&Scores"};
    Control mnuDisplay{mnuScores, "mnuDisplay", ControlKind::Menu, "&Display scores",
                       Gives(CommandId::mnuDisplay)};
    Control mnuReset{mnuScores, "mnuReset", ControlKind::Menu, "&Reset scores",
                     Gives(CommandId::mnuReset)};
    // The user's finished matches, by level and length.
    Control mnuMatchScores{mnuScores, "mnuMatchScores", ControlKind::Menu, "&Match scores",
                           Gives(CommandId::mnuMatchScores)};
    // The history window of the user's recorded games.
    Control mnuHistory{mnuScores, "mnuHistory", ControlKind::Menu, "&History",
                       Gives(CommandId::mnuHistory)};
    // The review window over the newest recorded game.
    Control mnuReviewLast{mnuScores, "mnuReviewLast", ControlKind::Menu, "Review &last game",
                          Gives(CommandId::mnuReviewLast)};
    Control mnuStakes{*this, "mnuStakes", ControlKind::Menu, "S&takes"};
    Control mnuDouble{mnuStakes, "mnuDouble", ControlKind::Menu, "&Double stakes",
                      Gives(CommandId::mnuDouble)};
    Control mnuOptions{*this, "mnuOptions", ControlKind::Menu, "&Options"};
    Control mnuColors{mnuOptions, "mnuColors", ControlKind::Menu, "&Colors...",
                      Gives(CommandId::mnuColors)};
    Control mnuSpeed{mnuOptions, "mnuSpeed", ControlKind::Menu, "&Speed...",
                     Gives(CommandId::mnuSpeed)};
    Control mnuThreeD{mnuOptions, "mnuThreeD", ControlKind::Menu, "&3-D pieces",
                      Gives(CommandId::mnuThreeD)};
    // Ticked while the game's sounds play; saved per player.
    Control mnuSound{mnuOptions, "mnuSound", ControlKind::Menu, "S&ound",
                     Gives(CommandId::mnuSound)};
    // The board scale in percent (one of BoardSizes); 0 until the user has chosen
    // one, when the window picks a size that suits the screen. The window
    // offers the sizes under it; the choice comes with the command.
    Control mnuBoardSize{mnuOptions, "mnuBoardSize", ControlKind::Menu, "Board si&ze",
                         Gives(CommandId::mnuBoardSize)};
    // Each point's number beside the board, ticked when shown.
    Control mnuPointNumbers{mnuOptions, "mnuPointNumbers", ControlKind::Menu, "Point &numbers",
                            Gives(CommandId::mnuPointNumbers)};
    // The human's dice dimmed once played, ticked when they are; off, the
    // dice are drawn as rolled until the turn ends.
    Control mnuDimUsedDice{mnuOptions, "mnuDimUsedDice", ControlKind::Menu, "Dim &used dice",
                           Gives(CommandId::mnuDimUsedDice)};
    // Ticked while the tutor judges the human's moves and cube decisions
    // before they are played; saved per player, and offered only while the
    // Expert's network is there to judge.
    Control mnuTutor{mnuOptions, "mnuTutor", ControlKind::Menu, "&Tutor",
                     Gives(CommandId::mnuTutor)};
    Control mnuSep2{mnuOptions, "mnuSep2", ControlKind::Separator, "-"};
    Control mnuDelUser{mnuOptions, "mnuDelUser", ControlKind::Menu, "&Delete user",
                       Gives(CommandId::mnuDelUser)};
    Control mnuSep1{mnuOptions, "mnuSep1", ControlKind::Separator, "-"};
    Control mnuPip{mnuOptions, "mnuPip", ControlKind::Menu, "&Pip counts",
                   Gives(CommandId::mnuPip)};
    Control mnuHelp{*this, "mnuHelp", ControlKind::Menu, "&Help"};
    Control mnuAbout{mnuHelp, "mnuAbout", ControlKind::Menu, "&About", Gives(CommandId::mnuAbout)};
    Control mnuSuggest{mnuHelp, "mnuSuggest", ControlKind::Menu, "&Suggest move",
                       Gives(CommandId::mnuSuggest)};
    // The Expert's best moves with their equities and chances, or before
    // the roll its verdict on the cube.
    Control mnuHint{mnuHelp, "mnuHint", ControlKind::Menu, "&Hint",
                    Gives(CommandId::mnuHint, "Ctrl+H")};
    Control mnuManual{mnuHelp, "mnuManual", ControlKind::Menu, "User &Manual",
                      Gives(CommandId::mnuManual)};
    // A submenu: hidden and disabled until the development password is given.
    Control mnuDevelopment{mnuHelp, "mnuDevelopment", ControlKind::Menu, "&Development"};
    Control mnuLog{mnuDevelopment, "mnuLog", ControlKind::Menu, "&Log", Gives(CommandId::mnuLog)};
    Control mnuTest{mnuDevelopment, "mnuTest", ControlKind::Menu, "&Test",
                    Gives(CommandId::mnuTest)};

    // The pip-count window while it is open, or nullptr.
    frmPipCount* PipCountWindow = nullptr;

    // The number shown beside point 1 to 24 while "Point numbers" is ticked
    // (a label named "lblPointNumber(n)"); placed by the board display.
    Control& lblPointNumber(int point) const;

    // The drawing area of quadrant 1 (lower right) to 4 (upper right); any
    // other number is quadrant 1.
    Control& QuadrantArea(int quadrant);
    const Control& QuadrantArea(int quadrant) const;

    // The toolbar button at a position 1 to 13, or nullptr.
    Control* Button(int index) const;
    // The toolbar button with a key, or nullptr.
    Control* ButtonByKey(const std::string& key) const;

    // The command a control carries, or nullptr.
    static const CommandId* CommandOf(const Control& c);
    // Every control that carries a command, in the model's order: its menu
    // item or button, then its toolbar button, if any.
    std::vector<Control*> Carriers(CommandId id) const;
    // The menu item or button that carries a command (never its toolbar
    // button).
    Control& CarrierOf(CommandId id) const;

private:
    // The thirteen toolbar entries in their order, each button with the
    // command it gives (the same as its menu item's, whose enabled state it
    // shares).
    ToolbarEntry tbSuspend{Toolbar1, "suspend", "Suspend Game", CommandId::mnuSuspend};
    ToolbarEntry tbConcede{Toolbar1, "concede", "Concede Game", CommandId::mnuConcede};
    Control tbSep3{Toolbar1, "Toolbar1.3", ControlKind::ToolSeparator};
    ToolbarEntry tbShoscore{Toolbar1, "shoscore", "Display Scores", CommandId::mnuDisplay};
    ToolbarEntry tbReset{Toolbar1, "reset", "Reset Scores", CommandId::mnuReset};
    Control tbSep6{Toolbar1, "Toolbar1.6", ControlKind::ToolSeparator};
    ToolbarEntry tbDouble{Toolbar1, "double", "Double Stakes", CommandId::mnuDouble};
    Control tbSep8{Toolbar1, "Toolbar1.8", ControlKind::ToolSeparator};
    ToolbarEntry tbColors{Toolbar1, "colors", "Change Colors", CommandId::mnuColors};
    ToolbarEntry tbSetspeed{Toolbar1, "setspeed", "Adjust Speed", CommandId::mnuSpeed};
    Control tbSep11{Toolbar1, "Toolbar1.11", ControlKind::ToolSeparator};
    ToolbarEntry tbSuggest{Toolbar1, "suggest", "Suggest Move", CommandId::mnuSuggest};
    Control tbSep13{Toolbar1, "Toolbar1.13", ControlKind::ToolSeparator};

    // Index 0 unused.
    std::array<std::unique_ptr<Control>, 25> pointNumbers_;
};

}  // namespace lodrin
