// SPDX-License-Identifier: GPL-3.0-or-later
// The board as one control in the real window: Tab reaches it after the
// buttons, its keys play the human's steps, its place is marked only while
// the keyboard brought the focus there, and assistive technology sees a
// panel named after what stands at the place.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <optional>

#include "display/BoardFocus.h"
#include "flow/Context.h"
#include "flow/Game.h"
#include "flow/HumanInput.h"
#include "flow/Phase.h"
#include "game/GameSetup.h"
#include "game/TurnLegality.h"
#include "qt/MainView.h"
#include "qt/QtApp.h"
#include "qt/QtPlatform.h"
#include "qt/QtSettingsStore.h"
#include "support/Boards.h"
#include "ui/MainWindow.h"

namespace lodrin::qt {
namespace {

class BoardKeysView : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::optional<QtSettingsStore> settings;
    std::optional<QtPlatform> platform;
    std::optional<Game> game;
    std::optional<MainView> view;

    void SetUp() override {
        RegisterFormViews();
        settings.emplace(dir.path() + "/settings");
        platform.emplace(*settings);
        platform->terminate = [] { throw ProgramEnded{}; };
        game.emplace(*platform, *settings, dir.path().toStdString(), dir.path().toStdString());
        view.emplace(game->Main(), *game, *platform, dir.path());
        platform->SetMainWindow(&*view);
        GameState& g = game->State();
        SetUpNewGame(g);
        g.UserName = "Ann";
        g.ComputerClockwise = 1;
        // The human's turn after a roll of 3-1.
        test::SetRoll(g, g.Board, 3, 1);
        g.Turn = Human;
        ClearMoveList(g);
        SetPhase(game->Ctx(), TurnPhase::Moving);
        ComputeLargerDiePlayable(g);
        game->Ctx().display.RedrawBoard();
        view->show();
        Activate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&*view));
    }
    void TearDown() override {
        if (platform) platform->SetMainWindow(nullptr);
    }

    void Activate() {
        view->activateWindow();
        QApplication::setActiveWindow(&*view);
    }
    QWidget* Board() { return view->WidgetOf("picBoard"); }
    Context& Ctx() { return game->Ctx(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(view->windowHandle(), key, modifiers);
    }
    // Tab until the board has the focus; false when it never comes.
    bool TabToTheBoard() {
        for (int i = 0; i < 12 && QApplication::focusWidget() != Board(); ++i) Key(Qt::Key_Tab);
        return QApplication::focusWidget() == Board();
    }
};

TEST_F(BoardKeysView, TabReachesTheBoardWhoseKeysPlayTheSteps) {
    // From Roll Dice, over the disabled Commit and Undo.
    game->Main().cmdRollDice.SetEnabled(true);
    game->Main().cmdRollDice.SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), view->WidgetOf("cmdRollDice"));
    EXPECT_FALSE(Ctx().keyMarked);
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Board());
    EXPECT_TRUE(Ctx().keyMarked);

    // From 13 over the board to 10 and down there: the 3.
    Ctx().keyPlace = 13;
    for (Qt::Key k : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return})
        Key(k);
    const GameState& g = game->State();
    ASSERT_EQ(g.MoveList.Count, 1);
    EXPECT_EQ(g.MoveList.Entry(1), (MoveEntry{13, 10}));
    // B, O, + and - on the keypad and Escape reach the board too.
    Key(Qt::Key_B);
    EXPECT_EQ(Ctx().keyPlace, BarPlace);
    Key(Qt::Key_O);
    EXPECT_EQ(Ctx().keyPlace, BinPlace);
    for (int i = 0; i < 6; ++i) Key(Qt::Key_Left);
    EXPECT_EQ(Ctx().keyPlace, 6);
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(CarriedFrom(Ctx()), 6);
    Key(Qt::Key_Escape);
    EXPECT_EQ(CarriedFrom(Ctx()), NoPlace);
    // The keys stay on the board: Tab goes on, and the board's keys are
    // its own only.
    EXPECT_EQ(QApplication::focusWidget(), Board());

    // The panel is named after the place, once the keys are done.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Board());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Pane);
    Key(Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(Board()->accessibleName().toStdString(), "Point 19, 5 of my pieces");
}

// As Qt's styles draw a focus frame, the mark shows only after the keyboard
// moved the focus: the game's own moves of the focus and a click show
// nothing, a key of the board's shows it again.
TEST_F(BoardKeysView, TheMarkShowsOnlyWhileTheKeyboardBroughtTheFocus) {
    game->Main().picBoard.SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Board(); }, 2000));
    EXPECT_FALSE(Ctx().keyMarked);
    Key(Qt::Key_Right);
    EXPECT_TRUE(Ctx().keyMarked);
    EXPECT_EQ(Ctx().keyPlace, 24);  // the edge

    QTest::mouseClick(view->WidgetOf("picUpperLeftBoard"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(QApplication::focusWidget(), Board());
    EXPECT_FALSE(Ctx().keyMarked);
    Key(Qt::Key_Left);
    EXPECT_TRUE(Ctx().keyMarked);
    EXPECT_EQ(Ctx().keyPlace, 23);

    // Away from the board, nothing is marked; back with Tab, it is.
    game->Main().cmdRollDice.SetEnabled(true);
    game->Main().cmdRollDice.SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), view->WidgetOf("cmdRollDice"));
    EXPECT_FALSE(Ctx().keyMarked);
    ASSERT_TRUE(TabToTheBoard());
    EXPECT_TRUE(Ctx().keyMarked);
}

}  // namespace
}  // namespace lodrin::qt
