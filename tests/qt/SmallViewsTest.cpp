// SPDX-License-Identifier: GPL-3.0-or-later
// The views of the colours, speed, pip-count and splash windows: they show
// their models at the board's scale and forward the user's actions.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <cstdlib>

#include "display/ColorsPreview.h"
#include "qt/CanvasWidget.h"
#include "qt/ColorsView.h"
#include "qt/MovesView.h"
#include "qt/QtPlatform.h"
#include "qt/QtSettingsStore.h"
#include "qt/SmallViews.h"
#include "support/TestRig.h"
#include "ui/frmColors.h"
#include "ui/frmMoves.h"
#include "ui/frmPipCount.h"
#include "ui/frmSpeed.h"
#include "ui/frmSplash.h"

namespace lodrin::test {
namespace {

// With LODRIN_SHOTS set to a folder, each view is also saved there as a
// picture to look at.
void Shoot(QWidget& w, const char* name) {
    // With the variable unset, getenv returns null and nothing is written, so an ordinary run
    // leaves no pictures. The result of save is not checked: a picture that cannot be written
    // fails no test.
    if (const char* dir = std::getenv("LODRIN_SHOTS"))
        w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// An Rgb holds red in its low byte, then green, then blue, while QColor takes them as three
// numbers. RGB(200, 178, 161) is 0xA1B2C8: 0xC8 gives 200, 0xB2 gives 178 and 0xA1 gives 161.
QColor Qc(Rgb c) { return QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255); }

TEST(ColorsViewTest, ShowsTheModelAndThePreviewFollowsTheSliders) {
    TestRig rig;
    frmColors model(rig.look.Colours);
    CanvasColorsPreview preview(model.Picture1, rig.look);
    model.SetPreview(&preview);
    model.Form_Load();
    qt::ColorsView view(model, nullptr);
    view.show();
    Shoot(view, "colors");
    EXPECT_EQ(view.windowTitle(), "Colors");
    EXPECT_FALSE(view.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(view.size(), QSize(370, 317));  // 5550 x 4755 twips at 100 %
    auto* frame = qobject_cast<QGroupBox*>(view.WidgetOf(model.Frame1));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->title(), "Element");
    auto* dark = qobject_cast<QRadioButton*>(view.WidgetOf(model.optElement(0)));
    EXPECT_EQ(dark->parentWidget(), frame);
    EXPECT_EQ(dark->text(), "Dark &points");
    EXPECT_TRUE(dark->isChecked());
    EXPECT_EQ(view.WidgetOf(model.optElement(4))->geometry(), QRect(16, 160, 113, 17));
    EXPECT_EQ(view.Slider(0)->pageStep(), 63);
    EXPECT_EQ(view.Slider(0)->maximum(), 255);

    // The background of the preview between two wedges, then a slider
    // drags the background's red to 0 and the preview follows at once.
    qt::CanvasWidget* canvas = view.Preview();
    EXPECT_EQ(canvas->ColourAt(392, 1000), Qc(rig.look.Colours[BackgroundColour]));
    qobject_cast<QRadioButton*>(view.WidgetOf(model.optElement(4)))->click();
    EXPECT_EQ(view.Slider(0)->value(), 200);
    view.Slider(0)->setValue(0);
    EXPECT_EQ(rig.look.Colours[BackgroundColour], RGB(0, 178, 161));
    EXPECT_EQ(canvas->ColourAt(392, 1000), QColor(0, 178, 161));
    Shoot(view, "colors-dragged");

    // Cancel (Esc) restores and closes.
    view.reject();
    EXPECT_TRUE(model.Unloaded());
    EXPECT_EQ(rig.look.Colours[BackgroundColour], RGB(200, 178, 161));
    EXPECT_FALSE(view.isVisible());
}

TEST(ColorsViewTest, MatchDiceDisablesTheDiceOptions) {
    TestRig rig;
    frmColors model(rig.look.Colours);
    model.Form_Load();
    qt::ColorsView view(model, nullptr);
    auto* check = qobject_cast<QCheckBox*>(view.WidgetOf(model.chkDice));
    EXPECT_TRUE(check->isChecked());  // the built-in dice match the pieces
    EXPECT_FALSE(view.WidgetOf(model.optElement(5))->isEnabled());
    check->click();
    EXPECT_FALSE(check->isChecked());
    EXPECT_TRUE(view.WidgetOf(model.optElement(5))->isEnabled());
}

// The speeds 1, 5 and 10 stand on the sliders as 10, 6 and 1; three different values would show up
// sliders bound to the wrong setting. The way back uses the same sum: a slider at 9 stores 11 - 9
// = 2.
TEST(SpeedViewTest, SlidersShowElevenMinusTheSpeedAndChangeItAtOnce) {
    TestRig rig;
    rig.g.SpeedDice = 1;
    rig.g.SpeedPieces = 5;
    rig.g.SpeedOther = 10;
    frmSpeed model(rig.g);
    model.Form_Load();
    qt::SpeedView view(model, nullptr);
    view.show();
    Shoot(view, "speed");
    EXPECT_EQ(view.windowTitle(), "Speed");
    EXPECT_TRUE(view.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(view.Slider(model.scrSpeedDice)->value(), 10);
    EXPECT_EQ(view.Slider(model.scrSpeedPieces)->value(), 6);
    EXPECT_EQ(view.Slider(model.scrSpeedOther)->value(), 1);
    EXPECT_EQ(view.Slider(model.scrSpeedOther)->pageStep(), 3);
    view.Slider(model.scrSpeedPieces)->setValue(9);
    EXPECT_EQ(rig.g.SpeedPieces, 2);
    // Esc is not a way out.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // A plain QDialog answers Esc by rejecting itself, which hides it, so this check holds only
    // while the view handles the key differently.
    QApplication::sendEvent(&view, &esc);
    EXPECT_TRUE(view.isVisible());
}

TEST(PipCountViewTest, ALongNameWidensTheWindowAndClosingTellsTheModel) {
    qt::QtSettingsStore settings;
    qt::QtPlatform platform(settings);
    frmPipCount model(platform);
    model.Form_Load("Vozadezer Varadovizu");
    model.SetCounts(167, 167);
    bool closed = false;
    model.OnQueryUnload = [&closed] { closed = true; };
    auto* view = new qt::PipCountView(model, nullptr);
    view->show();
    Shoot(*view, "pipcount");
    EXPECT_EQ(view->windowTitle(), "Pip Counts");
    EXPECT_GT(view->width(), 184);  // wider than 2760 twips
    QLabel* name = view->Label(model.lblOpponent);
    QLabel* count = view->Label(model.lblOppPip);
    EXPECT_EQ(name->text(), "Vozadezer Varadovizu:");
    EXPECT_GE(name->fontMetrics().horizontalAdvance(name->text()), 110);
    // The counts stay right of the name, and inside the window.
    EXPECT_GT(count->x(), name->x() + name->fontMetrics().horizontalAdvance(name->text()));
    EXPECT_LE(count->geometry().right(), view->width());
    EXPECT_EQ(count->text(), "167");
    QPointer<qt::PipCountView> alive(view);
    view->close();
    EXPECT_TRUE(closed);
    // Closing deletes the window, before the model it shows is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);

    // Esc closes it the same way: a window only hidden would leave the
    // game taking it for open, its menu item disabled for good.
    closed = false;
    view = new qt::PipCountView(model, nullptr);
    view->show();
    alive = view;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view, &esc);
    EXPECT_TRUE(closed);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

TEST(PipCountViewTest, AScreenReaderReadsEachCountWithItsLabel) {
    qt::QtSettingsStore settings;
    qt::QtPlatform platform(settings);
    frmPipCount model(platform);
    model.Form_Load("Ann");
    model.SetCounts(102, 123);
    qt::PipCountView view(model, nullptr);
    view.show();
    const std::pair<const Control*, const Control*> pairs[] = {
        {&model.lblComputer, &model.lblCompPip}, {&model.lblOpponent, &model.lblOppPip}};
    const char* const names[] = {"Computer: 102", "Ann: 123"};
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* count =
            QAccessible::queryAccessibleInterface(view.Label(*pairs[i].second));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->text(QAccessible::Name).toStdString(), names[i]);
        // The label is tied to its count, as a screen reader pairs them.
        const auto labels = count->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1) << names[i];
        EXPECT_EQ(labels.front().first->object(), view.Label(*pairs[i].first)) << names[i];
    }
    model.SetCounts(96, 123);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view.Label(model.lblCompPip))
                  ->text(QAccessible::Name)
                  .toStdString(),
              "Computer: 96");
}

TEST(PipCountViewTest, ThePlatformShowsItBesideTheMainWindowUntilClosed) {
    // The platform is handed only the model, so the views must be registered before ShowModeless
    // has to find one for it.
    qt::RegisterSmallViews();
    qt::QtSettingsStore settings;
    qt::QtPlatform platform(settings);
    frmPipCount model(platform);
    model.Form_Load("Ann");
    bool closed = false;
    model.OnQueryUnload = [&closed] { closed = true; };
    platform.ShowModeless(model);  // returns at once
    QPointer<qt::PipCountView> view;
    // ShowModeless hands no view back to the test, which therefore looks among the top-level
    // windows. The visibility check passes over a hidden window of the same class.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<qt::PipCountView*>(w); v && v->isVisible()) view = v;
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->isModal());
    model.SetCounts(150, 140);
    EXPECT_EQ(view->Label(model.lblCompPip)->text(), "150");
    view->close();
    EXPECT_TRUE(closed);
    // The deletion waits as a posted event, and no event loop runs here to deliver it. Without
    // this call the pointer below would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view);  // the window is gone, the model stays
}

// The Moves window opens beside the main window, adds the lines of a game
// that goes on to what it shows, takes another game's whole, and closes on
// Esc as on its close box, telling the model either way.
TEST(MovesViewTest, BesideTheWindowItGrowsAndEscClosesIt) {
    qt::RegisterSmallViews();
    qt::QtSettingsStore settings;
    qt::QtPlatform platform(settings);
    frmMoves model;
    QWidget main;
    const QRect room = main.screen()->availableGeometry();
    main.setGeometry(room.left() + 20, room.top() + 30, 300, 200);
    main.show();
    model.Form_Load("Opening roll: Lodrin 5, Ann 3\n");
    model.SetShown();
    bool closed = false;
    model.OnQueryUnload = [&closed] { closed = true; };
    auto* view = new qt::MovesView(model, &main);
    view->show();
    EXPECT_EQ(view->windowTitle(), "Moves");
    EXPECT_FALSE(view->isModal());
    EXPECT_GT(view->frameGeometry().left(), main.frameGeometry().right());
    EXPECT_EQ(view->frameGeometry().top(), main.frameGeometry().top());
    QPlainTextEdit* moves = view->Moves();
    EXPECT_TRUE(moves->isReadOnly());
    EXPECT_EQ(moves->accessibleName(), "Moves of this game");
    EXPECT_EQ(moves->toPlainText(), "Opening roll: Lodrin 5, Ann 3\n");

    const std::string grown = "Opening roll: Lodrin 5, Ann 3\n1. Lodrin 5-3: 8/3 6/3\n";
    model.SetMoves(grown);
    EXPECT_EQ(moves->toPlainText().toStdString(), grown);
    EXPECT_EQ(moves->document()->blockCount(), 3);
    model.SetMoves("Opening roll: Lodrin 2, Ann 6\n");
    EXPECT_EQ(moves->toPlainText(), "Opening roll: Lodrin 2, Ann 6\n");
    Shoot(*view, "moves");

    QPointer<qt::MovesView> alive(view);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(moves, &esc);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(model.Shown());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

// Without room on the right of the main window the Moves window stands on
// its left; with too little on either side, narrower on the wider one.
TEST(MovesViewTest, WithoutRoomOnTheRightItStandsOnTheLeftOrNarrower) {
    // The model outlives the windows, as the game's outlives the main
    // window that deletes them.
    frmMoves model;
    QWidget main;
    const QRect room = main.screen()->availableGeometry();
    main.setGeometry(room.right() - 320, room.top() + 30, 300, 200);
    main.show();
    auto* view = new qt::MovesView(model, &main);
    view->show();
    EXPECT_LT(view->frameGeometry().right(), main.frameGeometry().left());
    EXPECT_GE(view->frameGeometry().left(), room.left());
    const int full = view->width();
    view->close();

    // A main window that leaves a little less room on its right than on its
    // left, each narrower than the window.
    const int spare = room.width() - 2 * (full - 40) - 16;
    ASSERT_GT(spare, 0);
    main.setGeometry(room.left() + full - 40 + 8, room.top() + 30, spare - 2, 200);
    view = new qt::MovesView(model, &main);
    view->show();
    EXPECT_LT(view->width(), full);
    EXPECT_GE(view->width(), 200);
    EXPECT_LE(view->frameGeometry().right(), room.right());
    EXPECT_TRUE(view->frameGeometry().right() < main.frameGeometry().left() ||
                view->frameGeometry().left() > main.frameGeometry().right());
    view->close();
}

TEST(SplashViewTest, ClosesOnItsTimerOnlyAtStartUpAndOnAnyKey) {
    for (bool atStartup : {true, false}) {
        SCOPED_TRACE(atStartup);
        GameState g;
        g.SplashAtStartup = atStartup;
        frmSplash model(g);
        model.ImagePath = LODRIN_PROGRAM_FOLDER "/splash.bmp";
        model.Form_Load();
        qt::SplashView view(model, nullptr);
        view.show();
        if (atStartup) Shoot(view, "splash");
        EXPECT_TRUE(view.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(view.Timer().isActive());
        EXPECT_EQ(view.Timer().interval(), 2500);
        // Calling Tick directly stands for the timer running out, without a wait of 2500 ms. At
        // start-up it unloads the model and hides the window; in the second round both stay as
        // they were, which leaves a window for the key to close.
        view.Tick();
        EXPECT_EQ(model.Unloaded(), atStartup);
        EXPECT_EQ(view.isVisible(), !atStartup);
        if (atStartup) continue;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        // The key goes to the button, not to the window, so this covers a key press that a child
        // widget receives first.
        QApplication::sendEvent(view.OKButton(), &key);
        EXPECT_TRUE(model.Unloaded());
    }
}

TEST(SplashViewTest, AClickOnTheFrameCloses) {
    GameState g;
    frmSplash model(g);
    model.Form_Load();
    qt::SplashView view(model, nullptr);
    view.show();
    QWidget* frame = view.FrameWidget();
    const QPointF at(frame->width() / 2.0, frame->height() - 5.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, frame->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, frame->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &press);
    QApplication::sendEvent(frame, &release);
    EXPECT_TRUE(model.Unloaded());
}

}  // namespace
}  // namespace lodrin::test
