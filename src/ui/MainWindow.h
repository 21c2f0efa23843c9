// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The model of the main window: every control, menu item and toolbar button
// the game enables, checks, captions or moves, at its design place in twips.
// The Qt window mirrors it; the game's handlers only ever touch this model.

#include <array>
#include <memory>
#include <string>

#include "ui/AreaSizes.h"
#include "ui/Form.h"

namespace lodrin {

class frmPipCount;

class frmMain : public Form {
public:
    frmMain();

    static constexpr int FormWidth = 7035;
    static constexpr int FormHeight = 5205;

    // Toolbar and the text box on it.
    Control Toolbar1{*this, "Toolbar1", ControlKind::Toolbar, {}, 0, 0, FormWidth, 420};
    Control txtDD{*this, "txtDD", ControlKind::TextBox, {}, 5100, 120, 1800, 285};
    // Toolbar entries by position 1 to 13 (index 0 unused).
    std::array<Control*, 14> Buttons{};

    Control txtStatus{*this, "txtStatus", ControlKind::TextBox, {}, 120, 4740, 5292, 288};
    Control cmdRollDice{*this, "cmdRollDice", ControlKind::Button, "&Roll Dice", 5760, 2036, 972,
                        300};
    Control cmdCommit{*this, "cmdCommit", ControlKind::Button, "&Commit", 5760, 2436, 972, 300};
    // The Undo button: it takes back this turn's steps.
    Control cmdAbort{*this, "cmdAbort", ControlKind::Button, "&Undo", 5760, 2836, 972, 300};

    // The frame round the three buttons: Line3/Line4 the light edge (left,
    // top), Line1/Line2 the shadow edge (right, bottom).
    LineControl Line1{*this, "Line1", 6840, 1980, 6840, 3180};
    LineControl Line2{*this, "Line2", 5640, 3180, 6840, 3180};
    LineControl Line3{*this, "Line3", 5640, 1980, 5640, 3180};
    LineControl Line4{*this, "Line4", 5640, 1980, 6840, 1980};

    // The two halves of the board; the areas inside are placed relative to
    // their frame.
    Control frmLeftBoard{*this, "frmLeftBoard", ControlKind::Frame, {}, 120, 660, 2440, 3852};
    Control picUpperLeftBoard{*this, "picUpperLeftBoard", ControlKind::Picture, {}, 38,
                              120,   QuadrantWidth,       QuadrantHeight};
    Control picDice1{*this, "picDice1", ControlKind::Picture, {}, 38, 1721, QuadrantWidth, 498};
    Control picLowerLeftBoard{*this, "picLowerLeftBoard", ControlKind::Picture, {}, 38,
                              2218,  QuadrantWidth,       QuadrantHeight};
    Control frmRightBoard{*this, "frmRightBoard", ControlKind::Frame, {}, 3000, 660, 2440, 3852};
    Control picUpperRightBoard{*this, "picUpperRightBoard", ControlKind::Picture, {}, 48,
                               120,   QuadrantWidth,        QuadrantHeight};
    Control picDice2{*this, "picDice2", ControlKind::Picture, {}, 48, 1721, QuadrantWidth, 498};
    Control picLowerRightBoard{*this, "picLowerRightBoard", ControlKind::Picture, {}, 48,
                               2218,  QuadrantWidth,        QuadrantHeight};

    Control picUpperBar{*this,    "picUpperBar", ControlKind::Picture, {}, 2594, 780,
                        BarWidth, BarHeight};
    Control picLowerBar{*this,    "picLowerBar", ControlKind::Picture, {}, 2594, 2940,
                        BarWidth, BarHeight};

    Control frmUpperBin{*this, "frmUpperBin", ControlKind::Frame, {}, 5624, 660, 1228, 512};
    Control picUpperBin{*this, "picUpperBin", ControlKind::Picture, {}, 0, 162, 1212, 272};
    Control frmLowerBin{*this, "frmLowerBin", ControlKind::Frame, {}, 5624, 4000, 1228, 512};
    Control picLowerBin{*this, "picLowerBin", ControlKind::Picture, {}, 0, 162, 1212, 272};

    Control picTopCube{*this, "picTopCube", ControlKind::Picture, {}, 6000, 1358, 492, 492};
    Control lblTopCube{*this, "lblTopCube", ControlKind::Label, {}, 108, 120, 300, 300};
    Control picBtmCube{*this, "picBtmCube", ControlKind::Picture, {}, 6000, 3322, 492, 492};
    Control lblBtmCube{*this, "lblBtmCube", ControlKind::Label, {}, 102, 102, 300, 300};

    // Menu bar.
    Control mnuGame{*this, "mnuGame", ControlKind::Menu, "&Game"};
    Control mnuSuspend{*this, "mnuSuspend", ControlKind::Menu, "&Suspend game"};
    Control mnuConcede{*this, "mnuConcede", ControlKind::Menu, "&Concede game"};
    Control mnuGameSep{*this, "mnuSep(1)", ControlKind::Separator, "-"};
    Control mnuReplay{*this, "mnuReplay", ControlKind::Menu, "&Replay last move"};
    // Opens the line where the human types a move (shortcut Ctrl+M).
    Control mnuTypeMove{*this, "mnuTypeMove", ControlKind::Menu, "&Type move"};
    Control mnuGameSep2{*this, "mnuSep(2)", ControlKind::Separator, "-"};
    // Puts the GNUbg ID of the game as it stands on the clipboard.
    Control mnuCopyPosition{*this, "mnuCopyPosition", ControlKind::Menu, "Copy &position ID"};
    Control mnuScores{*this, "mnuScores", ControlKind::Menu, "&Scores"};
    Control mnuDisplay{*this, "mnuDisplay", ControlKind::Menu, "&Display scores"};
    Control mnuReset{*this, "mnuReset", ControlKind::Menu, "&Reset scores"};
    // The history window of the user's recorded games.
    Control mnuHistory{*this, "mnuHistory", ControlKind::Menu, "&History"};
    Control mnuStakes{*this, "mnuStakes", ControlKind::Menu, "S&takes"};
    Control mnuDouble{*this, "mnuDouble", ControlKind::Menu, "&Double stakes"};
    Control mnuOptions{*this, "mnuOptions", ControlKind::Menu, "&Options"};
    Control mnuColors{*this, "mnuColors", ControlKind::Menu, "&Colors..."};
    Control mnuSpeed{*this, "mnuSpeed", ControlKind::Menu, "&Speed..."};
    Control mnuThreeD{*this, "mnuThreeD", ControlKind::Menu, "&3-D pieces"};
    // Ticked while the game's sounds play; saved per player.
    Control mnuSound{*this, "mnuSound", ControlKind::Menu, "S&ound"};
    // The board scale in percent (one of BoardSizes); 0 until the user has chosen
    // one, when the window picks a size that suits the screen.
    Control mnuBoardSize{*this, "mnuBoardSize", ControlKind::Menu, "Board si&ze"};
    // Each point's number beside the board, ticked when shown.
    Control mnuPointNumbers{*this, "mnuPointNumbers", ControlKind::Menu, "Point &numbers"};
    Control mnuSep2{*this, "mnuSep2", ControlKind::Separator, "-"};
    Control mnuDelUser{*this, "mnuDelUser", ControlKind::Menu, "&Delete user"};
    Control mnuSep1{*this, "mnuSep1", ControlKind::Separator, "-"};
    Control mnuPip{*this, "mnuPip", ControlKind::Menu, "&Pip counts"};
    Control mnuHelp{*this, "mnuHelp", ControlKind::Menu, "&Help"};
    Control mnuAbout{*this, "mnuAbout", ControlKind::Menu, "&About"};
    Control mnuSuggest{*this, "mnuSuggest", ControlKind::Menu, "&Suggest move"};
    Control mnuManual{*this, "mnuManual", ControlKind::Menu, "User &Manual"};
    Control mnuDevelopment{*this, "mnuDevelopment", ControlKind::Menu, "&Development"};
    Control mnuLog{*this, "mnuLog", ControlKind::Menu, "&Log"};
    Control mnuTest{*this, "mnuTest", ControlKind::Menu, "&Test"};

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

    // The menu item a toolbar button shares its enabled state with (suspend,
    // concede, double, colours and suggest), or nullptr.
    Control* MenuTwin(const std::string& key);

    // A command's menu item together with its toolbar button, which always
    // follows it.
    void EnableSuspend(bool on) { EnableWithButton(mnuSuspend, on); }
    void EnableConcede(bool on) { EnableWithButton(mnuConcede, on); }
    void EnableDouble(bool on) { EnableWithButton(mnuDouble, on); }
    void EnableColours(bool on) { EnableWithButton(mnuColors, on); }
    void EnableSuggest(bool on) { EnableWithButton(mnuSuggest, on); }

private:
    void EnableWithButton(Control& menu, bool on);

    // The thirteen toolbar entries in their order.
    Control tbSuspend{*this, "Toolbar1.suspend", ControlKind::ToolButton};
    Control tbConcede{*this, "Toolbar1.concede", ControlKind::ToolButton};
    Control tbSep3{*this, "Toolbar1.3", ControlKind::ToolSeparator};
    Control tbShoscore{*this, "Toolbar1.shoscore", ControlKind::ToolButton};
    Control tbReset{*this, "Toolbar1.reset", ControlKind::ToolButton};
    Control tbSep6{*this, "Toolbar1.6", ControlKind::ToolSeparator};
    Control tbDouble{*this, "Toolbar1.double", ControlKind::ToolButton};
    Control tbSep8{*this, "Toolbar1.8", ControlKind::ToolSeparator};
    Control tbColors{*this, "Toolbar1.colors", ControlKind::ToolButton};
    Control tbSetspeed{*this, "Toolbar1.setspeed", ControlKind::ToolButton};
    Control tbSep11{*this, "Toolbar1.11", ControlKind::ToolSeparator};
    Control tbSuggest{*this, "Toolbar1.suggest", ControlKind::ToolButton};
    Control tbSep13{*this, "Toolbar1.13", ControlKind::ToolSeparator};

    // Index 0 unused.
    std::array<std::unique_ptr<Control>, 25> pointNumbers_;
};

}  // namespace lodrin
